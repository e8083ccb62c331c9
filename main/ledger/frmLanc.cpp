/*
 * Keeps the register of categories: a grid with one description column, opened on a query. New
 * categories are added through the frmLanc2 dialog. The dialog and edits typed into the grid are
 * both checked by acceptDescription, which refuses a blank description or one already in the
 * register.
 */
#include "frmLanc.h"
#include "QueriesCategories.h"
#include "frmLanc2.h"
#include "Msg.h"

frmLanc::frmLanc(QWidget *parent) : RegisterWindow(QStringLiteral("Tipos de Lançamentos"), parent)
{
    setObjectName(QStringLiteral("frmLanc"));
    addStandardLinks();
    auto *categories = new QueryView({}, this);
    categories->setObjectName(QStringLiteral("Adodc1"));
    setView(categories, {{QStringLiteral("Descrição"), QStringLiteral("Descrição")}});
    setStretchColumn(0, 600);
    categories->open(Queries::Categories::Lista);
}

void frmLanc::Adicionar()
{
    // The dialog adds through this window's view, so a change still pending in the grid is stored first.
    if (!storeCurrent())
        return;
    frmLanc2 dialog(this);
    dialog.exec();
}

// The blank check trims the text, but the text is returned as typed, without trimming.
std::optional<QString> frmLanc::acceptDescription(const QString &typed, bool editingCurrent)
{
    if (typed.trimmed().isEmpty()) {
        Msg::error(this, QStringLiteral("A descrição da categoria não pode ficar em branco."));
        return std::nullopt;
    }
    if (isTaken(QStringLiteral("Descrição"), typed, editingCurrent)) {
        Msg::error(this, QStringLiteral("Já existe a categoria %1.").arg(typed.trimmed()));
        return std::nullopt;
    }
    return typed;
}

// The field name is ignored because the grid has only one column, Descrição.
std::optional<QString> frmLanc::checkCell(const QString &, const QString &text)
{
    return acceptDescription(text, true);
}

QString frmLanc::deletionLogLine() const
{
    return QStringLiteral(" Excluído tipo de lançamento ") + view()->value(QStringLiteral("Descrição"));
}
