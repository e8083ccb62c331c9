#pragma once

#include "RegisterWindow.h"

// The accounts register: the rows of Caixas through the saved query vCaixas, in code order.
class frmCaixas : public RegisterWindow
{
    Q_OBJECT

public:
    explicit frmCaixas(QWidget *parent = nullptr);

public slots:
    void Adicionar() override;

protected:
    QString deletionLogLine() const override;
};
