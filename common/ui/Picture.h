#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>
#include <functional>

// Pictures read at the size they are shown. A camera's picture (8000 x 8000 and more) read whole would
// take seconds and more memory than the reader allows; its reader decodes it scaled instead.
namespace Picture {

struct Read
{
    QImage image;  // the picture at the size asked for; null when the file holds no picture we can read
    QSize natural; // its own size, turned as it shows (EXIF orientation applied)
};

// `fit` gets the picture's own size and answers the size to show it at.
Read read(const QString &path, const std::function<QSizeF(QSizeF)> &fit);

// Read to fit within a box, keeping its proportions.
Read readWithin(const QString &path, QSize box);

} // namespace Picture
