#include "frmLogin.h"

frmLogin::frmLogin(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Log-in"));
}
