#include "frmHoje.h"
#include "Connection.h"
#include "DateText.h"
#include "PainelBusca.h"
#include "Palette.h"
#include "Programs.h"
#include "QueryView.h"
#include "Settings.h"
#include "Today.h"
#include "Ui.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString SemPagar = QStringLiteral("Nenhuma conta a pagar hoje.");
const QString SemReceber = QStringLiteral("Nenhuma conta a receber hoje.");
const QString NomePadrao = QStringLiteral("Bem-vindo ao Ferlano");
const QString EmpresaPadrao = QStringLiteral("Use a tela de opções para definir as informações do usuário.");
// What a part shows when it could not be read (the file damaged, or held by another program's write):
// never an empty day or a zero that was not read.
const QString Indisponivel = QStringLiteral("indisponível");
const QString NaoLido = QStringLiteral("Indisponível: o arquivo de dados não pôde ser lido agora.");
// How long a refresh waits for another program's write to end before a part is shown as unavailable:
// the window is never held up for long, and the next refresh reads it again.
constexpr int EsperaMs = 200;

// Sizes in twips.
constexpr int Folga = 120;          // between the stacked texts of the main area
constexpr int MargemBusca = 30;     // search box and panel from the window's right edge
constexpr int MargemSentrava = 60;  // sibling link from the right edge, and its icon from the link
constexpr int LarguraPainel = 4800; // the right-hand panel
constexpr int LarguraBusca = 3900;
constexpr int LarguraResultados = 9600;

QTreeWidget *lista(const QString &nome, const QStringList &colunas, QWidget *parent)
{
    auto *l = new QTreeWidget(parent);
    l->setObjectName(nome);
    l->setRootIsDecorated(false);
    l->setHeaderLabels(colunas);
    l->setSortingEnabled(false);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setUniformRowHeights(true);
    l->setAllColumnsShowFocus(true);
    return l;
}

QLabel *titulo(const QString &texto, QWidget *parent)
{
    return new QLabel(texto, parent);
}

// The picture at the foot of the right-hand panel: a small banner of our own.
QPixmap banner()
{
    QPixmap pix(Ui::twips(LarguraPainel - 240), 72);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Palette::dashboardBanner(pix.width(), pix.height()));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(pix.rect().adjusted(0, 0, -1, -1), 8, 8);
    p.setPen(Palette::onNavy());
    QFont f(QStringLiteral("Arial"), 13, QFont::Bold);
    p.setFont(f);
    p.drawText(QRect(14, 10, pix.width() - 28, 28), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Corvanta"));
    f.setPointSize(9);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRect(14, 38, pix.width() - 28, 22), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Controle sua empresa também »"));
    return pix;
}

} // namespace

frmHoje::frmHoje(QWidget *parent)
    : ChildWindow(parent), m_db(Connection::main()), m_cabecalho(new QWidget(this))
{
    setObjectName(QStringLiteral("frmHoje"));
    setWindowTitle(QStringLiteral("Hoje"));
    Palette::makeSheet(this);

    // Header: the day, who uses the program, the sibling link and the search box.
    m_cabecalho->setObjectName(QStringLiteral("cabecalho"));
    m_cabecalho->setFixedHeight(96);
    estilo(m_cabecalho, [n = m_cabecalho->objectName()] { return Palette::dashboardHeaderStyle(n); });
    m_data = new QLabel(m_cabecalho);
    m_data->setObjectName(QStringLiteral("Label2"));
    m_usuario = new QLabel(m_cabecalho);
    m_usuario->setObjectName(QStringLiteral("Label13"));
    m_usuario->setStyleSheet(Palette::dashboardNameStyle());
    m_empresa = new QLabel(m_cabecalho);
    m_empresa->setObjectName(QStringLiteral("Label15"));
    auto *linhas = new QVBoxLayout(m_cabecalho);
    linhas->setContentsMargins(12, 6, 12, 6);
    linhas->setSpacing(0);
    linhas->addWidget(m_data);
    linhas->addWidget(m_usuario);
    linhas->addWidget(m_empresa);
    linhas->addStretch();

    m_sentravaIcone = new QLabel(m_cabecalho);
    m_sentravaIcone->setObjectName(QStringLiteral("Image3"));
    m_sentravaIcone->setPixmap(Ui::icon(QStringLiteral("previsao")).pixmap(18, 18));
    m_sentravaIcone->setStyleSheet(Palette::iconChipStyle());
    m_sentravaIcone->adjustSize();
    m_sentrava = Ui::linkButton(QStringLiteral("Sentrava"), QStringLiteral("Label8"), m_cabecalho);
    estilo(m_sentrava, Palette::bandLinkStyle);
    m_sentrava->adjustSize();
    m_busca = new QLineEdit(m_cabecalho);
    m_busca->setObjectName(QStringLiteral("Text10"));
    m_busca->setAccessibleName(QStringLiteral("Pesquisar"));
    m_busca->setFixedWidth(Ui::twips(LarguraBusca));
    m_busca->installEventFilter(this);

    // Main area: the bills due today on both sides.
    auto *principal = new QWidget(this);
    auto *coluna = new QVBoxLayout(principal);
    coluna->setContentsMargins(18, 14, 18, 14);
    coluna->setSpacing(Ui::twips(Folga));
    m_tituloPagar = Ui::linkButton(QString(), QStringLiteral("Label3"), principal);
    estilo(m_tituloPagar, Palette::titleLinkStyle);
    m_pagar = new QLabel(principal);
    m_pagar->setObjectName(QStringLiteral("Label1"));
    m_tituloReceber = Ui::linkButton(QString(), QStringLiteral("Label4"), principal);
    estilo(m_tituloReceber, Palette::titleLinkStyle);
    m_receber = new QLabel(principal);
    m_receber->setObjectName(QStringLiteral("Label5"));
    for (QLabel *l : {m_pagar, m_receber}) {
        l->setTextFormat(Qt::PlainText);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        estilo(l, Palette::dashboardLinesStyle);
    }
    coluna->addWidget(m_tituloPagar, 0, Qt::AlignLeft);
    coluna->addWidget(m_pagar);
    coluna->addWidget(m_tituloReceber, 0, Qt::AlignLeft);
    coluna->addWidget(m_receber);
    coluna->addStretch();

    // Right-hand panel: the accounts, today's agenda and the picture.
    auto *direita = new QWidget(this);
    direita->setObjectName(QStringLiteral("painelDireito"));
    direita->setFixedWidth(Ui::twips(LarguraPainel));
    estilo(direita, [n = direita->objectName()] { return Palette::sidePanelStyle(n); });
    direita->setAttribute(Qt::WA_StyledBackground);
    auto *lado = new QVBoxLayout(direita);
    lado->setContentsMargins(Ui::twips(120), 10, Ui::twips(120), Ui::twips(120));
    lado->setSpacing(6);
    m_contas = lista(QStringLiteral("ListView1"), {QStringLiteral("Conta"), QStringLiteral("Saldo")}, direita);
    m_contas->setAccessibleName(QStringLiteral("Minhas Contas"));
    m_agenda = lista(QStringLiteral("ListView2"), {QStringLiteral("Horário"), QStringLiteral("Compromisso")}, direita);
    m_agenda->setAccessibleName(QStringLiteral("Compromissos de Hoje"));
    m_contas->setColumnWidth(0, Ui::twips(2600));
    m_contas->installEventFilter(this);
    m_agenda->installEventFilter(this);
    m_agenda->setColumnWidth(0, Ui::twips(1000));
    m_imagem = new QPushButton(direita);
    m_imagem->setObjectName(QStringLiteral("Image1"));
    m_imagem->setAccessibleName(QStringLiteral("Controle sua Empresa"));
    m_imagem->setFlat(true);
    m_imagem->setCursor(Qt::PointingHandCursor);
    m_imagem->setStyleSheet(Palette::bareButtonStyle());
    const QPixmap pix = banner();
    m_imagem->setIcon(pix);
    m_imagem->setIconSize(pix.size());
    m_imagem->setFixedSize(pix.size());
    const auto secao = [this, direita](const QString &texto) {
        QLabel *l = titulo(texto, direita);
        estilo(l, Palette::dashboardHeadingStyle);
        return l;
    };
    lado->addWidget(secao(QStringLiteral("Minhas Contas")));
    // The two lists share what the picture leaves.
    lado->addWidget(m_contas, 1);
    lado->addWidget(secao(QStringLiteral("Compromissos de Hoje")));
    lado->addWidget(m_agenda, 1);
    lado->addSpacing(6);
    lado->addWidget(m_imagem, 0, Qt::AlignHCenter);

    auto *corpo = new QHBoxLayout;
    corpo->setContentsMargins(0, 0, 0, 0);
    corpo->setSpacing(0);
    corpo->addWidget(principal, 1);
    corpo->addWidget(direita);
    auto *tudo = new QVBoxLayout(this);
    tudo->setContentsMargins(0, 0, 0, 0);
    tudo->setSpacing(0);
    tudo->addWidget(m_cabecalho);
    tudo->addLayout(corpo, 1);

    m_painel = new PainelBusca(this);

    connect(m_tituloPagar, &QPushButton::clicked, this, &frmHoje::pagar);
    connect(m_tituloReceber, &QPushButton::clicked, this, &frmHoje::receber);
    connect(m_contas, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { emit caixa(item->data(0, Qt::UserRole).toString()); });
    // An appointment opens the calendar on its book and day; a birthday opens it as it is.
    connect(m_agenda, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        const QString livro = item ? item->data(0, Qt::UserRole).toString() : QString();
        if (livro.isEmpty())
            emit calendario(QDate(), QString());
        else
            emit calendario(hoje(), livro);
    });
    connect(m_sentrava, &QPushButton::clicked, this, [] { Programs::start(QStringLiteral("Sentrava")); });
    connect(m_imagem, &QPushButton::clicked, this, [] { Programs::openPage(QStringLiteral("corvanta.htm")); });
    connect(m_busca, &QLineEdit::textChanged, this, [this](const QString &texto) {
        posicionaPainel();
        m_painel->buscar(texto);
    });
    connect(m_painel, &PainelBusca::caixa, this, &frmHoje::caixa);
    connect(m_painel, &PainelBusca::pagar, this, &frmHoje::pagar);
    connect(m_painel, &PainelBusca::receber, this, &frmHoje::receber);
    connect(m_painel, &PainelBusca::historico, this, &frmHoje::historico);
    connect(m_painel, &PainelBusca::contatos, this, &frmHoje::contatos);
    connect(m_painel, &PainelBusca::calendario, this, &frmHoje::calendario);

    // Load: the header refresh, the date line, then the sibling program if its switch asks for it.
    Cabecalho();
    m_data->setText(linhaDeData(hoje()));
    m_ativa = true;
    if (iniciaSentrava())
        Programs::start(QStringLiteral("Sentrava"));
}

void frmHoje::setHoje(const QDate &dia)
{
    m_hoje = dia;
    m_data->setText(linhaDeData(hoje()));
}

QString frmHoje::linhaDeData(const QDate &dia)
{
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return br.dayName(dia.dayOfWeek(), QLocale::LongFormat).toLower() + QStringLiteral(", ") +
           dia.toString(QStringLiteral("dd")) + QStringLiteral(" de ") +
           br.standaloneMonthName(dia.month(), QLocale::LongFormat).toLower() + QStringLiteral(" de ") +
           dia.toString(QStringLiteral("yyyy")) + QLatin1Char('\n');
}

bool frmHoje::iniciaSentrava()
{
    // Sentrava's own switch; the main program only reads it. A value that is not a number still starts it.
    const QString valor = Settings::get(Keys::SentravaInicia);
    if (valor.trimmed().isEmpty())
        return false;
    const QString t = valor.trimmed();
    const bool numero =
        t.front().isDigit() ||
        (t.size() > 1 && (t.front() == u'-' || t.front() == u'+' || t.front() == u',' || t.front() == u'.') &&
         t.at(1).isDigit());
    if (!numero)
        return true;
    return Settings::number(Keys::SentravaInicia) == 1;
}

void frmHoje::Cabecalho()
{
    m_usuario->setText(Settings::get(Keys::UsuarioNome, NomePadrao));
    m_empresa->setText(Settings::get(Keys::UsuarioProfissao, EmpresaPadrao));
    placeholder();
    m_painel->hide();
    Atualiza();
}

void frmHoje::estilo(QWidget *parte, std::function<QString()> folha)
{
    parte->setStyleSheet(folha());
    m_estilos.insert(parte, std::move(folha));
}

void frmHoje::changeEvent(QEvent *event)
{
    ChildWindow::changeEvent(event);
    if (event->type() != QEvent::ApplicationPaletteChange && event->type() != QEvent::PaletteChange)
        return;
    if (m_restilizando || !isVisible()) // while it is being built, the parts take their sheets as they come
        return;
    m_restilizando = true;
    const auto fim = qScopeGuard([this] { m_restilizando = false; });
    // A style sheet takes its colours, and the palette of the part under it, when it is set: taken off and
    // set again, it reads the new palette.
    for (auto it = m_estilos.cbegin(); it != m_estilos.cend(); ++it) {
        it.key()->setStyleSheet(QString());
        it.key()->setStyleSheet(it.value()());
    }
    m_busca->setStyleSheet(QString());
    m_busca->setStyleSheet(m_busca->text() == PainelBusca::Placeholder && !m_busca->hasFocus()
                               ? Palette::placeholderStyle()
                               : Palette::typingStyle());
}

void frmHoje::placeholder()
{
    // A click into the box of an inactive dashboard gives the box the focus before the window gains
    // it: the box then stays empty, as its focus would have left it.
    if (m_busca->hasFocus()) {
        m_busca->setStyleSheet(Palette::typingStyle());
        m_busca->clear();
        return;
    }
    m_busca->setStyleSheet(Palette::placeholderStyle());
    m_busca->setText(PainelBusca::Placeholder);
}

void frmHoje::Atualiza()
{
    // A file that could not be opened before is tried again at each refresh.
    if (!m_db)
        m_db = Connection::main();
    const Connection::ShortWait espera(m_db, EsperaMs);
    contasDoDia(Bills::Lado::Pagar, m_pagar, false, SemPagar, m_tituloPagar, QStringLiteral("Contas a Pagar ["));
    contasDoDia(Bills::Lado::Receber, m_receber, true, SemReceber, m_tituloReceber,
                QStringLiteral("Contas a Receber ["));
    saldos();
    agendaDoDia();
}

void frmHoje::contasDoDia(Bills::Lado lado, QLabel *lista, bool quebraNaUltima, const QString &vazia,
                          QPushButton *titulo, const QString &legenda)
{
    const auto dia = m_db ? Today::contasDoDia(m_db, lado, hoje()) : std::nullopt;
    if (!dia) {
        lista->setText(NaoLido);
        titulo->setText(legenda + Indisponivel + QLatin1Char(']'));
        titulo->setAccessibleName(titulo->text());
        titulo->adjustSize();
        return;
    }
    QStringList linhas;
    for (const Today::ContaDoDia &c : dia->contas)
        linhas << c.historico + QStringLiteral(" [") + c.valor + QLatin1Char(']') +
                      (c.nota.isEmpty() ? QString() : QStringLiteral(" – ") + c.nota);
    QString texto = linhas.join(QLatin1Char('\n'));
    // Every bill's line ends with a break, but on the side that does not break its last line, the bill
    // that is the last open one of all.
    if (!linhas.isEmpty() && (quebraNaUltima || !dia->ultimaEhAUltimaAberta))
        texto += QLatin1Char('\n');
    lista->setText(linhas.isEmpty() ? vazia : texto);
    titulo->setText(legenda + dia->total.text() + QLatin1Char(']'));
    titulo->setAccessibleName(titulo->text());
    titulo->adjustSize();
}

void frmHoje::saldos()
{
    m_contas->clear();
    const auto saldos = m_db ? Today::saldos(m_db) : std::nullopt;
    if (!saldos)
        return indisponivel(m_contas, QStringLiteral("Saldos indisponíveis agora."));
    QList<QTreeWidgetItem *> linhas;
    const QIcon icone = Ui::icon(QStringLiteral("ferlano"));
    for (const Today::Saldo &s : *saldos) {
        auto *item = new QTreeWidgetItem({Ui::accountLabel(s.codigo, s.descricao), s.saldo.text()});
        item->setData(0, Qt::UserRole, s.codigo);
        item->setIcon(0, icone);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        linhas.append(item);
    }
    m_contas->addTopLevelItems(linhas);
}

void frmHoje::agendaDoDia()
{
    m_agenda->clear();
    const auto agenda = m_db ? Today::agenda(m_db, hoje()) : std::nullopt;
    if (!agenda)
        return indisponivel(m_agenda, QStringLiteral("Compromissos indisponíveis agora."));
    QList<QTreeWidgetItem *> linhas;
    const QIcon icone = Ui::icon(QStringLiteral("ferlano"));
    for (const Today::Compromisso &c : *agenda) {
        auto *item = new QTreeWidgetItem({c.hora, c.texto});
        item->setIcon(0, icone);
        item->setData(0, Qt::UserRole, c.livro);
        linhas.append(item);
    }
    m_agenda->addTopLevelItems(linhas);
}

void frmHoje::indisponivel(QTreeWidget *lista, const QString &texto)
{
    // One line across the list that leads nowhere (a disabled row takes no double click and no
    // Enter): it is no account and no appointment.
    auto *item = new QTreeWidgetItem({texto});
    item->setToolTip(0, NaoLido);
    item->setFlags(Qt::NoItemFlags);
    lista->addTopLevelItem(item);
    item->setFirstColumnSpanned(true);
}

bool frmHoje::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window() && watched != this) {
        // The program coming back from another one (or from a dialog) with the dashboard in front.
        if (event->type() == QEvent::WindowDeactivate) {
            m_ativa = false;
        } else if (event->type() == QEvent::WindowActivate && !m_ativa) {
            auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget());
            if (frame && frame->mdiArea() && frame->mdiArea()->currentSubWindow() == frame) {
                m_ativa = true;
                Cabecalho();
            }
        }
        return ChildWindow::eventFilter(watched, event);
    }
    // Enter on a row of the two lists does what a double click does.
    if (event->type() == QEvent::KeyPress && (watched == m_contas || watched == m_agenda)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        auto *lista = static_cast<QTreeWidget *>(watched);
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && lista->currentItem()) {
            emit lista->itemDoubleClicked(lista->currentItem(), 0);
            return true;
        }
    }
    if (watched == m_busca) {
        if (event->type() == QEvent::FocusIn && m_busca->text() == PainelBusca::Placeholder) {
            m_busca->setStyleSheet(Palette::typingStyle());
            m_busca->clear();
        } else if (event->type() == QEvent::FocusOut && m_busca->text().isEmpty()) {
            placeholder();
        }
    }
    return ChildWindow::eventFilter(watched, event);
}

void frmHoje::resizeEvent(QResizeEvent *event)
{
    ChildWindow::resizeEvent(event);
    const int w = m_cabecalho->width();
    m_sentrava->move(w - Ui::twips(MargemSentrava) - m_sentrava->width(), 8);
    m_sentravaIcone->move(m_sentrava->x() - Ui::twips(MargemSentrava) - m_sentravaIcone->width(),
                          m_sentrava->y() + (m_sentrava->height() - m_sentravaIcone->height()) / 2);
    m_busca->move(w - Ui::twips(MargemBusca) - m_busca->width(), m_cabecalho->height() - m_busca->height() - 10);
    posicionaPainel();
}

void frmHoje::posicionaPainel()
{
    const int largura = std::min(Ui::twips(LarguraResultados), width() - 2 * Ui::twips(MargemBusca));
    const QPoint abaixo = m_busca->mapTo(this, QPoint(0, m_busca->height() + 2));
    m_painel->setGeometry(width() - Ui::twips(MargemBusca) - largura, abaixo.y(), largura, m_painel->height());
}

void frmHoje::showEvent(QShowEvent *event)
{
    ChildWindow::showEvent(event);
    auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (frame && frame->mdiArea())
        connect(frame->mdiArea(), &QMdiArea::subWindowActivated, this, &frmHoje::ativada, Qt::UniqueConnection);
    if (window() != this)
        window()->installEventFilter(this);
}

void frmHoje::ativada(QMdiSubWindow *janela)
{
    // The window itself gaining the focus, not one of its controls: the program or this child becoming
    // active again. The refresh of the load counts as the first one.
    const bool minha = janela && janela->widget() == this;
    if (minha && !m_ativa)
        Cabecalho();
    m_ativa = minha;
}
