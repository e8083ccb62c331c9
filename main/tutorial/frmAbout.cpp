#include "frmAbout.h"

frmAbout::frmAbout(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Sobre o Ferlano"));
}
