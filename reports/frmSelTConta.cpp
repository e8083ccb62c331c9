/*
 * Builds the bills dialog for one kind, fixed at construction, which picks both the query side and
 * the layout. On OK the category and date fields become a Contas::Pedido. Contas::gerar then
 * writes the chosen bills, and the kind's layout is rendered with their total in a modal preview.
 * A blank category box leaves tipo empty, which the note label says shows every type.
 */
#include "frmSelTConta.h"
#include "Ui.h"
#include "Connection.h"
#include "Contas.h"
#include "DateText.h"
#include "DialogFrame.h"
#include "Palette.h"
#include "QueryView.h"
#include "Relatorio.h"
#include "ReportPreview.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmSelTConta::frmSelTConta(const QString &kind, QWidget *parent)
    : QDialog(parent), m_kind(kind), m_tipo(new QComboBox(this)), m_inicio(new QLineEdit(this)),
      m_fim(new QLineEdit(this)), m_ok(new QPushButton(QStringLiteral("OK"), this))
{
    setObjectName(QStringLiteral("frmSelTConta"));
    setWindowTitle(QStringLiteral("Relatório de Contas"));
    DialogFrame::fixed(this, 299, 171);

    m_tipo->setObjectName(QStringLiteral("Combo1"));
    m_tipo->setEditable(true);
    m_tipo->setInsertPolicy(QComboBox::NoInsert);
    Ui::fillCategories(m_tipo);
    // The combo is editable but inserts nothing, so typed text is read as the category as it
    // stands. Clearing both the index and the edit text starts the request with an empty category.
    m_tipo->setCurrentIndex(-1);
    m_tipo->setEditText(QString());
    m_inicio->setObjectName(QStringLiteral("Text1"));
    m_fim->setObjectName(QStringLiteral("Text2"));
    m_ok->setObjectName(QStringLiteral("Command1"));
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &frmSelTConta::OK);

    auto *tipoLabel = new QLabel(QStringLiteral("Tipo:"), this);
    tipoLabel->setBuddy(m_tipo);
    auto *note = new QLabel(QStringLiteral("Deixe em branco para mostrar todos os tipos."), this);
    note->setFont(DialogFrame::arial(8.25));
    note->setStyleSheet(Palette::noteStyle());
    note->setWordWrap(true);
    auto *inicioLabel = new QLabel(QStringLiteral("Data Inicial:"), this);
    inicioLabel->setBuddy(m_inicio);
    auto *fimLabel = new QLabel(QStringLiteral("Data Final:"), this);
    fimLabel->setBuddy(m_fim);
    m_tipo->setAccessibleName(QStringLiteral("Tipo:"));
    m_inicio->setAccessibleName(QStringLiteral("Data Inicial:"));
    m_fim->setAccessibleName(QStringLiteral("Data Final:"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(tipoLabel, 0, 0);
    grid->addWidget(m_tipo, 0, 1, 1, 2);
    grid->addWidget(note, 1, 0, 1, 3);
    grid->addWidget(inicioLabel, 2, 0);
    grid->addWidget(m_inicio, 2, 1);
    grid->addWidget(fimLabel, 3, 0);
    grid->addWidget(m_fim, 3, 1);
    grid->addWidget(m_ok, 3, 2);
    grid->setColumnStretch(1, 1);
}

std::unique_ptr<Relatorio> frmSelTConta::gerar()
{
    Contas::Pedido p;
    p.kind = m_kind;
    p.tipo = m_tipo->currentText();
    // Whatever DateText::read yields for a blank or unreadable field goes into the request
    // unchanged.
    p.inicio = DateText::read(m_inicio->text());
    p.fim = DateText::read(m_fim->text());
    const Contas::Resultado r = Contas::gerar(p);
    // A failed generation returns null with no message here; OK() then leaves the dialog open for
    // another try.
    if (!r.ok)
        return {};
    ReportLayout layout = Layouts::bills(m_kind);
    // The total is put into the layout before make(), so the rendered pages carry it.
    layout.total = r.total.text();
    return Relatorio::make(layout);
}

void frmSelTConta::OK()
{
    auto report = gerar();
    if (!report)
        return;
    ReportPreview preview(std::move(report), this);
    preview.exec();
    // Accepts only after the modal preview closes, so the caller's exec() returns once the report
    // has been seen.
    accept();
}
