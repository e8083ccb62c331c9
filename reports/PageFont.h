#pragma once

#include <QByteArray>
#include <QFont>
#include <QString>

// The report's one typeface, Arial (served by Liberation Sans, with the same metrics as the PDF's
// standard Helvetica). Widths come from the font's own advances at 1000 units to the em, so the page
// model, the preview and the PDF place every text at the same point.
namespace PageFont {

struct Style
{
    double size = 8.25; // points
    bool bold = false;
    bool operator==(const Style &) const = default;
};

// Width of a text in points, without kerning (as the PDF draws it).
double width(QStringView text, const Style &style);
// Distance from the top of a line to its baseline, in points.
double ascent(const Style &style);
double lineHeight(const Style &style);

// The longest start of text that fits in width points.
QString fit(const QString &text, double width, const Style &style);

// The Windows-1252 byte of a character, as the PDF's WinAnsiEncoding reads it; '?' for one it lacks.
char winAnsi(QChar c);
// Advance widths of the 256 WinAnsi codes, per 1000 units of the em.
const quint16 *widths(bool bold);

// The font to paint with on a painter scaled to points, on a device of the given resolution.
QFont qfont(const Style &style, double deviceDpi);

} // namespace PageFont
