#pragma once

#include <QDate>
#include <QString>

// The account statement: every movement of one account (of one category, when given) in date order
// with the running balance, the ones inside the date range written to the scratch TMPCAIXA under
// the run's own tag. The dialog and the command line both run it.
namespace Extrato {

struct Pedido
{
    QString conta;
    QString tipo; // contained in the movement's Tipo; empty: every category
    QDate inicio, fim;
};

struct Resultado
{
    bool ok = false;
    QString tag;    // the run's tag in TMPCAIXA.Tempo
    QString titulo; // the statement's title
    int linhas = 0;
};

// " Fluxo da Conta 01", or " Fluxo da Conta 01 (Filtro: Aluguel)" with a category.
QString titulo(const QString &conta, const QString &tipo);

// A tag no other run shares: the time of day the run started, with the moment's milliseconds, the
// process and a counter, so two runs in the same second never print each other's rows.
QString novaTag();

// Writes the statement's rows and points Command3 at them. Rows of earlier runs are removed first, so
// the scratch file holds one statement at a time. False (after a message) when the scratch file
// cannot be written.
Resultado gerar(const Pedido &pedido);

} // namespace Extrato
