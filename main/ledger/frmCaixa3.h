#pragma once

#include "MovimentoDialog.h"

// Changes the movement selected in the ledger ("Aplicar").
class frmCaixa3 : public MovimentoDialog
{
    Q_OBJECT

public:
    explicit frmCaixa3(frmCaixa *ledger) : MovimentoDialog(ledger, Mode::Edit) { setObjectName(QStringLiteral("frmCaixa3")); }
};
