#pragma once

#include "Money.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The bills report: the open or settled bills of one side, of a category when one is given and due
// inside the date range when one is given, copied to the scratch PAGAR with their total.
namespace Contas {

// "Pagar", "Receber", "Pagas", "Recebidas".
QStringList kinds();
bool isKind(const QString &kind);

struct Pedido
{
    QString kind;
    QString tipo;         // contained in the bill's Tipo; empty: every category
    QDate inicio, fim;    // either one invalid: no date test
};

struct Resultado
{
    bool ok = false;
    Money total; // of the copied bills, for the report footer
    int linhas = 0;
};

// Restores the report sources, empties the scratch PAGAR (stopping, with a message, when a row cannot be
// deleted) and copies the chosen bills into it.
Resultado gerar(const Pedido &pedido);

} // namespace Contas
