#include "Encoding.h"

#include <QStringDecoder>

namespace Encoding {

namespace {

// Windows-1252's letters and signs in 0x80..0x9F; Latin-1 has control codes there, which no bank sends.
constexpr char16_t Cp1252High[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                     0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

} // namespace

QString decode(const QByteArray &bytes, Name *used)
{
    auto tell = [used](Name n) {
        if (used)
            *used = n;
    };
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        tell(Name::Utf16Bom);
        QStringDecoder utf16(QStringDecoder::Utf16, QStringDecoder::Flag::Stateless);
        QString text = utf16(bytes);
        return text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError()) {
        // The decoder drops a leading mark; one that is still there was doubled, and is no text either.
        tell(bytes.startsWith("\xEF\xBB\xBF") ? Name::Utf8Bom : Name::Utf8);
        return text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text;
    }
    tell(Name::Windows1252);
    text = QString(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char b : bytes) {
        const uchar u = uchar(b);
        *out++ = u >= 0x80 && u < 0xA0 ? QChar(Cp1252High[u - 0x80]) : QChar(u);
    }
    return text;
}

bool looksBinary(QStringView text)
{
    qsizetype controls = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == 0)
            return true;
        // Tabs and line ends are text; so is the end-of-file mark old DOS programs leave.
        if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r' && u != 0x0C && u != 0x1A) || (u >= 0x80 && u < 0xA0))
            ++controls;
    }
    return controls > 2 + text.size() / 200;
}

} // namespace Encoding
