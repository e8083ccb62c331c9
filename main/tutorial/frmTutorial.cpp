#include "frmTutorial.h"

frmTutorial::frmTutorial(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Tutorial"));
}
