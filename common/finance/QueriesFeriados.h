#pragma once

#include <QString>

// The local holidays (Feriados Locais) of the user's city and state: a day and month kept every year,
// or one date only.
namespace Queries::Feriados {

// The register's rows, by month and day as the calendar reads them (the text is dd/mm/yyyy).
inline const QString Lista =
    QStringLiteral("SELECT * FROM [Feriados Locais] ORDER BY substr(Data, 4, 2), substr(Data, 1, 2), substr(Data, 7, 4)");

} // namespace Queries::Feriados
