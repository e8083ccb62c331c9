#include "Readings.h"
#include "AmountText.h"

#include <cmath>

namespace Readings {

double leadingNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    double sign = 1;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        sign = text[i] == u'-' ? -1 : 1;
        ++i;
    }
    double value = 0;
    for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 0x80; ++i)
        value = value * 10 + (text[i].unicode() - '0');
    if (i < text.size() && text[i] == u'.') {
        double scale = 1;
        for (++i; i < text.size() && text[i].unicode() >= '0' && text[i].unicode() <= '9'; ++i) {
            scale /= 10;
            value += (text[i].unicode() - '0') * scale;
        }
    }
    return sign * value;
}

static QString wholeNumber(const QString &typed, int minDigits)
{
    const auto value = AmountText::read(typed);
    if (!value)
        return typed;
    const long long n = std::llround(*value);
    QString digits = QString::number(std::llabs(n)).rightJustified(minDigits, QLatin1Char('0'));
    return n < 0 ? QLatin1Char('-') + digits : digits;
}

QString accountCode(const QString &typed)
{
    return wholeNumber(typed, 2);
}

QString chequeNumber(const QString &typed)
{
    return wholeNumber(typed, 1);
}

} // namespace Readings
