#include "frmCaixas.h"
#include "frmCaixas2.h"

frmCaixas::frmCaixas(QWidget *parent) : RegisterWindow(QStringLiteral("Contas"), parent)
{
    setObjectName(QStringLiteral("frmCaixas"));
    addStandardLinks();
    auto *accounts = new QueryView({}, this);
    accounts->setObjectName(QStringLiteral("Adodc1"));
    setView(accounts, {{QStringLiteral("Código"), QStringLiteral("Código"), 1500},
                       {QStringLiteral("Descrição"), QStringLiteral("Descrição")}});
    setStretchColumn(1, 600);
    accounts->open(QStringLiteral("vCaixas"));
}

void frmCaixas::Adicionar()
{
    // The dialog adds through this window's view, so a change still pending in the grid is stored first.
    if (!storeCurrent())
        return;
    frmCaixas2 dialog(this);
    dialog.exec();
}

QString frmCaixas::deletionLogLine() const
{
    return QStringLiteral(" Excluído caixa ") + view()->value(QStringLiteral("Código"));
}
