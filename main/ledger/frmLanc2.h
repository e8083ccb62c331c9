#pragma once

#include <QDialog>

class QLineEdit;
class frmLanc;

// "Adicionar tipo de lançamento": adds one category through the register's view.
class frmLanc2 : public QDialog
{
    Q_OBJECT

public:
    // The register whose view the category is written through; it stays open while the dialog is.
    explicit frmLanc2(frmLanc *owner);

public slots:
    void OK();

private:
    frmLanc *m_owner;
    QLineEdit *m_description;
};
