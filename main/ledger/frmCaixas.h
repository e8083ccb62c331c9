#pragma once

#include "RegisterWindow.h"

// The accounts register: the rows of Caixas through the saved query vCaixas, in code order.
class frmCaixas : public RegisterWindow
{
    Q_OBJECT

public:
    explicit frmCaixas(QWidget *parent = nullptr);

    // The code as stored ("##00"), or nothing after telling the user it is empty or already taken.
    std::optional<QString> acceptCode(const QString &typed, bool editingCurrent);

public slots:
    void Adicionar() override;

protected:
    QString deletionLogLine() const override;
    std::optional<QString> checkCell(const QString &field, const QString &text) override;
};
