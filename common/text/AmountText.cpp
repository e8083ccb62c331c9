#include "AmountText.h"

#include <algorithm>
#include <cmath>

namespace AmountText {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

} // namespace

std::optional<qint64> cents(const char *p, int size)
{
    const char *end = p + size;
    while (p < end && isBlank(*p))
        ++p;
    while (end > p && isBlank(end[-1]))
        --end;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    // Whole part: digits, with periods allowed only after a digit. Leading zeros cost nothing, so a
    // long run of them still reads; a value past MaxCents stops the reading.
    qint64 whole = 0;
    int digits = 0;
    for (; p < end; ++p) {
        if (*p >= '0' && *p <= '9') {
            whole = whole * 10 + (*p - '0');
            if (whole > MaxCents / 100)
                return std::nullopt;
            ++digits;
        } else if (*p == '.' && digits > 0) {
            continue;
        } else {
            break;
        }
    }
    if (digits == 0)
        return std::nullopt;
    qint64 fraction = 0;
    if (p < end && *p == ',') {
        int places = 0;
        bool roundUp = false;
        for (++p; p < end && *p >= '0' && *p <= '9'; ++p, ++places) {
            if (places < 2)
                fraction = fraction * 10 + (*p - '0');
            else if (places == 2)
                roundUp = *p >= '5';
        }
        if (places == 1)
            fraction *= 10;
        fraction += roundUp ? 1 : 0;
    }
    if (p != end)
        return std::nullopt;
    const qint64 value = whole * 100 + fraction;
    if (value > MaxCents)
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<qint64> cents(QStringView text)
{
    const QByteArray utf8 = text.toUtf8();
    return cents(utf8.constData(), int(utf8.size()));
}

std::optional<double> read(const char *utf8, int size)
{
    const auto c = cents(utf8, size);
    return c ? std::optional<double>(*c / 100.0) : std::nullopt;
}

std::optional<double> read(QStringView text)
{
    const auto c = cents(text);
    return c ? std::optional<double>(*c / 100.0) : std::nullopt;
}

QString formatCents(qint64 value)
{
    const bool negative = value < 0;
    const quint64 magnitude = negative ? quint64(-(value + 1)) + 1 : quint64(value);
    QString digits = QString::number(magnitude / 100);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char('.'));
    const int rest = int(magnitude % 100);
    return (negative ? QStringLiteral("-") : QString()) + digits + QLatin1Char(',') + QLatin1Char('0' + rest / 10) +
           QLatin1Char('0' + rest % 10);
}

QString format(double value)
{
    // Beyond what a qint64 of cents holds there is no amount of ours; clamp rather than overflow.
    const double c = std::round(value * 100.0);
    const double limit = 9.2e18;
    return formatCents(qint64(std::clamp(c, -limit, limit)));
}

QString normalize(const QString &typed)
{
    const auto value = cents(typed);
    return value ? formatCents(*value) : typed;
}

} // namespace AmountText
