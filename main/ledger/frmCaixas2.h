#pragma once

#include <QDialog>

class QLineEdit;
class frmCaixas;

// "Adicionar conta": adds one account through the register's view, numbering it when "Auton"/"TB" is on.
class frmCaixas2 : public QDialog
{
    Q_OBJECT

public:
    // The register whose view the account is written through; it stays open while the dialog is.
    explicit frmCaixas2(frmCaixas *owner);

public slots:
    void OK();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString nextCode() const;

    frmCaixas *m_owner;
    QLineEdit *m_code;
    QLineEdit *m_description;
    bool m_focusDescription = false;
};
