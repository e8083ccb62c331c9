// The ledger window and its movement dialogs, on a real database through the real widgets.
#include "Controls.h"
#include "Dates.h"
#include "Fixture.h"
#include "Log.h"
#include "MDIForm1.h"
#include "TypeText.h"
#include "Modal.h"
#include "Msg.h"
#include "QueryView.h"
#include "Settings.h"
#include "TypeText.h"
#include "frmCaixa.h"
#include "frmCaixa2.h"
#include "frmCaixa3.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <sqlite3.h>
#include <QToolButton>
#include <QAction>

// Each test slot runs against a fresh database from init and drives the real ledger widgets.
// Questions the code would ask are answered from the list given to Msg::script and read back
// through Msg::asked. The helpers above the slots only seed rows, open the ledger and read grid
// columns.
class LedgerTest : public QObject
{
    Q_OBJECT

    void threeMovements()
    {
        // Three movements of account "01" and one of "02", so any figure that counts the fourth
        // row shows the account filter failing. For "01": 250,50 − 100,00 − 1.000,00 = −849,50.
        // Apostrophes are doubled to stay inside the SQL literals, and amounts are stored as
        // Brazilian text with "." for thousands.
        m_fixture->exec(QStringLiteral(
            "INSERT INTO Caixa (Data, Caixa, Documento, \"Histórico\", Tipo, \"Débito\", \"Crédito\") VALUES "
            "('10/01/2010','01','1','Conta de luz','Contas de Luz','100,00','0,00'),"
            "('05/03/2009','01','2','Salário','Salário','0,00','250,50'),"
            "('20/12/2009','01','3','Pagamento D''Ávila','Gás d''água','1.000,00','0,00'),"
            "('05/03/2009','02','1','Outra conta','Aluguel','7,00','0,00')"));
    }

    // A null string skips the save and leaves whatever account the settings already hold, which on
    // a fresh fixture is none. An empty but non-null string would still be saved, since the check
    // is isNull and not isEmpty.
    std::unique_ptr<frmCaixa> openLedger(const QString &remembered = QStringLiteral("01"))
    {
        if (!remembered.isNull())
            Settings::save(Keys::ContaLembrada, remembered);
        // The returned pointer owns the window, so it closes when the test slot ends.
        auto ledger = std::make_unique<frmCaixa>();
        // Sized before show so the grid lays out its columns at a known width, as in the other
        // tests.
        ledger->resize(1000, 600);
        ledger->show();
        return ledger;
    }

    static QStringList column(frmCaixa &ledger, int col) { return columnTexts(ledger.grid()->model(), col); }

    // Typed into the combo's line edit rather than picked by index, so the filter reacts to text
    // as it does when a user types a category.
    static void chooseCategory(frmCaixa &ledger, const QString &text) { retype(ledger.Combo2()->lineEdit(), text); }

private slots:
    // A new Fixture per slot keeps rows, triggers and settings from one test out of the next.
    void init() { m_fixture = std::make_unique<Fixture>(); }
    // Releasing the fixture here ends the database before the next init builds another.
    void cleanup() { m_fixture.reset(); }

    void summaryOfTheListedMovements()
    {
        threeMovements();
        auto ledger = openLedger();
        // −849,50 is the sum traced in threeMovements; the "02" row's 7,00 is left out.
        QCOMPARE(ledger->saldo(), QStringLiteral("-849,50"));
        QCOMPARE(ledger->numero(), QStringLiteral("3"));
        QCOMPARE(ledger->contaLine(), QStringLiteral("Conta 01 \u2013 Caixa"));
        QVERIFY(ledger->Combo2()->isEnabled());
        // Calendar order, then document; the last movement is the latest date.
        QCOMPARE(column(*ledger, 0), QStringList({"05/03/2009", "20/12/2009", "10/01/2010"}));
        // The last date shown follows the calendar, not the text: as text "20/12/2009" would sort
        // after "10/01/2010".
        QCOMPARE(ledger->ultima(), QStringLiteral("10/01/2010"));

        // setCurrentIndex alone never emits activated, which Qt sends only on user choice, so the
        // signal is raised by hand to run the ledger's handler.
        ledger->Combo2()->setCurrentIndex(0);
        emit ledger->Combo2()->activated(0);
        QCOMPARE(ledger->Combo2()->currentText(), QStringLiteral("* Mostrar todos"));
        // With every category shown and no search, the caption reads as the account balance; with
        // any filter set it becomes "Total em Exibição:".
        QCOMPARE(ledger->saldoCaption(), QStringLiteral("Saldo Atual:"));
        QCOMPARE(ledger->numero(), QStringLiteral("3"));
    }

    // An empty category or search leaves that filter open. "Não disponível." is the last date
    // shown when no row matches.
    void filters_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("saldo");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("ultima");
        // Category "Contas de Luz" keeps only the 100,00 debit, giving −100,00.
        QTest::newRow("category") << "Contas de Luz" << "" << "-100,00" << "1" << "10/01/2010";
        QTest::newRow("category with an apostrophe") << "Gás d'água" << "" << "-1.000,00" << "1" << "20/12/2009";
        QTest::newRow("search with an apostrophe") << "" << "d'ávila" << "-1.000,00" << "1" << "20/12/2009";
        QTest::newRow("search in capitals with accents") << "" << "SALÁRIO" << "250,50" << "1" << "05/03/2009";
        // With no match the total is "0,00" and the count "0".
        QTest::newRow("nothing matches") << "" << "Supermercado" << "0,00" << "0" << "Não disponível.";
        // "%" must match only a literal percent sign, so no row is listed even though a LIKE
        // wildcard would match all three.
        QTest::newRow("percent sign is just a character") << "" << "%" << "0,00" << "0" << "Não disponível.";
        QTest::newRow("typed without accents") << "" << "salario" << "250,50" << "1" << "05/03/2009";
        QTest::newRow("apostrophe, no accent") << "" << "D'AVILA" << "-1.000,00" << "1" << "20/12/2009";
        // "ár" matches "Salário" alone, while "Pagamento D'Ávila" has "Áv" and so does not.
        QTest::newRow("two letters, accents ignored") << "" << "ár" << "250,50" << "1" << "05/03/2009";
        // The quotes stay part of the search text, so "\"luz\"" matches nothing although "luz"
        // appears in a row.
        QTest::newRow("quotes are just characters") << "" << "\"luz\"" << "0,00" << "0" << "Não disponível.";
    }
    void filters()
    {
        QFETCH(QString, category);
        QFETCH(QString, search);
        QFETCH(QString, saldo);
        QFETCH(QString, numero);
        QFETCH(QString, ultima);
        threeMovements();
        auto ledger = openLedger();
        chooseCategory(*ledger, category);
        typeText(ledger->Text1(), search);
        QCOMPARE(ledger->saldo(), saldo);
        QCOMPARE(ledger->numero(), numero);
        QCOMPARE(ledger->ultima(), ultima);
        QCOMPARE(ledger->saldoCaption(), QStringLiteral("Total em Exibição:"));

        // Command1 clears both filters; the count goes back to all 3 of the account while the
        // caption stays as it was.
        QTest::mouseClick(ledger->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        QCOMPARE(ledger->Combo2()->currentText(), QString());
        QCOMPARE(ledger->Text1()->text(), QString());
        QCOMPARE(ledger->numero(), QStringLiteral("3"));
        QCOMPARE(ledger->saldoCaption(), QStringLiteral("Total em Exibição:"));
    }

    // An account of thousands of movements: the grid reads a page and the rest as it is scrolled, while the
    // count, the total and the last date cover every listed movement.
    void longListsAreReadAsTheGridScrolls()
    {
        // 1500 debits of 1,25, so the total is −1.875,00. The day is 1 + i % 28 and the month 1 +
        // i % 12; i = 83 gives 28/12, the latest date. "Açougue" rows are every i divisible by 3,
        // which makes 500 of them.
        m_fixture->exec(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) "
            "INSERT INTO Caixa (Data, Caixa, Documento, \"Histórico\", Tipo, \"Débito\", \"Crédito\") "
            "SELECT printf('%02d/%02d/2009', 1 + i % 28, 1 + i % 12), '01', i, "
            "CASE WHEN i % 3 = 0 THEN 'Açougue nº ' || i ELSE 'Padaria' END, 'Casa', '1,25', '0,00' FROM n"));
        auto ledger = openLedger();
        QCOMPARE(ledger->numero(), QStringLiteral("1500"));
        QCOMPARE(ledger->saldo(), QStringLiteral("-1.875,00"));
        QCOMPARE(ledger->ultima(), QStringLiteral("28/12/2009"));
        QueryView *v = ledger->view();
        // The rows read so far, only the first page, are fewer than all 1500.
        const int pagina = v->count();
        QVERIFY(pagina > 0 && pagina < 1500);
        // Scrolling to the bottom makes the view fetch more; QTRY waits because the fetch happens
        // through the event loop.
        ledger->grid()->scrollToBottom();
        QTRY_VERIFY(v->count() > pagina);

        // Typed without the cedilla, "acougue" must still match "Açougue".
        typeText(ledger->Text1(), QStringLiteral("acougue"));
        QCOMPARE(ledger->numero(), QStringLiteral("500"));
        QCOMPARE(ledger->saldo(), QStringLiteral("-625,00"));
        // December needs i % 12 = 11, which makes i % 3 = 2, and November makes it 1, so the
        // latest month for a multiple of 3 is October. There i ≡ 1 (mod 4) excludes days 27 and
        // 28, whose i % 28 is even or ≡ 3 (mod 4); 26/10 is left.
        QCOMPARE(ledger->ultima(), QStringLiteral("26/10/2009"));
        // Scrolled to its end, the grid holds every match once, in ledger order.
        while (ledger->grid()->model()->canFetchMore({}))
            ledger->grid()->model()->fetchMore({});
        // Exactly 500 after fetching everything shows that no page was read twice.
        QCOMPARE(v->count(), 500);
        QStringList datas;
        for (int r = 0; r < v->count(); ++r)
            datas << v->cell(r, v->columnIndex(QStringLiteral("Data")));
        // The year is always 2009, so month then day taken as text gives calendar order. Equal
        // keys mean equal dates, so the sort needs no stability.
        QStringList ordenadas = datas;
        std::sort(ordenadas.begin(), ordenadas.end(), [](const QString &a, const QString &b) {
            return a.mid(3, 2) + a.left(2) < b.mid(3, 2) + b.left(2);
        });
        QCOMPARE(datas, ordenadas);
    }

    void emptyCellsAddNothing()
    {
        // An empty debit, a NULL debit and the unreadable credit "abc" add nothing, so only the
        // 50,00 credit counts.
        m_fixture->exec(QStringLiteral("INSERT INTO Caixa (Data, Caixa, \"Histórico\", Tipo, \"Débito\", \"Crédito\") "
                                       "VALUES ('01/02/2024','01','Presente','Outra Receita','','50,00'),"
                                       "('02/02/2024','01','Ajuste','Outra Receita',NULL,'abc')"));
        auto ledger = openLedger();
        QCOMPARE(ledger->saldo(), QStringLiteral("50,00"));
        // Both rows are still counted even though one contributes no amount.
        QCOMPARE(ledger->numero(), QStringLiteral("2"));
    }

    void noRememberedAccount()
    {
        threeMovements();
        // Nothing is saved, so the fresh settings hold no account and the ledger opens empty.
        auto ledger = openLedger(QString());
        QCOMPARE(ledger->grid()->model()->rowCount(), 0);
        // With no account the panel shows the currency prefix "R$", unlike the figures of a chosen
        // account.
        QCOMPARE(ledger->saldo(), QStringLiteral("R$ 0,00"));
        QCOMPARE(ledger->contaLine(), QStringLiteral("Selecione uma conta no menu abaixo."));
        QVERIFY(!ledger->Combo2()->isEnabled());

        // Adicionar with no account only warns; the scripted Ok answers that single message.
        Msg::script({QMessageBox::Ok});
        ledger->Adicionar();
        QCOMPARE(Msg::asked().size(), 1);
        QCOMPARE(Msg::asked().first().text, QStringLiteral("Nenhum Caixa foi selecionado!"));
        QCOMPARE(Msg::asked().first().icon, Msg::Icon::Exclamation);

        // Item 0 of the account list is "01", the account with three movements. activated is
        // emitted by hand, as in summaryOfTheListedMovements.
        ledger->Combo1()->setCurrentIndex(0);
        emit ledger->Combo1()->activated(0);
        QCOMPARE(ledger->numero(), QStringLiteral("3"));

        // Selecting all first makes the typed text replace the current account instead of adding
        // to it.
        ledger->Combo1()->lineEdit()->selectAll();
        QTest::keyClicks(ledger->Combo1()->lineEdit(), QStringLiteral("019")); // no such account
        QCOMPARE(ledger->numero(), QStringLiteral("0"));
        // An unknown code lists nothing, and the line shows just the code with no name.
        QCOMPARE(ledger->contaLine(), QStringLiteral("Conta 019"));
    }

    void rememberedAccountSurvivesClosing()
    {
        threeMovements();
        // Opened without saving, so the account set next is the only one that can end up
        // remembered.
        auto ledger = openLedger(QString());
        ledger->Combo1()->setCurrentText(QStringLiteral("02"));
        // Closing is what writes the chosen account back to the settings.
        ledger->close();
        QCOMPARE(Settings::get(Keys::ContaLembrada), QStringLiteral("02"));
        // The second window also skips the save, so "02" can only come from what the close wrote.
        auto again = openLedger(QString());
        QCOMPARE(again->conta(), QStringLiteral("02"));
        QCOMPARE(again->numero(), QStringLiteral("1"));
    }

    // The "Saldo" column: the account's balance after each movement in date order, to the cent; over a
    // filtered list still the whole account's (and the header says so). The unused side shows empty.
    void runningBalance()
    {
        // Traced in date order: 250,50, −749,50, −849,50, −849,40, −849,20. With binary doubles,
        // 0,10 + 0,20 would not come out as exactly 0,30.
        threeMovements();
        // Cents that doubles would lose: 0,10 + 0,20 must read 0,30 exactly.
        m_fixture->exec(QStringLiteral(
            "INSERT INTO Caixa (Data, Caixa, Documento, \"Histórico\", Tipo, \"Débito\", \"Crédito\") VALUES "
            "('11/01/2010','01','4','Troco','Outra Receita','0,00','0,10'),"
            "('12/01/2010','01','5','Troco','Outra Receita','0,00','0,20')"));
        auto ledger = openLedger();
        // The balance column is taken as the last one, wherever other columns sit.
        const int saldo = ledger->grid()->model()->columnCount() - 1;
        QCOMPARE(ledger->grid()->model()->headerData(saldo, Qt::Horizontal).toString(), QStringLiteral("Saldo"));
        QCOMPARE(column(*ledger, 0), QStringList({"05/03/2009", "20/12/2009", "10/01/2010", "11/01/2010", "12/01/2010"}));
        QCOMPARE(column(*ledger, saldo), QStringList({"250,50", "-749,50", "-849,50", "-849,40", "-849,20"}));
        // Columns 5 and 6 are debit and credit; a stored "0,00" on the unused side shows empty.
        QCOMPARE(column(*ledger, 5), QStringList({"", "1.000,00", "100,00", "", ""}));
        QCOMPARE(column(*ledger, 6), QStringList({"250,50", "", "", "0,10", "0,20"}));
        QCOMPARE(ledger->saldo(), column(*ledger, saldo).constLast());

        // Filtered to the two "Troco" rows, each keeps its balance over the whole account, and the
        // header changes to say so.
        ledger->Text1()->setText(QStringLiteral("Troco"));
        QCOMPARE(column(*ledger, saldo), QStringList({"-849,40", "-849,20"}));
        QCOMPARE(ledger->grid()->model()->headerData(saldo, Qt::Horizontal).toString(),
                 QStringLiteral("Saldo da conta"));
        ledger->Text1()->clear();
        QCOMPARE(ledger->grid()->model()->headerData(saldo, Qt::Horizontal).toString(), QStringLiteral("Saldo"));
    }

    void deferredRequestsFromOtherScreens()
    {
        threeMovements();
        auto ledger = openLedger(QString());
        // The account and search are set by text with no user signal, leaving work for the timers
        // below.
        ledger->Combo1()->setCurrentText(QStringLiteral("01"));
        ledger->Text1()->setText(QStringLiteral("Salário"));
        // Reload: the account's movements, the filters cleared, and the panel sums what the grid shows.
        ledger->Timer2()->start();
        QTRY_COMPARE(ledger->grid()->model()->rowCount(), 3);
        QCOMPARE(ledger->numero(), QStringLiteral("3"));
        QCOMPARE(ledger->Text1()->text(), QString());
        ledger->Text1()->setText(QStringLiteral("Salário"));
        // Refresh: the summary with the filters.
        ledger->Timer1()->start();
        QTRY_COMPARE(ledger->numero(), QStringLiteral("1"));
    }

    void deletingAMovement()
    {
        threeMovements();
        auto ledger = openLedger();
        // Row 1 in date order is 20/12/2009, the "Pagamento D'Ávila" debit.
        ledger->grid()->setCurrentIndex(ledger->grid()->model()->index(1, 0)); // 20/12/2009 D'Ávila
        // Answering No must leave the row and write nothing to the activity log.
        Msg::script({QMessageBox::No});
        ledger->Excluir();
        QCOMPARE(ledger->numero(), QStringLiteral("3"));
        QCOMPARE(ActivityLog::text(), QString());

        Msg::script({QMessageBox::Yes});
        ledger->Excluir();
        QCOMPARE(Msg::asked().last().text, QStringLiteral("Tem certeza que deseja excluir o item selecionado?"));
        QCOMPARE(Msg::asked().last().icon, Msg::Icon::Question);
        QCOMPARE(ledger->numero(), QStringLiteral("2"));
        // The logged line names the description and the account of the movement that was removed.
        QCOMPARE(lastLogLine(), QStringLiteral(" Lançamento Pagamento D'Ávila estornado no caixa 01"));
        QCOMPARE(m_fixture->scalar("SELECT count(*) FROM Caixa WHERE \"Histórico\" LIKE 'Pagamento%'"), QStringLiteral("0"));

        // With nothing listed there is nothing to delete and nothing to log.
        QTest::keyClicks(ledger->Text1(), QStringLiteral("nada disso"));
        const QString log = ActivityLog::text();
        Msg::script({QMessageBox::Yes});
        ledger->Excluir();
        QCOMPARE(ActivityLog::text(), log);
        QCOMPARE(m_fixture->scalar("SELECT count(*) FROM Caixa"), QStringLiteral("3"));
    }

    // Amounts as the user types them: "1234,5" becomes "1.234,50". A lone "." before two digits is
    // a decimal point, but before three digits ("1.234") a thousands mark. "5/3/09" is stored as
    // "05/03/2009".
    void enteringAMovement_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("typedValue");
        QTest::addColumn<bool>("credit");
        QTest::addColumn<QString>("storedDate");
        QTest::addColumn<QString>("debito");
        QTest::addColumn<QString>("credito");
        QTest::newRow("credit 1234,5") << "05/03/2009" << "1234,5" << true << "05/03/2009" << "0,00" << "1.234,50";
        QTest::newRow("a decimal point: 12.50 is 12,50") << "05/03/2009" << "12.50" << false << "05/03/2009"
                                                        << "12,50" << "0,00";
        QTest::newRow("pasted from a bank site") << "05/03/2009" << "1234.56" << true << "05/03/2009" << "0,00"
                                                 << "1.234,56";
        QTest::newRow("thousands") << "05/03/2009" << "1.234" << false << "05/03/2009" << "1.234,00" << "0,00";
        QTest::newRow("short date") << "5/3/09" << "10" << false << "05/03/2009" << "10,00" << "0,00";
    }

    // What does not read as a real date or amount is refused, naming the field; the dialog keeps it all.
    void unreadableDateOrAmountIsRefused_data()
    {
        // Each row has an unreadable date with a good value, or a good date with an unreadable
        // value, and names the field the message must quote.
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("field");
        QTest::newRow("no such day") << "31/02/2026" << "10,00" << "Data";
        QTest::newRow("zeros") << "00/00/0000" << "10,00" << "Data";
        QTest::newRow("month 14") << "01/14/2026" << "10,00" << "Data";
        QTest::newRow("ISO order") << "2026-12-01" << "10,00" << "Data";
        QTest::newRow("a word") << "amanhã" << "10,00" << "Data";
        QTest::newRow("empty date") << "" << "10,00" << "Data";
        QTest::newRow("letters") << "05/03/2009" << "abc" << "Valor";
        // "1e308" parses as a double but is not taken as an amount.
        QTest::newRow("exponent") << "05/03/2009" << "1e308" << "Valor";
        QTest::newRow("two commas") << "05/03/2009" << "12,3,4" << "Valor";
        // Twenty digits, too many for the amount to hold.
        QTest::newRow("too large to hold") << "05/03/2009" << "99999999999999999999" << "Valor";
        QTest::newRow("a dagger") << "05/03/2009" << "12\u2020" << "Valor";
        QTest::newRow("empty value") << "05/03/2009" << "" << "Valor";
        // Both separators, "," and ".", so the text has no single reading.
        QTest::newRow("read two ways") << "05/03/2009" << "1,234.56" << "Valor";
    }
    void unreadableDateOrAmountIsRefused()
    {
        QFETCH(QString, date);
        QFETCH(QString, value);
        QFETCH(QString, field);
        auto ledger = openLedger();
        // The dialog is built on the ledger's view and account, the same way Adicionar would build
        // it.
        frmCaixa2 dialog(ledger->view(), ledger->conta(), ledger.get());
        dialog.show();
        dialog.Text1()->setText(date);
        dialog.Text3()->setText(QStringLiteral("Padaria"));
        dialog.Combo1()->setCurrentText(QStringLiteral("Alimentação"));
        dialog.Text4()->setText(value);
        // The refusal leaves the dialog open with the typed value kept; no row is stored and
        // nothing is logged.
        QTest::mouseClick(dialog.Command1(), Qt::LeftButton);
        QCOMPARE(Msg::asked().size(), 1);
        QVERIFY2(Msg::asked().first().text.contains(QLatin1Char('"') + field + QLatin1Char('"')),
                 qPrintable(Msg::asked().first().text));
        QCOMPARE(Msg::asked().first().icon, Msg::Icon::Critical);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.Text4()->text(), value);
        QCOMPARE(m_fixture->scalar("SELECT count(*) FROM Caixa"), QStringLiteral("0"));
        QCOMPARE(ActivityLog::text(), QString());
    }

    // A movement the disk refused, then given up: closing the dialog stores nothing, now or later,
    // and while the dialog is open the grid lists only what is stored.
    void abandonedMovementIsNeverStored()
    {
        // Opened through the main window so Adicionar runs its real modal path.
        MDIForm1 window;
        window.show();
        // Saved before the command runs, so the ledger opens on account "01".
        Settings::save(Keys::ContaLembrada, QStringLiteral("01"));
        window.command(QStringLiteral("Mov"))->trigger();
        auto *ledger = qobject_cast<frmCaixa *>(window.child(QStringLiteral("frmCaixa")));
        QVERIFY(ledger);
        // The trigger aborts every insert with the disk-full message, standing in for a disk that
        // refuses the write.
        m_fixture->exec(QStringLiteral("CREATE TRIGGER cheio BEFORE INSERT ON Caixa "
                                       "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
        int rowsWhileOpen = -1;
        // Registered before the click because the dialog blocks in its own loop; the callback runs
        // while the dialog is open.
        whenModal<frmCaixa2>([&](frmCaixa2 *d) {
            d->Text3()->setText(QStringLiteral("Padaria"));
            d->Combo1()->setCurrentText(QStringLiteral("Alimentação"));
            d->Text4()->setText(QStringLiteral("10"));
            QTest::mouseClick(d->Command1(), Qt::LeftButton);
            // Taken after the refused confirm and before closing, to show that the grid listed
            // nothing that was not stored.
            rowsWhileOpen = ledger->grid()->model()->rowCount();
            d->close();
        });
        clickLink(ledger, QStringLiteral("Adicionar"));
        QCOMPARE(rowsWhileOpen, 0);
        QCOMPARE(Msg::asked().size(), 1);
        // With inserts allowed again, typing and clearing the search re-runs the query, and Fim
        // ends the program. The count of 0 after both shows that the abandoned entry was never
        // stored later.
        m_fixture->exec(QStringLiteral("DROP TRIGGER cheio"));
        QTest::keyClicks(ledger->Text1(), QStringLiteral("pad"));
        ledger->Text1()->clear();
        QVERIFY(window.Fim());
        QCOMPARE(m_fixture->scalar("SELECT count(*) FROM Caixa"), QStringLiteral("0"));
        QCOMPARE(ActivityLog::text(), QString());
    }

    // The category box takes what is typed: "Contas" stays "Contas" beside "Contas de Luz".
    void categoryBoxDoesNotComplete()
    {
        auto ledger = openLedger();
        frmCaixa2 dialog(ledger->view(), ledger->conta(), ledger.get());
        dialog.show();
        // Without an active window the keystrokes would not reach the focused combo.
        QApplication::setActiveWindow(&dialog);
        dialog.Combo1()->setFocus();
        QTest::keyClicks(dialog.Combo1(), QStringLiteral("Contas"));
        // A completer would have turned the text into "Contas de Luz"; the test requires the typed
        // text to stay as it is.
        QCOMPARE(dialog.Combo1()->currentText(), QStringLiteral("Contas"));
    }

    // Texts longer than a box takes by typing (written in the grid or by another tool) open whole and
    // go back whole.
    // A date or amount typed into the grid must read too; what reads is stored in its stored form.
    void gridEditsOfDatesAndAmounts_data()
    {
        // Column 0 is the date and 5 the debit; "shown" is the cell text after the edit, and
        // "messages" the number of refusals.
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("messages");
        QTest::newRow("no such day") << 0 << "31/02/2026" << "05/03/2009" << 1;
        QTest::newRow("short date") << 0 << "6/3/09" << "06/03/2009" << 0;
        // The debit of a credit keeps its "0,00", which the grid shows empty.
        QTest::newRow("letters as a debit") << 5 << "abc" << "" << 1;
        QTest::newRow("too large") << 5 << "99999999999999999999" << "" << 1;
        QTest::newRow("an amount") << 5 << "1234,5" << "1.234,50" << 0;
    }
    void gridEditsOfDatesAndAmounts()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, messages);
        threeMovements();
        auto ledger = openLedger();
        QAbstractItemModel *model = ledger->grid()->model();
        // Row 0 in date order is the "Salário" credit, so its debit holds "0,00" and shows empty.
        QCOMPARE(model->index(0, 3).data().toString(), QStringLiteral("Salário")); // 05/03/2009, a credit
        // setData on the model is the path an editor in the grid takes to commit.
        model->setData(model->index(0, column), typed, Qt::EditRole);
        QCOMPARE(Msg::asked().size(), messages);
        QCOMPARE(model->index(0, column).data().toString(), shown);
        // Salvar, then the query checks that none of the refused texts reached the table.
        ledger->Salvar();
        QCOMPARE(m_fixture->scalar("SELECT count(*) FROM Caixa WHERE Data = '31/02/2026' OR \"Débito\" IN ('abc', "
                                   "'99999999999999999999')"),
                 QStringLiteral("0"));
    }

    // A grid edit the file refuses is said once; the filters then list what is stored.
    void refusedGridEditIsSaidOnce()
    {
        threeMovements();
        auto ledger = openLedger();
        // Every update is aborted, so the grid edit below reaches the model but the file refuses
        // it.
        m_fixture->exec(QStringLiteral("CREATE TRIGGER cheio BEFORE UPDATE ON Caixa "
                                       "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
        QAbstractItemModel *model = ledger->grid()->model();
        // setData still returns true; the failure comes as a single message, checked after the
        // search.
        QVERIFY(model->setData(model->index(0, 3), QStringLiteral("Salário de março"), Qt::EditRole));
        QTest::keyClicks(ledger->Text1(), QStringLiteral("luz"));
        QCOMPARE(Msg::asked().size(), 1);
        QCOMPARE(ledger->numero(), QStringLiteral("1"));
        // The search lists the stored rows, so the refused "Salário de março" does not appear, and
        // "luz" leaves only the electricity movement.
        QCOMPARE(column(*ledger, 3), QStringList{"Conta de luz"});
    }

    // With the file held by another program past the wait, the ledger says so once and shows no figures
    // as if the account were empty.
    void failedReadIsNoEmptyAccount()
    {
        threeMovements();
        auto ledger = openLedger();
        // A second connection to the same file takes an exclusive transaction, so the ledger's
        // next read fails once the wait runs out.
        sqlite3 *other = nullptr;
        QCOMPARE(sqlite3_open(qPrintable(m_fixture->path(QStringLiteral("bdados.mdb"))), &other), SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        QTest::keyClicks(ledger->Text1(), QStringLiteral("l"));
        QCOMPARE(Msg::asked().size(), 1);
        QVERIFY(Msg::asked().first().text.contains(QStringLiteral("em uso por outro programa")));
        // The panel keeps its earlier figures instead of showing zeros, as it would for an empty
        // account.
        QVERIFY(ledger->saldo() != QStringLiteral("0,00"));
        QVERIFY(ledger->numero() != QStringLiteral("0"));
        // Once the lock is released, the next keystroke makes the search "lu", which reads
        // normally: one row at −100,00 and no new message.
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        QTest::keyClicks(ledger->Text1(), QStringLiteral("u"));
        QCOMPARE(Msg::asked().size(), 1);
        QCOMPARE(ledger->numero(), QStringLiteral("1"));
        QCOMPARE(ledger->saldo(), QStringLiteral("-100,00"));
    }

    void editKeepsLongValues()
    {
        // An 80-character description and a long document, both free of quotes, inserted into the
        // SQL with arg.
        const QString documento = QStringLiteral("DOC-2009-000123"), historico = QString(80, QLatin1Char('h'));
        m_fixture->exec(QStringLiteral("INSERT INTO Caixa (Data, Caixa, Documento, \"Histórico\", Tipo, \"Débito\", "
                                       "\"Crédito\") VALUES ('05/03/2009','01','%1','%2','Cliente','10,00','0,00')")
                            .arg(documento, historico));
        auto ledger = openLedger();
        // The edit dialog opens on the ledger's current movement, the only one here.
        frmCaixa3 dialog(ledger->view(), ledger->conta(), ledger.get());
        dialog.show();
        QCOMPARE(dialog.Text2()->text(), documento);
        QCOMPARE(dialog.Text3()->text(), historico);
        // Confirming unchanged must write both texts back whole.
        QTest::mouseClick(dialog.Command1(), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(m_fixture->scalar("SELECT Documento || '|' || \"Histórico\" FROM Caixa"), documento + '|' + historico);
    }
    void enteringAMovement()
    {
        QFETCH(QString, date);
        QFETCH(QString, typedValue);
        QFETCH(bool, credit);
        QFETCH(QString, storedDate);
        QFETCH(QString, debito);
        QFETCH(QString, credito);
        auto ledger = openLedger();
        frmCaixa2 dialog(ledger->view(), ledger->conta(), ledger.get());
        dialog.show();
        // The date box starts with today's date and the ledger's account, so it is cleared before
        // the test date is typed.
        QCOMPARE(dialog.Text1()->text(), today());
        QCOMPARE(dialog.conta(), QStringLiteral("01"));
        dialog.Text1()->clear();
        typeText(dialog.Text1(), date);
        typeText(dialog.Text3(), QStringLiteral("Feira d'Ajuda"));
        dialog.Combo1()->setCurrentText(QStringLiteral("Alimentação"));
        // The value is typed key by key, so it goes through the same path as input at the
        // keyboard.
        QTest::keyClicks(dialog.Text4(), typedValue);
        if (credit)
            dialog.Option2()->setChecked(true);
        QTest::mouseClick(dialog.Command1(), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(m_fixture->scalar("SELECT Data || '|' || Caixa || '|' || \"Débito\" || '|' || \"Crédito\" || '|' || "
                                   "\"Histórico\" || '|' || Tipo FROM Caixa"),
                 QStringList({storedDate, "01", debito, credito, "Feira d'Ajuda", "Alimentação"}).join('|'));
        QCOMPARE(lastLogLine(), QStringLiteral(" Lançamento Feira d'Ajuda efetuado no caixa 01"));
        // One row in the grid shows that the ledger's view was read again after the insert.
        QCOMPARE(ledger->grid()->model()->rowCount(), 1); // the ledger's view was re-run
    }

    void confirmingButtonShowsWhatWillBeStored()
    {
        auto ledger = openLedger();
        frmCaixa2 dialog(ledger->view(), ledger->conta(), ledger.get());
        dialog.show();
        // The dialog must be active for the focus move to Command1 to take effect.
        QApplication::setActiveWindow(&dialog);
        dialog.Text1()->setText(QStringLiteral("5/3/09"));
        dialog.Text4()->setText(QStringLiteral("1234,5"));
        dialog.Command1()->setFocus();
        // Leaving the boxes rewrites them in their stored form; QTRY waits for the focus change to
        // be processed.
        QTRY_COMPARE(dialog.Text1()->text(), QStringLiteral("05/03/2009"));
        QCOMPARE(dialog.Text4()->text(), QStringLiteral("1.234,50"));
    }

    void incompleteEntryIsRefused_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("category");
        // Each row leaves out one required field, with a valid amount, so only that field can
        // cause the refusal.
        QTest::newRow("no description") << "" << "Salário";
        QTest::newRow("no category") << "Padaria" << "";
    }
    void incompleteEntryIsRefused()
    {
        QFETCH(QString, description);
        QFETCH(QString, category);
        auto ledger = openLedger();
        frmCaixa2 dialog(ledger->view(), ledger->conta(), ledger.get());
        dialog.show();
        dialog.Text3()->setText(description);
        dialog.Combo1()->setCurrentText(category);
        dialog.Text4()->setText(QStringLiteral("10,00"));
        Msg::script({QMessageBox::Ok});
        QTest::mouseClick(dialog.Command1(), Qt::LeftButton);
        QCOMPARE(Msg::asked().size(), 1);
        QVERIFY(Msg::asked().first().text.startsWith(QStringLiteral("Os dados não estão preenchidos corretamente.")));
        // The message names the field that is missing, and the focus waits there.
        const QString missing = description.isEmpty() ? QStringLiteral("Histórico") : QStringLiteral("Tipo");
        QVERIFY2(Msg::asked().first().text.contains(QStringLiteral("\"%1\"").arg(missing)),
                 qPrintable(Msg::asked().first().text));
        QCOMPARE(Msg::asked().first().icon, Msg::Icon::Critical);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.Text4()->text(), QStringLiteral("10,00"));
        QCOMPARE(m_fixture->scalar("SELECT count(*) FROM Caixa"), QStringLiteral("0"));
    }

    void failedStoreKeepsTheDialogAndWritesNoLog()
    {
        // The trigger is created before the ledger opens, so only the insert fails and the reads
        // work.
        m_fixture->exec(QStringLiteral("CREATE TRIGGER cheio BEFORE INSERT ON Caixa "
                                       "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
        auto ledger = openLedger();
        frmCaixa2 dialog(ledger->view(), ledger->conta(), ledger.get());
        dialog.show();
        dialog.Text3()->setText(QStringLiteral("Padaria"));
        dialog.Combo1()->setCurrentText(QStringLiteral("Alimentação"));
        dialog.Text4()->setText(QStringLiteral("10"));
        Msg::script({QMessageBox::Ok});
        QTest::mouseClick(dialog.Command1(), Qt::LeftButton);
        QVERIFY(dialog.isVisible());
        QCOMPARE(Msg::asked().size(), 1);
        QVERIFY(Msg::asked().first().text.startsWith(QStringLiteral("Não foi possível gravar")));
        QCOMPARE(dialog.Text3()->text(), QStringLiteral("Padaria"));
        QCOMPARE(ActivityLog::text(), QString());
        // Once the disk has room again the same dialog stores it once.
        m_fixture->exec(QStringLiteral("DROP TRIGGER cheio"));
        QTest::mouseClick(dialog.Command1(), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(m_fixture->scalar("SELECT count(*) FROM Caixa"), QStringLiteral("1"));
    }

    void entryStartsWithTheLedgersCategory_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("category");
        QTest::newRow("a category") << "Contas de Luz" << "Contas de Luz";
        QTest::newRow("all categories") << "* Mostrar todos" << "";
    }
    void entryStartsWithTheLedgersCategory()
    {
        QFETCH(QString, filter);
        QFETCH(QString, category);
        auto ledger = openLedger();
        ledger->Combo2()->setCurrentText(filter);
        // The sentinel text stays if the dialog never opens, which makes the comparison fail.
        QString seen = QStringLiteral("(não abriu)");
        whenModal<frmCaixa2>([&](frmCaixa2 *d) {
            seen = d->Combo1()->currentText();
            d->close();
        });
        ledger->Adicionar();
        QCOMPARE(seen, category);
    }

    void editingAMovement()
    {
        // A credit of 300,00, so the edit dialog should open with Option2 checked.
        m_fixture->exec(QStringLiteral("INSERT INTO Caixa (Data, Caixa, Documento, \"Histórico\", Tipo, \"Débito\", "
                                       "\"Crédito\") VALUES ('05/03/2009','01','7','Venda','Cliente','0,00','300,00')"));
        auto ledger = openLedger();
        frmCaixa3 dialog(ledger->view(), ledger->conta(), ledger.get());
        dialog.show();
        QCOMPARE(dialog.Text4()->text(), QStringLiteral("300,00"));
        QVERIFY(dialog.Option2()->isChecked());
        QCOMPARE(dialog.Text2()->text(), QStringLiteral("7"));
        // Switching to Option1 turns the same amount into a debit: stored "300,00|0,00".
        dialog.Option1()->setChecked(true);
        QTest::mouseClick(dialog.Command1(), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(m_fixture->scalar("SELECT \"Débito\" || '|' || \"Crédito\" || '|' || Caixa FROM Caixa"),
                 QStringLiteral("300,00|0,00|01"));
        QCOMPARE(lastLogLine(), QStringLiteral(" Lançamento Venda alterado no caixa 01"));
    }

    void editOnAnEmptyLedgerOpensNothing()
    {
        auto ledger = openLedger();
        // whenModal is given a 300 ms limit and returns a flag of whether the dialog appeared; the
        // 400 ms wait outlasts that limit.
        auto opened = whenModal<frmCaixa3>([](frmCaixa3 *d) { d->close(); }, 300);
        ledger->Editar();
        QTest::qWait(400);
        // An empty ledger has no movement to edit, so no dialog may open.
        QVERIFY(!*opened);
    }

    void shots()
    {
        // Screenshots are taken only when FERLANO_SHOTS names a folder; without it the slot is
        // skipped.
        const QString dir = qEnvironmentVariable("FERLANO_SHOTS");
        if (dir.isEmpty())
            QSKIP("set FERLANO_SHOTS to a folder to render the ledger");
        threeMovements();
        auto ledger = openLedger();
        ledger->resize(1100, 600);
        // The short waits let the windows paint before grab.
        QTest::qWait(50);
        ledger->grab().save(dir + "/ledger.png");
        frmCaixa2 entry(ledger->view(), ledger->conta(), ledger.get());
        entry.show();
        QTest::qWait(50);
        entry.grab().save(dir + "/ledger_entry.png");
        frmCaixa3 edit(ledger->view(), ledger->conta(), ledger.get());
        edit.show();
        QTest::qWait(50);
        edit.grab().save(dir + "/ledger_edit.png");
    }

private:
    // Replaced in each init and released in each cleanup.
    std::unique_ptr<Fixture> m_fixture;
};

// Builds the application object and runs each private slot with its _data rows.
QTEST_MAIN(LedgerTest)
#include "tst_ledger.moc"
