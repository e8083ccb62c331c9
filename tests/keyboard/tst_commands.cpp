// The main window's commands from the keyboard: every toolbar command is a menu item with a shortcut, the
// shortcuts and the main menus work whichever child window is in front, and Ctrl+Tab, Ctrl+Shift+Tab and
// Ctrl+F4 move between and close the child windows.
#include "Controls.h"
#include "Fixture.h"
#include "MDIForm1.h"
#include "Modal.h"
#include "frmCaixa.h"
#include "frmCalend.h"
#include "frmContatos.h"
#include "frmHoje.h"
#include "frmPagar.h"
#include "frmTotalizadores.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

namespace {

QString plain(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// Every action reachable from the menus of a bar, submenus included.
void menuActions(const QList<QAction *> &actions, QList<QAction *> &out)
{
    for (QAction *a : actions) {
        if (a->menu()) {
            emit a->menu()->aboutToShow(); // lists filled on opening (the window list) fill now
            menuActions(a->menu()->actions(), out);
        } else if (!a->isSeparator()) {
            out << a;
        }
    }
}

QStringList barTitles(QMainWindow &w)
{
    QStringList titles;
    for (QAction *a : w.menuBar()->actions())
        titles << plain(a->text());
    return titles;
}

// Presses a key sequence where the focus is, as the user does.
void press(const QKeySequence &keys)
{
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    QTest::keySequence(target, keys);
}

} // namespace

class CommandsTest : public QObject
{
    Q_OBJECT

    QWidget *frontChild() const
    {
        QMdiSubWindow *s = m_window->area()->activeSubWindow();
        return s ? s->widget() : nullptr;
    }

    // Brings a child window to the front through its command, and puts the focus inside it.
    void openChild(const QString &command)
    {
        m_window->command(command)->trigger();
        QTRY_VERIFY(frontChild());
        QWidget *focus = frontChild()->focusWidget() ? frontChild()->focusWidget() : frontChild();
        focus->setFocus();
        QTRY_VERIFY(QApplication::focusWidget());
    }

private slots:
    void init()
    {
        m_fixture = std::make_unique<Fixture>();
        m_window = std::make_unique<MDIForm1>();
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_window->Hoje();
    }
    void cleanup()
    {
        m_window.reset();
        m_fixture.reset();
    }

    void everyToolbarCommandIsAMenuItemWithItsOwnShortcut()
    {
        QList<QAction *> inMenus;
        menuActions(m_window->menuBar()->actions(), inMenus);
        QList<QKeySequence> taken;
        for (QAction *a : m_window->findChild<QToolBar *>(QStringLiteral("Toolbar1"))->actions()) {
            if (a->isSeparator())
                continue;
            if (a->data().toString() == u"Tabelas") // the button drops the "Ferramentas" / "Tabelas" submenu
                QVERIFY(m_window->tabelasMenu()->menuAction());
            else
                QVERIFY2(inMenus.contains(a), qPrintable(a->iconText()));
            QVERIFY2(!a->shortcut().isEmpty(), qPrintable(a->iconText()));
            QVERIFY2(!taken.contains(a->shortcut()), qPrintable(a->shortcut().toString()));
            taken << a->shortcut();
        }
    }

    // With each child window in front: its own menus first, then "Ferramentas", "Janelas" and "Ajuda"; a
    // toolbar command's shortcut pressed inside it opens that command's window.
    void mainCommandsStayReachableWithEachChildInFront_data()
    {
        QTest::addColumn<QString>("child");
        QTest::addColumn<QStringList>("menus");
        const QStringList shared{"Ferramentas", "Janelas", "Ajuda"};
        QTest::newRow("Movimentações") << "Mov" << (QStringList{"Arquivo"} + shared);
        QTest::newRow("Contas a Pagar") << "Pag" << (QStringList{"Arquivo", "Histórico"} + shared);
        QTest::newRow("Contas a Receber") << "Rec" << (QStringList{"Arquivo", "Histórico"} + shared);
        QTest::newRow("Contatos") << "Contatos"
                                  << QStringList{"Arquivo", "Ferramentas", "Janelas", "Ajuda"};
        QTest::newRow("Calendário") << "Calendário"
                                    << QStringList{"Arquivo", "Ferramentas", "Janelas", "Ajuda"};
    }
    void mainCommandsStayReachableWithEachChildInFront()
    {
        QFETCH(QString, child);
        QFETCH(QStringList, menus);
        openChild(child);
        QCOMPARE(barTitles(*m_window), menus);

        // Contatos from wherever the focus is, unless they are what is in front; then the calendar.
        const QString other = child == u"Contatos" ? QStringLiteral("Calendário") : QStringLiteral("Contatos");
        QSignalSpy ran(m_window->command(other), &QAction::triggered);
        press(m_window->command(other)->shortcut());
        QCOMPARE(ran.count(), 1);
        QTRY_COMPARE(frontChild()->objectName(),
                     other == u"Contatos" ? QStringLiteral("frmContatos") : QStringLiteral("frmCalend"));

        // A modal command, too: the totals open over the child.
        auto shown = whenModal<frmTotalizadores>([](frmTotalizadores *t) { t->reject(); });
        press(m_window->command(QStringLiteral("Tot"))->shortcut());
        QTRY_VERIFY(*shown);

        // "Sair" is Ctrl+Q in any case.
        QAction *sair = m_window->findChild<QAction *>(QStringLiteral("Sair"));
        QVERIFY(sair);
        QCOMPARE(sair->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    }

    void ctrlTabMovesBetweenChildrenAndCtrlF4ClosesOne()
    {
        openChild(QStringLiteral("Mov"));
        openChild(QStringLiteral("Contatos"));
        QCOMPARE(frontChild()->objectName(), QStringLiteral("frmContatos"));
        QStringList visited{frontChild()->objectName()};
        for (int i = 0; i < 2; ++i) {
            press(QKeySequence(Qt::CTRL | Qt::Key_Tab));
            QTRY_VERIFY(!visited.contains(frontChild()->objectName()));
            QVERIFY(m_window->area()->activeSubWindow()->isMaximized());
            visited << frontChild()->objectName();
        }
        QCOMPARE(QSet<QString>(visited.begin(), visited.end()),
                 QSet<QString>({"frmHoje", "frmCaixa", "frmContatos"}));
        const QString before = frontChild()->objectName();
        press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab));
        QTRY_VERIFY(frontChild()->objectName() != before);
        press(QKeySequence(Qt::CTRL | Qt::Key_Tab));
        QTRY_COMPARE(frontChild()->objectName(), before);

        // Ctrl+F4 closes the window in front; the dashboard, which has no close box, stays.
        while (frontChild()->objectName() != u"frmContatos")
            press(QKeySequence(Qt::CTRL | Qt::Key_Tab));
        press(QKeySequence(Qt::CTRL | Qt::Key_F4));
        QTRY_COMPARE(m_window->area()->subWindowList().size(), 2);
        QVERIFY(!m_window->child(QStringLiteral("frmContatos")));
        while (frontChild()->objectName() != u"frmHoje")
            press(QKeySequence(Qt::CTRL | Qt::Key_Tab));
        press(QKeySequence(Qt::CTRL | Qt::Key_F4));
        QCOMPARE(m_window->area()->subWindowList().size(), 2);
    }

private:
    std::unique_ptr<Fixture> m_fixture;
    std::unique_ptr<MDIForm1> m_window;
};

QTEST_MAIN(CommandsTest)
#include "tst_commands.moc"
