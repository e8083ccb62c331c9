#include "AmountText.h"

#include <cmath>

namespace AmountText {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

template <typename Char> std::optional<double> parse(const Char *p, const Char *end)
{
    while (p < end && isBlank(char(*p)))
        ++p;
    while (end > p && isBlank(char(end[-1])))
        --end;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    // Whole part: digits, with periods allowed only after a digit.
    double whole = 0;
    int digits = 0;
    for (; p < end; ++p) {
        if (*p >= '0' && *p <= '9') {
            whole = whole * 10 + (*p - '0');
            ++digits;
        } else if (*p == '.' && digits > 0) {
            continue;
        } else {
            break;
        }
    }
    if (digits == 0)
        return std::nullopt;
    double fraction = 0, scale = 1;
    if (p < end && *p == ',') {
        for (++p; p < end && *p >= '0' && *p <= '9'; ++p) {
            scale /= 10;
            fraction += (*p - '0') * scale;
        }
    }
    if (p != end)
        return std::nullopt;
    const double value = whole + fraction;
    return negative ? -value : value;
}

} // namespace

std::optional<double> read(const char *utf8, int size)
{
    return parse(utf8, utf8 + size);
}

std::optional<double> read(QStringView text)
{
    return parse(text.utf16(), text.utf16() + text.size());
}

QString format(double value)
{
    long long cents = std::llround(std::fabs(value) * 100.0);
    const bool negative = value < 0 && cents != 0;
    QString digits = QString::number(cents / 100);
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char('.'));
    const int rest = int(cents % 100);
    return (negative ? QStringLiteral("-") : QString()) + digits + QLatin1Char(',') + QLatin1Char('0' + rest / 10) +
           QLatin1Char('0' + rest % 10);
}

QString normalize(const QString &typed)
{
    const auto value = read(typed);
    return value ? format(*value) : typed;
}

} // namespace AmountText
