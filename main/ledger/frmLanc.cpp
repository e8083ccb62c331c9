#include "frmLanc.h"

frmLanc::frmLanc(QWidget *parent) : RegisterWindow(QStringLiteral("Tipos de Lançamentos"), parent)
{
    setObjectName(QStringLiteral("frmLanc"));
    addStandardLinks();
}
