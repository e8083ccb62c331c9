#include "Picture.h"

#include <QImageReader>
#include <QtMath>

namespace Picture {

Read read(const QString &path, const std::function<QSizeF(QSizeF)> &fit)
{
    Read out;
    if (path.isEmpty())
        return out;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QSize stored = reader.size(); // from the header: nothing decoded yet
    if (!stored.isValid())
        return out;
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    out.natural = turned ? stored.transposed() : stored;
    QSizeF shown = fit(QSizeF(out.natural));
    if (turned)
        shown.transpose();
    // Never larger than the picture itself: a small picture is read whole and scaled when drawn.
    const QSize wanted(qMax(1, qMin(stored.width(), qCeil(shown.width()))),
                       qMax(1, qMin(stored.height(), qCeil(shown.height()))));
    if (wanted != stored)
        reader.setScaledSize(wanted);
    out.image = reader.read();
    return out;
}

Read readWithin(const QString &path, QSize box)
{
    return read(path, [box](QSizeF natural) { return natural.scaled(QSizeF(box), Qt::KeepAspectRatio); });
}

} // namespace Picture
