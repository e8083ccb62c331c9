#pragma once

#include <QString>

// The categories (Tipos de Lançamentos) that movements and bills are classified by.
namespace Queries::Categories {

// The category list every chooser, filter and register offers, in name order.
inline const QString Lista = QStringLiteral("select * from [tipos de lançamentos] order by descrição");
inline const QString Coluna = QStringLiteral("Descrição");
// In the table's own order (the chart by category).
inline const QString NaOrdem = QStringLiteral("SELECT * FROM [Tipos de Lançamentos]");

} // namespace Queries::Categories
