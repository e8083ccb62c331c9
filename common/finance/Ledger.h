#pragma once

#include "Money.h"
#include "QueriesSearch.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

class Connection;
class QueryView;

// The rules of the accounts and their movements: writing a movement, the figures of a list of
// movements, an account's balance and the statement with its running balance.
namespace Ledger {

// A movement as the dialogs gather it: its date already in the stored form, its amount read.
struct Movimento
{
    QString data;
    QString conta;
    QString documento;
    QString historico;
    QString tipo;
    Money valor;
    bool credito = false; // the amount goes into Crédito; otherwise into Débito
};

// Writes a movement through a view over Caixa: a new row when `novo`, otherwise into the view's current
// row (whose account is kept). The amount goes to its side, "0,00" to the other. False when it could not
// be stored (the user has been told why); the view then keeps nothing of it.
bool grava(QueryView &movimentos, const Movimento &m, bool novo);

// The sum of a column of amounts over every row of a view; a cell that does not read adds nothing.
Money soma(const QueryView &view, int column);
Money soma(const QueryView &view, const QString &column);

// The figures under a list of movements: credits minus debits, how many, and the date of the last one in
// the list's order (empty when there is none, or when it has no date).
struct Resumo
{
    Money saldo;
    int numero = 0;
    QString ultima;
};
Resumo resume(const QueryView &movimentos);
// The ledger's list of an account narrowed to a category and a typed text, and the statement of its figures
// (for resume() below). The text is looked up in the search index when few movements contain it, otherwise
// compared while the account is read in order.
struct Filtro
{
    Queries::Search::Consulta lista, figuras;
    // Few movements match: the list is read whole and its figures taken from it (figuras is not needed).
    bool inteira = false;
};
Filtro filtro(const std::shared_ptr<Connection> &db, const QString &conta, const QString &tipo, const QString &busca);

// The same figures read by a statement of their own (Débito, Crédito and Data of every listed movement, in
// the list's order), for a list that reads its rows a page at a time; nothing when it could not be read.
std::optional<Resumo> resume(const std::shared_ptr<Connection> &db, const QString &sql, const QVariantList &params);

// The running balance beside a list of one account's movements (the ledger's grid): at each row, the
// balance of the whole account after that movement, in date order, whatever part of the account the list
// shows. Nothing when the movements could not be read; a row the account does not hold gets no value.
std::optional<QList<std::optional<Money>>> saldoCorrido(const std::shared_ptr<Connection> &db,
                                                        const QString &conta, const QueryView &lista);

// The balance of an account over all its movements; nothing when they could not be read.
std::optional<Money> saldo(const std::shared_ptr<Connection> &db, const QString &conta);

// The statement of an account (of the movements whose category contains `tipo`, when given) in date
// order. `linha` sees each movement's row in `rows` with the balance after it; it returns false to stop.
// False when the movements could not be read.
bool extrato(const std::shared_ptr<Connection> &db, const QString &conta, const QString &tipo,
             const std::function<bool(const QueryView &rows, int row, Money saldo)> &linha);

} // namespace Ledger
