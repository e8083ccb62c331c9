/*
 * Measures and encodes text in the report's one font. measure fills a 256-entry advance table for
 * each weight from the installed Arial at 1000 pixels, and widths caches both tables on first use.
 * width and fit sum those advances after mapping each character to its Windows-1252 code through
 * code. The same mapping gives winAnsi for the PDF, and qfont returns the QFont that paints with
 * matching widths.
 */
#include "PageFont.h"

#include <QRawFont>
#include <array>

namespace PageFont {

namespace {

// Code points of 0x80..0x9F in Windows-1252; 0 where the code is unassigned.
constexpr char16_t HighCodes[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

inline unsigned char code(char16_t c)
{
    // ASCII and the range 0xA0..0xFF keep their own value, so only other characters need the table
    // search.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<unsigned char>(c);
    for (int i = 0; i < 32; ++i)
        if (HighCodes[i] == c && c)
            return static_cast<unsigned char>(0x80 + i);
    // A character outside Windows-1252 comes back as '?', so it is both measured and written as a
    // question mark.
    return '?';
}

std::array<quint16, 256> measure(bool bold)
{
    std::array<quint16, 256> w;
    w.fill(556); // Helvetica's usual advance, for a system without the font
    QFont font(QStringLiteral("Arial"));
    font.setBold(bold);
    QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid())
        return w;
    // At 1000 pixels the advances read directly as units per 1000 of the em.
    raw.setPixelSize(1000);
    for (int c = 32; c < 256; ++c) {
        const char16_t u = c >= 0x80 && c < 0xA0 ? HighCodes[c - 0x80] : char16_t(c);
        if (!u)
            continue;
        const QString s(1, QChar(u));
        const QList<quint32> glyphs = raw.glyphIndexesForString(s);
        // A character that maps to several glyphs, or to glyph 0 (missing), keeps the default
        // width.
        if (glyphs.size() != 1 || glyphs[0] == 0)
            continue;
        const QList<QPointF> adv = raw.advancesForGlyphIndexes(glyphs);
        if (adv.size() == 1)
            w[size_t(c)] = quint16(qRound(adv[0].x()));
    }
    return w;
}

} // namespace

const quint16 *widths(bool bold)
{
    // Function-local statics, so each table is measured once, on the first call, and then shared.
    static const std::array<quint16, 256> regular = measure(false);
    static const std::array<quint16, 256> heavy = measure(true);
    return bold ? heavy.data() : regular.data();
}

double width(QStringView text, const Style &style)
{
    const quint16 *w = widths(style.bold);
    long units = 0;
    for (QChar c : text)
        units += w[code(c.unicode())];
    // Units are per 1000 of the em, so 2000 units at 8.25 points give 16.5 points.
    return units * style.size / 1000.0;
}

double ascent(const Style &style)
{
    return style.size * 0.905;
}

double lineHeight(const Style &style)
{
    return style.size * 1.15;
}

QString fit(const QString &text, double room, const Style &style)
{
    const quint16 *w = widths(style.bold);
    // room is turned back into units with half a unit of slack: room 10 at size 10 allows 1000.5
    // units. text.left(i) leaves out the character that went over.
    const double limit = room * 1000.0 / style.size + 0.5;
    long units = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        units += w[code(text[i].unicode())];
        if (units > limit)
            return text.left(i);
    }
    return text;
}

char winAnsi(QChar c)
{
    return char(code(c.unicode()));
}

QFont qfont(const Style &style, double deviceDpi)
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(style.size * 72.0 / deviceDpi); // the painter's scale makes it style.size points
    font.setBold(style.bold);
    // With no kerning and no hinting, painted glyphs advance by exactly the widths in the table.
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace PageFont
