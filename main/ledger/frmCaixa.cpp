#include "frmCaixa.h"

frmCaixa::frmCaixa(QWidget *parent) : RegisterWindow(QStringLiteral("Controle de Movimentações"), parent)
{
    setObjectName(QStringLiteral("frmCaixa"));
    addStandardLinks(true);
}
