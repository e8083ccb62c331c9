#pragma once

#include "MovimentoDialog.h"

// Enters a new movement into the account the ledger shows ("Lançar").
class frmCaixa2 : public MovimentoDialog
{
    Q_OBJECT

public:
    explicit frmCaixa2(frmCaixa *ledger) : MovimentoDialog(ledger, Mode::Entry) { setObjectName(QStringLiteral("frmCaixa2")); }
};
