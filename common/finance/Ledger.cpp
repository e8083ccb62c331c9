/*
 * Implements the ledger's rules over QueryView: writing one movement into Caixa, summing amount
 * columns as Money, and reading an account's figures, balance, running balance and statement. Each
 * function that takes a connection opens its own QueryView on the statement it needs. A balance is
 * always credits minus debits, added row by row in the order the statement returns them.
 */
#include "Ledger.h"
#include "Connection.h"
#include "DateText.h"
#include "QueriesLedger.h"
#include "QueryView.h"

#include <QHash>

namespace Ledger {

namespace {

// The stored form of no amount, written to the side the movement does not use so that both columns
// always hold a value.
const QString Zero = QStringLiteral("0,00");

} // namespace

bool grava(QueryView &mov, const Movimento &m, bool novo)
{
    if (novo)
        mov.addNew();
    mov.setValue(QStringLiteral("Data"), m.data);
    // Only a new row gets the account; an edited row keeps the one it already has.
    if (novo)
        mov.setValue(QStringLiteral("Caixa"), m.conta);
    mov.setValue(QStringLiteral("Documento"), m.documento);
    mov.setValue(QStringLiteral("Débito"), m.credito ? Zero : m.valor.text());
    mov.setValue(QStringLiteral("Crédito"), m.credito ? m.valor.text() : Zero);
    mov.setValue(QStringLiteral("Histórico"), m.historico);
    mov.setValue(QStringLiteral("Tipo"), m.tipo);
    if (mov.save())
        return true;
    // Drops the values set above so the view keeps nothing of the failed movement.
    mov.cancel();
    return false;
}

Money soma(const QueryView &view, int column)
{
    Money sum;
    // Reads the raw cell bytes; a cell that does not read adds zero rather than failing the sum.
    for (int row = 0; row < view.count(); ++row)
        sum += Money::readOrZero(view.rawCell(row, column));
    return sum;
}

Money soma(const QueryView &view, const QString &column)
{
    return soma(view, view.columnIndex(column));
}

Resumo resume(const QueryView &mov)
{
    Resumo r;
    // Credits 100,00 and debits 30,00 give a balance of 70,00.
    r.saldo = soma(mov, QStringLiteral("Crédito")) - soma(mov, QStringLiteral("Débito"));
    r.numero = mov.count();
    if (r.numero > 0) {
        // The date comes from the last row in the view's order, which is not necessarily the
        // latest date.
        const QString data = mov.cell(r.numero - 1, mov.columnIndex(QStringLiteral("Data")));
        r.ultima = data.isEmpty() ? QString() : DateText::normalize(data);
    }
    return r;
}

Filtro filtro(const std::shared_ptr<Connection> &db, const QString &conta, const QString &tipo, const QString &busca)
{
    using Queries::Ledger::Localizar;
    // Past this many matches, reading the account in order costs less than visiting each match.
    constexpr int Muitos = 10000;
    // A non-empty text shorter than MenorIndexado once unaccented cannot use the index, so it
    // stays Leitura and is compared while the account is read.
    Localizar modo = Localizar::Leitura;
    if (busca.isEmpty()) {
        modo = Localizar::Nada;
    } else if (SqlDialect::unaccent(busca).size() >= Queries::Search::MenorIndexado) {
        const auto n = Queries::Ledger::ComDescricao(busca, Muitos);
        QueryView contagem(db);
        contagem.setQuiet(true);
        // The count stops at Muitos: 9 999 matches choose the index, while 10 000 or more, or a
        // count that fails to open, keep Leitura.
        if (contagem.open(n.sql, n.params) && contagem.cell(0, 0).toInt() < Muitos)
            modo = Localizar::Indice;
    }
    // Both statements use the same mode, and inteira is set only when the index is used.
    return {Queries::Ledger::filtrados(QStringLiteral("Caixa.*"), conta, tipo, busca, modo),
            Queries::Ledger::filtrados(Queries::Ledger::ResumoColunas, conta, tipo, busca, modo),
            modo == Localizar::Indice};
}

std::optional<Resumo> resume(const std::shared_ptr<Connection> &db, const QString &sql, const QVariantList &params)
{
    QueryView mov(db);
    mov.setQuiet(true);
    if (!mov.open(sql, params))
        return std::nullopt;
    return resume(mov);
}

std::optional<QList<std::optional<Money>>> saldoCorrido(const std::shared_ptr<Connection> &db,
                                                        const QString &conta, const QueryView &lista)
{
    QueryView movimentos(db);
    movimentos.setQuiet(true);
    if (!movimentos.open(Queries::Ledger::SaldoCorrido, {conta}))
        return std::nullopt;
    QHash<qint64, Money> depois;
    depois.reserve(movimentos.count());
    Money saldo;
    // Every movement of the account is read and its running balance stored by row id, so that any
    // subset of rows can look it up. Column 1 is credit and column 0 is debit, so a credit of
    // 100,00 followed by a debit of 30,00 stores 100,00 and then 70,00.
    for (int i = 0; i < movimentos.count(); ++i) {
        saldo += Money::readOrZero(movimentos.rawCell(i, 1)) - Money::readOrZero(movimentos.rawCell(i, 0));
        depois.insert(movimentos.idAt(i), saldo);
    }
    QList<std::optional<Money>> out;
    out.reserve(lista.count());
    for (int i = 0; i < lista.count(); ++i) {
        const auto found = depois.constFind(lista.idAt(i));
        // A listed row whose id is not among the account's movements gets no value.
        out.append(found == depois.constEnd() ? std::nullopt : std::optional<Money>(*found));
    }
    return out;
}

std::optional<Money> saldo(const std::shared_ptr<Connection> &db, const QString &conta)
{
    QueryView mov(db);
    mov.setQuiet(true);
    if (!mov.open(Queries::Ledger::SomasDaConta, {conta}))
        return std::nullopt;
    // Column 1 is credits and column 0 is debits, each summed over every row.
    return soma(mov, 1) - soma(mov, 0);
}

bool extrato(const std::shared_ptr<Connection> &db, const QString &conta, const QString &tipo,
             const std::function<bool(const QueryView &, int, Money)> &linha)
{
    QueryView mov(db);
    const bool read = tipo.isEmpty() ? mov.open(Queries::Ledger::Extrato, {conta})
                                     : mov.open(Queries::Ledger::ExtratoDoTipo, {conta, QueryView::contains(tipo)});
    if (!read)
        return false;
    const int debito = mov.columnIndex(QStringLiteral("Débito"));
    const int credito = mov.columnIndex(QStringLiteral("Crédito"));
    Money saldo;
    for (int row = 0; row < mov.count(); ++row) {
        saldo += Money::readOrZero(mov.rawCell(row, credito)) - Money::readOrZero(mov.rawCell(row, debito));
        // Stopping early still returns true, because the rows were read.
        if (!linha(mov, row, saldo))
            break;
    }
    return true;
}

} // namespace Ledger
