// The main window: its menus and toolbar, one instance per child window, the menu bar of the
// active child, the backup start and ending the program.
#include "Controls.h"
#include "Fixture.h"
#include "MDIForm1.h"
#include "Msg.h"
#include "RegisterWindow.h"
#include "frmCaixa.h"
#include "frmCaixas.h"
#include "frmLanc.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

class MainWindowTest : public QObject
{
    Q_OBJECT

    static QStringList menuTitles(QMainWindow &w)
    {
        // Menu texts carry '&' mnemonic markers, so they are stripped to compare titles as the
        // user reads them: "&Arquivo" becomes "Arquivo".
        QStringList titles;
        for (QAction *a : w.menuBar()->actions())
            titles << a->text().remove(QLatin1Char('&'));
        return titles;
    }

private slots:
    void init()
    {
        m_fixture = std::make_unique<Fixture>();
        m_window = std::make_unique<MDIForm1>();
        // Shown so that the tests that end the program can check that it goes from visible to
        // hidden.
        m_window->show();
    }
    void cleanup()
    {
        // The window is destroyed before the fixture, the reverse of init, so it is gone before
        // the fixture's folder and data are torn down.
        m_window.reset();
        m_fixture.reset();
    }

    void menusAndToolbarAsTheUserSeesThem()
    {
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Ferlano"));
        QCOMPARE(menuTitles(*m_window), QStringList({"Arquivo", "Ferramentas", "Janelas", "Ajuda"}));
        QStringList captions;
        // Separators are recorded as "-", so the expected list pins where each group of buttons
        // breaks, not only the captions.
        for (QAction *a : m_window->findChild<QToolBar *>(QStringLiteral("Toolbar1"))->actions())
            captions << (a->isSeparator() ? QStringLiteral("-") : a->iconText());
        QCOMPARE(captions, QStringList({"Movimentações", "A Pagar", "A Receber", "-", "Pagamento", "-",
                                        "Totalizadores", "Previsão", "Relatórios", "-", "Contatos", "Calendário",
                                        "Tabelas"}));
    }

    void oneInstancePerChildWindow()
    {
        // showChild keyed by class hands back the window already open. The second frmCaixas call
        // returns the first, leaves two frames (frmCaixas and frmLanc), and makes it the current,
        // maximized one.
        auto *first = m_window->showChild<frmCaixas>();
        m_window->showChild<frmLanc>();
        auto *again = m_window->showChild<frmCaixas>();
        QCOMPARE(again, first);
        QCOMPARE(m_window->area()->subWindowList().size(), 2);
        QCOMPARE(m_window->area()->currentSubWindow()->widget(), first);
        QVERIFY(m_window->area()->currentSubWindow()->isMaximized());
    }

    // Twins (bills to pay and to receive, say) are one class open under two keys.
    void twinsOfOneClassOpenSideBySide()
    {
        auto pagar = [] { return new RegisterWindow(QStringLiteral("Contas a Pagar")); };
        auto receber = [] { return new RegisterWindow(QStringLiteral("Contas a Receber")); };
        // Here the key string, not the class, decides which window is which. frmPagar and
        // frmReceber are two RegisterWindows in two frames, and asking for frmPagar again returns
        // a without adding a third.
        auto *a = m_window->showChild<RegisterWindow>(QStringLiteral("frmPagar"), pagar);
        auto *b = m_window->showChild<RegisterWindow>(QStringLiteral("frmReceber"), receber);
        QVERIFY(a != b);
        QCOMPARE(m_window->area()->subWindowList().size(), 2);
        QCOMPARE(m_window->showChild<RegisterWindow>(QStringLiteral("frmPagar"), pagar), a);
        QCOMPARE(m_window->area()->currentSubWindow()->widget(), a);
        QCOMPARE(m_window->area()->subWindowList().size(), 2);
    }

    // "Fechar" closes the window as its close box does: no empty frame, the main menu comes back,
    // and the window list still works afterwards.
    void fecharClosesTheFrame_data()
    {
        // command picks how the register opens: "Mov" through the main window's command action,
        // the rest through the Tabelas menu item whose text contains it. link picks the child's
        // own Fechar link over the Arquivo menu's Fechar.
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("link");
        QTest::newRow("ledger, link") << "Mov" << true;
        QTest::newRow("ledger, Arquivo / Fechar") << "Mov" << false;
        QTest::newRow("accounts, link") << "Contas" << true;
        QTest::newRow("categories, Arquivo / Fechar") << "Categorias" << false;
    }
    void fecharClosesTheFrame()
    {
        QFETCH(QString, command);
        QFETCH(bool, link);
        m_window->showChild<frmLanc>(); // another window stays open behind
        // Menu items are matched by contains, so "Contas" reaches "Cadastro de Contas" and
        // "Categorias" reaches "Categorias de Lançamentos".
        if (command == u"Mov")
            m_window->command(command)->trigger();
        else
            for (QAction *a : m_window->tabelasMenu()->actions())
                if (a->text().remove(QLatin1Char('&')).contains(command))
                    a->trigger();
        auto *child = qobject_cast<RegisterWindow *>(m_window->area()->currentSubWindow()->widget());
        QVERIFY(child);
        // Counted after opening, so the check below expects exactly one frame fewer, whichever
        // window was behind.
        const int open = int(m_window->area()->subWindowList().size());
        if (link) {
            clickLink(child, QStringLiteral("Fechar"));
        } else {
            QAction *fechar = nullptr;
            // The first menu bar entry is the active child's own Arquivo, so its Fechar closes
            // that child; if several items match, the last one wins.
            for (QAction *a : m_window->menuBar()->actions().first()->menu()->actions())
                if (a->text().remove(QLatin1Char('&')) == u"Fechar")
                    fechar = a;
            QVERIFY(fechar);
            fechar->trigger();
        }
        // QTRY waits through the event loop, since the frame may only be removed after the close
        // is processed.
        QTRY_COMPARE(int(m_window->area()->subWindowList().size()), open - 1);
        for (QMdiSubWindow *frame : m_window->area()->subWindowList())
            QVERIFY(frame->widget());
        m_window->area()->closeAllSubWindows();
        QTRY_COMPARE(menuTitles(*m_window), QStringList({"Arquivo", "Ferramentas", "Janelas", "Ajuda"}));
        QMenu *janelas = m_window->menuBar()->actions().at(2)->menu();
        // The signal is emitted by hand, so the list is rebuilt without popping the menu up;
        // Janelas is the third entry of the restored main menu bar.
        emit janelas->aboutToShow();
        // Next, previous and close-window, a separator, and the note that no window is open.
        QCOMPARE(janelas->actions().size(), 5);
        QVERIFY(!janelas->actions().last()->isEnabled());
    }

    void activeChildBringsItsOwnMenuBar()
    {
        auto *contas = m_window->showChild<frmCaixas>();
        // Its own "Arquivo", with the main window's tools, windows and help beside it.
        QCOMPARE(menuTitles(*m_window), QStringList({"Arquivo", "Ferramentas", "Janelas", "Ajuda"}));
        // Compared by pointer: the menu bar shows the child's own menu object, not a copy of it.
        QCOMPARE(m_window->menuBar()->actions().first()->menu(), contas->menus().first());
        // Closing the last child must put the main window's own Arquivo back, with the same four
        // titles.
        m_window->area()->currentSubWindow()->close();
        QTRY_COMPARE(m_window->area()->subWindowList().size(), 0);
        QTRY_COMPARE(menuTitles(*m_window), QStringList({"Arquivo", "Ferramentas", "Janelas", "Ajuda"}));
    }

    void tabelasButtonDropsTheRegistersMenu()
    {
        m_window->toolbarClick(QStringLiteral("Tabelas"));
        QMenu *menu = m_window->tabelasMenu();
        QTRY_VERIFY(menu->isVisible());
        QStringList items;
        for (QAction *a : menu->actions())
            items << a->text().remove(QLatin1Char('&'));
        QCOMPARE(items, QStringList({"Cadastro de Contas", "Categorias de Lançamentos", "Feriados locais"}));
        QWidget *button = toolbarButton(m_window.get(), m_window->command(QStringLiteral("Tabelas")));
        // Right under the button (the desktop may push it sideways to keep it on the screen).
        QCOMPARE(menu->pos().y(), button->mapToGlobal(QPoint(0, button->height())).y());
        menu->close();
        m_window->toolbarClick(QStringLiteral("Nenhuma")); // an unknown key does nothing
    }

    void backupAnsweredWithCancelDoesNothing()
    {
        m_window->showChild<frmCaixas>();
        // Cancel is queued as the answer to the next message box; Msg::asked then lists what was
        // asked and how.
        Msg::script({QMessageBox::Cancel});
        m_window->Backup();
        QCOMPARE(Msg::asked().size(), 1);
        const Msg::Asked q = Msg::asked().first();
        QCOMPARE(q.text, QStringLiteral("O programa será fechado para prosseguir com essa operação.\r\n"
                                        "Se você estiver usando o Sentrava, feche-o antes de prosseguir."));
        QCOMPARE(q.title, QStringLiteral("Ferlano"));
        QCOMPARE(q.icon, Msg::Icon::None);
        QCOMPARE(q.buttons, QMessageBox::Ok | QMessageBox::Cancel);
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_window->area()->subWindowList().size(), 1);
    }

    void backupWithOkEndsTheProgramEvenWithoutBackup()
    {
        m_window->showChild<frmCaixas>();
        Msg::script({QMessageBox::Ok});
        m_window->Backup(); // no Backup program in the test folder
        // Ok ends the program whether or not a backup ran: every child is closed and the window is
        // hidden.
        QVERIFY(!m_window->isVisible());
        QCOMPARE(m_window->area()->subWindowList().size(), 0);
    }

    void sairStoresGridEditsFirst()
    {
        auto *contas = m_window->showChild<frmCaixas>();
        QAbstractItemModel *model = contas->grid()->model();
        // The edit sits only in the grid's model, at row 0, column 1. Fim must store it to the
        // Caixas table before the window hides.
        QVERIFY(model->setData(model->index(0, 1), QStringLiteral("Carteira da Ana"), Qt::EditRole));
        QVERIFY(m_window->Fim());
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT \"Descrição\" FROM Caixas")),
                 QStringLiteral("Carteira da Ana"));
        QVERIFY(!m_window->isVisible());
    }

    void shots()
    {
        // Renders only on request: with FERLANO_SHOTS unset the test is skipped, otherwise two
        // pictures are saved there after short waits for layout and painting.
        const QString dir = qEnvironmentVariable("FERLANO_SHOTS");
        if (dir.isEmpty())
            QSKIP("set FERLANO_SHOTS to a folder to render the main window");
        m_window->resize(1100, 700);
        QTest::qWait(50);
        m_window->grab().save(dir + QStringLiteral("/mainwindow.png"));
        m_window->showChild<frmCaixas>();
        QTest::qWait(50);
        m_window->grab().save(dir + QStringLiteral("/mainwindow_contas.png"));
    }

private:
    std::unique_ptr<Fixture> m_fixture;
    std::unique_ptr<MDIForm1> m_window;
};

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
