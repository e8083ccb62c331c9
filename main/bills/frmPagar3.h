#pragma once

#include "BillSide.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QueryView;

// Settles the current bill of the open-bills window: writes its payment date and amount, shows the
// chosen account in the ledger and offers the matching movement in the movement entry dialog.
class frmPagar3 : public QDialog
{
    Q_OBJECT

public:
    frmPagar3(const BillSide &side, QueryView *bills, QWidget *parent = nullptr);

    QLineEdit *Text1() const { return m_data; }
    QLineEdit *Text2() const { return m_valor; }
    QComboBox *DataCombo2() const { return m_conta; }
    QPushButton *Command1() const { return m_ok; }
    QPushButton *Command2() const { return m_cancelar; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void confirma();

    const BillSide &m_side;
    QueryView *m_bills;
    QLineEdit *m_data;
    QLineEdit *m_valor;
    QComboBox *m_conta;
    QPushButton *m_ok;
    QPushButton *m_cancelar;
};
