#pragma once

#include "frmTotalizadores.h"

#include <QDate>

// The balance forecast: the totals report for a date the user types, counting only the open bills
// due up to that date.
class frmPrevisao : public frmTotalizadores
{
    Q_OBJECT

public:
    explicit frmPrevisao(QWidget *parent = nullptr);

    // Asks for the date and builds the report. False when no valid date was typed (Cancel included):
    // the user was told so, and the window is not to be shown.
    bool Load();
    QDate data() const { return m_data; }

private:
    QDate m_data;
};
