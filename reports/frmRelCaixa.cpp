/*
 * Asks for an account, an optional category and a date range, builds the cash statement for them
 * and shows it in a modal preview. The grid lists the accounts from the Contas query. pedido()
 * turns the current row and the filter boxes into an Extrato request, gerar() runs it and wraps
 * the FCaixa layout, titled from the result, in a report, and OK() previews it and then closes the
 * dialog. When the dates are invalid or the statement fails, OK() leaves the dialog open so the
 * input can be corrected.
 */
#include "frmRelCaixa.h"
#include "Ui.h"
#include "QueriesLedger.h"
#include "Connection.h"
#include "DateText.h"
#include "DialogFrame.h"
#include "Msg.h"
#include "Palette.h"
#include "QueryTableModel.h"
#include "QueryView.h"
#include "Relatorio.h"
#include "ReportPreview.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Fills a category box with every category, in name order; its text stays empty.
void fillCategories(QComboBox *box)
{
    // Clearing first keeps a refill from duplicating entries.
    box->clear();
    Ui::fillCategories(box);
    // Adding items to an empty box selects the first one, so the index is reset afterwards.
    box->setCurrentIndex(-1);
    // An editable box can keep typed text with no item chosen, so the text is cleared as well.
    box->setEditText(QString());
}

} // namespace

frmRelCaixa::frmRelCaixa(QWidget *parent)
    : QDialog(parent), m_contas(new QueryView(Connection::main(), this)), m_grid(new QTableView(this)),
      m_tipo(new QComboBox(this)), m_inicio(new QLineEdit(this)), m_fim(new QLineEdit(this)),
      m_ok(new QPushButton(QStringLiteral("OK"), this))
{
    setObjectName(QStringLiteral("frmRelCaixa"));
    setWindowTitle(QStringLiteral("Relatório"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    resize(672, 330);
    DialogFrame::fixed(this, 672, 330);

    m_contas->open(Queries::Ledger::Contas);
    m_model = new QueryTableModel(m_contas, {{QStringLiteral("Código"), QStringLiteral("Código"), 1200},
                                              {QStringLiteral("Descrição"), QStringLiteral("Descrição"), 0}},
                                  this);
    m_grid->setObjectName(QStringLiteral("DataGrid1"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->setDefaultSectionSize(20);
    m_grid->verticalHeader()->setFixedWidth(16);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setColumnWidth(0, 90);
    m_grid->setAccessibleName(QStringLiteral("Selecione a conta ou o caixa desejado"));
    // The first account starts selected, so OK() works without a click.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));

    auto *heading = new QLabel(QStringLiteral("Selecione a conta ou o caixa desejado"), this);
    heading->setObjectName(QStringLiteral("Label1"));
    heading->setFont(DialogFrame::arial(9.75, true));
    heading->setStyleSheet(Palette::captionBandStyle());
    heading->setBuddy(m_grid);

    m_tipo->setObjectName(QStringLiteral("Combo1"));
    m_tipo->setEditable(true);
    // A category may be typed, but typed text is never added to the list.
    m_tipo->setInsertPolicy(QComboBox::NoInsert);
    m_tipo->setMinimumWidth(200);
    fillCategories(m_tipo);
    m_inicio->setObjectName(QStringLiteral("Text1"));
    m_fim->setObjectName(QStringLiteral("Text2"));
    for (QLineEdit *e : {m_inicio, m_fim}) {
        e->setMaximumWidth(100);
        DialogFrame::selectAllOnFocus(e);
    }
    const QDate today = QDate::currentDate();
    // The range starts as the last month: from the same day a month ago through today.
    m_inicio->setText(DateText::format(today.addMonths(-1)));
    m_fim->setText(DateText::format(today));
    m_inicio->selectAll();
    m_ok->setObjectName(QStringLiteral("Command1"));
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    m_ok->setMinimumWidth(90);
    connect(m_ok, &QPushButton::clicked, this, &frmRelCaixa::OK);

    auto *tipoLabel = new QLabel(QStringLiteral("Tipo:"), this);
    tipoLabel->setBuddy(m_tipo);
    auto *inicioLabel = new QLabel(QStringLiteral("Data Inicial:"), this);
    inicioLabel->setBuddy(m_inicio);
    auto *fimLabel = new QLabel(QStringLiteral("Data Final:"), this);
    fimLabel->setBuddy(m_fim);
    m_tipo->setAccessibleName(QStringLiteral("Tipo:"));
    m_inicio->setAccessibleName(QStringLiteral("Data Inicial:"));
    m_fim->setAccessibleName(QStringLiteral("Data Final:"));

    auto *filters = new QGridLayout;
    filters->addWidget(tipoLabel, 0, 0);
    filters->addWidget(m_tipo, 1, 0);
    filters->addWidget(inicioLabel, 0, 1);
    filters->addWidget(m_inicio, 1, 1);
    filters->addWidget(fimLabel, 0, 2);
    filters->addWidget(m_fim, 1, 2);
    filters->setColumnStretch(3, 1);
    filters->addWidget(m_ok, 1, 4);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(heading);
    layout->addWidget(m_grid, 1);
    layout->addSpacing(8);
    layout->addLayout(filters);
    setTabOrder(m_grid, m_tipo);
    setTabOrder(m_tipo, m_inicio);
    setTabOrder(m_inicio, m_fim);
    setTabOrder(m_fim, m_ok);
}

frmRelCaixa::~frmRelCaixa() = default;

std::optional<Extrato::Pedido> frmRelCaixa::pedido()
{
    const QDate inicio = DateText::read(m_inicio->text());
    const QDate fim = DateText::read(m_fim->text());
    if (!inicio.isValid() || !fim.isValid()) {
        Msg::box(this, QStringLiteral("As datas não estão definidas corretamente."));
        return std::nullopt;
    }
    Extrato::Pedido p;
    // Without a current row the first account is used.
    const int row = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : 0;
    p.conta = m_contas->cell(row, m_contas->columnIndex(QStringLiteral("Código")));
    // The category is whatever the box shows, empty when nothing was chosen or typed.
    p.tipo = m_tipo->currentText();
    p.inicio = inicio;
    p.fim = fim;
    return p;
}

std::unique_ptr<Relatorio> frmRelCaixa::gerar()
{
    const auto p = pedido();
    if (!p)
        return {};
    const Extrato::Resultado r = Extrato::gerar(*p);
    // A failed statement gives no report; this method shows no message for it.
    if (!r.ok)
        return {};
    ReportLayout layout = Layouts::FCaixa();
    // The layout's title is replaced by the one the statement produced.
    layout.title = r.titulo;
    return Relatorio::make(layout);
}

void frmRelCaixa::OK()
{
    auto report = gerar();
    if (!report)
        return;
    // The preview runs modally as this dialog's child; once it closes, the dialog is accepted.
    ReportPreview preview(std::move(report), this);
    preview.exec();
    accept();
}
