#pragma once

#include "MovimentoDialog.h"

// Changes the movement selected in the ledger ("Aplicar").
class frmCaixa3 : public MovimentoDialog
{
    Q_OBJECT

public:
    frmCaixa3(QueryView *movements, const QString &conta, QWidget *parent = nullptr)
        : MovimentoDialog(movements, conta, Mode::Edit, parent) { setObjectName(QStringLiteral("frmCaixa3")); }
};
