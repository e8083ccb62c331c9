#include "frmOpc.h"

frmOpc::frmOpc(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Opções"));
}
