/*
 * Builds the contacts catalogue dialog. On OK it stores a SELECT for Command9 in ReportSources:
 * either all contacts ordered by name, or only those whose chosen column contains the typed text.
 * The combo items come from campos() in the same order, so the combo's index picks the column
 * name. The dialog prints nothing itself, and it accepts only after a statement has been stored.
 */
#include "frmRelContatos.h"
#include "DialogFrame.h"
#include "Msg.h"
#include "QueryView.h"
#include "ReportSources.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

QStringList frmRelContatos::campos()
{
    // Order matters: OK() maps the combo's current index straight into this list, so inserting or
    // reordering a name here changes which column is searched.
    return {QStringLiteral("Nome"),   QStringLiteral("Endereço"), QStringLiteral("Bairro"),   QStringLiteral("Cidade"),
            QStringLiteral("Estado"), QStringLiteral("Empresa"),  QStringLiteral("Categoria")};
}

frmRelContatos::frmRelContatos(QWidget *parent)
    : QDialog(parent), m_todos(new QRadioButton(QStringLiteral("Incluir todos os contatos"), this)),
      m_somente(new QRadioButton(QStringLiteral("Somente contatos contendo"), this)), m_texto(new QLineEdit(this)),
      m_campo(new QComboBox(this)), m_ok(new QPushButton(QStringLiteral("OK"), this))
{
    setObjectName(QStringLiteral("frmRelContatos"));
    setWindowTitle(QStringLiteral("Relatório de Contatos"));
    DialogFrame::fixed(this, 312, 158);
    setFont(DialogFrame::arial(9.75, true));
    m_todos->setObjectName(QStringLiteral("Option1"));
    m_somente->setObjectName(QStringLiteral("Option2"));
    m_todos->setChecked(true);
    m_texto->setObjectName(QStringLiteral("Text1"));
    m_texto->setAccessibleName(QStringLiteral("Texto procurado"));
    m_campo->setObjectName(QStringLiteral("Combo1"));
    m_campo->addItems(campos());
    // No field starts selected, so choosing the second option without picking a field leads to the
    // warning in OK().
    m_campo->setCurrentIndex(-1);
    m_campo->setAccessibleName(QStringLiteral("no campo"));
    m_ok->setObjectName(QStringLiteral("Command1"));
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &frmRelContatos::OK);

    auto *noCampo = new QLabel(QStringLiteral("no campo"), this);
    noCampo->setBuddy(m_campo);
    auto *grid = new QGridLayout(this);
    grid->addWidget(m_todos, 0, 0, 1, 3);
    grid->addWidget(m_somente, 1, 0, 1, 3);
    grid->addWidget(m_texto, 2, 0, 1, 3);
    grid->addWidget(noCampo, 3, 0);
    grid->addWidget(m_campo, 3, 1);
    grid->addWidget(m_ok, 3, 2);
    grid->setColumnStretch(1, 1);
}

void frmRelContatos::OK()
{
    ReportSources::restore();
    // Taken by reference after restore(), so the assignments below replace the stored statement
    // itself.
    auto &command9 = ReportSources::command(ReportSource::Command9);
    if (m_todos->isChecked()) {
        command9 = {QStringLiteral("SELECT * FROM CONTATOS ORDER BY NOME"), {}};
        accept();
        return;
    }
    const int field = m_campo->currentIndex();
    // Both a text and a field are required. An empty text, or index -1, warns and keeps the dialog
    // open without storing a statement.
    if (m_texto->text().isEmpty() || field < 0) {
        Msg::warning(this, QStringLiteral("Especifique os cadastros que deseja exibir."));
        return;
    }
    // The column comes only from the fixed list; the typed text is bound.
    command9 = {QStringLiteral("SELECT * FROM CONTATOS WHERE [%1] LIKE ? ORDER BY NOME").arg(campos().at(field)),
                {QueryView::contains(m_texto->text())}};
    accept();
}
