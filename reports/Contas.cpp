/*
 * Fills a scratch table for a bills report from one of four kinds: payable or receivable, each
 * either open or settled. The bills are read from the main database filtered by type, and
 * optionally by a due-date range. Chosen columns are copied into a PAGAR scratch table inside a
 * transaction on the scratch connection, while the copied rows are counted and their amounts
 * summed. Every failure returns before ok is set, so callers must check ok before showing the
 * report.
 */
#include "Contas.h"
#include "Money.h"
#include "QueriesBills.h"
#include "Connection.h"
#include "DateText.h"
#include "QueryView.h"
#include "ReportSources.h"
#include "ScratchTable.h"
#include "Transaction.h"

namespace Contas {

namespace {

// name is what callers pass; table and settled pick the query, and amount names the column summed
// (Valor for open bills, Valor Pago for settled ones).
struct Kind
{
    QString name, table;
    bool settled;
    QString amount;
};

const QList<Kind> &all()
{
    static const QList<Kind> k = {
        {QStringLiteral("Pagar"), QStringLiteral("PAGAR"), false, QStringLiteral("Valor")},
        {QStringLiteral("Receber"), QStringLiteral("RECEBER"), false, QStringLiteral("Valor")},
        {QStringLiteral("Pagas"), QStringLiteral("PAGAR"), true, QStringLiteral("Valor Pago")},
        {QStringLiteral("Recebidas"), QStringLiteral("RECEBER"), true, QStringLiteral("Valor Pago")},
    };
    return k;
}

// The same order fixes the scratch table's columns and the order in which values are read from
// each bill.
const QStringList Copied = {QStringLiteral("Data de Vencimento"), QStringLiteral("Valor"),
                            QStringLiteral("Fornecedor"),         QStringLiteral("Histórico"),
                            QStringLiteral("Observação"),         QStringLiteral("Banco"),
                            QStringLiteral("Tipo"),               QStringLiteral("Data Paga"),
                            QStringLiteral("Valor Pago")};

} // namespace

// The names come in table order: Pagar, Receber, Pagas, Recebidas.
QStringList kinds()
{
    QStringList out;
    for (const Kind &k : all())
        out << k.name;
    return out;
}

bool isKind(const QString &kind)
{
    return kinds().contains(kind);
}

Resultado gerar(const Pedido &pedido)
{
    Resultado r;
    ReportSources::restore();
    const Kind *kind = nullptr;
    // The loop has no break, so the last match wins; the names are distinct, so at most one can
    // match.
    for (const Kind &k : all())
        if (k.name == pedido.kind)
            kind = &k;
    auto scratch = Connection::scratch();
    auto main = Connection::main();
    if (!kind || !scratch || !main)
        return r;

    Transaction t(scratch);
    if (!t.active())
        return r;
    // Emptied in one statement, which ends whether or not the rows can be deleted; when they cannot,
    // the report is not shown at all rather than mixed with the last report's bills.
    ScratchTable copia(scratch, QStringLiteral("PAGAR"), Copied);
    if (!copia.clear())
        return r;

    QueryView contas(main);
    contas.open(Queries::Bills::DoRelatorio(kind->table, kind->settled), {QueryView::contains(pedido.tipo)});
    // The range filter applies only when both ends are valid; a single bound is ignored.
    const bool range = pedido.inicio.isValid() && pedido.fim.isValid();
    const int vencimento = contas.columnIndex(QStringLiteral("Data de Vencimento"));
    const int valor = contas.columnIndex(kind->amount);
    std::vector<int> columns;
    for (const QString &c : Copied)
        columns.push_back(contas.columnIndex(c));
    for (int row = 0; row < contas.count(); ++row) {
        if (range) {
            const QDate due = DateText::read(contas.cell(row, vencimento));
            // Bills whose due date cannot be read are kept. With a range of 1 to 31 March, a bill
            // due on 5 April is skipped.
            if (due.isValid() && (due < pedido.inicio || due > pedido.fim))
                continue;
        }
        QList<QByteArray> values;
        for (int c : columns)
            values << contas.rawCell(row, c).toByteArray();
        // A failed insert returns without committing.
        if (!copia.append(values))
            return r;
        // An amount that cannot be read adds nothing to the total, but its row is still copied and
        // counted.
        r.total += Money::readOrZero(contas.rawCell(row, valor));
        ++r.linhas;
    }
    // If the commit fails, ok stays unset even though every row was appended.
    if (!t.commit())
        return r;
    r.ok = true;
    return r;
}

} // namespace Contas
