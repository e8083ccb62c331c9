#pragma once

#include "RegisterWindow.h"

// The accounts register.
class frmCaixas : public RegisterWindow
{
    Q_OBJECT

public:
    explicit frmCaixas(QWidget *parent = nullptr);
};
