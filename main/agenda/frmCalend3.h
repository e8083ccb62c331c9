#pragma once

#include "CompromissoDialog.h"

// "Editar Compromisso": changes the appointment view's current row, moving it when its book,
// day or time change.
class frmCalend3 : public CompromissoDialog
{
    Q_OBJECT

public:
    explicit frmCalend3(QueryView *agenda, QWidget *parent = nullptr) : CompromissoDialog(agenda, Mode::Edit, parent)
    {
        setObjectName(QStringLiteral("frmCalend3"));
    }
};
