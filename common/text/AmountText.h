#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// Money as text, in whole cents: the stored form "#,##0.00" in Brazilian notation (1.234,56; "0,00";
// -849,50) and the one lenient reading of what people type or paste. Programs hold amounts as Money
// (common/finance), which reads and writes through here.
namespace AmountText {

// The largest amount the programs hold, in cents: 9.999.999.999.999,99. Every amount of that size and
// every sum of a decade of them is exact in whole cents.
inline constexpr qint64 MaxCents = 999999999999999;

// The reading: 1.234,56 and 1234,56 read alike; periods before a comma group thousands (1.234 and
// 1.234.567 are whole numbers); a single period before one or two final digits, with no comma, is a
// decimal point, as bank sites and spreadsheets copy amounts (12.5 reads 12,50, 1234.56 reads 1.234,56).
// Blanks around are ignored and more than two decimals round to the cent. Anything else, an ambiguous
// text (see doubt()), and anything beyond MaxCents is no value.
std::optional<qint64> cents(const char *utf8, int size);
std::optional<qint64> cents(QStringView text);

// Why a text that looks like an amount is not read as one, when a person could read it two ways
// ("1,234.56": a period after the comma; "1.234.56": grouping with two final digits). Empty otherwise.
QString doubt(QStringView text);

QString formatCents(qint64 cents);

// A typed amount as it will be stored: reformatted when it reads, otherwise as typed.
QString normalize(const QString &typed);

} // namespace AmountText
