#pragma once

#include "RegisterWindow.h"

// The movement ledger of one account.
class frmCaixa : public RegisterWindow
{
    Q_OBJECT

public:
    explicit frmCaixa(QWidget *parent = nullptr);
};
