#pragma once

#include "RegisterWindow.h"

// The categories register.
class frmLanc : public RegisterWindow
{
    Q_OBJECT

public:
    explicit frmLanc(QWidget *parent = nullptr);
};
