#pragma once

#include <QHash>
#include <QList>
#include <QMainWindow>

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

    // Shows the child window of type T, bringing the open one to the front if there is one.
    template <typename T> T *showChild()
    {
        for (ChildWindow *w : children<T>())
            return activate(static_cast<T *>(w));
        return static_cast<T *>(addChild(new T));
    }
    template <typename T> QList<ChildWindow *> children() const
    {
        QList<ChildWindow *> found;
        for (ChildWindow *w : openChildren())
            if (qobject_cast<T *>(w))
                found.append(w);
        return found;
    }
    QList<ChildWindow *> openChildren() const;

    // A toolbar click, dispatched on the button's key alone.
    void toolbarClick(const QString &key);

    // Ends the program: every child window runs its closing steps first (grid edits and
    // remembered values are stored, the database is let go). False if one of them refused.
    bool Fim();

public slots:
    void Movimentacoes();
    void CadastroDeContas();
    void CategoriasDeLancamentos();
    void Backup();
    void Sentrava();
    void Configuracoes();
    void Sobre();
    void Tutorial();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    ChildWindow *addChild(ChildWindow *child);
    template <typename T> T *activate(T *child)
    {
        activateChild(child);
        return child;
    }
    void activateChild(ChildWindow *child);
    void buildMenus();
    void buildToolbar();
    void childActivated(QMdiSubWindow *window);
    void fillWindowList();

    QMdiArea *m_area;
    QToolBar *m_toolbar;
    QList<QMenu *> m_mainMenus;
    QMenu *m_tabelas = nullptr;
    QMenu *m_janelas = nullptr;
    QHash<QString, QAction *> m_buttons;
};
