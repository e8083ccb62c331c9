#include "Totals.h"
#include "Bills.h"
#include "CalendarioBancario.h"
#include "Connection.h"
#include "DateText.h"
#include "Fold.h"
#include "Money.h"
#include "QueriesBills.h"
#include "QueriesLedger.h"
#include "QueryView.h"

#include <QSet>
#include <cstdlib>
#include <optional>

namespace Totals {

namespace {

// Adds an amount cell to the running sums; a cell that does not read adds nothing, and neither does one
// that would carry a sum past what 64 bits of cents hold (only ever seen in made-up data).
void add(QByteArrayView cell, bool negative, std::initializer_list<Money *> sums)
{
    const auto value = Money::read(cell);
    if (!value)
        return;
    const Money v = negative ? -*value : *value;
    Money next[2];
    qsizetype n = 0;
    for (Money *sum : sums) {
        next[n] = *sum;
        if (!next[n++].addChecked(v))
            return;
    }
    n = 0;
    for (Money *sum : sums)
        *sum = next[n++];
}

// The open bills of one side: every one, or with a limit those to be paid up to it, each on the day it
// can really be paid (a bill due on a Saturday on the business day after; a tax on the one before). A due
// date that does not read counts as due.
Money contasEmAberto(const std::shared_ptr<Connection> &db, const QString &table, const QDate *limite, bool *lido)
{
    QueryView bills(db);
    // Only the columns the sums read: the rows are those of "SELECT *", at half the cost.
    *lido = bills.open(Queries::Bills::SomasAbertas(table)) && *lido;
    const int valor = bills.columnIndex(QStringLiteral("Valor"));
    const int vencimento = bills.columnIndex(QStringLiteral("Data de Vencimento"));
    const int tipo = bills.columnIndex(QStringLiteral("Tipo"));
    const std::optional<CalendarioBancario> cal =
        limite ? std::optional(CalendarioBancario::carregar(db)) : std::nullopt;
    // No run of closed days is longer than this: a bill due farther from the limit stays on its side of it.
    constexpr qint64 Alcance = 15;
    Money total;
    for (int row = 0; row < bills.count(); ++row) {
        if (limite) {
            QDate due = DateText::read(bills.cell(row, vencimento));
            if (due.isValid() && std::abs(due.daysTo(*limite)) <= Alcance)
                due = cal->pagavelAte(due, tipo >= 0 && Bills::ehTributo(bills.cell(row, tipo)));
            if (due.isValid() && due > *limite)
                continue;
        }
        add(bills.rawCell(row, valor), false, {&total});
    }
    return total;
}

} // namespace

QString relatorio(const QDate *limite, QStringView lineBreak, const QDate &hoje, bool *lidoOut)
{
    const QString br = lineBreak.toString();
    QString text = limite ? QStringLiteral("Previsão de saldo com base nos lançamentos de caixas, contas bancárias, "
                                           "contas a pagar e contas a receber registrados até o dia ") +
                                DateText::format(*limite)
                          : QStringLiteral("Totais baseados em dados registrados até o dia ") + DateText::format(hoje);
    text += br + br + QStringLiteral("Caixas:") + br;

    const auto db = Connection::main();
    bool lido = bool(db);
    Money caixas;
    if (db) {
        QueryView contas(db);
        lido = contas.open(Queries::Ledger::ContasPorCodigo) && lido;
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
            lido = movimentos.open(Queries::Ledger::SomasDaConta, {conta}) && lido;
            Money saldo;
            for (int m = 0; m < movimentos.count(); ++m) {
                add(movimentos.rawCell(m, 0), true, {&saldo, &caixas});
                add(movimentos.rawCell(m, 1), false, {&saldo, &caixas});
            }
            text += conta + QStringLiteral(": ") + saldo.text() + br;
        }
    }
    const Money pagar = db ? contasEmAberto(db, QStringLiteral("PAGAR"), limite, &lido) : Money();
    const Money receber = db ? contasEmAberto(db, QStringLiteral("RECEBER"), limite, &lido) : Money();
    text += QStringLiteral("Total em Caixas: ") + caixas.text() + br;
    text += br + QStringLiteral("Contas a Pagar/Receber:") + br;
    text += QStringLiteral("Pagar: ") + pagar.text() + br;
    text += QStringLiteral("Receber: ") + receber.text() + br + br;
    text += QStringLiteral("Receber - Pagar: ") + (receber - pagar).text() + br;
    text += br + QStringLiteral("Total Geral: ") + (caixas - pagar + receber).text();
    if (lidoOut)
        *lidoOut = lido;
    return text;
}

} // namespace Totals
