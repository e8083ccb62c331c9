#pragma once

#include "BillSide.h"
#include "Bills.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QueryView;

// Settles the current bill of the open-bills window: asks for the ledger to show the chosen account,
// offers the matching movement in the movement entry dialog, and writes the bill's payment date and
// amount together with the movement the user confirms there.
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

signals:
    // The ledger should show this account, with its movements reloaded.
    void pedeCaixa(const QString &conta);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void confirma();
    // The settlement in the database, with the user told when it could not be done.
    Bills::Baixa liquida(qint64 bill, const QString &data, const QString &valor,
                 const std::optional<Ledger::Movimento> &movimento);

    const BillSide &m_side;
    QueryView *m_bills;
    QLineEdit *m_data;
    QLineEdit *m_valor;
    QComboBox *m_conta;
    QPushButton *m_ok;
    QPushButton *m_cancelar;
};
