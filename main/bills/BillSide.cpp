#include "BillSide.h"

const BillSide &BillSide::pagar()
{
    static const BillSide side{QStringLiteral("Pagar"),
                               QStringLiteral("Contas a Pagar"),
                               QStringLiteral("&Pagar a:"),
                               QStringLiteral("Pagar a"),
                               QStringLiteral("Fornecedor"),
                               QStringLiteral("Total a Pagar:"),
                               QStringLiteral(" Conta a pagar "),
                               QStringLiteral("Pagar Conta"),
                               false,
                               QStringLiteral("frmPagar")};
    return side;
}

const BillSide &BillSide::receber()
{
    static const BillSide side{QStringLiteral("Receber"),
                               QStringLiteral("Contas a Receber"),
                               QStringLiteral("&Receber de:"),
                               QStringLiteral("Receber de"),
                               QStringLiteral("Cliente"),
                               QStringLiteral("Total a Receber:"),
                               QStringLiteral(" Conta a receber "),
                               QStringLiteral("Receber Conta"),
                               true,
                               QStringLiteral("frmReceber")};
    return side;
}
