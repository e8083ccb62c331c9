#include "Totais.h"
#include "AmountText.h"
#include "Connection.h"
#include "DateText.h"
#include "Fold.h"
#include "QueryView.h"

#include <QSet>

namespace Totais {

namespace {

// Adds an amount cell to the running sums; a cell that does not read adds nothing, and neither does one
// that would carry a sum past what 64 bits of cents hold (only ever seen in made-up data).
void add(QByteArrayView cell, qint64 sign, std::initializer_list<qint64 *> sums)
{
    const auto value = AmountText::cents(cell.data(), int(cell.size()));
    if (!value)
        return;
    qint64 next[2];
    qsizetype n = 0;
    for (qint64 *sum : sums)
        if (__builtin_add_overflow(*sum, sign * *value, &next[n++]))
            return;
    n = 0;
    for (qint64 *sum : sums)
        *sum = next[n++];
}

// The open bills of one side: every one, or with a limit those due up to it (a due date that does
// not read counts as due).
qint64 contasEmAberto(const std::shared_ptr<Connection> &db, const QString &table, const QDate *limite)
{
    QueryView bills(db);
    // Only the columns the sums read: the rows are those of "SELECT *", at half the cost.
    bills.open(QStringLiteral("SELECT Valor, [Data de Vencimento] FROM %1 WHERE [VALOR PAGO] = 'N'").arg(table));
    const int valor = bills.columnIndex(QStringLiteral("Valor"));
    const int vencimento = bills.columnIndex(QStringLiteral("Data de Vencimento"));
    qint64 total = 0;
    for (int row = 0; row < bills.count(); ++row) {
        if (limite) {
            const QDate due = DateText::read(bills.cell(row, vencimento));
            if (due.isValid() && due > *limite)
                continue;
        }
        add(bills.rawCell(row, valor), 1, {&total});
    }
    return total;
}

} // namespace

QString relatorio(const QDate *limite, QStringView lineBreak, const QDate &hoje)
{
    const QString br = lineBreak.toString();
    QString text = limite ? QStringLiteral("Previsão de saldo com base nos lançamentos de caixas, contas bancárias, "
                                           "contas a pagar e contas a receber registrados até o dia ") +
                                DateText::format(*limite)
                          : QStringLiteral("Totais baseados em dados registrados até o dia ") + DateText::format(hoje);
    text += br + br + QStringLiteral("Caixas:") + br;

    const auto db = Connection::main();
    qint64 caixas = 0;
    if (db) {
        QueryView contas(db);
        contas.open(QStringLiteral("SELECT * FROM CAIXAS ORDER BY CÓDIGO"));
        const int codigo = contas.columnIndex(QStringLiteral("Código"));
        QueryView movimentos(db);
        // Movements belong to an account by its code: a code listed twice is still one account's money.
        QSet<QString> listed;
        for (int row = 0; row < contas.count(); ++row) {
            const QString conta = contas.cell(row, codigo);
            const QString key = Fold::key(conta);
            if (listed.contains(key))
                continue;
            listed.insert(key);
            // Only the summed columns: the same movements as "SELECT *", without copying their texts.
            movimentos.open(QStringLiteral("SELECT Débito, Crédito FROM CAIXA WHERE CAIXA = ?"), {conta});
            const int debito = movimentos.columnIndex(QStringLiteral("Débito"));
            const int credito = movimentos.columnIndex(QStringLiteral("Crédito"));
            qint64 saldo = 0;
            for (int m = 0; m < movimentos.count(); ++m) {
                add(movimentos.rawCell(m, debito), -1, {&saldo, &caixas});
                add(movimentos.rawCell(m, credito), 1, {&saldo, &caixas});
            }
            text += conta + QStringLiteral(": ") + AmountText::formatCents(saldo) + br;
        }
    }
    const qint64 pagar = db ? contasEmAberto(db, QStringLiteral("PAGAR"), limite) : 0;
    const qint64 receber = db ? contasEmAberto(db, QStringLiteral("RECEBER"), limite) : 0;
    text += QStringLiteral("Total em Caixas: ") + AmountText::formatCents(caixas) + br;
    text += br + QStringLiteral("Contas a Pagar/Receber:") + br;
    text += QStringLiteral("Pagar: ") + AmountText::formatCents(pagar) + br;
    text += QStringLiteral("Receber: ") + AmountText::formatCents(receber) + br + br;
    text += QStringLiteral("Receber - Pagar: ") + AmountText::formatCents(receber - pagar) + br;
    text += br + QStringLiteral("Total Geral: ") + AmountText::formatCents(caixas - pagar + receber);
    return text;
}

} // namespace Totais
