#pragma once

#include <QString>
#include <optional>

// Money as stored: "#,##0.00" in Brazilian notation (1.234,56; "0,00"; -849,50).
namespace AmountText {

// The locale-aware reading: 1.234,56 and 1234,56 read alike, a period is a thousands
// separator (12.5 reads 125), blanks around are ignored; anything else is no value.
std::optional<double> read(const char *utf8, int size);
std::optional<double> read(QStringView text);

QString format(double value);

// A typed amount as it will be stored: reformatted when it reads, otherwise as typed.
QString normalize(const QString &typed);

} // namespace AmountText
