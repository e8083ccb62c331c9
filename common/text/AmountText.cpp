/*
 * Reads money text into whole cents and writes cents back in Brazilian notation. cents trims
 * blanks and takes a sign. form then decides from the periods and commas whether a period is a
 * decimal point, a thousands separator, or ambiguous. The digit loop reads the whole part,
 * skipping grouping periods, then up to two decimals rounded on the third. doubt reuses form to
 * explain a refused text, and normalize passes a reading through formatCents or keeps the typed
 * text.
 */
#include "AmountText.h"

namespace AmountText {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

enum class Form { Grouped, DecimalPoint, Ambiguous };

// What the periods of a number mean. [p, end) is the text after its sign.
Form form(const char *p, const char *end)
{
    // The stored form ends in a comma and two digits: nothing to look at (the sums read millions of these).
    if (end - p >= 3 && end[-3] == ',' && isDigit(end[-2]) && isDigit(end[-1]))
        return Form::Grouped;
    int periods = 0, commas = 0;
    const char *lastPeriod = nullptr;
    bool periodAfterComma = false;
    for (const char *q = p; q < end; ++q) {
        if (*q == '.') {
            ++periods;
            lastPeriod = q;
            periodAfterComma = periodAfterComma || commas > 0;
        } else if (*q == ',') {
            ++commas;
        }
    }
    // A period after a comma, as in 1,234.56, fits either notation, so the text is refused.
    if (periodAfterComma)
        return Form::Ambiguous;
    // Any comma makes every period grouping (1.234,5); with no period there is nothing to decide.
    if (commas > 0 || periods == 0)
        return Form::Grouped;
    const qsizetype after = end - lastPeriod - 1;
    bool digitsAfter = after > 0;
    for (const char *q = lastPeriod + 1; q < end; ++q)
        digitsAfter = digitsAfter && isDigit(*q);
    // Three digits after the last period (1.234), or a non-digit there, make it grouping.
    if (!digitsAfter || after > 2)
        return Form::Grouped;
    // One period between digits with one or two digits after it is decimal (12.5 gives 1250
    // cents); several (1.234.56) or a leading one (.5) are ambiguous.
    return periods == 1 && lastPeriod > p && isDigit(lastPeriod[-1]) ? Form::DecimalPoint : Form::Ambiguous;
}

void trim(const char *&p, const char *&end)
{
    while (p < end && isBlank(*p))
        ++p;
    while (end > p && isBlank(end[-1]))
        --end;
}

} // namespace

std::optional<qint64> cents(const char *p, int size)
{
    const char *end = p + size;
    trim(p, end);
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    const Form f = form(p, end);
    if (f == Form::Ambiguous)
        return std::nullopt;
    const char decimal = f == Form::DecimalPoint ? '.' : ',';
    // Whole part: digits, with grouping periods allowed only after a digit. Leading zeros cost nothing, so
    // a long run of them still reads; a value past MaxCents stops the reading.
    qint64 whole = 0;
    int digits = 0;
    for (; p < end; ++p) {
        if (isDigit(*p)) {
            whole = whole * 10 + (*p - '0');
            // Checking after each digit keeps whole * 100 from overflowing; leading zeros leave
            // whole at zero and never trip it.
            if (whole > MaxCents / 100)
                return std::nullopt;
            ++digits;
        } else if (*p == '.' && decimal == ',' && digits > 0) {
            continue;
        } else {
            break;
        }
    }
    if (digits == 0)
        return std::nullopt;
    qint64 fraction = 0;
    if (p < end && *p == decimal) {
        int places = 0;
        bool roundUp = false;
        // Only the third decimal decides rounding: 1,235 reads 23 and rounds up to 124 cents, and
        // 0,995 carries to 100 through whole * 100 + fraction.
        for (++p; p < end && isDigit(*p); ++p, ++places) {
            if (places < 2)
                fraction = fraction * 10 + (*p - '0');
            else if (places == 2)
                roundUp = *p >= '5';
        }
        if (places == 1)
            fraction *= 10;
        fraction += roundUp ? 1 : 0;
    }
    // Anything left over, such as a second comma or trailing letters, makes the whole text no
    // value.
    if (p != end)
        return std::nullopt;
    const qint64 value = whole * 100 + fraction;
    if (value > MaxCents)
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<qint64> cents(QStringView text)
{
    // Non-ASCII characters become bytes that are neither digits nor separators, so they stop the
    // reading short and the text reads as no value.
    const QByteArray utf8 = text.toUtf8();
    return cents(utf8.constData(), int(utf8.size()));
}

QString doubt(QStringView text)
{
    const QByteArray utf8 = text.toUtf8();
    const char *p = utf8.constData(), *end = p + utf8.size();
    trim(p, end);
    if (p < end && (*p == '-' || *p == '+'))
        ++p;
    // Only text made of digits, periods and commas after the sign gets an explanation; any other
    // text returns empty.
    for (const char *q = p; q < end; ++q)
        if (!isDigit(*q) && *q != '.' && *q != ',')
            return {};
    if (form(p, end) != Form::Ambiguous)
        return {};
    return QStringLiteral("O valor \"%1\" pode ser lido de duas formas. Use a vírgula antes dos centavos e, "
                          "se quiser, pontos entre os milhares, por exemplo 1.234,56.")
        .arg(text.trimmed());
}

QString formatCents(qint64 value)
{
    const bool negative = value < 0;
    // Negating value + 1 before adding one back keeps the smallest qint64 from overflowing.
    const quint64 magnitude = negative ? quint64(-(value + 1)) + 1 : quint64(value);
    QString digits = QString::number(magnitude / 100);
    // Periods go in every three digits from the right: 1234567 cents gives 12345, then 12.345,
    // then 12.345,67.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char('.'));
    const int rest = int(magnitude % 100);
    return (negative ? QStringLiteral("-") : QString()) + digits + QLatin1Char(',') + QLatin1Char('0' + rest / 10) +
           QLatin1Char('0' + rest % 10);
}

QString normalize(const QString &typed)
{
    const auto value = cents(typed);
    return value ? formatCents(*value) : typed;
}

} // namespace AmountText
