#include "frmLanc.h"
#include "frmLanc2.h"

frmLanc::frmLanc(QWidget *parent) : RegisterWindow(QStringLiteral("Tipos de Lançamentos"), parent)
{
    setObjectName(QStringLiteral("frmLanc"));
    addStandardLinks();
    auto *categories = new QueryView({}, this);
    categories->setObjectName(QStringLiteral("Adodc1"));
    setView(categories, {{QStringLiteral("Descrição"), QStringLiteral("Descrição")}});
    setStretchColumn(0, 600);
    categories->open(QStringLiteral("SELECT * FROM [TIPOS DE LANÇAMENTOS] ORDER BY DESCRIÇÃO"));
}

void frmLanc::Adicionar()
{
    // The dialog adds through this window's view, so a change still pending in the grid is stored first.
    if (!storeCurrent())
        return;
    frmLanc2 dialog(this);
    dialog.exec();
}

QString frmLanc::deletionLogLine() const
{
    return QStringLiteral(" Excluído tipo de lançamento ") + view()->value(QStringLiteral("Descrição"));
}
