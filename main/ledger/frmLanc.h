#pragma once

#include "RegisterWindow.h"

// The categories register: the rows of [Tipos de Lançamentos] in alphabetical order.
class frmLanc : public RegisterWindow
{
    Q_OBJECT

public:
    explicit frmLanc(QWidget *parent = nullptr);

    // The description as typed, or nothing after telling the user it is empty or already there.
    std::optional<QString> acceptDescription(const QString &typed, bool editingCurrent);

public slots:
    void Adicionar() override;

protected:
    QString deletionLogLine() const override;
    std::optional<QString> checkCell(const QString &field, const QString &text) override;
};
