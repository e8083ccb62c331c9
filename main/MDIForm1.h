#pragma once

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <functional>

struct BillSide;
class ChildWindow;
class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

// The main window: the frame of every screen of the program, its menu bar and toolbar.
class MDIForm1 : public QMainWindow
{
    Q_OBJECT

public:
    explicit MDIForm1(QWidget *parent = nullptr);
    ~MDIForm1() override;

    // The start-up sequence up to the first child window: splash, first start, log-in.
    // False when the user cancelled the log-in: the program ends without showing the window.
    bool load();

    QMdiArea *area() const { return m_area; }
    QMenu *tabelasMenu() const { return m_tabelas; }

    // Shows the child window known by key (its object name), bringing the open one to the front if
    // there is one; otherwise makes it with make(). Two windows of one class live under two keys.
    template <typename T> T *showChild(const QString &key, const std::function<T *()> &make)
    {
        if (ChildWindow *open = child(key)) {
            activateChild(open);
            return qobject_cast<T *>(open);
        }
        T *made = make();
        made->setObjectName(key);
        addChild(made);
        return made;
    }
    template <typename T> T *showChild()
    {
        return showChild<T>(QString::fromLatin1(T::staticMetaObject.className()), [] { return new T; });
    }
    ChildWindow *child(const QString &key) const;
    QList<ChildWindow *> openChildren() const;

    // Runs the command of this key, as its toolbar button does; an unknown key does nothing.
    void toolbarClick(const QString &key);
    // The one action behind a toolbar button and its menu item.
    QAction *command(const QString &key) const { return m_commands.value(key); }

    // Ends the program: every child window runs its closing steps first (grid edits and
    // remembered values are stored, the database is let go). False if one of them refused.
    bool Fim();

public slots:
    void Movimentacoes();
    void Contatos();
    void Calendario();
    void ContasAPagar();
    void ContasAReceber();
    void PagamentoPersonalizado();
    void CadastroDeContas();
    void CategoriasDeLancamentos();
    void Totalizadores();
    void PrevisaoDeSaldo();
    void Backup();
    void Sentrava();
    void Configuracoes();
    void Sobre();
    void Tutorial();
    // The today dashboard: the first child window, which stays open behind the others.
    void Hoje();
    // The settled-bills history of one side (to pay or to receive). The history screens wire here.
    void Historico(bool pagar);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The open bills of a side, wired to the history and the ledger.
    void abreContas(const BillSide &side);
    // The ledger on an account: refreshed with its filters, or reloaded with every movement.
    void abreCaixa(const QString &conta, bool recarrega);
    ChildWindow *addChild(ChildWindow *child, Qt::WindowFlags flags = {});
    void activateChild(ChildWindow *child);
    void buildMenus();
    void buildToolbar();
    void childActivated(QMdiSubWindow *window);
    void fillWindowList();
    // Ctrl+Tab and Ctrl+Shift+Tab: the next or the previous child window, maximised and focused.
    void proximaJanela(bool adiante);
    // Ctrl+F4: closes the active child window the way its close box does.
    void fecharJanela();
    // Whether a child window has a close box (the dashboard has none).
    static bool closable(const QMdiSubWindow *window);
    // Commands with no window of their own: the reports program, and the registers' menu under its button.
    void Relatorios();
    void Tabelas();

    QMdiArea *m_area;
    QToolBar *m_toolbar;
    QList<QMenu *> m_mainMenus;
    // The main menus that stay beside a child window's own menu bar.
    QList<QMenu *> m_sharedMenus;
    QAction *m_proxima = nullptr;
    QAction *m_anterior = nullptr;
    QAction *m_fecharJanela = nullptr;
    QMenu *m_tabelas = nullptr;
    QMenu *m_janelas = nullptr;
    QHash<QString, QAction *> m_commands;
};
