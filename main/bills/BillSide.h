#pragma once

#include "Bills.h"

#include <QString>

// What tells the bills to pay from the bills to receive: the table, the words on the screens and in
// the activity log, and the keys the windows are known by. Each bill screen is one class that takes a side.
struct BillSide
{
    Bills::Lado lado;
    QString table;          // "Pagar" / "Receber"
    QString caption;        // window caption and large title
    QString nameCaption;    // the name field of the entry dialog
    QString nameHeading;    // the name column of the open bills
    QString historyHeading; // the name column of the settled bills
    QString totalCaption;
    QString logNoun;       // " Conta a pagar " / " Conta a receber "
    QString settleCaption; // caption of the settlement dialog
    bool credit = false;   // a settlement is money coming in
    QString key;           // "frmPagar" / "frmReceber"

    QString entryKey() const { return key + QLatin1Char('2'); }
    QString settleKey() const { return key + QLatin1Char('3'); }
    QString historyKey() const { return key + QLatin1Char('H'); }

    static const BillSide &pagar();
    static const BillSide &receber();
};
