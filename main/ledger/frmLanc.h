#pragma once

#include "RegisterWindow.h"

// The categories register: the rows of [Tipos de Lançamentos] in alphabetical order.
class frmLanc : public RegisterWindow
{
    Q_OBJECT

public:
    explicit frmLanc(QWidget *parent = nullptr);

public slots:
    void Adicionar() override;

protected:
    QString deletionLogLine() const override;
};
