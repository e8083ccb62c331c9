#pragma once

#include "BillSide.h"
#include "RegisterWindow.h"

class QComboBox;
class QPushButton;

// The settled bills of one side with the date and amount of their settlement, narrowed by a fixed
// list of categories; bills can only be deleted here. Known by the keys "frmPagarH" and "frmReceberH".
class frmPagarH : public RegisterWindow
{
    Q_OBJECT

public:
    explicit frmPagarH(const BillSide &side = BillSide::pagar(), QWidget *parent = nullptr);

    QComboBox *Combo2() const { return m_filtro; }
    QPushButton *Command1() const { return m_ok; }

    // Lists the settled bills of the category chosen in the filter (all of them for "* Mostrar todos").
    void Filtra();

private:
    const BillSide &m_side;
    QueryView *m_bills;
    QComboBox *m_filtro;
    QPushButton *m_ok;
};
