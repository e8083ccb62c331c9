#pragma once

#include <QString>

// The local holidays (Feriados Locais) of the user's city and state: a day and month kept every year,
// or one date only.
namespace Queries::Feriados {

// The register's rows in calendar order.
inline const QString Lista = QStringLiteral("SELECT * FROM [Feriados Locais] ORDER BY Data");

} // namespace Queries::Feriados
