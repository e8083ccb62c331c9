#pragma once

#include <QDialog>

// Asks for the log-in password at start-up: Accepted after the right one, Rejected on Cancelar.
class frmLogin : public QDialog
{
    Q_OBJECT

public:
    explicit frmLogin(QWidget *parent = nullptr);
};
