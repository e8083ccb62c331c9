#include "frmPagar.h"
#include "Bills.h"
#include "Connection.h"
#include "Ledger.h"
#include "FilterStrip.h"
#include "Msg.h"
#include "QueriesBills.h"
#include "ShadowLabel.h"
#include "SummaryPanel.h"
#include "TopStrip.h"
#include "Ui.h"
#include "frmPagar2.h"
#include "frmPagar3.h"
#include "frmPagarH.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMetaMethod>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

frmPagar::frmPagar(const BillSide &side, QWidget *parent)
    : RegisterWindow(side.caption, parent), m_side(side), m_bills(new QueryView({}, this)), m_tipo(new QComboBox(this)),
      m_busca(new QLineEdit(this)), m_mostrarTudo(new QPushButton(QStringLiteral("&Mostrar tudo"), this)),
      m_panel(new SummaryPanel(side.caption, QString(), this)),
      m_historico(new QMenu(QStringLiteral("&Histórico"), this))
{
    setObjectName(side.key);
    connect(addLink(QStringLiteral("Adicionar"), QStringLiteral("adicionar")), &QToolButton::clicked, this,
            &frmPagar::Adicionar);
    connect(addLink(QStringLiteral("Excluir"), QStringLiteral("excluir")), &QToolButton::clicked, this,
            &frmPagar::Excluir);
    strip()->addGap(1200); // the empty place between "Excluir" and "Salvar"
    connect(addLink(QStringLiteral("Salvar"), QStringLiteral("salvar")), &QToolButton::clicked, this,
            &frmPagar::Salvar);
    connect(addLink(QStringLiteral("Copiar código"), QStringLiteral("editar"), QStringLiteral("CopiarCodigo")),
            &QToolButton::clicked, this, &frmPagar::CopiarCodigo);
    connect(addLink(QStringLiteral("Dar baixa na conta"), QStringLiteral("pagamento"), QStringLiteral("DarBaixa")),
            &QToolButton::clicked, this, &frmPagar::DarBaixa);
    connect(addLink(QStringLiteral("Fechar"), QStringLiteral("fechar")), &QToolButton::clicked, this,
            &frmPagar::Fechar);

    m_tipo->setObjectName(QStringLiteral("Combo1"));
    m_busca->setObjectName(QStringLiteral("Text1"));
    m_mostrarTudo->setObjectName(QStringLiteral("Command1"));
    Ui::typedList(m_tipo);
    m_tipo->setMinimumWidth(Ui::twips(2800));
    m_busca->setClearButtonEnabled(true);
    auto *filters = new FilterStrip(this);
    filters->addField(QStringLiteral("&Tipo:"), m_tipo, 1);
    filters->addField(QStringLiteral("&Localizar:"), m_busca, 2);
    filters->addWidget(m_mostrarTudo);
    body()->insertWidget(0, filters);
    body()->addWidget(m_panel);
    m_total = m_panel->addPair(side.totalCaption, QStringLiteral("0,00"), QStringLiteral("lblTotal"),
                               QStringLiteral("lblCapTotal"));
    m_numero = m_panel->addPair(QStringLiteral("Número de Contas:"), QStringLiteral("0"), QStringLiteral("lblNumero"),
                                QStringLiteral("lblCapNumero"));

    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    setView(m_bills, {{QStringLiteral("Vencimento"), QStringLiteral("Data de Vencimento"), 1395},
                      {QStringLiteral("Pagável até"), QString(), 2900, Qt::AlignLeft | Qt::AlignVCenter, {},
                       [this](int row) { return pagavelAte(row); }},
                      {QStringLiteral("Valor"), QStringLiteral("Valor"), 1200, right},
                      {side.nameHeading, QStringLiteral("Fornecedor"), 2235},
                      {QStringLiteral("Descrição"), QStringLiteral("Histórico"), 2625},
                      {QStringLiteral("Banco / Ag. / Cheque"), QStringLiteral("Banco"), 2085},
                      {QStringLiteral("Tipo"), QStringLiteral("Tipo"), 2280},
                      {QStringLiteral("Observação"), QStringLiteral("Observação"), 5625},
                      {QStringLiteral("Data Paga"), QStringLiteral("Data Paga"), 15},
                      {QStringLiteral("Valor Pago"), QStringLiteral("Valor Pago"), 15},
                      {QStringLiteral("Código de barras / PIX"), QStringLiteral("Código de Pagamento"), 3000}});
    // Payment date and amount are in the list only for the settlement to write them; nobody reads them here,
    // but a screen reader walks every column, so they are named.
    grid()->setColumnHidden(8, true);
    grid()->setColumnHidden(9, true);

    // "Histórico" is a menu title that acts when clicked: it opens the settled bills and shows nothing.
    m_historico->setObjectName(QStringLiteral("Historico"));
    connect(m_historico, &QMenu::aboutToShow, this, [this] {
        QTimer::singleShot(0, this, [this] {
            m_historico->hide();
            Historico();
        });
    });

    Ui::fillCategories(m_tipo);
    m_tipo->setCurrentText(QString());
    Totaliza();

    connect(m_tipo, &QComboBox::activated, this, &frmPagar::Totaliza);
    connect(m_tipo->lineEdit(), &QLineEdit::textEdited, this, &frmPagar::Totaliza);
    connect(m_busca, &QLineEdit::textChanged, this, &frmPagar::Totaliza);
    connect(m_mostrarTudo, &QPushButton::clicked, this, [this] {
        const QSignalBlocker quiet(m_busca);
        m_tipo->setCurrentText(QString());
        m_busca->clear();
        Totaliza();
    });
}

void frmPagar::setHoje(const QDate &dia)
{
    m_hoje = dia;
    grid()->viewport()->update();
}

QString frmPagar::pagavelAte(int row) const
{
    const auto p = Bills::prazo(m_bills->cell(row, m_bills->columnIndex(QStringLiteral("Data de Vencimento"))),
                                Bills::ehTributo(m_bills->cell(row, m_bills->columnIndex(QStringLiteral("Tipo")))),
                                hoje(), m_calendario);
    return p ? Bills::textoPagavel(*p) : QString();
}

void frmPagar::CopiarCodigo()
{
    // The code on the clipboard, to be pasted into the bank's app.
    const QString code = m_bills->position() < m_bills->count()
                             ? m_bills->value(QStringLiteral("Código de Pagamento")).trimmed()
                             : QString();
    if (code.isEmpty()) {
        Msg::warning(this, QStringLiteral("Esta conta não tem código de barras nem PIX guardado."));
        return;
    }
    QGuiApplication::clipboard()->setText(code);
}

QList<QMenu *> frmPagar::menus() const
{
    return RegisterWindow::menus() << m_historico;
}

void frmPagar::Totaliza()
{
    // A grid edit that cannot be stored has been reported once; the filters work on what is stored.
    if (m_bills->isDirty() && !storeCurrent())
        m_bills->cancel();
    grid()->setUpdatesEnabled(false);
    // The local holidays as they are now: the register may have changed since the last listing.
    m_calendario = CalendarioBancario::carregar(Connection::main());
    const QString busca = QueryView::contains(m_busca->text());
    const bool read =
        m_bills->open(Queries::Bills::Abertas(m_side.table), {QueryView::contains(m_tipo->currentText()), busca, busca});
    if (read) {
        m_total->setText(Ledger::soma(*m_bills, QStringLiteral("Valor")).text());
        m_numero->setText(QString::number(m_bills->count()));
    } else {
        // What could not be read is not an empty list.
        m_total->setText(QStringLiteral("indisponível"));
        m_numero->setText(QStringLiteral("indisponível"));
    }
    m_bills->moveFirst();
    grid()->setUpdatesEnabled(true);
}

QString frmPagar::total() const
{
    return m_total->text();
}
QString frmPagar::numero() const
{
    return m_numero->text();
}

void frmPagar::Adicionar()
{
    if (!storeCurrent())
        return;
    frmPagar2 dialog(m_side, m_bills, this);
    dialog.exec();
    Totaliza();
}

void frmPagar::DarBaixa()
{
    const bool current = m_bills->position() >= 0 && m_bills->position() < m_bills->count();
    if (!current) {
        Msg::box(this, QStringLiteral("Nenhuma conta foi selecionada."));
        return;
    }
    // A bill entered before its amount was known comes with an empty value box: the settlement asks for it.
    const QString valor = m_bills->value(QStringLiteral("Valor"));
    // The settlement writes into this row; a grid edit that cannot be stored goes no further.
    if (!storeCurrent())
        return;
    frmPagar3 dialog(m_side, m_bills, this);
    dialog.Text2()->setText(valor);
    connect(&dialog, &frmPagar3::pedeCaixa, this, &frmPagar::pedeCaixa);
    dialog.exec();
    Totaliza();
}

void frmPagar::Historico()
{
    // Inside the main window the history is one of its children; a window shown on its own (nobody to ask)
    // opens it as a window of its own too.
    if (isSignalConnected(QMetaMethod::fromSignal(&frmPagar::historico))) {
        emit historico(m_side.lado == Bills::Lado::Pagar);
        return;
    }
    auto *history = new frmPagarH(m_side);
    history->setObjectName(m_side.historyKey());
    history->show();
}

void frmPagar::Salvar()
{
    if (!storeCurrent())
        return;
    Totaliza();
}

QString frmPagar::deletionLogLine() const
{
    return m_side.logNoun + m_bills->value(QStringLiteral("Histórico")) + QStringLiteral(" excluída");
}

void frmPagar::afterDeletion()
{
    Totaliza();
}
