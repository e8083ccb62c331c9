/*
 * The main window of the multiple-document program. It holds a QMdiArea in the centre and a table
 * of commands whose QActions serve both the menus and the toolbar. Child windows are added
 * maximized through addChild and found again by object name, so the dashboard and others are
 * reused. When the active child changes, childActivated puts that child's own menus on the bar,
 * followed by the shared Ferramentas, Janelas and Ajuda menus. load runs the splash, which fills
 * the dashboard. Fim and closeEvent close every child and stop when one of them refuses.
 */
#include "MDIForm1.h"
#include "ChildWindow.h"
#include "Msg.h"
#include "Palette.h"
#include "Programs.h"
#include "Ui.h"
#include "frmAbout.h"
#include "frmCaixa.h"
#include "frmCaixas.h"
#include "frmContatos.h"
#include "frmCalend.h"
#include "frmHoje.h"
#include "frmFeriados.h"
#include "frmLanc.h"
#include "frmOpc.h"
#include "frmPagar.h"
#include "frmPagarH.h"
#include "frmSaida.h"
#include "frmPrevisao.h"
#include "frmSplash.h"
#include "frmTotalizadores.h"
#include "frmTutorial.h"

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QTimer>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

MDIForm1::MDIForm1(QWidget *parent) : QMainWindow(parent), m_area(new QMdiArea(this)), m_toolbar(new QToolBar(this))
{
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("Ferlano"));
    m_area->setObjectName(QStringLiteral("area"));
    m_area->setBackground(Palette::sheet());
    m_area->setViewMode(QMdiArea::SubWindowView);
    setCentralWidget(m_area);
    // childActivated reads m_mainMenus and m_sharedMenus, which buildMenus fills next. No
    // subwindow exists yet, so no activation can come first.
    connect(m_area, &QMdiArea::subWindowActivated, this, &MDIForm1::childActivated);
    buildMenus();
    buildToolbar();
    resize(1024, 700);
}

MDIForm1::~MDIForm1()
{
    // The frame's children go after the menu bar; their activations must not reach it.
    disconnect(m_area, nullptr, this, nullptr);
}

bool MDIForm1::load()
{
    // The splash is modal, and its mostrado signal opens the dashboard while the splash is still
    // shown. load returns false when the splash is not accepted.
    frmSplash splash(this);
    // The dashboard reads its figures while the splash is on screen, so the main window comes up filled.
    connect(&splash, &frmSplash::mostrado, this, &MDIForm1::Hoje);
    if (splash.exec() != QDialog::Accepted)
        return false;
    // If mostrado already opened the dashboard, this call only finds it by name and brings it
    // forward; otherwise it creates it.
    Hoje();
    return true;
}

void MDIForm1::buildMenus()
{
    // One action per command, used by both its menu item and its toolbar button (the icon text): a new
    // command is one row here plus its place in the menu and toolbar lists. The toolbar's commands take
    // Ctrl+1 to Ctrl+0 in the toolbar's order, free in every window and field.
    struct Command
    {
        // key is both the action's object name and its key in m_commands. icon is a name given to
        // Ui::icon, and shortcut is text parsed by QKeySequence.
        const char *key, *menuText, *buttonText, *icon, *shortcut;
        // The member function connected to the action's triggered signal.
        void (MDIForm1::*run)();
    };
    const Command commands[] = {
        {"Mov", "&Movimentações", "Movimentações", "movimentacoes", "Ctrl+1", &MDIForm1::Movimentacoes},
        {"Pag", "Contas a &Pagar", "A Pagar", "pagar", "Ctrl+2", &MDIForm1::ContasAPagar},
        {"Rec", "Contas a &Receber", "A Receber", "receber", "Ctrl+3", &MDIForm1::ContasAReceber},
        {"Pagamento", "Pagamento Personali&zado", "Pagamento", "pagamento", "Ctrl+4",
         &MDIForm1::PagamentoPersonalizado},
        {"Tot", "&Totalizadores", "Totalizadores", "totalizadores", "Ctrl+5", &MDIForm1::Totalizadores},
        {"Prev", "Pre&visão de Saldo", "Previsão", "previsao", "Ctrl+6", &MDIForm1::PrevisaoDeSaldo},
        {"Quadrix", "&Relatórios", "Relatórios", "relatorios", "Ctrl+7", &MDIForm1::Relatorios},
        {"Contatos", "Co&ntatos", "Contatos", "contatos", "Ctrl+8", &MDIForm1::Contatos},
        {"Calendário", "&Calendário", "Calendário", "calendario", "Ctrl+9", &MDIForm1::Calendario},
        {"Tabelas", "&Tabelas", "Tabelas", "tabelas", "Ctrl+0", &MDIForm1::Tabelas}};
    for (const Command &c : commands) {
        const QString key = QString::fromUtf8(c.key);
        auto *a = new QAction(Ui::icon(QString::fromUtf8(c.icon)), QString::fromUtf8(c.menuText), this);
        a->setIconText(QString::fromUtf8(c.buttonText));
        a->setIconVisibleInMenu(false);
        a->setObjectName(key);
        a->setData(key);
        a->setShortcut(QKeySequence(QString::fromUtf8(c.shortcut)));
        connect(a, &QAction::triggered, this, c.run);
        // The toolbar, the menus, toolbarClick and the dashboard all look actions up by these same
        // keys. value() gives nullptr for a key that is not in the table.
        m_commands.insert(key, a);
        // Held by the window itself, so the shortcut works whichever menu bar shows.
        addAction(a);
    }

    QMenuBar *bar = menuBar();
    auto *arquivo = bar->addMenu(QStringLiteral("&Arquivo"));
    arquivo->addAction(m_commands.value(QStringLiteral("Mov")));
    arquivo->addAction(m_commands.value(QStringLiteral("Pag")));
    arquivo->addAction(m_commands.value(QStringLiteral("Rec")));
    arquivo->addSeparator();
    arquivo->addAction(m_commands.value(QStringLiteral("Tot")));
    arquivo->addAction(m_commands.value(QStringLiteral("Prev")));
    arquivo->addSeparator();
    arquivo->addAction(m_commands.value(QStringLiteral("Pagamento")));
    arquivo->addSeparator();
    // Fim's bool result is ignored here; a refused close just leaves the window open.
    QAction *sair = arquivo->addAction(QStringLiteral("&Sair"), this, &MDIForm1::Fim);
    sair->setObjectName(QStringLiteral("Sair"));
    sair->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    addAction(sair);

    auto *ferramentas = bar->addMenu(QStringLiteral("&Ferramentas"));
    // The same submenu pops up under the toolbar's Tabelas button through Tabelas().
    m_tabelas = ferramentas->addMenu(QStringLiteral("&Tabelas"));
    m_tabelas->setObjectName(QStringLiteral("Tabelas"));
    m_tabelas->addAction(QStringLiteral("Cadastro de &Contas"), this, &MDIForm1::CadastroDeContas);
    m_tabelas->addAction(QStringLiteral("Categorias de &Lançamentos"), this, &MDIForm1::CategoriasDeLancamentos);
    m_tabelas->addAction(QStringLiteral("&Feriados locais"), this, [this] { showChild<frmFeriados>(); });
    // The toolbar's commands with no item of their own elsewhere.
    ferramentas->addAction(m_commands.value(QStringLiteral("Contatos")));
    ferramentas->addAction(m_commands.value(QStringLiteral("Calendário")));
    ferramentas->addAction(m_commands.value(QStringLiteral("Quadrix")));
    ferramentas->addSeparator();
    ferramentas->addAction(QStringLiteral("&Backup e Restauração"), this, &MDIForm1::Backup);
    ferramentas->addAction(QStringLiteral("&Sentrava"), this, &MDIForm1::Sentrava);
    ferramentas->addAction(QStringLiteral("C&onfigurações"), this, &MDIForm1::Configuracoes);

    m_janelas = bar->addMenu(QStringLiteral("&Janelas"));
    // The list is rebuilt each time the menu opens, so it always matches the open children.
    connect(m_janelas, &QMenu::aboutToShow, this, &MDIForm1::fillWindowList);
    // Moving between the child windows and closing one, as in every multiple-document program.
    m_proxima = new QAction(QStringLiteral("&Próxima janela"), this);
    m_proxima->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_F6)});
    connect(m_proxima, &QAction::triggered, this, [this] { proximaJanela(true); });
    m_anterior = new QAction(QStringLiteral("Janela &anterior"), this);
    m_anterior->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6)});
    connect(m_anterior, &QAction::triggered, this, [this] { proximaJanela(false); });
    m_fecharJanela = new QAction(QStringLiteral("&Fechar janela"), this);
    m_fecharJanela->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    connect(m_fecharJanela, &QAction::triggered, this, &MDIForm1::fecharJanela);
    // The actions are held by the window with WindowShortcut, so their keys work even while a
    // child's menus replace Janelas on the bar.
    for (QAction *a : {m_proxima, m_anterior, m_fecharJanela}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    // F10 opens the menu bar, as Alt does.
    auto *menuKey = new QAction(this);
    menuKey->setShortcut(QKeySequence(Qt::Key_F10));
    // Activating the first menu opens the bar for keyboard use; an empty bar does nothing.
    connect(menuKey, &QAction::triggered, this, [this] {
        const QList<QAction *> menus = menuBar()->actions();
        if (!menus.isEmpty())
            menuBar()->setActiveAction(menus.first());
    });
    addAction(menuKey);

    auto *ajuda = bar->addMenu(QStringLiteral("Aj&uda"));
    ajuda->addAction(QStringLiteral("&Sobre..."), this, &MDIForm1::Sobre);
    ajuda->addAction(QStringLiteral("&Tutorial..."), this, &MDIForm1::Tutorial);
    ajuda->addAction(QStringLiteral("&Instalação em Rede..."), this, [] { Programs::openPage(QStringLiteral("rede.htm")); });
    ajuda->addAction(QStringLiteral("&Entre em contato..."), this,
                     [] { Programs::openPage(QStringLiteral("contato.htm")); });
    ajuda->addAction(QStringLiteral("&Controle sua Empresa..."), this,
                     [] { Programs::openPage(QStringLiteral("corvanta.htm")); });
    // m_mainMenus is used when the active child brings no menus. Otherwise the child's menus
    // replace Arquivo and m_sharedMenus follows them.
    m_mainMenus = {arquivo, ferramentas, m_janelas, ajuda};
    m_sharedMenus = {ferramentas, m_janelas, ajuda};
}

void MDIForm1::buildToolbar()
{
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setWindowTitle(QStringLiteral("Barra de ferramentas"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolbar->setIconSize({32, 32});
    addToolBar(Qt::TopToolBarArea, m_toolbar);
    // An empty string stands for a separator. Every other entry must be one of the command keys
    // above.
    for (const char *key : {"Mov", "Pag", "Rec", "", "Pagamento", "", "Tot", "Prev", "Quadrix", "", "Contatos",
                            "Calendário", "Tabelas"}) {
        if (!*key)
            m_toolbar->addSeparator();
        else
            m_toolbar->addAction(m_commands.value(QString::fromUtf8(key)));
    }
    // Flat buttons, raised only under the pointer.
    m_toolbar->setStyleSheet(Palette::flatToolbarStyle());
}

void MDIForm1::toolbarClick(const QString &key)
{
    // A key with no command does nothing.
    if (QAction *a = command(key))
        a->trigger();
}

void MDIForm1::Relatorios()
{
    // The reports run as a separate program, started by name.
    Programs::start(QStringLiteral("Quadrix"));
}

void MDIForm1::Tabelas()
{
    // The registers' menu drops right under its button, as a toolbar menu does.
    QWidget *button = m_toolbar->widgetForAction(command(QStringLiteral("Tabelas")));
    // The popup appears at the button's bottom-left corner, in screen coordinates. When the action
    // has no button on the toolbar, the cursor position is used instead.
    const QPoint at = button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos();
    m_tabelas->popup(at);
}

ChildWindow *MDIForm1::child(const QString &key) const
{
    // A linear search by object name that returns the first match, or nullptr when none is open.
    for (ChildWindow *w : openChildren())
        if (w->objectName() == key)
            return w;
    return nullptr;
}

QList<ChildWindow *> MDIForm1::openChildren() const
{
    QList<ChildWindow *> list;
    // Subwindows whose widget is not a ChildWindow are left out.
    for (QMdiSubWindow *s : m_area->subWindowList())
        if (auto *w = qobject_cast<ChildWindow *>(s->widget()))
            list.append(w);
    return list;
}

ChildWindow *MDIForm1::addChild(ChildWindow *child, Qt::WindowFlags flags)
{
    QMdiSubWindow *frame = m_area->addSubWindow(child, flags);
    // Closing a frame deletes it together with its child.
    frame->setAttribute(Qt::WA_DeleteOnClose);
    // The frame's own menu would take Ctrl+F4 too, and two owners of one key leave it to neither: the
    // "Janelas" commands answer for every child alike.
    if (QMenu *system = frame->systemMenu())
        for (QAction *a : system->actions())
            a->setShortcuts({});
    frame->setWindowIcon(windowIcon());
    frame->showMaximized();
    // Activating the frame after it is shown lets childActivated swap the menus. The child then
    // takes the keyboard focus.
    m_area->setActiveSubWindow(frame);
    child->setFocus();
    return child;
}

void MDIForm1::activateChild(ChildWindow *child)
{
    // A child that is not in the area is silently ignored.
    for (QMdiSubWindow *s : m_area->subWindowList())
        if (s->widget() == child) {
            s->showMaximized();
            m_area->setActiveSubWindow(s);
            child->setFocus();
        }
}

void MDIForm1::childActivated(QMdiSubWindow *window)
{
    // While a dialog or another program has the focus no subwindow is active; the current one still counts.
    if (!window)
        window = m_area->currentSubWindow();
    // With no subwindow at all, child is null and the main menus come back.
    auto *child = window ? qobject_cast<ChildWindow *>(window->widget()) : nullptr;
    const QList<QMenu *> own = child ? child->menus() : QList<QMenu *>();
    // A child's own menus come first; the main window's tools, windows and help stay beside them.
    const QList<QMenu *> wanted = own.isEmpty() ? m_mainMenus : own + m_sharedMenus;
    QList<QAction *> current = menuBar()->actions();
    QList<QAction *> next;
    for (QMenu *m : wanted)
        next.append(m->menuAction());
    // The same menus in the same order leave the bar as it is, so it is not cleared and rebuilt on
    // every activation.
    if (current == next)
        return;
    menuBar()->clear();
    for (QMenu *m : wanted)
        menuBar()->addMenu(m);
}

bool MDIForm1::closable(const QMdiSubWindow *window)
{
    // No window means there is nothing to close.
    if (!window)
        return false;
    const Qt::WindowFlags flags = window->windowFlags();
    // A frame with default decorations has a close box. A customized one is closable only with
    // WindowCloseButtonHint, which the dashboard's flags leave out.
    return !(flags & Qt::CustomizeWindowHint) || (flags & Qt::WindowCloseButtonHint);
}

void MDIForm1::proximaJanela(bool adiante)
{
    // With fewer than two children there is nothing to move to.
    if (m_area->subWindowList().size() < 2)
        return;
    if (adiante)
        m_area->activateNextSubWindow();
    else
        m_area->activatePreviousSubWindow();
    // The newly active child is maximized and given focus, as in addChild.
    if (QMdiSubWindow *s = m_area->activeSubWindow()) {
        s->showMaximized();
        if (s->widget())
            s->widget()->setFocus();
    }
}

void MDIForm1::fecharJanela()
{
    // While a dialog has focus no subwindow is active, so the current one is used.
    QMdiSubWindow *s = m_area->activeSubWindow();
    if (!s)
        s = m_area->currentSubWindow();
    // The dashboard has no close box: it lives as long as the main window.
    if (!closable(s))
        return;
    // The child may refuse the close, for example over an edit it could not store, and then it
    // stays open.
    s->close();
}

void MDIForm1::fillWindowList()
{
    // QMenu::clear deletes the per-window actions the menu owns. The three commands belong to the
    // window, so they survive and are added back.
    m_janelas->clear();
    m_janelas->addAction(m_proxima);
    m_janelas->addAction(m_anterior);
    m_janelas->addAction(m_fecharJanela);
    m_janelas->addSeparator();
    const QMdiSubWindow *active = m_area->activeSubWindow();
    // Windows are numbered from 1, and "&1" gives each entry a keyboard mnemonic.
    int n = 1;
    for (QMdiSubWindow *s : m_area->subWindowList()) {
        if (!s->widget())
            continue;
        QAction *a = m_janelas->addAction(QStringLiteral("&%1 %2").arg(n++).arg(s->widget()->windowTitle()));
        a->setCheckable(true);
        a->setChecked(s == active);
        connect(a, &QAction::triggered, this, [this, s] {
            s->showMaximized();
            m_area->setActiveSubWindow(s);
        });
    }
    // n still being 1 means no window was listed.
    if (n == 1)
        m_janelas->addAction(QStringLiteral("(nenhuma janela aberta)"))->setEnabled(false);
    const QMdiSubWindow *current = m_area->activeSubWindow() ? m_area->activeSubWindow() : m_area->currentSubWindow();
    m_proxima->setEnabled(m_area->subWindowList().size() > 1);
    m_anterior->setEnabled(m_area->subWindowList().size() > 1);
    // The close command is enabled only when the active or current child has a close box.
    m_fecharJanela->setEnabled(closable(current));
}

void MDIForm1::Movimentacoes()
{
    showChild<frmCaixa>();
}

void MDIForm1::Contatos()
{
    showChild<frmContatos>();
}

void MDIForm1::Calendario()
{
    showChild<frmCalend>();
}

void MDIForm1::ContasAPagar()
{
    abreContas(BillSide::pagar());
}

void MDIForm1::ContasAReceber()
{
    abreContas(BillSide::receber());
}

void MDIForm1::abreContas(const BillSide &side)
{
    // The factory wires the bills window: historico opens the history, and pedeCaixa opens the
    // account in the cash window with a reload.
    showChild<frmPagar>(side.key, [this, &side] {
        auto *bills = new frmPagar(side);
        connect(bills, &frmPagar::historico, this, &MDIForm1::Historico);
        connect(bills, &frmPagar::pedeCaixa, this, [this](const QString &conta) { abreCaixa(conta, true); });
        return bills;
    });
}

void MDIForm1::abreCaixa(const QString &conta, bool recarrega)
{
    // recarrega is true from the bills windows and false from the dashboard.
    showChild<frmCaixa>()->mostraConta(conta, recarrega);
}

void MDIForm1::PagamentoPersonalizado()
{
    // A modal dialog that runs to its end here and is then destroyed.
    frmSaida plan(this);
    plan.exec();
}

void MDIForm1::Hoje()
{
    // Only one dashboard exists; when it is already open, it is just activated.
    if (ChildWindow *open = child(QStringLiteral("frmHoje"))) {
        activateChild(open);
        return;
    }
    auto *hoje = new frmHoje;
    // The dashboard's buttons go through the same actions as the menus and shortcuts.
    connect(hoje, &frmHoje::pagar, this, [this] { m_commands.value(QStringLiteral("Pag"))->trigger(); });
    connect(hoje, &frmHoje::receber, this, [this] { m_commands.value(QStringLiteral("Rec"))->trigger(); });
    connect(hoje, &frmHoje::historico, this, &MDIForm1::Historico);
    connect(hoje, &frmHoje::caixa, this, [this](const QString &conta) { abreCaixa(conta, false); });
    connect(hoje, &frmHoje::calendario, this, [this](const QDate &dia, const QString &livro) {
        showChild<frmCalend>()->mostraDia(dia, livro);
    });
    connect(hoje, &frmHoje::contatos, this, [this](const QString &nome, qint64 id) {
        frmContatos *contatos = showChild<frmContatos>();
        // The contacts window always opens, but a contact is looked up only when a name or an id
        // of 0 or more is given.
        if (!nome.isEmpty() || id >= 0)
            contatos->abrirPorNome(nome, id);
    });
    // It lives as long as the main window: no close box.
    addChild(hoje, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
}

void MDIForm1::Historico(bool pagar)
{
    const BillSide &side = pagar ? BillSide::pagar() : BillSide::receber();
    // The history window is keyed per side, so the payables and receivables histories can both be
    // open.
    showChild<frmPagarH>(side.historyKey(), [&side] { return new frmPagarH(side); });
}

void MDIForm1::CadastroDeContas()
{
    showChild<frmCaixas>();
}

void MDIForm1::CategoriasDeLancamentos()
{
    showChild<frmLanc>();
}

void MDIForm1::Totalizadores()
{
    frmTotalizadores totals(this);
    totals.exec();
}

void MDIForm1::PrevisaoDeSaldo()
{
    frmPrevisao forecast(this);
    // The forecast dialog is shown only when Load succeeds.
    if (forecast.Load())
        forecast.exec();
}

void MDIForm1::Backup()
{
    const auto answer =
        Msg::box(this,
                 QStringLiteral("O programa será fechado para prosseguir com essa operação.\r\n"
                                "Se você estiver usando o Sentrava, feche-o antes de prosseguir."),
                 QMessageBox::Ok | QMessageBox::Cancel, Msg::Icon::None);
    // Any answer other than Ok, including closing the box, leaves everything as it was.
    if (answer != QMessageBox::Ok)
        return;
    // The children store their edits and let go of the database before Backup copies it.
    if (!Fim()) {
        Msg::warning(this, QStringLiteral("A cópia de segurança não foi iniciada: uma janela tem uma alteração que "
                                          "não pôde ser gravada e continua aberta.\n\nGrave ou descarte essa "
                                          "alteração e tente de novo."));
        return;
    }
    // Backup is started only after Fim has closed every child and asked the application to quit.
    Programs::start(QStringLiteral("Backup"));
}

void MDIForm1::Sentrava()
{
    Programs::start(QStringLiteral("Sentrava"));
}

void MDIForm1::Configuracoes()
{
    frmOpc options(this);
    options.exec();
}

void MDIForm1::Sobre()
{
    frmAbout about(this);
    about.exec();
}

void MDIForm1::Tutorial()
{
    frmTutorial tutorial(this);
    tutorial.exec();
}

bool MDIForm1::Fim()
{
    // Each child is asked to close. One that refuses stays in the list, and Fim answers false with
    // the program still running.
    m_area->closeAllSubWindows();
    if (!m_area->subWindowList().isEmpty())
        return false;
    // Closed windows are deleted later; delete them now so their views release the database file.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // quit takes effect once control returns to the event loop, so the window is hidden first.
    hide();
    QCoreApplication::quit();
    return true;
}

void MDIForm1::closeEvent(QCloseEvent *event)
{
    // Closing the main window follows the same rule. A child that refuses keeps the main window
    // open by ignoring the event.
    m_area->closeAllSubWindows();
    if (!m_area->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    event->accept();
}
