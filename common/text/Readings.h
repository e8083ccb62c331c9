#pragma once

#include <QString>

// Readings of typed text that are not money or dates.
namespace Readings {

// The leading number of a text: blanks skipped, an optional sign, digits with an optional
// "." and fraction; reading stops at the first other character. "2 meses" is 2, "1,5" is 1, "abc" is 0.
double leadingNumber(QStringView text);

// Account codes, "##00": a number gets at least two digits (5 -> 05, 123 stays); other text stays as typed.
QString accountCode(const QString &typed);

// The code after an account code: its leading number plus one, as "##00" (a code that does not begin
// with a digit counts as 0, so "A!" is followed by 01). Works on the digits, so no code is too long.
QString nextCode(const QString &last);

// Cheque numbers, "#0": a number is written whole without grouping (000123 -> 123); other text stays.
QString chequeNumber(const QString &typed);

} // namespace Readings
