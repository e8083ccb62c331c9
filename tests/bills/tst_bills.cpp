// Bills to pay and to receive, opened the way a user opens them: from the main window's menu and toolbar,
// on a real database, through the real widgets.
#include "Controls.h"
#include "Dates.h"
#include "Fixture.h"
#include "Log.h"
#include "TypeText.h"
#include "MDIForm1.h"
#include "Modal.h"
#include "Msg.h"
#include "QueryPlan.h"
#include "QueryView.h"
#include "Settings.h"
#include "ShadowLabel.h"
#include "TypeText.h"
#include "frmCaixa.h"
#include "frmCaixa2.h"
#include "frmPagar.h"
#include "frmPagar2.h"
#include "frmPagar3.h"
#include "frmPagarH.h"
#include "frmSaida.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QSignalSpy>
#include <QTest>

namespace {

// Counts the lines in the activity log by counting CR LF pairs. Because each line starts with one,
// "\r\nA\r\nB" gives 2 and an empty log gives 0.
int logLines()
{
    // Reads the whole log text on each call, so the count includes everything written since the
    // fixture was created for this test function.
    const QString text = ActivityLog::text();
    return int(text.count(QStringLiteral("\r\n"))); // each line starts with CR LF
}

// Leaving a box, as Tab or a click elsewhere does.
void leave(QWidget *box)
{
    // Only the widget's focus-out handler runs. Real keyboard focus does not move, so a test can
    // leave the same box twice in a row, as leavingThePartsBoxResetsThePercentage does.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

} // namespace

// Each private slot is one test function. QtTest runs init before each one and cleanup after it,
// so every test starts with a new fixture database, a new main window and no open child windows.
class BillsTest : public QObject
{
    Q_OBJECT

    // Opens one side through its toolbar button (the same action as its menu item).
    frmPagar *openSide(const QString &key)
    {
        // The toolbar button and the menu item carry the same action. Clicking the button
        // therefore goes through the same path a user takes, not a direct call into the window.
        QWidget *button = toolbarButton(m_main.get(), m_main->command(key));
        // When no toolbar button carries the action, this returns null. Callers that go on to
        // QVERIFY the result turn that into a test failure instead of a crash.
        if (!button)
            return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        // Any key other than "Pag" is treated as the receivables side. The child window is looked
        // up by this object name, and both sides are expected to be frmPagar instances.
        const QString child = key == u"Pag" ? QStringLiteral("frmPagar") : QStringLiteral("frmReceber");
        // qobject_cast gives null if no child has that name or it is not a frmPagar, so a failed
        // open shows up as a null pointer.
        return qobject_cast<frmPagar *>(m_main->child(child));
    }

    // Maps a side key to its table, with the same rule as openSide: "Pag" gives Pagar and every
    // other key gives Receber.
    static QString table(const QString &key)
    {
        return key == u"Pag" ? QStringLiteral("Pagar") : QStringLiteral("Receber");
    }

    // The rows text is pasted raw into the statement. Each tuple must list, in this order: due
    // date, value, name, description, type, paid value (the text 'N' while the bill is open) and
    // paid date (NULL while open). Apostrophes inside the rows must already be doubled.
    void bills(const QString &tableName, const QString &rows)
    {
        // Values are stored as formatted text (for example '1.234,56') and dates as dd/MM/yyyy
        // text, the same form the windows display and compare against.
        m_fixture->exec(QStringLiteral("INSERT INTO %1 (\"Data de Vencimento\", Valor, Fornecedor, \"Histórico\", "
                                       "Tipo, \"Valor Pago\", \"Data Paga\") VALUES %2")
                            .arg(tableName, rows));
    }

    // Six bills, four open and two paid. The open values sum to 100,00 + 1.234,56 + 0 (the empty
    // value) + 50,00 = 1.384,56, the total several tests expect. The two paid bills give the
    // history window its rows.
    void someBills(const QString &tableName)
    {
        // The categories are chosen to tell prefix matching from exact matching ("Custo Fixo"
        // against "Custo Fixo Mensal"). The apostrophes, doubled for SQL, test quoting in filters
        // and searches.
        bills(tableName,
              QStringLiteral(
                  "('10/01/2025','100,00','Imobiliária Lar','Aluguel','Custo Fixo','N',NULL),"
                  "('05/12/2024','1.234,56','Padaria Almeida','Pães do mês','Custo Variável','N',NULL),"
                  "('20/01/2025','','Companhia d''Água','Conta d''água','Gás d''água','N',NULL),"
                  "('01/11/2024','50,00','Colégio','Matrícula','Custo Fixo Mensal','N',NULL),"
                  "('01/10/2024','80,00','Luz S.A.','Conta de luz','Custo Fixo','80,00','01/10/2024'),"
                  "('01/09/2024','70,00','Luz S.A.','Conta de luz','Custo Fixo Mensal','70,00','02/09/2024')"));
    }

    // Reads the texts of one column of whatever model the grid currently shows, in display order.
    static QStringList column(QTableView *grid, int col) { return columnTexts(grid->model(), col); }

    // Joins the values of a column named x into one string with " | " between them, so a multi-row
    // result can be compared to one literal. The inner query must alias its single column as x.
    QString rows(const QString &sql) const
    {
        // The inner query's ORDER BY decides the order of the joined values, which is why callers
        // order by rowid when insertion order matters.
        return m_fixture->scalar(QStringLiteral("SELECT group_concat(x, ' | ') FROM (%1)").arg(sql));
    }

    // Fills the entry dialog with setText rather than keystrokes, so handlers that react to typing
    // or to leaving a box do not run here. The repeat count defaults to "0", which stores a single
    // bill.
    static void fillEntry(frmPagar2 *d, const QString &due, const QString &value,
                          const QString &repeat = QStringLiteral("0"))
    {
        // Text1 is the due date, Text3 the value, Text5 the editable name list, Text6 the
        // description, Combo1 the type and Text7 the number of monthly repetitions, as the
        // assertions elsewhere in this file read them.
        d->Text1()->setText(due);
        d->Text3()->setText(value);
        // The apostrophe in the name makes every insert exercise quoting. repetitions checks for
        // it with the SQL-escaped form.
        d->Text5()->setCurrentText(QStringLiteral("Imobiliária D'Ávila"));
        d->Text6()->setText(QStringLiteral("Aluguel"));
        d->Combo1()->setCurrentText(QStringLiteral("Custo Fixo"));
        d->Text7()->setText(repeat);
    }

    // The value and the parts count are each followed by a synthetic focus-out, because the plan
    // dialog recomputes its percentage and preview when those boxes are left. With "1.000,00" and
    // "4", Text4 becomes 25 and the preview reads "250,00 + 3 x 250,00".
    static void fillPlan(frmSaida &d, const QString &value, const QString &parts, const QString &first)
    {
        d.Text1()->setText(value);
        leave(d.Text1());
        d.Text2()->setText(parts);
        leave(d.Text2());
        d.Text3()->setText(first);
        // Index 0 selects the first account in the list. planChecks clears this to -1 to get the
        // "no account" refusal.
        d.DataCombo2()->setCurrentIndex(0);
        d.Text6()->setText(QStringLiteral("Geladeira"));
        d.Text7()->setText(QStringLiteral("NF 77"));
        d.Text8()->setCurrentText(QStringLiteral("Loja d'Ouro"));
        // findText is used because the type list's order is not fixed here. The exact text "Custo
        // Variável" is what geladeira finds stored.
        d.Combo1()->setCurrentIndex(d.Combo1()->findText(QStringLiteral("Custo Variável")));
    }

private slots:
    // The fixture is created before the main window, so the window opens on this test's database.
    void init()
    {
        m_fixture = std::make_unique<Fixture>();
        m_main = std::make_unique<MDIForm1>();
        // The window is shown so that toolbar buttons, menus and focus behave as they do for a
        // user. Clicks on hidden widgets would not reach them the same way.
        m_main->show();
    }
    void cleanup()
    {
        // The main window, with every child it opened, is destroyed before the fixture. No window
        // therefore outlives the database it reads.
        m_main.reset();
        m_fixture.reset();
    }

    // Both sides are one class under two keys; the menu item and the toolbar button are one action.
    void bothSidesOpenFromMenuAndToolbar()
    {
        // "Pagamento" is the instalment plan command (see planOpensModallyFromTheMainWindow). It
        // is only checked here for being enabled and being present in a menu.
        for (const char *key : {"Pag", "Rec", "Pagamento"}) {
            QVERIFY(m_main->command(key)->isEnabled());
            bool inMenu = false;
            // Only one level of menus is searched: the action must sit directly in a menu hanging
            // from the menu bar.
            for (QAction *a : m_main->menuBar()->actions())
                if (a->menu() && a->menu()->actions().contains(m_main->command(key)))
                    inMenu = true;
            // The key is passed as the failure message, so a failed check names which command is
            // missing.
            QVERIFY2(inMenu, key);
        }
        frmPagar *pagar = openSide(QStringLiteral("Pag"));
        frmPagar *receber = openSide(QStringLiteral("Rec"));
        // The two clicks must give two distinct windows, since both sides share one class under
        // different names.
        QVERIFY(pagar && receber && pagar != receber);
        QCOMPARE(pagar->windowTitle(), QStringLiteral("Contas a Pagar"));
        QCOMPARE(receber->windowTitle(), QStringLiteral("Contas a Receber"));
        // The receivables side relabels the same widgets. Its total caption and the grid's fourth
        // column heading ("Receber de" against "Pagar a") differ from the payables side.
        QCOMPARE(receber->findChild<ShadowLabel *>(QStringLiteral("lblCapTotal"))->text(),
                 QStringLiteral("Total a Receber:"));
        QCOMPARE(receber->grid()->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Receber de"));
        QCOMPARE(pagar->grid()->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Pagar a"));
        QCOMPARE(pagar->Combo1()->accessibleName(), QStringLiteral("Tipo"));
        QCOMPARE(pagar->Text1()->accessibleName(), QStringLiteral("Localizar"));
        // The settle command is reached through a link in the window, and clickLink in the other
        // tests relies on it.
        QVERIFY(link(pagar, QStringLiteral("DarBaixa")));
        // The menu item brings the open window to the front instead of opening another.
        m_main->command(QStringLiteral("Pag"))->trigger();
        // Triggering the action again must return the same child. The count of 2 shows that no
        // third window was created.
        QCOMPARE(m_main->child(QStringLiteral("frmPagar")), pagar);
        QCOMPARE(m_main->openChildren().size(), 2);
    }

    // Each row gives the category and search to type, and what must follow: the total, the count,
    // and the due dates listed in grid order.
    void filtersAndTotals_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QStringList>("dates");
        for (const char *key : {"Pag", "Rec"}) {
            const QString k = QString::fromLatin1(key);
            // Empty value: the open bills are 100,00, 1.234,56, the empty one and 50,00. They add
            // to 1.384,56 over four rows, so the empty value counts as zero.
            QTest::addRow("%s all open bills, an empty value adds nothing", key)
                << k << ""
                << ""
                << "1.384,56"
                << "4" << QStringList{"01/11/2024", "05/12/2024", "10/01/2025", "20/01/2025"};
            // The "al" search finds "Aluguel" and the name containing "Almeida", which has a
            // capital A. The match must therefore ignore case. Total: 100,00 + 1.234,56 =
            // 1.334,56. The paid electricity bills are not listed at all.
            QTest::addRow("%s al in a description or a name", key) << k << ""
                                                                   << "al"
                                                                   << "1.334,56"
                                                                   << "2" << QStringList{"05/12/2024", "10/01/2025"};
            // "Custo" matches the start of "Custo Fixo", "Custo Variável" and "Custo Fixo Mensal".
            // This is unlike the history filter, which needs the exact category. The sum is 100,00
            // + 1.234,56 + 50,00 = 1.384,56.
            QTest::addRow("%s category Custo takes its parts", key)
                << k << "Custo"
                << ""
                << "1.384,56"
                << "3" << QStringList{"01/11/2024", "05/12/2024", "10/01/2025"};
            // Only the bill with the empty value has this category, so one row with a total of
            // 0,00.
            QTest::addRow("%s apostrophe in the category", key) << k << "Gás d'água"
                                                                << ""
                                                                << "0,00"
                                                                << "1" << QStringList{"20/01/2025"};
            // Upper case with an accent must still match "d'água" in both the name and the
            // description of the same bill. The filter is therefore case-blind for accented
            // letters too.
            QTest::addRow("%s apostrophe in the search", key) << k << ""
                                                              << "D'ÁGUA"
                                                              << "0,00"
                                                              << "1" << QStringList{"20/01/2025"};
            // No bill contains a literal "%", so zero rows here show the percent sign is not
            // treated as a wildcard.
            QTest::addRow("%s percent is a character", key) << k << ""
                                                            << "%"
                                                            << "0,00"
                                                            << "0" << QStringList{};
        }
    }
    void filtersAndTotals()
    {
        QFETCH(QString, key);
        QFETCH(QString, category);
        QFETCH(QString, search);
        QFETCH(QString, total);
        QFETCH(QString, numero);
        QFETCH(QStringList, dates);
        // The bills are inserted before the window opens, so the first read of the list already
        // sees them.
        someBills(table(key));
        frmPagar *w = openSide(key);
        QVERIFY(w);
        // The editable type box's line edit is cleared first, so the typed category replaces
        // whatever it held when the window opened.
        w->Combo1()->lineEdit()->clear();
        // typeText sends one key per character, so the list is filtered as the user types, not
        // from one setText.
        typeText(w->Combo1()->lineEdit(), category);
        typeText(w->Text1(), search);
        QCOMPARE(w->total(), total);
        QCOMPARE(w->numero(), numero);
        QCOMPARE(column(w->grid(), 0), dates);

        // "Mostrar tudo" must empty both boxes and list the four open bills again. No message box
        // may appear during any of this.
        QTest::mouseClick(w->mostrarTudo(), Qt::LeftButton);
        QCOMPARE(w->Combo1()->currentText(), QString());
        QCOMPARE(w->Text1()->text(), QString());
        QCOMPARE(w->numero(), QStringLiteral("4"));
        QCOMPARE(w->total(), QStringLiteral("1.384,56"));
        QCOMPARE(Msg::asked().size(), 0);
    }

    // The list of open bills is found through the index of open bills by due date, not by a scan.
    void openBillsUseTheirIndex_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("index");
        QTest::newRow("payables") << "Pag"
                                  << "Pagar_aberta";
        QTest::newRow("receivables") << "Rec"
                                     << "Receber_aberta";
    }
    // The window's source query is run through the query plan helper, and the plan lines are
    // joined so one contains() check covers them all.
    void openBillsUseTheirIndex()
    {
        QFETCH(QString, key);
        QFETCH(QString, index);
        frmPagar *w = openSide(key);
        const QString plan = queryPlan(w->view()->source()).join(QLatin1Char('\n'));
        // The plan is printed on failure so the chosen strategy can be read in the test output.
        QVERIFY2(plan.contains(index), qPrintable(plan));
        // SQLite's query plan shows a TEMP B-TREE when it sorts rows separately. Its absence means
        // the order comes straight from the index.
        QVERIFY2(!plan.contains(QStringLiteral("TEMP B-TREE")), qPrintable(plan));
    }

    // Worked total: 100,00 + 1.234,56 + the empty value (0) = 1.334,56 over three rows.
    void threeBillsMakeTheWorkedTotal()
    {
        bills(QStringLiteral("Pagar"), QStringLiteral("('01/02/2024','100,00','A','Um','X','N',NULL),"
                                                      "('02/02/2024','1.234,56','B','Dois','X','N',NULL),"
                                                      "('03/02/2024','','C','Três','X','N',NULL)"));
        frmPagar *w = openSide(QStringLiteral("Pag"));
        QCOMPARE(w->total(), QStringLiteral("1.334,56"));
        QCOMPARE(w->numero(), QStringLiteral("3"));
        // The total label must be visible, not only hold the right text.
        QVERIFY(w->findChild<ShadowLabel *>(QStringLiteral("lblTotal"))->isVisible());
    }

    void deletingABill_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("line");
        QTest::newRow("payables") << "Pag"
                                  << " Conta a pagar Aluguel excluída";
        QTest::newRow("receivables") << "Rec"
                                     << " Conta a receber Aluguel excluída";
    }
    // Deleting is tried twice: once declined, which changes nothing, and once confirmed.
    void deletingABill()
    {
        QFETCH(QString, key);
        QFETCH(QString, line);
        someBills(table(key));
        frmPagar *w = openSide(key);
        // Row 2 in the list is the third open bill by the order the grid shows, the 10/01/2025
        // rent of 100,00.
        w->grid()->setCurrentIndex(w->grid()->model()->index(2, 0)); // 10/01/2025 Aluguel
        // Msg::script queues the answers the next message boxes will get, in order. Msg::asked
        // records what was shown.
        Msg::script({QMessageBox::No});
        clickLink(w, QStringLiteral("Excluir"));
        QCOMPARE(Msg::asked().last().text, QStringLiteral("Tem certeza que deseja excluir o cadastro selecionado?"));
        QCOMPARE(Msg::asked().last().icon, Msg::Icon::Question);
        QCOMPARE(w->numero(), QStringLiteral("4"));
        // Declining must leave the activity log empty, not only keep the row.
        QCOMPARE(ActivityLog::text(), QString());

        Msg::script({QMessageBox::Yes});
        clickLink(w, QStringLiteral("Excluir"));
        QCOMPARE(w->numero(), QStringLiteral("3"));
        // 1.384,56 − 100,00 = 1.284,56 after the rent is gone.
        QCOMPARE(w->total(), QStringLiteral("1.284,56"));
        // Log lines begin with a space. The text depends on the side, as the data rows show.
        QCOMPARE(lastLogLine(), line);
        // Checked in the table itself, so a row merely hidden from the grid would not pass.
        QCOMPARE(m_fixture->scalar(
                     QStringLiteral("SELECT count(*) FROM %1 WHERE \"Histórico\" = 'Aluguel'").arg(table(key))),
                 QStringLiteral("0"));
    }

    // A delete the disk refuses is said once and claims nothing in the log.
    void refusedDeletionWritesNoLog()
    {
        someBills(QStringLiteral("Pagar"));
        // The trigger makes every DELETE on Pagar fail with SQLite's disk-full text, so the
        // refusal is caused by the database and not by the window.
        m_fixture->exec(QStringLiteral("CREATE TRIGGER fixo BEFORE DELETE ON Pagar "
                                       "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
        frmPagar *w = openSide(QStringLiteral("Pag"));
        // The two scripted answers are the confirmation (Yes) and the acknowledgement of the error
        // (Ok). Exactly two boxes must appear.
        Msg::script({QMessageBox::Yes, QMessageBox::Ok});
        clickLink(w, QStringLiteral("Excluir"));
        QCOMPARE(Msg::asked().size(), 2);
        QVERIFY(Msg::asked().last().text.startsWith(QStringLiteral("Não foi possível")));
        QCOMPARE(ActivityLog::text(), QString());
        // The window must still list all four bills after the failed delete.
        QCOMPARE(w->numero(), QStringLiteral("4"));
    }

    void settlingNothingSaysSo()
    {
        // No bills are inserted, so the list is empty when settle is requested.
        frmPagar *w = openSide(QStringLiteral("Pag"));
        // whenModal arms a handler that closes a settlement dialog if one appears within 300 ms.
        // The flag it returns tells whether it ran.
        auto opened = whenModal<frmPagar3>([](frmPagar3 *d) { d->reject(); }, 300);
        Msg::script({QMessageBox::Ok});
        clickLink(w, QStringLiteral("DarBaixa"));
        QCOMPARE(Msg::asked().size(), 1);
        QCOMPARE(Msg::asked().first().text, QStringLiteral("Nenhuma conta foi selecionada."));
        QCOMPARE(Msg::asked().first().icon, Msg::Icon::None);
        // Waiting past the 300 ms window before reading the flag makes "never opened" a real
        // observation, not a race.
        QTest::qWait(400);
        QVERIFY(!*opened);
    }

    // --- Entry with monthly repetition ---

    void repetitions_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<QString>("dates");
        // 31/01/2024 plus 1, 2 and 3 months gives 29/02 (2024 is a leap year), 31/03 and 30/04.
        // Because 31/03 is not 29/03, each repetition is counted from the first date, not from the
        // one before it.
        QTest::newRow("end of month clamps") << "Pag"
                                             << "31/01/2024"
                                             << "3"
                                             << "31/01/2024 | 29/02/2024 | 31/03/2024 | 30/04/2024";
        // Two repetitions from 15/11/2024 cross the year end: 15/12/2024 and 15/01/2025.
        QTest::newRow("into the next year") << "Rec"
                                            << "15/11/2024"
                                            << "2"
                                            << "15/11/2024 | 15/12/2024 | 15/01/2025";
        // Text with trailing words is read by its leading number, so "2 meses" stores three bills.
        QTest::newRow("2 meses") << "Pag"
                                 << "10/05/2024"
                                 << "2 meses"
                                 << "10/05/2024 | 10/06/2024 | 10/07/2024";
        // A comma fraction reads as its whole part here. "1.5" with a period is refused, as
        // refusedEntries shows.
        QTest::newRow("1,5 reads 1") << "Rec"
                                     << "10/05/2024"
                                     << "1,5"
                                     << "10/05/2024 | 10/06/2024";
        // A count of 0, empty or letters all store just the typed bill.
        QTest::newRow("0") << "Pag"
                           << "10/05/2024"
                           << "0"
                           << "10/05/2024";
        QTest::newRow("empty") << "Pag"
                               << "10/05/2024"
                               << ""
                               << "10/05/2024";
        QTest::newRow("abc") << "Rec"
                             << "10/05/2024"
                             << "abc"
                             << "10/05/2024";
        // The short date "5/3/24" is stored as 05/03/2024, and its repetition follows from the
        // expanded date.
        QTest::newRow("short date") << "Pag"
                                    << "5/3/24"
                                    << "1"
                                    << "05/03/2024 | 05/04/2024";
    }
    void repetitions()
    {
        QFETCH(QString, key);
        QFETCH(QString, due);
        QFETCH(QString, repeat);
        QFETCH(QString, dates);
        frmPagar *w = openSide(key);
        bool visibleAfterOk = true;
        // The handler runs when the entry dialog opens from the "Adicionar" click below. It fills
        // the dialog, presses OK and records whether the dialog closed.
        whenModal<frmPagar2>([&](frmPagar2 *d) {
            fillEntry(d, due, QStringLiteral("1234,5"), repeat);
            QTest::mouseClick(d->Command1(), Qt::LeftButton);
            // Closing a dialog that stayed open lets the modal loop end, so a refused entry fails
            // the checks below instead of hanging the test.
            visibleAfterOk = d->isVisible();
            if (visibleAfterOk)
                d->close();
        });
        clickLink(w, QStringLiteral("Adicionar"));
        QVERIFY(!visibleAfterOk);
        const QString t = table(key);
        QCOMPARE(rows(QStringLiteral("SELECT \"Data de Vencimento\" AS x FROM %1 ORDER BY rowid").arg(t)), dates);
        // The expected count comes from the dates string: four dates have three separators, so n =
        // 4.
        const int n = int(dates.count(QLatin1Char('|'))) + 1;
        // The value typed as "1234,5" must be stored formatted as '1.234,50'. Every stored row
        // must carry the same value, name and description, and be open with no paid date.
        QCOMPARE(m_fixture->scalar(
                     QStringLiteral("SELECT count(*) FROM %1 WHERE Valor = '1.234,50' AND \"Valor Pago\" = 'N' "
                                    "AND \"Histórico\" = 'Aluguel' AND Fornecedor = 'Imobiliária D''Ávila' "
                                    "AND \"Data Paga\" IS NULL")
                         .arg(t)),
                 QString::number(n));
        // One log line for the whole entry; the window lists what was added.
        QCOMPARE(logLines(), 1);
        QCOMPARE(lastLogLine(), key == u"Pag" ? QStringLiteral(" Conta a pagar Aluguel adicionada")
                                              : QStringLiteral(" Conta a receber Aluguel adicionada"));
        // The window shows every stored row, so the list was refreshed after the insert.
        QCOMPARE(w->numero(), QString::number(n));
    }

    // A due date on a closed day: the dialog says until when the bill can be paid as the date is typed, a
    // tax category ticks "Tributo: antecipar" (the business day before), and "Ajustar para dia útil" (off
    // when the dialog opens) moves each repetition off weekends and holidays; the first stays as typed.
    void closedDueDates_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("ajustar");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("dates");
        // 14/02/2026 is a Saturday before Carnaval, so the note points to Wednesday 18/02/2026.
        // Without adjustment the repetitions keep the 14th.
        QTest::newRow("Saturday before Carnaval, kept as typed")
            << "Pag" << "14/02/2026" << "Custo Fixo" << false
            << "Vencimento num sábado: pagável sem multa até quarta, 18/02/2026"
            << "14/02/2026 | 14/03/2026 | 14/04/2026";
        // With adjustment, 14/03/2026 (a Saturday) moves forward to Monday 16/03. 14/04/2026, a
        // weekday, stays. The first date is kept as typed either way.
        QTest::newRow("repetitions adjusted") << "Pag" << "14/02/2026" << "Custo Fixo" << true
                                              << "Vencimento num sábado: pagável sem multa até quarta, 18/02/2026"
                                              << "14/02/2026 | 16/03/2026 | 14/04/2026";
        // The tax category moves to the business day before, so 14/03/2026 becomes Friday 13/03.
        // The short date "14/2/26" is read as 14/02/2026.
        QTest::newRow("a tax, adjusted before") << "Pag" << "14/2/26" << "Impostos" << true
                                                << "Vencimento num sábado: tributo, pague até sexta, 13/02/2026"
                                                << "14/02/2026 | 13/03/2026 | 14/04/2026";
        // A Carnaval holiday on the receivables side gives the same note. Its repetitions fall on
        // weekdays and stay.
        QTest::newRow("to receive, on Carnaval") << "Rec" << "16/02/2026" << "Custo Fixo" << true
                                                 << "Vencimento em feriado (Carnaval): pagável sem multa até quarta, "
                                                    "18/02/2026"
                                                 << "16/02/2026 | 16/03/2026 | 16/04/2026";
        // No note for a business day, but adjustment still applies to repetitions: 18/04/2026
        // moves to Monday 20/04.
        QTest::newRow("a business day says nothing") << "Pag" << "18/02/2026" << "Custo Fixo" << true << ""
                                                     << "18/02/2026 | 18/03/2026 | 20/04/2026"; // 18/04 is a Saturday
    }
    void closedDueDates()
    {
        QFETCH(QString, key);
        QFETCH(QString, due);
        QFETCH(QString, tipo);
        QFETCH(bool, ajustar);
        QFETCH(QString, note);
        QFETCH(QString, dates);
        frmPagar *w = openSide(key);
        QString shown;
        bool offAtFirst = false, tributo = false, visibleAfterOk = true;
        whenModal<frmPagar2>([&](frmPagar2 *d) {
            // Both boxes must be unticked before anything is typed, which checks the state the
            // dialog opens with.
            offAtFirst = !d->chkDiaUtil()->isChecked() && !d->chkTributo()->isChecked();
            // The due date is left empty here and typed below after the category. This way the tax
            // tick reacts to a category that is already chosen, and the note is computed from
            // keystrokes.
            fillEntry(d, QString(), QStringLiteral("100"), QStringLiteral("2"));
            d->Combo1()->setCurrentText(tipo);
            typeText(d->Text1(), due);
            // An empty string stands for a hidden label, so the "says nothing" row compares
            // against "".
            shown = d->lblPrazo()->isVisible() ? d->lblPrazo()->text() : QString();
            tributo = d->chkTributo()->isChecked();
            // The adjust box is set after the note is read. The note therefore depends only on the
            // typed date and the category.
            d->chkDiaUtil()->setChecked(ajustar);
            // When the shots environment variable names a folder, the dialog is saved as an image
            // named after the first 12 characters of the data tag. Otherwise nothing is written.
            const QString shots = qEnvironmentVariable("FERLANO_SHOTS");
            if (!shots.isEmpty())
                d->grab().save(shots + QStringLiteral("/conta-") + QString::fromLatin1(QTest::currentDataTag()).left(12) +
                               QStringLiteral(".png"));
            QTest::mouseClick(d->Command1(), Qt::LeftButton);
            visibleAfterOk = d->isVisible();
            if (visibleAfterOk)
                d->close();
        });
        clickLink(w, QStringLiteral("Adicionar"));
        QVERIFY(!visibleAfterOk);
        QVERIFY(offAtFirst);
        QCOMPARE(shown, note);
        // The tax box is ticked only for the "Impostos" category, on its own, without the test
        // touching it.
        QCOMPARE(tributo, tipo == u"Impostos");
        QCOMPARE(rows(QStringLiteral("SELECT \"Data de Vencimento\" AS x FROM %1 ORDER BY rowid").arg(table(key))), dates);
    }

    // Fifty years of monthly bills in one entry: the 601 rows land together (a row the disk refuses takes
    // the others back, and the dialog keeps what was typed), and the window reads its list once, at the end.
    void sixHundredRepetitionsAreOneEntry_data()
    {
        // "recusada" makes the database refuse the last of the 601 rows.
        QTest::addColumn<bool>("recusada");
        QTest::newRow("gravada") << false;
        QTest::newRow("a última recusada") << true;
    }
    void sixHundredRepetitionsAreOneEntry()
    {
        QFETCH(bool, recusada);
        // The trigger fires only on the due date 10/05/2074, which is 10/05/2024 plus 600 months,
        // the last repetition.
        if (recusada)
            m_fixture->exec(QStringLiteral("CREATE TRIGGER cheio BEFORE INSERT ON Pagar "
                                           "WHEN NEW.\"Data de Vencimento\" = '10/05/2074' "
                                           "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
        frmPagar *w = openSide(QStringLiteral("Pag"));
        // The spy counts model resets on the window's view, each one a full re-read of the list.
        // Exactly one is expected in both rows.
        QSignalSpy leituras(w->view(), &QueryView::reset);
        bool aberta = false;
        QString repetir;
        // With the refusal, one error box must be answered. Without it no box is scripted.
        if (recusada)
            Msg::script({QMessageBox::Ok});
        whenModal<frmPagar2>([&](frmPagar2 *d) {
            fillEntry(d, QStringLiteral("10/05/2024"), QStringLiteral("1234,5"), QStringLiteral("600"));
            QTest::mouseClick(d->Command1(), Qt::LeftButton);
            aberta = d->isVisible();
            // The repeat count is read after OK, which checks that a refused entry keeps what was
            // typed.
            repetir = d->Text7()->text();
            if (aberta)
                d->close();
        });
        clickLink(w, QStringLiteral("Adicionar"));
        // The dialog stays open only when the insert was refused.
        QCOMPARE(aberta, recusada);
        QCOMPARE(repetir, QStringLiteral("600"));
        // Either all 601 rows are stored or none: the refusal of the last row takes back the 600
        // before it.
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT count(*) FROM Pagar")), recusada ? "0" : "601");
        QCOMPARE(logLines(), recusada ? 0 : 1);
        QCOMPARE(w->numero(), recusada ? QStringLiteral("0") : QStringLiteral("601"));
        if (!recusada) {
            // A rowid spread of 600 over 601 rows is consistent with the rows being written one
            // after another in a single entry.
            QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT max(rowid) - min(rowid) FROM Pagar")), "600");
            // With a descending rowid order, the scalar is read from the first row returned, the
            // last one inserted: the 600th repetition.
            QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT \"Data de Vencimento\" FROM Pagar ORDER BY rowid DESC")),
                     QStringLiteral("10/05/2074"));
        }
        QCOMPARE(leituras.count(), 1);
    }

    // A boleto, a utility bill or a PIX code pasted (or scanned: digits, then Enter) fills the fields it
    // carries; the bill keeps its code, the repetitions do not, and "Copiar código" puts it back.
    void pastedPaymentCode_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<bool>("scanned");
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("stored");
        // Each row gives the code, whether it arrives as scanner keystrokes with Enter or as a
        // paste, and what the dialog must fill. An empty expected date is not checked, and the
        // stored form keeps only the code's digits.
        QTest::newRow("boleto line, pasted") << "00190.50095 40144.816069 06809.350314 3 37370000000100" << false
                                             << "21/08/2032" << "1,00" << "001 - Banco do Brasil" << ""
                                             << "" << "00190500954014481606906809350314337370000000100";
        QTest::newRow("boleto barcode, scanned") << "00193373700000001000500940144816060680935031" << true
                                                 << "21/08/2032" << "1,00" << "001 - Banco do Brasil" << "" << ""
                                                 << "00193373700000001000500940144816060680935031";
        QTest::newRow("telephone bill") << "84670000000109910422023123100000000000054321" << true << "31/12/2023"
                                        << "10,99" << "" << "" << ""
                                        << "84670000000109910422023123100000000000054321";
        const QString pix = QStringLiteral(
            "00020126730014BR.GOV.BCB.PIX0126maria.souza@exemplo.com.br0221Conta de luz de marco52040000530398654071250"
            ".505802BR5911Maria Souza6009SAO PAULO62140510FATURA2026630490BA");
        // For this code the dialog fills the value, the name and the description, and stores the
        // pasted text unchanged.
        QTest::newRow("PIX copia e cola") << pix << false << "" << "1.250,50" << "" << "Maria Souza"
                                          << "Conta de luz de marco" << pix;
    }
    void pastedPaymentCode()
    {
        QFETCH(QString, pasted);
        QFETCH(bool, scanned);
        QFETCH(QString, due);
        QFETCH(QString, value);
        QFETCH(QString, bank);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(QString, stored);
        frmPagar *w = openSide(QStringLiteral("Pag"));
        QStringList seen;
        bool openAfterEnter = false;
        whenModal<frmPagar2>([&](frmPagar2 *d) {
            // The dialog is made the active window so that setFocus and the simulated keys reach
            // the code box.
            QApplication::setActiveWindow(d);
            d->txtCodigo()->setFocus();
            if (scanned) {
                // A scanner types digits and then Enter. Enter here must not accept the dialog,
                // which openAfterEnter records.
                QTest::keyClicks(d->txtCodigo(), pasted);
                QTest::keyClick(d->txtCodigo(), Qt::Key_Return);
                openAfterEnter = d->isVisible();
            } else {
                // A paste arrives as one change of text, with no Enter.
                d->txtCodigo()->setText(pasted);
            }
            // Order of seen: 0 due date, 1 value, 2 bank, 3 name, 4 description.
            seen << d->Text1()->text() << d->Text3()->text() << d->Text4()->text() << d->Text5()->currentText()
                 << d->Text6()->text();
            // Placeholders are set only where the code filled nothing, so what the code filled is
            // kept while the entry still passes validation.
            if (d->Text5()->currentText().isEmpty())
                d->Text5()->setCurrentText(QStringLiteral("Operadora"));
            if (d->Text6()->text().isEmpty())
                d->Text6()->setText(QStringLiteral("Conta"));
            d->Combo1()->setCurrentText(QStringLiteral("Custo Fixo"));
            // One repetition gives two rows, so the test can check that the repetition does not
            // carry the code.
            d->Text7()->setText(QStringLiteral("1"));
            QTest::mouseClick(d->Command1(), Qt::LeftButton);
        });
        clickLink(w, QStringLiteral("Adicionar"));
        QCOMPARE(openAfterEnter, scanned);
        QCOMPARE(seen.at(1), value);
        QCOMPARE(seen.at(2), bank);
        QCOMPARE(seen.at(3), name);
        QCOMPARE(seen.at(4), description);
        if (!due.isEmpty())
            QCOMPARE(seen.at(0), due);
        // The first row holds the stored code and the repetition holds NULL, shown as "-".
        QCOMPARE(rows(QStringLiteral("SELECT ifnull(\"Código de Pagamento\", '-') AS x FROM Pagar ORDER BY rowid")),
                 stored + QStringLiteral(" | -"));
        // The first row is selected as a fallback. The loop then selects the row whose column 10
        // equals the stored code, if any.
        w->grid()->setCurrentIndex(w->grid()->model()->index(0, 0));
        for (int r = 0; r < w->grid()->model()->rowCount(); ++r)
            if (w->grid()->model()->index(r, 10).data().toString() == stored)
                w->grid()->setCurrentIndex(w->grid()->model()->index(r, 0));
        // Clearing the clipboard first means an old copy of the same text cannot pass the check.
        QGuiApplication::clipboard()->clear();
        clickLink(w, QStringLiteral("CopiarCodigo"));
        QCOMPARE(QGuiApplication::clipboard()->text(), stored);
    }

    // A code with a slip of the finger fills nothing and is not stored; the message names the place.
    void paymentCodeThatDoesNotCheck()
    {
        // The code below differs from the valid line in pastedPaymentCode by one digit in its
        // second group.
        frmPagar *w = openSide(QStringLiteral("Rec"));
        QString note, due;
        whenModal<frmPagar2>([&](frmPagar2 *d) {
            d->txtCodigo()->setText(QStringLiteral("00190.50095 40144.816068 06809.350314 3 37370000000100"));
            note = d->lblCodigo()->text();
            // The due date is read right after the paste, before fillEntry sets one, to show the
            // code filled nothing.
            due = d->Text1()->text();
            // A valid date and value are then typed, so the only reason left for refusing the
            // entry is the code.
            fillEntry(d, QStringLiteral("05/03/2026"), QStringLiteral("10"));
            QTest::mouseClick(d->Command1(), Qt::LeftButton);
            d->close();
        });
        clickLink(w, QStringLiteral("Adicionar"));
        QCOMPARE(note, QStringLiteral("O 2º campo da linha digitável não confere"));
        // The due box still holds the default it opens with, today's date.
        QCOMPARE(due, today());
        // Pressing OK shows the same text as the note once, and nothing reaches the Receber table.
        QCOMPARE(Msg::asked().size(), 1);
        QCOMPARE(Msg::asked().first().text, note);
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT count(*) FROM Receber")), QStringLiteral("0"));
    }

    void chequeNumbers_data()
    {
        QTest::addColumn<QString>("bank");
        QTest::addColumn<QString>("cheque");
        QTest::addColumn<QString>("stored");
        // Two repetitions give three rows. "000123" loses its leading zeros and counts up: 123,
        // 124, 125, each after the bank text and " / ".
        QTest::newRow("counted up") << "Caixa 0042"
                                    << "000123"
                                    << "Caixa 0042 / 123 | Caixa 0042 / 124 | Caixa 0042 / 125";
        // With no cheque number, each row keeps the bank exactly as typed, with no separator.
        QTest::newRow("no cheque: the bank as typed") << "Caixa 0042"
                                                      << ""
                                                      << "Caixa 0042 | Caixa 0042 | Caixa 0042";
        // With no bank, the stored text starts with the separator.
        QTest::newRow("a cheque without a bank") << ""
                                                 << "850"
                                                 << "/ 850 | / 851 | / 852";
        // A slash inside the bank text is kept and not parsed.
        QTest::newRow("bank text stays as typed") << "1/12"
                                                  << "7"
                                                  << "1/12 / 7 | 1/12 / 8 | 1/12 / 9";
        // The first row keeps the typed text. Because "abc" counts from 0, the repetitions get 1
        // and 2.
        QTest::newRow("cheque that is no number") << "Itaú"
                                                  << "abc"
                                                  << "Itaú / abc | Itaú / 1 | Itaú / 2";
    }
    void chequeNumbers()
    {
        QFETCH(QString, bank);
        QFETCH(QString, cheque);
        QFETCH(QString, stored);
        frmPagar *w = openSide(QStringLiteral("Pag"));
        // The dialog is built directly with the window's side and view, and shown without exec, so
        // a click on OK runs at once and result() can be read afterwards.
        frmPagar2 d(w->side(), w->view(), w);
        d.show();
        fillEntry(&d, QStringLiteral("10/05/2024"), QStringLiteral("10"), QStringLiteral("2"));
        d.Text4()->setText(bank);
        d.Text8()->setText(cheque);
        QTest::mouseClick(d.Command1(), Qt::LeftButton);
        // Accepted means the entry was stored and the dialog finished on its own.
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(rows(QStringLiteral("SELECT Banco AS x FROM Pagar ORDER BY rowid")), stored);
    }

    // A period is a decimal point when one or two digits follow it (as bank sites copy amounts), a
    // thousands separator before three.
    void valueBoxShowsWhatWillBeStored()
    {
        frmPagar *w = openSide(QStringLiteral("Pag"));
        frmPagar2 d(w->side(), w->view(), w);
        d.show();
        // Focus changes below only take effect in an active window, so the test waits for
        // activation first.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QCOMPARE(d.Text1()->text(), today());
        // The due date opens fully selected, so typing replaces it.
        QCOMPARE(d.Text1()->selectedText(), today());
        QCOMPARE(d.Text7()->text(), QStringLiteral("0"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Contas a Pagar"));
        QCOMPARE(d.Text5()->accessibleName(), QStringLiteral("Pagar a"));
        d.Text3()->setFocus();
        QTest::keyClicks(d.Text3(), QStringLiteral("1234.5"));
        // While the box keeps focus, the typed text is left as it is.
        QCOMPARE(d.Text3()->text(), QStringLiteral("1234.5"));
        d.Text1()->setText(QStringLiteral("5/3/09"));
        // Moving focus to OK is what reformats both boxes. "1234.5" becomes 1.234,50 because one
        // digit follows the period, and "5/3/09" becomes 05/03/2009.
        d.Command1()->setFocus();
        QCOMPARE(d.Text3()->text(), QStringLiteral("1.234,50"));
        // With three digits after the period, "1.234" is read as one thousand two hundred
        // thirty-four, giving 1.234,00.
        d.Text3()->setText(QStringLiteral("1.234"));
        d.Text3()->setFocus();
        d.Command1()->setFocus();
        QCOMPARE(d.Text3()->text(), QStringLiteral("1.234,00"));
        QCOMPARE(d.Text1()->text(), QStringLiteral("05/03/2009"));
    }

    // Refused entries leave the dialog open with everything typed and store nothing.
    void refusedEntries_data()
    {
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<QString>("message");
        const QString incomplete = QStringLiteral("Os dados não estão preenchidos corretamente.");
        const QString count =
            QStringLiteral("O número de meses para repetir a conta deve ser um número inteiro de 0 a 600.");
        // Each row breaks one thing. The message is matched with contains(), so the field-name
        // rows only need the quoted caption.
        QTest::newRow("no description") << "10/05/2024"
                                        << "10"
                                        << ""
                                        << "0" << incomplete;
        QTest::newRow("negative count") << "10/05/2024"
                                        << "10"
                                        << "Aluguel"
                                        << "-2" << count;
        QTest::newRow("fraction with a period") << "10/05/2024"
                                                << "10"
                                                << "Aluguel"
                                                << "1.5" << count;
        QTest::newRow("too many") << "10/05/2024"
                                  << "10"
                                  << "Aluguel"
                                  << "601" << count;
        // Far beyond any integer type. It must still get the count message and not overflow into
        // an accepted count.
        QTest::newRow("huge") << "10/05/2024"
                              << "10"
                              << "Aluguel"
                              << "99999999999999999999" << count;
        // 31/02/2024 is no day, so the message names the due date field.
        QTest::newRow("no such day") << "31/02/2024"
                                     << "10"
                                     << "Aluguel"
                                     << "0"
                                     << "\"Data de Vencimento\"";
        QTest::newRow("empty due date") << ""
                                        << "10"
                                        << "Aluguel"
                                        << "0"
                                        << "\"Data de Vencimento\"";
        QTest::newRow("value in letters") << "10/05/2024"
                                          << "dez"
                                          << "Aluguel"
                                          << "0"
                                          << "\"Valor\"";
    }
    void refusedEntries()
    {
        QFETCH(QString, due);
        QFETCH(QString, value);
        QFETCH(QString, description);
        QFETCH(QString, repeat);
        QFETCH(QString, message);
        frmPagar *w = openSide(QStringLiteral("Rec"));
        frmPagar2 d(w->side(), w->view(), w);
        d.show();
        // fillEntry sets the description to "Aluguel". The next line then puts this row's
        // description over it.
        fillEntry(&d, due, value, repeat);
        d.Text6()->setText(description);
        Msg::script({QMessageBox::Ok});
        QTest::mouseClick(d.Command1(), Qt::LeftButton);
        QCOMPARE(Msg::asked().size(), 1);
        QVERIFY2(Msg::asked().first().text.contains(message), qPrintable(Msg::asked().first().text));
        QCOMPARE(Msg::asked().first().icon, Msg::Icon::Critical);
        // A refused entry leaves the dialog open, and the checks below confirm the typed count and
        // description are still there.
        QVERIFY(d.isVisible());
        QCOMPARE(d.Text7()->text(), repeat);
        QCOMPARE(d.Text6()->text(), description);
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT count(*) FROM Receber")), QStringLiteral("0"));
        // Nothing is stored and nothing is logged for a refused entry.
        QCOMPARE(ActivityLog::text(), QString());
    }

    // A bill whose amount is not known yet is entered with an empty value: it shows empty, counts as
    // 0,00 in the total, and its settlement asks for the amount.
    void aBillWithoutItsValueYet_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("a pagar") << "Pag";
        QTest::newRow("a receber") << "Rec";
    }
    void aBillWithoutItsValueYet()
    {
        QFETCH(QString, key);
        const QString t = table(key);
        // One existing bill of 10,00 gives the total something to keep once the new bills add
        // nothing.
        bills(t, QStringLiteral("('05/01/2025','10,00','Escola','Mensalidade','Custo Fixo','N',NULL)"));
        frmPagar *w = openSide(key);
        {
            frmPagar2 d(w->side(), w->view(), w);
            d.show();
            // A value of two spaces counts as no value, and one repetition makes two bills.
            fillEntry(&d, QStringLiteral("10/01/2025"), QStringLiteral("  "), QStringLiteral("1"));
            d.Text6()->setText(QStringLiteral("Conta de luz"));
            QTest::mouseClick(d.Command1(), Qt::LeftButton);
            // The scope ends the dialog here, before the settlement dialog opens through the
            // window.
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        QVERIFY(Msg::asked().isEmpty());
        // Brackets show how the value is stored: "[]" is empty text, and "[NULL]" would be a NULL.
        QCOMPARE(rows(QStringLiteral("SELECT '[' || ifnull(Valor, 'NULL') || ']' AS x FROM %1 WHERE \"Histórico\" = "
                                     "'Conta de luz' ORDER BY rowid")
                          .arg(t)),
                 QStringLiteral("[] | []"));
        // Totaliza re-reads the list. The entry dialog was built by hand here, and that call is
        // what brings its bills into view.
        w->Totaliza();
        // Three open bills (the existing one and the two new ones) with a total of 10,00: the
        // empty values add zero.
        QCOMPARE(w->numero(), QStringLiteral("3"));
        QCOMPARE(w->total(), QStringLiteral("10,00"));
        // Column 4 of the grid holds the description and column 2 the value. The first match is
        // used.
        const int luz = column(w->grid(), 4).indexOf(QStringLiteral("Conta de luz"));
        QVERIFY(luz >= 0);
        QCOMPARE(w->grid()->model()->index(luz, 2).data().toString(), QString());

        // The settlement offers an empty value, asks for it, and settles with what is then typed.
        w->grid()->setCurrentIndex(w->grid()->model()->index(luz, 0));
        QString offered;
        QStringList asked;
        bool stayed = false;
        Msg::script({QMessageBox::Ok});
        // Inside the settlement dialog, the first OK with the empty amount is refused, and the
        // messages shown so far are copied out. The amount is then typed, the movement dialog is
        // accepted, and OK is pressed again.
        whenModal<frmPagar3>([&](frmPagar3 *d) {
            offered = d->Text2()->text();
            // findData matches the account code "01" and not the list position.
            d->DataCombo2()->setCurrentIndex(d->DataCombo2()->findData(QStringLiteral("01")));
            QTest::mouseClick(d->Command1(), Qt::LeftButton);
            for (const Msg::Asked &a : Msg::asked())
                asked << a.text;
            stayed = d->isVisible();
            d->Text2()->setText(QStringLiteral("87,30"));
            // Armed before the second OK, because that is the click that opens the movement
            // dialog.
            whenModal<frmCaixa2>([](frmCaixa2 *m) { QTest::mouseClick(m->Command1(), Qt::LeftButton); });
            QTest::mouseClick(d->Command1(), Qt::LeftButton);
        });
        clickLink(w, QStringLiteral("DarBaixa"));
        QCOMPARE(offered, QString());
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked.first().contains(QStringLiteral("\"Valor do Pagamento\"")), qPrintable(asked.first()));
        QVERIFY(stayed);
        // Only the selected bill is settled, for the amount typed. Its repetition stays open with
        // 'N'.
        QCOMPARE(rows(QStringLiteral("SELECT \"Valor Pago\" AS x FROM %1 WHERE \"Histórico\" = 'Conta de luz' "
                                     "ORDER BY rowid")
                          .arg(t)),
                 QStringLiteral("87,30 | N"));
        // The count drops from three to two. The total stays 10,00 because the settled bill had no
        // value.
        QCOMPARE(w->numero(), QStringLiteral("2"));
        QCOMPARE(w->total(), QStringLiteral("10,00"));
    }

    // A PIX code names whom it pays: the payee of a bill to pay, never the payer of a bill to receive
    // (there the receiver is the user). Value and description come from it on both sides.
    void pixOnABillToReceiveLeavesThePayer()
    {
        const QString pix = QStringLiteral(
            "00020126730014BR.GOV.BCB.PIX0126maria.souza@exemplo.com.br0221Conta de luz de marco52040000530398654071250"
            ".505802BR5911Maria Souza6009SAO PAULO62140510FATURA2026630490BA");
        // The receivables side is used, where a code must not replace the name of whoever pays.
        frmPagar *w = openSide(QStringLiteral("Rec"));
        frmPagar2 d(w->side(), w->view(), w);
        d.show();
        d.Text5()->setCurrentText(QStringLiteral("Cliente João"));
        // Setting the code fills the value and the description, and the name typed before it is
        // kept.
        d.txtCodigo()->setText(pix);
        QCOMPARE(d.Text3()->text(), QStringLiteral("1.250,50"));
        QCOMPARE(d.Text6()->text(), QStringLiteral("Conta de luz de marco"));
        QCOMPARE(d.Text5()->currentText(), QStringLiteral("Cliente João"));
        // With the name box emptied, the code still leaves it empty, so the code's name is never
        // used on this side.
        d.Text5()->setCurrentText(QString());
        // Clearing first makes the second setText a real change of text, so the dialog reads the
        // code again.
        d.txtCodigo()->clear();
        d.txtCodigo()->setText(pix);
        QCOMPARE(d.Text5()->currentText(), QString());
    }

    // A bill and its repetitions land together: the third row refused takes the first two back.
    void groupFailingInTheMiddleStoresNothing()
    {
        // The trigger refuses any insert once two rows exist. The third of the four bills
        // therefore fails.
        m_fixture->exec(QStringLiteral("CREATE TRIGGER terceira BEFORE INSERT ON Pagar WHEN "
                                       "(SELECT count(*) FROM Pagar) >= 2 "
                                       "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
        frmPagar *w = openSide(QStringLiteral("Pag"));
        frmPagar2 d(w->side(), w->view(), w);
        d.show();
        // 31/01/2024 with three repetitions makes four bills: the first two are inserted, then the
        // third is refused.
        fillEntry(&d, QStringLiteral("31/01/2024"), QStringLiteral("10"), QStringLiteral("3"));
        Msg::script({QMessageBox::Ok});
        QTest::mouseClick(d.Command1(), Qt::LeftButton);
        QCOMPARE(Msg::asked().size(), 1);
        QVERIFY(Msg::asked().first().text.startsWith(QStringLiteral("Não foi possível gravar")));
        QVERIFY(d.isVisible());
        QCOMPARE(d.Text6()->text(), QStringLiteral("Aluguel"));
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT count(*) FROM Pagar")), QStringLiteral("0"));
        // The view also shows no rows, so the window did not pick up rows that were taken back.
        QCOMPARE(w->view()->count(), 0);
        QCOMPARE(ActivityLog::text(), QString());

        // With room again the same dialog stores the four bills once.
        m_fixture->exec(QStringLiteral("DROP TRIGGER terceira"));
        QTest::mouseClick(d.Command1(), Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT count(*) FROM Pagar")), QStringLiteral("4"));
        // One log line for the stored entry and none for the failed try.
        QCOMPARE(logLines(), 1);
    }

    void abandonedEntryStoresNothing()
    {
        frmPagar *w = openSide(QStringLiteral("Pag"));
        // The dialog is filled with five repetitions and closed without OK.
        whenModal<frmPagar2>([](frmPagar2 *d) {
            fillEntry(d, QStringLiteral("10/05/2024"), QStringLiteral("10"), QStringLiteral("5"));
            d->close();
        });
        // The dialog is opened through the window's own menu instead of the link, covering the
        // second way to start an entry.
        w->menus().first()->actions().first()->trigger(); // Arquivo > Novo
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT count(*) FROM Pagar")), QStringLiteral("0"));
        QCOMPARE(ActivityLog::text(), QString());
        QCOMPARE(w->numero(), QStringLiteral("0"));
    }

    // --- Settlement ---

    void settlement_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("movementDate");
        QTest::addColumn<QString>("debito");
        QTest::addColumn<QString>("credito");
        // Paying moves money out, so the movement has a debit and no credit. Receiving is the
        // reverse.
        QTest::newRow("payables") << "Pag"
                                  << ""
                                  << "" << today() << "1.234,56"
                                  << "0,00";
        QTest::newRow("receivables") << "Rec"
                                     << ""
                                     << "" << today() << "0,00"
                                     << "1.234,56";
        // A partial amount is what gets stored as paid, and the debit equals that amount.
        QTest::newRow("partial payment") << "Pag"
                                         << ""
                                         << "1.000,00" << today() << "1.000,00"
                                         << "0,00";
        // The short date is stored as 05/03/2024, on both the bill and the movement.
        QTest::newRow("short date kept on the bill") << "Rec"
                                                     << "5/3/2024"
                                                     << ""
                                                     << "05/03/2024"
                                                     << "0,00"
                                                     << "1.234,56";
    }
    void settlement()
    {
        QFETCH(QString, key);
        QFETCH(QString, date);
        QFETCH(QString, amount);
        QFETCH(QString, movementDate);
        QFETCH(QString, debito);
        QFETCH(QString, credito);
        const QString t = table(key);
        // Two open bills. Settling the first must leave only the second, 50,00, in the list and
        // the total.
        bills(t, QStringLiteral("('10/01/2025','1.234,56','Imobiliária','Aluguel de janeiro','Aluguel','N',NULL),"
                                "('20/01/2025','50,00','Escola','Mensalidade','Custo Fixo','N',NULL)"));
        frmPagar *w = openSide(key);
        QCOMPARE(w->total(), QStringLiteral("1.284,56"));
        QString offered, caption, offeredAmount, movementHistory, movementType, movementValue, account;
        bool credit = false, transactionWhileAsking = true;
        // The outer handler runs in the settlement dialog and the inner one in the movement dialog
        // that its OK opens. Values are copied out so the assertions run after both dialogs have
        // closed.
        whenModal<frmPagar3>([&](frmPagar3 *d) {
            caption = d->windowTitle();
            offered = d->Text1()->text();
            offeredAmount = d->Text2()->text();
            // An empty date or amount in the data leaves what the dialog offered.
            if (!date.isEmpty())
                d->Text1()->setText(date);
            if (!amount.isEmpty())
                d->Text2()->setText(amount);
            d->DataCombo2()->setCurrentIndex(d->DataCombo2()->findData(QStringLiteral("01")));
            // Armed before OK is clicked, because the movement dialog opens during that click.
            whenModal<frmCaixa2>([&](frmCaixa2 *m) {
                // Nothing is held open in the database while the user reads the movement.
                transactionWhileAsking = Connection::main()->inTransaction();
                movementHistory = m->Text3()->text();
                movementType = m->Combo1()->currentText();
                movementValue = m->Text4()->text();
                account = m->conta();
                credit = m->Option2()->isChecked();
                QTest::mouseClick(m->Command1(), Qt::LeftButton);
            });
            QTest::mouseClick(d->Command1(), Qt::LeftButton);
        });
        clickLink(w, QStringLiteral("DarBaixa"));

        // The caption depends on the side.
        QCOMPARE(caption, key == u"Pag" ? QStringLiteral("Pagar Conta") : QStringLiteral("Receber Conta"));
        QCOMPARE(offered, today());
        QCOMPARE(offeredAmount, QStringLiteral("1.234,56"));
        QCOMPARE(movementHistory, QStringLiteral("Aluguel de janeiro"));
        QCOMPARE(movementType, QStringLiteral("Aluguel"));
        // The movement carries the bill's description and type, and the amount typed or offered.
        QCOMPARE(movementValue, amount.isEmpty() ? QStringLiteral("1.234,56") : amount);
        QCOMPARE(account, QStringLiteral("01"));
        // The movement is a credit only when receiving.
        QCOMPARE(credit, key == u"Rec");
        QVERIFY(!transactionWhileAsking);
        QCOMPARE(Msg::asked().size(), 0);

        // The bill keeps its value and is settled with what was typed; it leaves the list and the total.
        QCOMPARE(rows(QStringLiteral("SELECT Valor || ' ' || \"Data Paga\" || ' ' || \"Valor Pago\" AS x FROM %1 "
                                     "WHERE \"Histórico\" = 'Aluguel de janeiro'")
                          .arg(t)),
                 QStringLiteral("1.234,56 %1 %2")
                     .arg(date.isEmpty() ? today() : date, amount.isEmpty() ? QStringLiteral("1.234,56") : amount));
        QCOMPARE(w->numero(), QStringLiteral("1"));
        QCOMPARE(w->total(), QStringLiteral("50,00"));
        // The movement goes into Caixa on account 01 with the date, description, type, debit and
        // credit.
        QCOMPARE(rows(QStringLiteral("SELECT Data || ' ' || Caixa || ' ' || \"Histórico\" || ' ' || Tipo || ' ' || "
                                     "\"Débito\" || ' ' || \"Crédito\" AS x FROM Caixa")),
                 QStringLiteral("%1 01 Aluguel de janeiro Aluguel %2 %3").arg(movementDate, debito, credito));
        QCOMPARE(lastLogLine(), QStringLiteral(" Lançamento Aluguel de janeiro efetuado no caixa 01"));
        // The ledger is open on the account, its reload request done.
        auto *ledger = qobject_cast<frmCaixa *>(m_main->child(QStringLiteral("frmCaixa")));
        QVERIFY(ledger);
        QCOMPARE(ledger->conta(), QStringLiteral("01"));
        // QTRY retries until its timeout, because the ledger's rows arrive after the settlement
        // returns and not within the click.
        QTRY_COMPARE(ledger->grid()->model()->rowCount(), 1);
        // The panel under the grid describes what the grid shows: the account settled into, its figures.
        QTRY_COMPARE(ledger->numero(), QStringLiteral("1"));
        // The separator in the account line is an en dash, U+2013.
        QCOMPARE(ledger->contaLine(), QStringLiteral("Conta 01 \u2013 Caixa"));
    }

    void settlementWithoutMovementOrCancelled_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("open");
        QTest::newRow("movement dialog closed: settled, no movement") << false << "0";
        QTest::newRow("Cancelar: the bill stays open") << true << "1";
    }
    void settlementWithoutMovementOrCancelled()
    {
        QFETCH(bool, cancel);
        QFETCH(QString, open);
        bills(QStringLiteral("Pagar"),
              QStringLiteral("('10/01/2025','1.234,56','Imobiliária','Aluguel','Aluguel','N',NULL)"));
        frmPagar *w = openSide(QStringLiteral("Pag"));
        // Either Cancel is pressed, or the movement dialog is closed without OK after the
        // settlement's OK.
        whenModal<frmPagar3>([&](frmPagar3 *d) {
            d->DataCombo2()->setCurrentIndex(0);
            if (cancel) {
                QTest::mouseClick(d->Command2(), Qt::LeftButton);
                return;
            }
            // Closing the movement dialog without confirming must still settle the bill, but
            // without a movement.
            whenModal<frmCaixa2>([](frmCaixa2 *m) { m->close(); });
            QTest::mouseClick(d->Command1(), Qt::LeftButton);
        });
        clickLink(w, QStringLiteral("DarBaixa"));
        // With no movement the bill is settled, so 0 open. After Cancel it stays open, so 1.
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT count(*) FROM Pagar WHERE \"Valor Pago\" = 'N'")), open);
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT count(*) FROM Caixa")), QStringLiteral("0"));
        QCOMPARE(w->numero(), open);
        QCOMPARE(ActivityLog::text(), QString());
    }

    void settlementRefusals_data()
    {
        QTest::addColumn<int>("account");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        // Index -1 clears the account list and gets a warning. The other rows break the amount or
        // the date and get an error.
        QTest::newRow("no account") << -1 << today() << "10,00"
                                    << "Nenhuma conta está selecionada." << int(Msg::Icon::Exclamation);
        QTest::newRow("no amount") << 0 << today() << ""
                                   << "\"Valor do Pagamento\"" << int(Msg::Icon::Critical);
        // "N" is refused as an amount, since 'N' is the paid value every open bill carries.
        QTest::newRow("N would reopen it") << 0 << today() << "N"
                                           << "\"Valor do Pagamento\"" << int(Msg::Icon::Critical);
        // 30/02/2024 is no day.
        QTest::newRow("no such date") << 0 << "30/02/2024"
                                      << "10,00"
                                      << "\"Data de Pagamento\"" << int(Msg::Icon::Critical);
    }
    void settlementRefusals()
    {
        QFETCH(int, account);
        QFETCH(QString, date);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        QFETCH(int, icon);
        bills(QStringLiteral("Receber"), QStringLiteral("('10/01/2025','10,00','Cliente','Venda','Cliente','N',NULL)"));
        frmPagar *w = openSide(QStringLiteral("Rec"));
        // The dialog is built directly so each refusal can be seen on one click, with no movement
        // dialog armed.
        frmPagar3 d(w->side(), w->view(), w);
        d.show();
        d.DataCombo2()->setCurrentIndex(account);
        d.Text1()->setText(date);
        d.Text2()->setText(amount);
        Msg::script({QMessageBox::Ok});
        QTest::mouseClick(d.Command1(), Qt::LeftButton);
        QCOMPARE(Msg::asked().size(), 1);
        QVERIFY2(Msg::asked().first().text.contains(message), qPrintable(Msg::asked().first().text));
        QCOMPARE(int(Msg::asked().first().icon), icon);
        QVERIFY(d.isVisible());
        // The bill stays open in the table after each refusal.
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT \"Valor Pago\" FROM Receber")), QStringLiteral("N"));
        // No ledger window is opened by a refused settlement.
        QVERIFY(!m_main->child(QStringLiteral("frmCaixa")));
    }

    // A movement the disk refuses is said once and the movement dialog stays; closing it then settles
    // the bill without a movement, as closing it always does.
    void refusedMovementIsSaidOnce()
    {
        bills(QStringLiteral("Pagar"),
              QStringLiteral("('10/01/2025','1.234,56','Imobiliária','Aluguel','Aluguel','N',NULL)"));
        frmPagar *w = openSide(QStringLiteral("Pag"));
        // The trigger is created after the window opened. It fails every insert into Caixa, so
        // only the movement is refused.
        m_fixture->exec(QStringLiteral("CREATE TRIGGER cheio AFTER INSERT ON Caixa "
                                       "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
        bool movementStayedOpen = false;
        whenModal<frmPagar3>([&](frmPagar3 *d) {
            d->DataCombo2()->setCurrentIndex(0);
            whenModal<frmCaixa2>([&](frmCaixa2 *m) {
                // The refusal is answered by the Ok scripted just before the settlement's OK.
                QTest::mouseClick(m->Command1(), Qt::LeftButton); // refused: told once, the dialog stays
                movementStayedOpen = m->isVisible();
                m->close();
            });
            // One Ok is scripted, since exactly one box is expected for the refused movement.
            Msg::script({QMessageBox::Ok});
            QTest::mouseClick(d->Command1(), Qt::LeftButton);
        });
        clickLink(w, QStringLiteral("DarBaixa"));
        QVERIFY(movementStayedOpen);
        QCOMPARE(Msg::asked().size(), 1);
        // Closing the movement dialog settles the bill without a movement, as it would with room on disk.
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT \"Valor Pago\" FROM Pagar")), QStringLiteral("1.234,56"));
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT count(*) FROM Caixa")), QStringLiteral("0"));
    }

    // The bill and the movement are written together once the user confirms the movement: a bill that
    // cannot be stored takes the movement back, and is said each time it is tried.
    void settlementThatCannotBeStoredLeavesTheBillOpen()
    {
        bills(QStringLiteral("Pagar"),
              QStringLiteral("('10/01/2025','1.234,56','Imobiliária','Aluguel','Aluguel','N',NULL)"));
        frmPagar *w = openSide(QStringLiteral("Pag"));
        // Every update to Pagar fails, so the bill itself cannot be settled, with or without a
        // movement.
        m_fixture->exec(QStringLiteral("CREATE TRIGGER travado BEFORE UPDATE ON Pagar "
                                       "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
        bool stayedOpen = false, movementStayedOpen = false;
        whenModal<frmPagar3>([&](frmPagar3 *d) {
            d->DataCombo2()->setCurrentIndex(0);
            whenModal<frmCaixa2>([&](frmCaixa2 *m) {
                QTest::mouseClick(m->Command1(), Qt::LeftButton);
                movementStayedOpen = m->isVisible();
                // Both tries fail: the movement with the bill, then the bill alone. The second Ok
                // answers the second try.
                m->close(); // the bill alone, which cannot be stored either
            });
            Msg::script({QMessageBox::Ok, QMessageBox::Ok});
            QTest::mouseClick(d->Command1(), Qt::LeftButton);
            // The settlement dialog stays open after a failure. Command2 then cancels it so the
            // modal loop ends.
            stayedOpen = d->isVisible();
            QTest::mouseClick(d->Command2(), Qt::LeftButton);
        });
        clickLink(w, QStringLiteral("DarBaixa"));
        QVERIFY(movementStayedOpen);
        QVERIFY(stayedOpen);
        QCOMPARE(Msg::asked().size(), 2);
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT count(*) FROM Caixa")), QStringLiteral("0"));
        QCOMPARE(ActivityLog::text(), QString());
        // The concatenation is NULL when either part is NULL. For the open bill ('N' with a NULL
        // paid date) it is NULL, so IS NULL gives 1.
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT \"Valor Pago\" || \"Data Paga\" IS NULL FROM Pagar")),
                 QStringLiteral("1"));
        QCOMPARE(w->numero(), QStringLiteral("1"));
    }

    // --- History ---

    void history_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("heading");
        QTest::newRow("payables") << "Pag"
                                  << "Fornecedor";
        QTest::newRow("receivables") << "Rec"
                                     << "Cliente";
    }
    void history()
    {
        QFETCH(QString, key);
        QFETCH(QString, heading);
        someBills(table(key));
        frmPagar *w = openSide(key);
        // "Histórico" in the window's menu bar acts when clicked.
        QMenuBar *bar = m_main->menuBar();
        QTRY_VERIFY(bar->actions().contains(w->historicoMenu()->menuAction()));
        // The click lands on the middle of the menu's title in the bar, where a user would click.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(w->historicoMenu()->menuAction()).center());
        // The history window is found under a name the side provides.
        const QString historyKey = w->side().historyKey();
        QTRY_VERIFY(m_main->child(historyKey));
        auto *h = qobject_cast<frmPagarH *>(m_main->child(historyKey));
        QVERIFY(h);
        QCOMPARE(h->grid()->model()->headerData(2, Qt::Horizontal).toString(), heading);
        // Column 7 lists the paid dates of the two paid bills. This order is neither rowid order
        // nor text order, since both would put 01/10/2024 first.
        QCOMPARE(column(h->grid(), 7), QStringList({"02/09/2024", "01/10/2024"}));
        QVERIFY(h->Combo2()->isVisible());
        QVERIFY(h->Combo2()->height() > 0);
        QCOMPARE(h->Combo2()->accessibleName(), QStringLiteral("Filtro"));
        // Actions 0 and 2 of the first menu are disabled in the history window.
        QVERIFY(!h->menus().first()->actions().at(0)->isEnabled()); // Novo
        QVERIFY(!h->menus().first()->actions().at(2)->isEnabled()); // Salvar

        // Exactly the category: Custo Fixo Mensal is not Custo Fixo.
        h->Combo2()->setCurrentText(QStringLiteral("Custo Fixo"));
        // The filter applies only when Command1 is clicked.
        QTest::mouseClick(h->Command1(), Qt::LeftButton);
        QCOMPARE(column(h->grid(), 1), QStringList({"80,00"}));
        // Index 0 is the entry that shows every category again.
        h->Combo2()->setCurrentIndex(0);
        QTest::mouseClick(h->Command1(), Qt::LeftButton);
        QCOMPARE(h->grid()->model()->rowCount(), 2);

        // Deleting asks, deletes for good and writes no log line.
        h->grid()->setCurrentIndex(h->grid()->model()->index(0, 0));
        // No declines the first delete and Yes confirms the second, which removes one of the two
        // listed rows.
        Msg::script({QMessageBox::No, QMessageBox::Yes});
        clickLink(h, QStringLiteral("Excluir"));
        QCOMPARE(h->grid()->model()->rowCount(), 2);
        clickLink(h, QStringLiteral("Excluir"));
        QCOMPARE(h->grid()->model()->rowCount(), 1);
        QCOMPARE(Msg::asked().last().text, QStringLiteral("Tem certeza que deseja excluir o cadastro selecionado?"));
        // Six bills minus the one deleted leaves five, so the row is gone from the table itself.
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table(key))), QStringLiteral("5"));
        QCOMPARE(ActivityLog::text(), QString());
        // The deleted bill was paid, so the open list still shows four.
        QCOMPARE(w->numero(), QStringLiteral("4"));

        // A bill settled while the history is open is listed at the next "OK".
        m_fixture->exec(QStringLiteral("UPDATE %1 SET \"Valor Pago\" = '100,00', \"Data Paga\" = '11/01/2025' "
                                       "WHERE \"Histórico\" = 'Aluguel'")
                            .arg(table(key)));
        QCOMPARE(h->grid()->model()->rowCount(), 1);
        QTest::mouseClick(h->Command1(), Qt::LeftButton);
        // After OK, the rent is listed below the remaining electricity bill.
        QCOMPARE(column(h->grid(), 3), QStringList({"Conta de luz", "Aluguel"}));
        // The menu only acts: it never stays open as a dropdown.
        QVERIFY(!w->historicoMenu()->isVisible());

        // Opening it again brings the same window to the front.
        emit w->historicoMenu()->aboutToShow();
        QTest::qWait(20);
        QCOMPARE(m_main->child(historyKey), h);
    }

    // --- Instalment plan ---

    void planOpensModallyFromTheMainWindow()
    {
        QString caption, preview, entrada, first;
        // The handler reads the dialog as it opens, before anything is typed, then cancels with
        // Command2.
        whenModal<frmSaida>([&](frmSaida *d) {
            caption = d->windowTitle();
            preview = d->Label6()->text();
            entrada = d->Text4()->text();
            first = d->Text3()->text();
            QTest::mouseClick(d->Command2(), Qt::LeftButton);
        });
        QTest::mouseClick(toolbarButton(m_main.get(), m_main->command(QStringLiteral("Pagamento"))), Qt::LeftButton);
        QCOMPARE(caption, QStringLiteral("Pagamento Parcelado"));
        // With nothing typed the preview has no amounts, only its fixed text.
        QCOMPARE(preview, QStringLiteral(" + 0 x "));
        // The down payment starts at 100 percent, and the first date at today.
        QCOMPARE(entrada, QStringLiteral("100"));
        QCOMPARE(first, today());
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT count(*) FROM Pagar")), QStringLiteral("0"));
    }

    void geladeira_data()
    {
        QTest::addColumn<bool>("firstToday");
        QTest::newRow("first part a bill") << false;
        QTest::newRow("first part paid today") << true;
    }
    void geladeira()
    {
        QFETCH(bool, firstToday);
        // When the first part is dated today it is paid at once into the account. Otherwise it
        // becomes a bill like the others.
        const QDate start = firstToday ? QDate::currentDate() : QDate(2024, 6, 10);
        frmSaida d(m_main.get());
        d.show();
        // 1.000,00 in 4 parts: 100/4 gives 25 percent each, so every part is 250,00.
        fillPlan(d, QStringLiteral("1.000,00"), QStringLiteral("4"), start.toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(d.Text4()->text(), QStringLiteral("25"));
        QCOMPARE(d.Label6()->text(), QStringLiteral("250,00 + 3 x 250,00"));
        QTest::mouseClick(d.Command1(), Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // Accepting with no message means the plan passed all checks.
        QCOMPARE(Msg::asked().size(), 0);

        // The parts are due every 30 days from the first date.
        auto due = [&](int days) { return start.addDays(days).toString(QStringLiteral("dd/MM/yyyy")); };
        // Only the later parts carry " - Parc. n" in their description.
        QString expected = QStringLiteral("%1 250,00 Geladeira - Parc. 2 | %2 250,00 Geladeira - Parc. 3 | "
                                          "%3 250,00 Geladeira - Parc. 4")
                               .arg(due(30), due(60), due(90));
        // If the first part is not paid today, it is stored first, as a plain bill with the
        // description alone.
        if (!firstToday)
            expected = due(0) + QStringLiteral(" 250,00 Geladeira | ") + expected;
        QCOMPARE(rows(QStringLiteral("SELECT \"Data de Vencimento\" || ' ' || Valor || ' ' || \"Histórico\" AS x "
                                     "FROM Pagar ORDER BY rowid")),
                 expected);
        // Every stored part is open, has today as its issue date, carries the name and type, and
        // has no bank.
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT count(*) FROM Pagar WHERE \"Valor Pago\" = 'N' AND "
                                                  "\"Data de Emissão\" = '%1' AND Fornecedor = 'Loja d''Ouro' AND "
                                                  "Tipo = 'Custo Variável' AND Banco IS NULL")
                                       .arg(today())),
                 firstToday ? QStringLiteral("3") : QStringLiteral("4"));
        // The part paid today becomes one debit in account 01, with the document and the
        // description.
        QCOMPARE(rows(QStringLiteral("SELECT Data || ' ' || Caixa || ' ' || \"Débito\" || ' ' || \"Crédito\" || ' ' || "
                                     "Documento || ' ' || \"Histórico\" AS x FROM Caixa")),
                 firstToday ? today() + QStringLiteral(" 01 250,00 0,00 NF 77 Geladeira") : QString());
        if (!firstToday)
            QCOMPARE(due(30) + due(60) + due(90), QStringLiteral("10/07/202409/08/202408/09/2024"));
        // No log line is written for a plan.
        QCOMPARE(ActivityLog::text(), QString());
    }

    void planAmounts_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("parts");
        QTest::addColumn<QString>("percent"); // typed after leaving the parts box; empty keeps the split
        QTest::addColumn<QString>("preview");
        QTest::addColumn<QString>("stored");
        // The parts add up to the value: the last one takes the cent the division leaves.
        QTest::newRow("three parts") << "1.000,00"
                                     << "3"
                                     << ""
                                     << "333,33 + 2 x 333,33 (a última, 333,34)"
                                     << "333,33 | 333,33 | 333,34";
        // 100,00 / 3 = 33,33 twice, and the last part is 100,00 − 66,66 = 33,34.
        QTest::newRow("100,00 in three parts") << "100,00"
                                               << "3"
                                               << ""
                                               << "33,33 + 2 x 33,33 (a última, 33,34)"
                                               << "33,33 | 33,33 | 33,34";
        // 40% of 1.000,00 is 400,00 down. The remaining 600,00 is split over two parts of 300,00.
        QTest::newRow("40% down") << "1.000,00"
                                  << "3"
                                  << "40"
                                  << "400,00 + 2 x 300,00"
                                  << "400,00 | 300,00 | 300,00";
        // With one part, the preview still shows " + 0 x " with nothing after it.
        QTest::newRow("one part") << "1.000,00"
                                  << "1"
                                  << ""
                                  << "1.000,00 + 0 x "
                                  << "1.000,00";

        // A negative total is split like any other: −90 / 3 = −30,00.
        QTest::newRow("a negative value") << "-90"
                                          << "3"
                                          << ""
                                          << "-30,00 + 2 x -30,00"
                                          << "-30,00 | -30,00 | -30,00";
    }
    void planAmounts()
    {
        QFETCH(QString, value);
        QFETCH(QString, parts);
        QFETCH(QString, percent);
        QFETCH(QString, preview);
        QFETCH(QString, stored);
        frmSaida d(m_main.get());
        d.show();
        fillPlan(d, value, parts, QStringLiteral("10/06/2024"));
        if (parts == u"3")
            QCOMPARE(d.Text4()->text(), QStringLiteral("33,3333333333333"));
        if (!percent.isEmpty()) {
            // The percentage is changed after leaving the parts box, and leaving it recomputes the
            // preview from the new split.
            d.Text4()->setText(percent);
            leave(d.Text4());
        }
        QCOMPARE(d.Label6()->text(), preview);
        QTest::mouseClick(d.Command1(), Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(rows(QStringLiteral("SELECT Valor AS x FROM Pagar ORDER BY rowid")), stored);
    }

    // Going back to one part leaves no further part behind in the preview.
    void onePartAfterThreeShowsNoStalePart()
    {
        frmSaida d(m_main.get());
        d.show();
        fillPlan(d, QStringLiteral("1.000,00"), QStringLiteral("3"), QStringLiteral("10/06/2024"));
        // After three parts, going back to one must redraw the preview as "1.000,00 + 0 x ".
        d.Text2()->setText(QStringLiteral("1"));
        leave(d.Text2());
        QCOMPARE(d.Label6()->text(), QStringLiteral("1.000,00 + 0 x "));
    }

    // Leaving the parts box again splits the value evenly once more.
    void leavingThePartsBoxResetsThePercentage()
    {
        frmSaida d(m_main.get());
        d.show();
        fillPlan(d, QStringLiteral("1.000,00"), QStringLiteral("3"), QStringLiteral("10/06/2024"));
        d.Text4()->setText(QStringLiteral("40"));
        leave(d.Text4());
        // Leaving the parts box after setting 40 percent puts the even split back, 33,333…
        // percent.
        leave(d.Text2());
        QCOMPARE(d.Text4()->text(), QStringLiteral("33,3333333333333"));
        QCOMPARE(d.Label6()->text(), QStringLiteral("333,33 + 2 x 333,33 (a última, 333,34)"));
    }

    // Enter inside a box that was changed but not left stores what the boxes say.
    void lancarComputesFirst()
    {
        frmSaida d(m_main.get());
        d.show();
        fillPlan(d, QStringLiteral("1.000,00"), QStringLiteral("4"), QStringLiteral("10/06/2024"));
        // The new value is set but its box is never left, so no recomputation runs before OK.
        d.Text1()->setText(QStringLiteral("2.000,00"));
        QTest::mouseClick(d.Command1(), Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // 2.000,00 / 4 = 500,00: OK recomputes from the boxes before storing, so the old 250,00
        // never reaches the table.
        QCOMPARE(rows(QStringLiteral("SELECT DISTINCT Valor AS x FROM Pagar")), QStringLiteral("500,00"));
    }

    void planChecks_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        // Missing entries get a plain message with no icon. Malformed numbers and dates get a
        // critical one.
        const int none = int(Msg::Icon::None), error = int(Msg::Icon::Critical);
        const QString parts =
            QStringLiteral("O campo \"Dividir em\" deve ter um número inteiro de parcelas, de 1 a 600.");
        QTest::newRow("no account") << "conta"
                                    << ""
                                    << "É necessário selecionar um caixa." << none;
        QTest::newRow("value 0") << "valor"
                                 << "0"
                                 << "Digite o valor da movimentação." << none;
        QTest::newRow("value not a number") << "valor"
                                            << "mil"
                                            << "Digite o valor da movimentação." << none;
        QTest::newRow("empty value") << "valor"
                                     << ""
                                     << "Digite o valor da movimentação." << none;
        QTest::newRow("no date") << "data"
                                 << ""
                                 << "É necessário digitar a data." << none;
        QTest::newRow("no description") << "descricao"
                                        << ""
                                        << "É necessário digitar a descrição." << none;
        QTest::newRow("no type") << "tipo"
                                 << ""
                                 << "Selecione um tipo." << none;
        // 31/06/2024 is no day.
        QTest::newRow("no such date") << "data"
                                      << "31/06/2024"
                                      << "\"Data da 1ª Parcela\"" << error;
        QTest::newRow("0 parts") << "parcelas"
                                 << "0" << parts << error;
        QTest::newRow("negative parts") << "parcelas"
                                        << "-2" << parts << error;
        QTest::newRow("fractional parts") << "parcelas"
                                          << "1,5" << parts << error;
        QTest::newRow("parts in letters") << "parcelas"
                                          << "três" << parts << error;
        QTest::newRow("too many parts") << "parcelas"
                                        << "601" << parts << error;
        QTest::newRow("interval in letters") << "intervalo"
                                             << "mensal"
                                             << "\"Intervalos (dias)\"" << error;
        QTest::newRow("percentage in letters") << "entrada"
                                               << "metade"
                                               << "\"Entrada%\"" << error;
    }
    void planChecks()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(int, icon);
        frmSaida d(m_main.get());
        d.show();
        fillPlan(d, QStringLiteral("1.000,00"), QStringLiteral("3"), QStringLiteral("10/06/2024"));
        // Each row breaks one field of an otherwise valid plan. An empty "typed" means the field
        // is cleared.
        if (field == u"conta")
            d.DataCombo2()->setCurrentIndex(-1);
        else if (field == u"valor")
            d.Text1()->setText(typed);
        else if (field == u"data")
            d.Text3()->setText(typed);
        else if (field == u"descricao")
            d.Text6()->setText(typed);
        else if (field == u"tipo")
            d.Combo1()->setCurrentIndex(-1);
        else if (field == u"parcelas")
            d.Text2()->setText(typed);
        else if (field == u"intervalo")
            d.Text5()->setText(typed);
        else if (field == u"entrada")
            d.Text4()->setText(typed);
        Msg::script({QMessageBox::Ok});
        QTest::mouseClick(d.Command1(), Qt::LeftButton);
        QCOMPARE(Msg::asked().size(), 1);
        QVERIFY2(Msg::asked().first().text.contains(message), qPrintable(Msg::asked().first().text));
        QCOMPARE(int(Msg::asked().first().icon), icon);
        QVERIFY(d.isVisible());
        // The description is kept unless it was the field cleared, so the dialog keeps what was
        // typed.
        QCOMPARE(d.Text6()->text(), field == u"descricao" ? QString() : QStringLiteral("Geladeira"));
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT count(*) FROM Pagar")), QStringLiteral("0"));
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT count(*) FROM Caixa")), QStringLiteral("0"));
    }

    void planFailingInTheMiddleStoresNothing()
    {
        // The trigger refuses any insert once one row exists, so the second part fails.
        m_fixture->exec(QStringLiteral("CREATE TRIGGER terceira BEFORE INSERT ON Pagar WHEN "
                                       "(SELECT count(*) FROM Pagar) >= 1 "
                                       "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
        frmSaida d(m_main.get());
        d.show();
        // With today as the first date, the first part also makes a Caixa movement. Its absence
        // afterwards shows that it was taken back as well.
        fillPlan(d, QStringLiteral("1.000,00"), QStringLiteral("4"), today());
        Msg::script({QMessageBox::Ok});
        QTest::mouseClick(d.Command1(), Qt::LeftButton);
        QCOMPARE(Msg::asked().size(), 1);
        QVERIFY(d.isVisible());
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT count(*) FROM Pagar")), QStringLiteral("0"));
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT count(*) FROM Caixa")), QStringLiteral("0"));
    }

    void planListedAtTheNextRecomputation()
    {
        frmPagar *w = openSide(QStringLiteral("Pag"));
        frmSaida d(m_main.get());
        d.show();
        // First date 10/06/2024 is not today, so both parts become bills: 500,00 each.
        fillPlan(d, QStringLiteral("1.000,00"), QStringLiteral("2"), QStringLiteral("10/06/2024"));
        QTest::mouseClick(d.Command1(), Qt::LeftButton);
        // The open window does not pick up the plan's bills on its own.
        QCOMPARE(w->numero(), QStringLiteral("0"));
        QTest::mouseClick(w->mostrarTudo(), Qt::LeftButton);
        // "Mostrar tudo" re-reads the list: two bills totaling 1.000,00.
        QCOMPARE(w->numero(), QStringLiteral("2"));
        QCOMPARE(w->total(), QStringLiteral("1.000,00"));
    }

    // Every field a user fills is named for a screen reader by its caption.
    void everyFieldHasItsCaptionAsName()
    {
        frmPagar *w = openSide(QStringLiteral("Rec"));
        frmPagar2 entry(w->side(), w->view(), w);
        frmPagar3 settle(w->side(), w->view(), w);
        frmSaida plan(m_main.get());
        frmPagarH history(w->side());
        for (QWidget *screen : std::initializer_list<QWidget *>{w, &entry, &settle, &plan, &history}) {
            // Every line edit and combo box on each screen must have an accessible name. The
            // failure names the screen and the field.
            for (QWidget *field : screen->findChildren<QWidget *>()) {
                if (!qobject_cast<QLineEdit *>(field) && !qobject_cast<QComboBox *>(field))
                    continue;
                // The line edit inside an editable combo is skipped, because the combo carries the
                // name.
                if (qobject_cast<QComboBox *>(field->parentWidget()))
                    continue; // the line edit inside an editable list
                QVERIFY2(!field->accessibleName().isEmpty(),
                         qPrintable(screen->objectName() + QLatin1Char('.') + field->objectName()));
            }
        }
        QCOMPARE(entry.Text5()->accessibleName(), QStringLiteral("Receber de"));
        QCOMPARE(entry.Text4()->accessibleName(), QStringLiteral("Banco / Agência"));
        QCOMPARE(settle.DataCombo2()->accessibleName(), QStringLiteral("Lançar na Conta"));
        QCOMPARE(plan.Text3()->accessibleName(), QStringLiteral("Data da 1ª Parcela"));
        QCOMPARE(plan.DataCombo2()->accessibleName(), QStringLiteral("Lançar 1ª parcela no caixa"));

        // A screen reader hears each list by its caption, its entry as its value.
        m_fixture->exec(QStringLiteral("INSERT INTO Caixas (Código, Descrição) VALUES ('02','Banco')"));
        frmPagar3 settleAgain(w->side(), w->view(), w);
        entry.Text5()->setCurrentText(QStringLiteral("Cliente João"));
        settleAgain.DataCombo2()->setCurrentIndex(settleAgain.DataCombo2()->findData(QStringLiteral("02")));
        // Asks Qt's accessibility layer what a screen reader would get. A widget with no interface
        // gives a text that matches no expected value.
        auto spoken = [](QWidget *w, QAccessible::Text t) {
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
            return a ? a->text(t) : QStringLiteral("(no interface)");
        };
        for (QWidget *screen : std::initializer_list<QWidget *>{w, &entry, &settleAgain, &plan, &history})
            for (QComboBox *list : screen->findChildren<QComboBox *>())
                QCOMPARE(spoken(list, QAccessible::Name), list->accessibleName());
        QCOMPARE(spoken(entry.Text5(), QAccessible::Name), QStringLiteral("Receber de"));
        // The spoken value of the editable list is its current text.
        QCOMPARE(spoken(entry.Text5(), QAccessible::Value), QStringLiteral("Cliente João"));
        QCOMPARE(spoken(settleAgain.DataCombo2(), QAccessible::Name), QStringLiteral("Lançar na Conta"));
        // The account entry is spoken as its code and description joined by an en dash.
        QCOMPARE(spoken(settleAgain.DataCombo2(), QAccessible::Value), QStringLiteral("02 – Banco"));

        // The instalment preview names its figures.
        fillPlan(plan, QStringLiteral("300,00"), QStringLiteral("3"), QStringLiteral("10/05/2024"));
        QVERIFY2(spoken(plan.findChild<QLabel *>(QStringLiteral("Label6")), QAccessible::Name)
                     .startsWith(QStringLiteral("Parcelas: ")),
                 qPrintable(spoken(plan.findChild<QLabel *>(QStringLiteral("Label6")), QAccessible::Name)));
        QVERIFY(spoken(plan.findChild<QLabel *>(QStringLiteral("Label6")), QAccessible::Name)
                    .contains(QStringLiteral("100,00")));
    }

    // Renders every screen of the bills for a look (not a check): FERLANO_SHOTS=<folder>.
    void shots()
    {
        // Without the folder variable the test is skipped, so ordinary runs write no files.
        const QString dir = qEnvironmentVariable("FERLANO_SHOTS");
        if (dir.isEmpty())
            QSKIP("set FERLANO_SHOTS to a folder to render the bills screens");
        someBills(QStringLiteral("Pagar"));
        someBills(QStringLiteral("Receber"));
        // A fixed size makes the images comparable between runs.
        m_main->resize(1280, 760);
        frmPagar *p = openSide(QStringLiteral("Pag"));
        // Short waits let the windows paint before each grab.
        QTest::qWait(80);
        m_main->grab().save(dir + "/bills_pagar.png");
        openSide(QStringLiteral("Rec"));
        QTest::qWait(80);
        m_main->grab().save(dir + "/bills_receber.png");
        emit p->historicoMenu()->aboutToShow();
        QTest::qWait(80);
        m_main->grab().save(dir + "/bills_historico.png");
        frmPagar2 entry(p->side(), p->view(), p);
        entry.show();
        QTest::qWait(50);
        entry.grab().save(dir + "/bills_entry.png");
        // The entry is shown again after pasting a code, to render the filled fields.
        entry.txtCodigo()->setText(QStringLiteral("00190.50095 40144.816069 06809.350314 3 37370000000100"));
        QTest::qWait(50);
        entry.grab().save(dir + "/bills_entry_boleto.png");
        // The settlement dialog gets the receivables side while using the payables window's view.
        frmPagar3 settle(BillSide::receber(), p->view(), p);
        settle.Text2()->setText(QStringLiteral("1.234,56"));
        settle.show();
        QTest::qWait(50);
        settle.grab().save(dir + "/bills_settle.png");
        frmSaida plan(m_main.get());
        plan.show();
        fillPlan(plan, QStringLiteral("1.000,00"), QStringLiteral("3"), QStringLiteral("10/06/2024"));
        QTest::qWait(50);
        plan.grab().save(dir + "/bills_plan.png");
    }

private:
    // Created in init and destroyed in cleanup, after m_main.
    std::unique_ptr<Fixture> m_fixture;
    // The main window under test. Every side, history and ledger window is looked up among its
    // children.
    std::unique_ptr<MDIForm1> m_main;
};

// Generates main(), which creates the application and runs every private slot of BillsTest.
QTEST_MAIN(BillsTest)
#include "tst_bills.moc"
