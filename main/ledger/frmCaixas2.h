#pragma once

#include "AddDialog.h"

class QLineEdit;
class frmCaixas;

// "Adicionar conta": adds one account through the register's view, numbering it when Keys::AutonTB is on.
class frmCaixas2 : public AddDialog
{
    Q_OBJECT

public:
    // The register whose view the account is written through; it stays open while the dialog is.
    explicit frmCaixas2(frmCaixas *owner);

public slots:
    void OK() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString nextCode() const;

    QLineEdit *m_code;
    QLineEdit *m_description;
    bool m_focusDescription = false;
};
