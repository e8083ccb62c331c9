// How the register windows' grids behave as people expect: a click on a column header sorts by it (dates by the
// calendar, amounts by value, texts in the Brazilian order), the way a window was left comes back when it is
// opened again, and Del deletes the chosen row after the same question as "Excluir". Through the main window,
// on a real database and a real settings file.
#include "Controls.h"
#include "Fixture.h"
#include "MDIForm1.h"
#include "Msg.h"
#include "QueryView.h"
#include "Settings.h"
#include "frmCaixa.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTableView>
#include <QTest>

class GridsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> m_fixture;

    void someRows()
    {
        m_fixture->exec(QStringLiteral(
            "INSERT INTO Caixa (Data, Caixa, Documento, \"Histórico\", Tipo, \"Débito\", \"Crédito\") VALUES "
            "('10/01/2010','01','1','Zebra','Contas de Luz','100,00','0,00'),"
            "('05/03/2009','01','2','Água','Salário','0,00','250,50'),"
            "('20/12/2009','01','3','banana','Gás','1.000,00','0,00'),"
            "('05/03/2009','02','1','Outra conta','Aluguel','7,00','0,00');"
            "INSERT INTO Caixas (\"Código\", \"Descrição\") VALUES ('10','Nubank'),('9','banco'),('02','Ébano');"
            "INSERT INTO Pagar (\"Data de Vencimento\", Valor, Fornecedor, \"Histórico\", Tipo, \"Valor Pago\") "
            "VALUES ('01/02/2030','99,90','Luz','a','X','N'),('15/01/2030','1.200,00','Aluguel','b','X','N'),"
            "('30/12/2029','5,00','Ônibus','c','X','N')"));
    }

    // Opens a window as the user does: a toolbar command, or an item of "Ferramentas" > "Tabelas".
    static RegisterWindow *openWindow(MDIForm1 &main, const QString &how)
    {
        if (QAction *a = main.command(how)) {
            a->trigger();
        } else {
            for (QAction *item : main.tabelasMenu()->actions())
                if (item->text().remove(QLatin1Char('&')) == how)
                    item->trigger();
        }
        for (ChildWindow *c : main.openChildren())
            if (auto *r = qobject_cast<RegisterWindow *>(c); r && r->isVisible())
                if (main.area()->activeSubWindow() && main.area()->activeSubWindow()->widget() == r)
                    return r;
        return nullptr;
    }

    static void clickHeader(RegisterWindow *w, int column)
    {
        QHeaderView *h = w->grid()->horizontalHeader();
        const QPoint at(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
    }

private slots:
    void init()
    {
        m_fixture = std::make_unique<Fixture>();
        Settings::save(Keys::ContaLembrada, QStringLiteral("01"));
    }
    void cleanup() { m_fixture.reset(); }

    // Each kind of column sorted by a click, then reversed by a second one; the order at opening comes first.
    void headerClickSorts_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QStringList>("opening");
        QTest::addColumn<QStringList>("ascending");
        // Dates by the calendar (as text 05/03 < 10/01 < 20/12).
        QTest::newRow("ledger dates") << "Mov" << 0 << 0 << QStringList{"05/03/2009", "20/12/2009", "10/01/2010"}
                                      << QStringList{"05/03/2009", "20/12/2009", "10/01/2010"};
        // Amounts by value (as text "1.000,00" < "100,00"); the empty cell first.
        QTest::newRow("ledger amounts") << "Mov" << 5 << 3 << QStringList{"Água", "banana", "Zebra"}
                                        << QStringList{"Água", "Zebra", "banana"};
        // Texts in the Brazilian order: accents and case do not throw a word to the end.
        QTest::newRow("ledger text") << "Mov" << 3 << 3 << QStringList{"Água", "banana", "Zebra"}
                                     << QStringList{"Água", "banana", "Zebra"};
        QTest::newRow("ledger balance") << "Mov" << 7 << 3 << QStringList{"Água", "banana", "Zebra"}
                                        << QStringList{"Zebra", "banana", "Água"};
        QTest::newRow("accounts names") << "Cadastro de Contas" << 1 << 1
                                        << QStringList{"Caixa", "Ébano", "banco", "Nubank"}
                                        << QStringList{"banco", "Caixa", "Ébano", "Nubank"};
        QTest::newRow("bills due date") << "Pag" << 0 << 3 << QStringList{"Ônibus", "Aluguel", "Luz"}
                                        << QStringList{"Ônibus", "Aluguel", "Luz"};
        QTest::newRow("bills amounts") << "Pag" << 2 << 3 << QStringList{"Ônibus", "Aluguel", "Luz"}
                                       << QStringList{"Ônibus", "Luz", "Aluguel"};
    }
    void headerClickSorts()
    {
        QFETCH(QString, how);
        QFETCH(int, column);
        QFETCH(int, shown);
        QFETCH(QStringList, opening);
        QFETCH(QStringList, ascending);
        someRows();
        MDIForm1 main;
        main.resize(1200, 800);
        main.show();
        RegisterWindow *w = openWindow(main, how);
        QVERIFY(w);
        QTRY_COMPARE(columnTexts(w->model(), shown).mid(0, opening.size()), opening);
        // Saldo at each movement, in the ledger's order, to hold whatever the order shown.
        QHash<QString, QString> saldo;
        if (how == u"Mov")
            for (int r = 0; r < w->model()->rowCount(); ++r)
                saldo.insert(w->model()->index(r, 3).data().toString(), w->model()->index(r, 7).data().toString());

        clickHeader(w, column);
        QCOMPARE(columnTexts(w->model(), shown), ascending);
        QCOMPARE(w->grid()->horizontalHeader()->sortIndicatorSection(), column);
        clickHeader(w, column);
        QStringList descending = ascending;
        std::reverse(descending.begin(), descending.end());
        QCOMPARE(columnTexts(w->model(), shown), descending);

        if (how == u"Mov") {
            QCOMPARE(saldo.value(QStringLiteral("Zebra")), QStringLiteral("-849,50"));
            for (int r = 0; r < w->model()->rowCount(); ++r)
                QCOMPARE(w->model()->index(r, 7).data().toString(),
                         saldo.value(w->model()->index(r, 3).data().toString()));
        }
    }

    // The ledger reads a page at a time: a sort puts in place rows not read yet, and keeps the balance.
    void pagedLedgerSortsEveryRow()
    {
        m_fixture->exec(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 450) "
            "INSERT INTO Caixa (Data, Caixa, \"Histórico\", Tipo, \"Débito\", \"Crédito\") "
            "SELECT CASE WHEN i = 449 THEN '31/12/2020' ELSE printf('%02d/%02d/2020', 1 + i % 28, 1 + i / 40) END, '01', 'Mov ' || i, 'X', "
            "CASE WHEN i = 449 THEN '9.999,99' ELSE printf('%d,00', 1 + i % 50) END, '0,00' FROM n"));
        MDIForm1 main;
        main.resize(1200, 800);
        main.show();
        RegisterWindow *w = openWindow(main, QStringLiteral("Mov"));
        QVERIFY(w);
        QTRY_VERIFY(w->model()->rowCount() > 0);
        QVERIFY(w->model()->rowCount() < 450);
        clickHeader(w, 5);
        clickHeader(w, 5);
        QCOMPARE(w->model()->rowCount(), 450);
        QCOMPARE(w->model()->index(0, 3).data().toString(), QStringLiteral("Mov 449"));
        QCOMPARE(w->model()->index(0, 5).data().toString(), QStringLiteral("9.999,99"));
        // The latest movement: its balance is the account's, whatever row it is shown on.
        QCOMPARE(w->model()->index(0, 7).data().toString(), QStringLiteral("-21.424,99"));
    }

    // Widths, place and sort written at closing to the settings file, and back at the next opening.
    void windowComesBackAsLeft()
    {
        someRows();
        {
            MDIForm1 main;
            main.resize(1200, 800);
            main.show();
            RegisterWindow *w = openWindow(main, QStringLiteral("Cadastro de Contas"));
            QVERIFY(w);
            auto *frame = qobject_cast<QMdiSubWindow *>(w->parentWidget());
            QVERIFY(frame);
            frame->showNormal();
            frame->setGeometry(30, 40, 600, 350);
            w->grid()->horizontalHeader()->resizeSection(0, 133);
            clickHeader(w, 1);
            clickHeader(w, 1);
            QVERIFY(frame->close());
        }
        QVERIFY(QFile::exists(Settings::file(Keys::App::Ferlano)));
        QCOMPARE(Settings::get(Keys::windowState(QLatin1StringView("frmCaixas"))->sort), QStringLiteral("1,d"));

        MDIForm1 main;
        main.resize(1200, 800);
        main.show();
        RegisterWindow *w = openWindow(main, QStringLiteral("Cadastro de Contas"));
        QVERIFY(w);
        QCOMPARE(w->grid()->columnWidth(0), 133);
        QTRY_COMPARE(w->parentWidget()->geometry(), QRect(30, 40, 600, 350));
        QVERIFY(!w->parentWidget()->isMaximized());
        QCOMPARE(w->sortColumn(), 1);
        QCOMPARE(columnTexts(w->model(), 1), (QStringList{"Nubank", "Ébano", "Caixa", "banco"}));
        // The width stays through a resize of the window, which lays the other columns out again.
        w->parentWidget()->resize(900, 500);
        QCOMPARE(w->grid()->columnWidth(0), 133);
    }

    // A damaged remembered state is passed over: the window opens as it would without one.
    void damagedStateIsPassedOver()
    {
        someRows();
        const Keys::WindowState *keys = Keys::windowState(QLatin1StringView("frmCaixas"));
        QVERIFY(Settings::save({{keys->place, QStringLiteral("a,b,-5")},
                                {keys->widths, QStringLiteral("99999,x")},
                                {keys->sort, QStringLiteral("77,d")}}));
        MDIForm1 main;
        main.resize(1200, 800);
        main.show();
        RegisterWindow *w = openWindow(main, QStringLiteral("Cadastro de Contas"));
        QVERIFY(w);
        QCOMPARE(w->sortColumn(), -1);
        QVERIFY(w->grid()->columnWidth(0) > 20 && w->grid()->columnWidth(0) < 1000);
        QCOMPARE(columnTexts(w->model(), 1), (QStringList{"Caixa", "Ébano", "banco", "Nubank"}));
    }

    // Del on the grid asks what "Excluir" asks, with "Não" as the answer Enter gives; "Não" keeps the row.
    void deleteKeyAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("rowsLeft");
        QTest::newRow("Não") << int(QMessageBox::No) << 3;
        QTest::newRow("Sim") << int(QMessageBox::Yes) << 2;
    }
    void deleteKeyAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(int, rowsLeft);
        someRows();
        MDIForm1 main;
        main.resize(1200, 800);
        main.show();
        RegisterWindow *w = openWindow(main, QStringLiteral("Mov"));
        QVERIFY(w);
        QTRY_COMPARE(w->model()->rowCount(), 3);
        w->grid()->setFocus();
        w->grid()->setCurrentIndex(w->model()->index(1, 3));
        QCOMPARE(w->model()->index(1, 3).data().toString(), QStringLiteral("banana"));
        Msg::script({answer});
        QTest::keyClick(w->grid(), Qt::Key_Delete);
        QCOMPARE(Msg::asked().size(), 1);
        QCOMPARE(Msg::asked().at(0).defaultButton, QMessageBox::No);
        QCOMPARE(Msg::asked().at(0).buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(m_fixture->scalar("SELECT count(*) FROM Caixa WHERE Caixa = '01'"), QString::number(rowsLeft));
        QCOMPARE(m_fixture->scalar("SELECT count(*) FROM Caixa WHERE \"Histórico\" = 'banana'"),
                 rowsLeft == 3 ? QStringLiteral("1") : QStringLiteral("0"));
        QTRY_COMPARE(w->model()->rowCount(), rowsLeft);

        // The link asks the very same question.
        Msg::script({int(QMessageBox::No)});
        clickLink(w, QStringLiteral("Excluir"));
        QCOMPARE(Msg::asked().size(), 2);
        QCOMPARE(Msg::asked().at(1).text, Msg::asked().at(0).text);
        QCOMPARE(Msg::asked().at(1).defaultButton, QMessageBox::No);

        // Del inside a cell being edited deletes a character, not the row.
        w->grid()->edit(w->model()->index(0, 3));
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget() != w->grid());
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(editor && editor != w->grid());
        QTest::keyClick(editor, Qt::Key_Delete);
        QCOMPARE(Msg::asked().size(), 2);
    }
};

QTEST_MAIN(GridsTest)
#include "tst_grids.moc"
