#pragma once

#include <QDialog>

class QLineEdit;

// Asks for the log-in password at start-up: Accepted after the right one, Rejected on Cancelar (or Esc).
// It has no close box; a wrong password leaves it open, with no limit on the attempts.
class frmLogin : public QDialog
{
    Q_OBJECT

public:
    explicit frmLogin(QWidget *parent = nullptr);

private:
    void confirm();
    void showHint();

    QLineEdit *m_senha;
};
