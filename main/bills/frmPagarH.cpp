/*
 * Builds the window that lists one side's settled bills and lets the user narrow them by category.
 * The constructor adds the delete and close links, disables new and save, and puts a filter band
 * with a category combo and an OK button under a nine-column grid. Filtra reopens the grid with
 * one of two queries, chosen by the combo's text. The constructor calls Filtra once before wiring
 * the button, so the window opens already filled.
 */
#include "frmPagarH.h"
#include "FilterStrip.h"
#include "QueriesBills.h"
#include "Ui.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// First item of the filter combo; Filtra compares the combo text to this exact string, so any
// other item is sent to the query as a category.
const QString AllSettled = QStringLiteral("* Mostrar todos");

} // namespace

frmPagarH::frmPagarH(const BillSide &side, QWidget *parent)
    : RegisterWindow(side.caption, parent), m_side(side), m_bills(new QueryView({}, this)),
      m_filtro(new QComboBox(this)), m_ok(new QPushButton(QStringLiteral("OK"), this))
{
    setObjectName(side.historyKey());
    connect(addLink(QStringLiteral("Excluir"), QStringLiteral("excluir")), &QToolButton::clicked, this,
            &frmPagarH::Excluir);
    connect(addLink(QStringLiteral("Fechar"), QStringLiteral("fechar")), &QToolButton::clicked, this,
            &frmPagarH::Fechar);
    // Only deletion works here: new and save stay disabled for settled bills.
    m_actNovo->setEnabled(false);
    m_actSalvar->setEnabled(false);

    // The filter band stands under the grid, visible, so the filter can be seen as well as used.
    m_filtro->setObjectName(QStringLiteral("Combo2"));
    m_ok->setObjectName(QStringLiteral("Command1"));
    m_filtro->addItems({AllSettled, QStringLiteral("Fornecedor"), QStringLiteral("Custo Fixo"),
                        QStringLiteral("Custo Variável"), QStringLiteral("Cliente"),
                        QStringLiteral("Receita Financeira"), QStringLiteral("Outra Receita")});
    m_filtro->setMinimumWidth(Ui::twips(2800));
    auto *filters = new FilterStrip(this);
    filters->addField(QStringLiteral("&Filtro:"), m_filtro);
    filters->addWidget(m_ok);
    // The cast relies on FilterStrip laying its fields out in a QHBoxLayout; the stretch keeps the
    // combo and the button at the left.
    auto *row = static_cast<QHBoxLayout *>(filters->layout());
    row->addStretch(1);
    body()->addWidget(filters);

    // Most columns share this width; only the third column's heading follows the side, while its
    // second string stays "Fornecedor" on both sides.
    const int w = 2085;
    setView(m_bills,
            {{QStringLiteral("Data de Vencimento"), QStringLiteral("Data de Vencimento"), w},
             {QStringLiteral("Valor"), QStringLiteral("Valor"), w, Qt::AlignRight | Qt::AlignVCenter},
             {side.historyHeading, QStringLiteral("Fornecedor"), w},
             {QStringLiteral("Histórico"), QStringLiteral("Histórico"), 4170},
             {QStringLiteral("Observação"), QStringLiteral("Observação"), 4185},
             {QStringLiteral("Banco"), QStringLiteral("Banco"), 2040},
             {QStringLiteral("Tipo"), QStringLiteral("Tipo"), w},
             {QStringLiteral("Data Paga"), QStringLiteral("Data Paga"), w},
             {QStringLiteral("Valor Pago"), QStringLiteral("Valor Pago"), w, Qt::AlignRight | Qt::AlignVCenter}});

    // Index 0 is AllSettled, so the first load lists every settled bill; the button is connected
    // afterwards, so a new choice applies only when OK is pressed.
    m_filtro->setCurrentIndex(0);
    Filtra();
    connect(m_ok, &QPushButton::clicked, this, &frmPagarH::Filtra);
}

void frmPagarH::Filtra()
{
    const QString t = m_side.table;
    // The table comes from the side; a category goes to the query as a bound value, not as query
    // text.
    if (m_filtro->currentText() == AllSettled)
        m_bills->open(Queries::Bills::Pagas(t));
    else
        m_bills->open(Queries::Bills::PagasDoTipo(t), {m_filtro->currentText()});
}
