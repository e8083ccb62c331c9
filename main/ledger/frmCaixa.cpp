#include "frmCaixa.h"
#include "AmountText.h"
#include "DateText.h"
#include "Msg.h"
#include "Settings.h"
#include "ShadowLabel.h"
#include "Ui.h"
#include "frmCaixa2.h"
#include "frmCaixa3.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <utility>

namespace {

const QString AllCategories = QStringLiteral("* Mostrar todos");
// Until an account is chosen the grid shows the (normally absent) account 0.
const QString Placeholder = QStringLiteral("SELECT * FROM Caixa\r\nWHERE Caixa = \"0\"\r\nORDER BY Data");
const QString LedgerOrder =
    QStringLiteral("SELECT Caixa.* FROM Caixa WHERE Caixa.Caixa = ? ORDER BY Caixa.Data, Caixa.Documento");
const QString Filtered = QStringLiteral(
    "SELECT Caixa.* FROM Caixa WHERE (Caixa.Caixa = ?) And (Caixa.Tipo LIKE ?) And (Caixa.Histórico LIKE ?) "
    "ORDER BY Caixa.Data, Caixa.Documento");

} // namespace

// The bottom panel: title and account at the left, the three figures at the right, every text
// with its shadow over a dark background stretched to the window's width.
class LedgerPanel : public QWidget
{
public:
    explicit LedgerPanel(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("Panel"));
        setFixedHeight(Ui::twips(1300));
        QFont big = font();
        big.setPointSizeF(15);
        big.setBold(true);
        titulo->setFont(big);
        QFont bold = font();
        bold.setPointSizeF(10);
        bold.setBold(true);
        for (ShadowLabel *l : {conta, capSaldo, capNumero, capUltima, saldo, numero, ultima})
            l->setFont(bold);
        for (ShadowLabel *l : {capSaldo, capNumero, capUltima})
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        titulo->setObjectName(QStringLiteral("lblTitulo"));
        conta->setObjectName(QStringLiteral("lblConta"));
        capSaldo->setObjectName(QStringLiteral("lblCapSaldo"));
        saldo->setObjectName(QStringLiteral("lblSaldo"));
        numero->setObjectName(QStringLiteral("lblNumero"));
        ultima->setObjectName(QStringLiteral("lblUltima"));
    }

    void place()
    {
        const int rowH = Ui::twips(330);
        const int top = Ui::twips(150);
        const int captionsEnd = int(2.3 * (width() / 3.0));
        const int gap = Ui::twips(60);
        const int capW = Ui::twips(3400);
        int y = top;
        for (auto [cap, val] : {std::pair{capSaldo, saldo}, {capNumero, numero}, {capUltima, ultima}}) {
            cap->setGeometry(captionsEnd - capW, y, capW, rowH);
            val->setGeometry(captionsEnd + gap, y, width() - captionsEnd - gap, rowH);
            y += rowH;
        }
        const int left = Ui::twips(180);
        const int titleW = qMax(0, captionsEnd - capW - left);
        titulo->setGeometry(left, top, titleW, Ui::twips(450));
        conta->setGeometry(left, top + Ui::twips(500), titleW, rowH);
    }

    ShadowLabel *titulo = new ShadowLabel(QStringLiteral("Controle de Movimentações"), this);
    ShadowLabel *conta = new ShadowLabel(QStringLiteral("Selecione uma conta no menu abaixo."), this);
    ShadowLabel *capSaldo = new ShadowLabel(QStringLiteral("Saldo Atual:"), this);
    ShadowLabel *capNumero = new ShadowLabel(QStringLiteral("Número de Movimentações:"), this);
    ShadowLabel *capUltima = new ShadowLabel(QStringLiteral("Última Movimentação:"), this);
    ShadowLabel *saldo = new ShadowLabel(QStringLiteral("R$ 0,00"), this);
    ShadowLabel *numero = new ShadowLabel(QStringLiteral("0"), this);
    ShadowLabel *ultima = new ShadowLabel(QStringLiteral("Não disponível."), this);

protected:
    void resizeEvent(QResizeEvent *) override { place(); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(0x3a, 0x5f, 0x8c));
        g.setColorAt(1, QColor(0x16, 0x2a, 0x45));
        p.fillRect(rect(), g);
        p.setPen(QColor(0xf2, 0xb2, 0x33));
        p.drawLine(0, 0, width(), 0);
    }
};

frmCaixa::frmCaixa(QWidget *parent)
    : RegisterWindow(QStringLiteral("Controle de Movimentações"), parent), m_mov(new QueryView({}, this)),
      m_conta(new QComboBox(this)), m_tipo(new QComboBox(this)), m_busca(new QLineEdit(this)),
      m_mostrarTudo(new QPushButton(QStringLiteral("Mostrar tudo"), this)), m_panel(new LedgerPanel(this)),
      m_refresh(new QTimer(this)), m_reload(new QTimer(this))
{
    setObjectName(QStringLiteral("frmCaixa"));
    addStandardLinks(true);
    connect(m_linkEditar, &QToolButton::clicked, this, &frmCaixa::Editar);

    // Filter strip.
    auto *filters = new QWidget(this);
    filters->setObjectName(QStringLiteral("Filtros"));
    filters->setAutoFillBackground(true);
    auto *row = new QHBoxLayout(filters);
    row->setContentsMargins(Ui::twips(180), Ui::twips(60), Ui::twips(180), Ui::twips(60));
    auto addField = [&](const QString &caption, QWidget *field, int stretch) {
        auto *label = new QLabel(caption, filters);
        label->setBuddy(field);
        field->setAccessibleName(caption.chopped(1));
        row->addWidget(label);
        row->addWidget(field, stretch);
        row->addSpacing(Ui::twips(240));
    };
    m_conta->setObjectName(QStringLiteral("Combo1"));
    m_tipo->setObjectName(QStringLiteral("Combo2"));
    m_busca->setObjectName(QStringLiteral("Text1"));
    m_mostrarTudo->setObjectName(QStringLiteral("Command1"));
    for (QComboBox *c : {m_conta, m_tipo}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setCompleter(nullptr); // what is typed is what is looked for
    }
    m_conta->setMinimumWidth(Ui::twips(1400));
    m_tipo->setMinimumWidth(Ui::twips(2800));
    m_busca->setClearButtonEnabled(true);
    addField(QStringLiteral("&Conta:"), m_conta, 0);
    addField(QStringLiteral("&Tipo:"), m_tipo, 1);
    addField(QStringLiteral("&Localizar:"), m_busca, 2);
    row->addWidget(m_mostrarTudo);
    body()->insertWidget(0, filters);
    body()->addWidget(m_panel);

    setView(m_mov, {{QStringLiteral("Data"), QStringLiteral("Data"), 1300},
                    {QStringLiteral("Caixa"), QStringLiteral("Caixa"), 800},
                    {QStringLiteral("Documento"), QStringLiteral("Documento"), 1300},
                    {QStringLiteral("Histórico"), QStringLiteral("Histórico")},
                    {QStringLiteral("Tipo"), QStringLiteral("Tipo"), 2400},
                    {QStringLiteral("Débito"), QStringLiteral("Débito"), 1500, Qt::AlignRight | Qt::AlignVCenter},
                    {QStringLiteral("Crédito"), QStringLiteral("Crédito"), 1500, Qt::AlignRight | Qt::AlignVCenter}});
    setStretchColumn(3, 600);

    m_refresh->setObjectName(QStringLiteral("Timer1"));
    m_refresh->setSingleShot(true);
    m_refresh->setInterval(10);
    connect(m_refresh, &QTimer::timeout, this, &frmCaixa::PegaSaldo);
    m_reload->setObjectName(QStringLiteral("Timer2"));
    m_reload->setSingleShot(true);
    m_reload->setInterval(100);
    connect(m_reload, &QTimer::timeout, this, &frmCaixa::showAccountMovements);

    // Opening: the placeholder list, the accounts, the remembered account, the categories.
    m_mov->open(Placeholder);
    QueryView contas;
    contas.open(QStringLiteral("vCaixas"));
    for (int i = 0; i < contas.count(); ++i)
        m_conta->addItem(contas.cell(i, contas.columnIndex(QStringLiteral("Código"))));
    m_conta->setCurrentText(Settings::get(Settings::App, QStringLiteral("Caixa"), QStringLiteral("U")));
    m_tipo->addItem(AllCategories);
    QueryView tipos;
    tipos.open(QStringLiteral("select * from [tipos de lançamentos] order by descrição"));
    for (int i = 0; i < tipos.count(); ++i)
        m_tipo->addItem(tipos.cell(i, tipos.columnIndex(QStringLiteral("Descrição"))));
    m_tipo->setCurrentText(QString());
    m_tipo->setEnabled(false);
    if (!m_conta->currentText().isEmpty()) {
        PegaSaldo();
        m_tipo->setEnabled(true);
    }

    connect(m_conta, &QComboBox::activated, this, &frmCaixa::PegaSaldo);
    connect(m_conta->lineEdit(), &QLineEdit::textEdited, this, &frmCaixa::PegaSaldo);
    connect(m_tipo, &QComboBox::activated, this, &frmCaixa::PegaSaldo);
    connect(m_tipo->lineEdit(), &QLineEdit::textEdited, this, &frmCaixa::PegaSaldo);
    connect(m_busca, &QLineEdit::textChanged, this, &frmCaixa::PegaSaldo);
    connect(m_mostrarTudo, &QPushButton::clicked, this, [this] {
        const QSignalBlocker quiet(m_busca);
        m_tipo->setCurrentText(QString());
        m_busca->clear();
        PegaSaldo();
    });
}

void frmCaixa::PegaSaldo()
{
    grid()->setUpdatesEnabled(false);
    const QString conta = m_conta->currentText();
    const QString tipo = m_tipo->currentText() == AllCategories ? QString() : m_tipo->currentText();
    m_mov->open(Filtered, {conta, QueryView::contains(tipo), QueryView::contains(m_busca->text())});

    const double debito = m_mov->sumAmounts(m_mov->columnIndex(QStringLiteral("Débito")));
    const double credito = m_mov->sumAmounts(m_mov->columnIndex(QStringLiteral("Crédito")));
    m_panel->capSaldo->setText(m_tipo->currentText() == AllCategories ? QStringLiteral("Saldo Atual:")
                                                                      : QStringLiteral("Total em Exibição:"));
    m_panel->saldo->setText(AmountText::format(credito - debito));
    m_panel->numero->setText(QString::number(m_mov->count()));
    m_mov->moveLast();
    const QString data = m_mov->value(QStringLiteral("Data"));
    m_panel->ultima->setText(m_mov->count() == 0 || data.isEmpty() ? QStringLiteral("Não disponível.")
                                                                   : DateText::normalize(data));
    if (!conta.isEmpty())
        m_panel->conta->setText(QStringLiteral("Conta ") + conta);
    m_mov->moveFirst();
    grid()->setUpdatesEnabled(true);
}

void frmCaixa::showAccountMovements()
{
    m_mov->open(LedgerOrder, {m_conta->currentText()});
}

QString frmCaixa::saldoCaption() const { return m_panel->capSaldo->text(); }
QString frmCaixa::saldo() const { return m_panel->saldo->text(); }
QString frmCaixa::numero() const { return m_panel->numero->text(); }
QString frmCaixa::ultima() const { return m_panel->ultima->text(); }
QString frmCaixa::contaLine() const { return m_panel->conta->text(); }

void frmCaixa::Adicionar()
{
    if (m_conta->currentText().isEmpty()) {
        Msg::warning(this, QStringLiteral("Nenhum Caixa foi selecionado!"));
        return;
    }
    frmCaixa2 dialog(this);
    if (m_tipo->currentText() != AllCategories)
        dialog.Combo1()->setCurrentText(m_tipo->currentText());
    dialog.exec();
    PegaSaldo();
}

void frmCaixa::Editar()
{
    if (m_mov->position() < 0 || m_mov->position() >= m_mov->count())
        return;
    if (!storeCurrent())
        return;
    frmCaixa3 dialog(this);
    dialog.exec();
    PegaSaldo();
}

QString frmCaixa::deletionQuestion() const
{
    return QStringLiteral("Tem certeza que deseja excluir o item selecionado?");
}

QString frmCaixa::deletionLogLine() const
{
    return QStringLiteral(" Lançamento ") + m_mov->value(QStringLiteral("Histórico")) +
           QStringLiteral(" estornado no caixa ") + m_conta->currentText();
}

void frmCaixa::afterDeletion()
{
    PegaSaldo();
}

void frmCaixa::closeEvent(QCloseEvent *event)
{
    Settings::save(Settings::App, QStringLiteral("Caixa"), QStringLiteral("U"), m_conta->currentText());
    RegisterWindow::closeEvent(event);
}
