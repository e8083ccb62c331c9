#pragma once

#include "AddDialog.h"

class QLineEdit;
class frmLanc;

// "Adicionar tipo de lançamento": adds one category through the register's view.
class frmLanc2 : public AddDialog
{
    Q_OBJECT

public:
    // The register whose view the category is written through; it stays open while the dialog is.
    explicit frmLanc2(frmLanc *owner);

public slots:
    void OK() override;

private:
    QLineEdit *m_description;
};
