#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// Money as stored: "#,##0.00" in Brazilian notation (1.234,56; "0,00"; -849,50).
namespace AmountText {

// The largest amount the programs hold, in cents: 9.999.999.999.999,99. Every amount of that size and
// every sum of a decade of them is exact in whole cents.
inline constexpr qint64 MaxCents = 999999999999999;

// The locale-aware reading, the one reading of amounts everywhere: 1.234,56 and 1234,56 read alike, a
// period is a thousands separator (12.5 reads 125), blanks around are ignored, more than two decimals
// round to the cent. Anything else, and anything beyond MaxCents, is no value.
std::optional<qint64> cents(const char *utf8, int size);
std::optional<qint64> cents(QStringView text);
std::optional<double> read(const char *utf8, int size);
std::optional<double> read(QStringView text);

QString format(double value);
QString formatCents(qint64 cents);

// A typed amount as it will be stored: reformatted when it reads, otherwise as typed.
QString normalize(const QString &typed);

} // namespace AmountText
