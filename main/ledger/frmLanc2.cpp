/*
 * Dialog with one field. OK checks the text through the owner's acceptDescription and, when it is
 * accepted, adds the row with a log line.
 */
#include "frmLanc2.h"
#include "frmLanc.h"

#include <QLineEdit>

frmLanc2::frmLanc2(frmLanc *owner)
    : AddDialog(owner, QStringLiteral("Adicionar tipo de lançamento")),
      m_description(addField(QStringLiteral("Descrição:"), QStringLiteral("Text1")))
{
    setObjectName(QStringLiteral("frmLanc2"));
}

void frmLanc2::OK()
{
    // editingCurrent is false because the new category is not yet a row, so every existing row
    // counts as taken.
    const auto accepted = static_cast<frmLanc *>(owner())->acceptDescription(m_description->text(), false);
    if (!accepted)
        return;
    const QString description = *accepted;
    addRow({{QStringLiteral("Descrição"), description}}, QStringLiteral(" Adicionado tipo de lançamento ") + description);
}
