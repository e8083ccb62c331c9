#pragma once

#include <QDialog>

// Shows the password hint.
class frmDicaSenha : public QDialog
{
    Q_OBJECT

public:
    explicit frmDicaSenha(QWidget *parent = nullptr);
};
