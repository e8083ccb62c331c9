/*
 * Adds one account through the owner register's view and writes a log line naming its code. When
 * the setting Keys::AutonTB is 1, the code field opens with a placeholder and focus moves to the
 * description. OK then swaps the placeholder for the code after the highest one. Every code, typed
 * or numbered, goes through the owner's acceptCode before addRow.
 */
#include "frmCaixas2.h"
#include "Readings.h"
#include "QueryView.h"
#include "frmCaixas.h"
#include "Settings.h"

#include <QLineEdit>
#include <QTimer>

namespace {

// OK numbers the account only while the field still holds exactly this text; anything the user
// types over it is kept as typed.
const QString Placeholder = QStringLiteral("A!");

bool autoNumbering()
{
    return Settings::number(Keys::AutonTB) == 1;
}

} // namespace

frmCaixas2::frmCaixas2(frmCaixas *owner)
    : AddDialog(owner, QStringLiteral("Adicionar conta")),
      m_code(addField(QStringLiteral("Código:"), QStringLiteral("Text1"))),
      m_description(addField(QStringLiteral("Descrição:"), QStringLiteral("Text2")))
{
    setObjectName(QStringLiteral("frmCaixas2"));
    if (autoNumbering()) {
        m_code->setText(Placeholder);
        m_focusDescription = true;
    }
}

void frmCaixas2::showEvent(QShowEvent *event)
{
    AddDialog::showEvent(event);
    // With a number on its way the user starts at the description.
    if (m_focusDescription) {
        m_focusDescription = false;
        // The view is the timer's context, so the call is dropped if the field is gone before the
        // 10 ms pass.
        QTimer::singleShot(10, m_description, [this] { m_description->setFocus(); });
    }
}

QString frmCaixas2::nextCode() const
{
    // The view lists the codes in numeric order, so the last one is the highest.
    QueryView *accounts = owner()->view();
    // Requery first, so accounts added since the register opened count towards the highest code.
    accounts->requery();
    // An empty register, or one whose last row cannot be reached, starts numbering at "01".
    if (accounts->count() == 0 || !accounts->moveLast())
        return QStringLiteral("01");
    const QString last = accounts->value(QStringLiteral("Código"));
    if (last.isEmpty())
        return QStringLiteral("01");
    return Readings::nextCode(last);
}

void frmCaixas2::OK()
{
    QString typed = m_code->text();
    if (typed == Placeholder && autoNumbering())
        typed = nextCode();
    const auto accepted = static_cast<frmCaixas *>(owner())->acceptCode(typed, false);
    // Nothing means the user has already been told why; the dialog stays open for another try.
    if (!accepted)
        return;
    const QString code = *accepted;

    addRow({{QStringLiteral("Código"), code}, {QStringLiteral("Descrição"), m_description->text()}},
           QStringLiteral(" Adicionado caixa ") + code);
}
