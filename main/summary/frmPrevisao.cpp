/*
 * Asks the user for a forecast date and fills the inherited totals report up to that date; the
 * titled base constructor leaves the report empty, so Load must run before showing the window.
 */
#include "frmPrevisao.h"
#include "DateText.h"
#include "Msg.h"
#include "Totals.h"

frmPrevisao::frmPrevisao(QWidget *parent) : frmTotalizadores(QStringLiteral("Previsão de Saldo"), parent)
{
    setObjectName(QStringLiteral("frmPrevisao"));
}

bool frmPrevisao::Load()
{
    const std::optional<QString> typed =
        Msg::input(parentWidget(), QStringLiteral("Por favor, digite a data para a qual deseja fazer a previsão."),
                   QStringLiteral("Previsão de Saldo"));
    // Cancelling the question is no mistake to point out.
    if (!typed)
        return false;
    m_data = DateText::read(*typed);
    if (!m_data.isValid()) {
        Msg::box(parentWidget(), QStringLiteral("Não foi digitada nenhuma data válida."), QMessageBox::Ok,
                 Msg::Icon::None);
        return false;
    }
    // Passing the member's address keeps the date alive through calcula, which limits the report
    // to bills due by then.
    calcula(&m_data);
    return true;
}
