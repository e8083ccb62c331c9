/*
 * Reads the leading number of a text and writes account codes and cheque numbers as whole numbers.
 * wholeNumber does the shared work. A run of plain digits keeps every digit except its leading
 * zeros and is padded to a minimum width. Any other text goes through AmountText::cents and is
 * rounded to a whole number. nextCode adds one to the digit string itself and then passes the
 * result through wholeNumber.
 */
#include "Readings.h"
#include "AmountText.h"

#include <QRegularExpression>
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
    // Only ASCII digits count, so a digit from another script stops the reading. Example: "-2.5x"
    // gives sign -1, then 2, then .5, so -2.5.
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
    // A run of digits is written as it is, whatever its length; other numbers round to a whole one.
    const QString t = typed.trimmed();
    static const QRegularExpression digitsOnly(QStringLiteral("^[0-9]+$"));
    if (digitsOnly.match(t).hasMatch()) {
        qsizetype zeros = 0;
        // At least one digit is kept, so "000" becomes "0", padded to "00" for an account code.
        // "000123" with a minimum of 1 becomes "123".
        while (zeros < t.size() - 1 && t[zeros] == u'0')
            ++zeros;
        return t.mid(zeros).rightJustified(minDigits, QLatin1Char('0'));
    }
    const auto cents = AmountText::cents(typed);
    if (!cents)
        return typed;
    // Halves round away from zero: 250 cents gives (250+50)/100 = 3, -250 gives -3, and 249 gives
    // 2.
    const qint64 n = (*cents + (*cents < 0 ? -50 : 50)) / 100;
    QString digits = QString::number(n < 0 ? -n : n).rightJustified(minDigits, QLatin1Char('0'));
    // The sign goes before the padding, so -3 with two digits is "-03".
    return n < 0 ? QLatin1Char('-') + digits : digits;
}

QString nextCode(const QString &last)
{
    qsizetype i = 0;
    while (i < last.size() && (last[i] == u' ' || last[i] == u'\t'))
        ++i;
    QString digits;
    for (; i < last.size() && last[i].unicode() >= '0' && last[i].unicode() <= '9'; ++i)
        digits += last[i];
    if (digits.isEmpty())
        digits = QStringLiteral("0");
    // Add one to the decimal digits, carrying as on paper.
    qsizetype k = digits.size() - 1;
    // Example of the carry: "99" turns into "00", then a 1 is prepended, giving "100". "0099"
    // gives "0100", which wholeNumber writes as "100".
    while (k >= 0 && digits[k] == u'9')
        digits[k--] = u'0';
    if (k < 0)
        digits.prepend(u'1');
    else
        digits[k] = QChar(digits[k].unicode() + 1);
    return wholeNumber(digits, 2);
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
