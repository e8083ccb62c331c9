#include "frmCaixas.h"

frmCaixas::frmCaixas(QWidget *parent) : RegisterWindow(QStringLiteral("Contas"), parent)
{
    setObjectName(QStringLiteral("frmCaixas"));
    addStandardLinks();
}
