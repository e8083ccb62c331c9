#pragma once

#include <QString>

// What the programs read from the bills to pay (Pagar) and to receive (Receber). The table is the
// side's; every typed value is a "?" parameter.
namespace Queries::Bills {

// The open bills whose category, and description or name, contain the typed texts (LIKE patterns),
// by due date: the open-bills window.
inline QString Abertas(const QString &table)
{
    return QStringLiteral("SELECT %1.* FROM %1 WHERE (%1.[Valor Pago] = 'N') And (Tipo LIKE ?) And "
                          "((Histórico LIKE ?) OR (Fornecedor LIKE ?)) ORDER BY %1.[Data de Vencimento]")
        .arg(table);
}

// The settled bills, and those of one category (compared whole), by due date: the history.
inline QString Pagas(const QString &table)
{
    return QStringLiteral("SELECT %1.* FROM %1 WHERE %1.[Valor Pago] <> 'N' ORDER BY %1.[Data de Vencimento]")
        .arg(table);
}
inline QString PagasDoTipo(const QString &table)
{
    return QStringLiteral("SELECT %1.* FROM %1 WHERE (%1.[Valor Pago] <> 'N') And (%1.Tipo = ?) "
                          "ORDER BY %1.[Data de Vencimento]")
        .arg(table);
}

// Only the columns the totals read, of every open bill (the category tells a tax, paid before a closed day).
inline QString SomasAbertas(const QString &table)
{
    return QStringLiteral("SELECT Valor, [Data de Vencimento], Tipo FROM %1 WHERE [VALOR PAGO] = 'N'").arg(table);
}

// Open bills in due-date order with what the dashboard shows of them.
inline QString DoDashboard(const QString &table)
{
    return QStringLiteral("SELECT [Data de Vencimento], Valor, Histórico, Tipo FROM %1 WHERE [VALOR PAGO] = 'N' "
                          "ORDER BY [DATA DE VENCIMENTO]")
        .arg(table);
}

// The open (or settled) bills whose category contains a text, by due date: the bills report.
inline QString DoRelatorio(const QString &table, bool settled)
{
    return QStringLiteral("SELECT * FROM %1 WHERE ([VALOR PAGO] %2 'N') And (Tipo LIKE ?) "
                          "ORDER BY [DATA de vencimento]")
        .arg(table, settled ? QStringLiteral("<>") : QStringLiteral("="));
}

// The open (or settled) bills of one category (compared whole): the chart by category.
inline QString DoTipo(const QString &table, bool settled)
{
    return QStringLiteral("SELECT * FROM %1 WHERE ([VALOR PAGO] %2 'N') AND (TIPO = ?)")
        .arg(table, settled ? QStringLiteral("<>") : QStringLiteral("="));
}

// One bill by its identity, while it is still open: the settlement writes it only then.
inline QString AbertaPorId(const QString &table)
{
    return QStringLiteral("SELECT %1.* FROM %1 WHERE rowid = ? And [Valor Pago] = 'N'").arg(table);
}

// An empty result over the side's table, for adding rows.
inline QString Novas(const QString &table)
{
    return QStringLiteral("SELECT %1.* FROM %1 WHERE 0").arg(table);
}

} // namespace Queries::Bills
