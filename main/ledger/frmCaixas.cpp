#include "frmCaixas.h"
#include "QueriesLedger.h"
#include "Fold.h"
#include "Msg.h"
#include "Readings.h"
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
    accounts->open(Queries::Ledger::Contas);
}

void frmCaixas::Adicionar()
{
    // The dialog adds through this window's view, so a change still pending in the grid is stored first.
    if (!storeCurrent())
        return;
    frmCaixas2 dialog(this);
    dialog.exec();
}

std::optional<QString> frmCaixas::acceptCode(const QString &typed, bool editingCurrent)
{
    // Two accounts with one code would share their movements; an empty code names no account.
    const QString code = Readings::accountCode(typed.trimmed());
    if (code.isEmpty()) {
        Msg::error(this, QStringLiteral("O código da conta não pode ficar em branco."));
        return std::nullopt;
    }
    if (isTaken(QStringLiteral("Código"), code, editingCurrent)) {
        Msg::error(this, QStringLiteral("Já existe uma conta com o código %1.").arg(code));
        return std::nullopt;
    }
    return code;
}

std::optional<QString> frmCaixas::checkCell(const QString &field, const QString &text)
{
    if (Fold::sameText(field, u"Código"))
        return acceptCode(text, true);
    return RegisterWindow::checkCell(field, text);
}

QString frmCaixas::deletionLogLine() const
{
    return QStringLiteral(" Excluído caixa ") + view()->value(QStringLiteral("Código"));
}
