#pragma once

#include "MovimentoDialog.h"

// Enters a new movement into the account it is given ("Lançar").
class frmCaixa2 : public MovimentoDialog
{
    Q_OBJECT

public:
    frmCaixa2(QueryView *movements, const QString &conta, QWidget *parent = nullptr)
        : MovimentoDialog(movements, conta, Mode::Entry, parent) { setObjectName(QStringLiteral("frmCaixa2")); }
};
