#pragma once

#include "CompromissoDialog.h"

// "Adicionar Compromisso": one appointment, or several in a row with "Outro...", optionally
// prefixed by a contact's name.
class frmCalend2 : public CompromissoDialog
{
    Q_OBJECT

public:
    explicit frmCalend2(QueryView *agenda, QWidget *parent = nullptr) : CompromissoDialog(agenda, Mode::Add, parent)
    {
        setObjectName(QStringLiteral("frmCalend2"));
    }
};
