/*
 * Holds the two fixed sides a bill screen can take, each built once as a function-local static and
 * returned by reference. Windows and dialogs that keep a `const BillSide &` therefore all point at
 * one object that lives until the program ends.
 */
#include "BillSide.h"

const BillSide &BillSide::pagar()
{
    // The derived keys come from `key`: this side's entry, settlement and history windows are
    // "frmPagar2", "frmPagar3" and "frmPagarH". `credit` false means a settlement here is money
    // going out.
    static const BillSide side{.lado = Bills::Lado::Pagar,
                               .table = QStringLiteral("Pagar"),
                               .caption = QStringLiteral("Contas a Pagar"),
                               .nameCaption = QStringLiteral("&Pagar a:"),
                               .nameHeading = QStringLiteral("Pagar a"),
                               .historyHeading = QStringLiteral("Fornecedor"),
                               .totalCaption = QStringLiteral("Total a Pagar:"),
                               .logNoun = QStringLiteral(" Conta a pagar "),
                               .settleCaption = QStringLiteral("Pagar Conta"),
                               .credit = false,
                               .key = QStringLiteral("frmPagar")};
    return side;
}

const BillSide &BillSide::receber()
{
    // Same fields for bills to receive. `credit` true makes the settlement dialog tick Option2 of
    // the movement it offers.
    static const BillSide side{.lado = Bills::Lado::Receber,
                               .table = QStringLiteral("Receber"),
                               .caption = QStringLiteral("Contas a Receber"),
                               .nameCaption = QStringLiteral("&Receber de:"),
                               .nameHeading = QStringLiteral("Receber de"),
                               .historyHeading = QStringLiteral("Cliente"),
                               .totalCaption = QStringLiteral("Total a Receber:"),
                               .logNoun = QStringLiteral(" Conta a receber "),
                               .settleCaption = QStringLiteral("Receber Conta"),
                               .credit = true,
                               .key = QStringLiteral("frmReceber")};
    return side;
}
