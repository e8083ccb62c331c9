// The totals and the balance forecast: the report line by line, on screen (opened from the main
// window's menu), and printed by "ferlano --totalizadores" / "--previsao" on the command line.
#include "AmountText.h"
#include "DateText.h"
#include "Dates.h"
#include "Files.h"
#include "Damage.h"
#include "Fixture.h"
#include "MDIForm1.h"
#include "Modal.h"
#include "Msg.h"
#include "TopStrip.h"
#include "Totals.h"
#include "frmPrevisao.h"
#include "frmTotalizadores.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

namespace {

// Every totals report starts with this text followed by a date: the date passed to
// Totals::relatorio, or today() in the window, on the command line and in reportSections.
const QString TotalsHeader = QStringLiteral("Totais baseados em dados registrados até o dia ");
// The forecast's first line is this text followed by the limit date, written DD/MM/YYYY even when
// typed short: "5/3/09" gives "05/03/2009" (see the "forecast typed short" row).
const QString ForecastHeader = QStringLiteral("Previsão de saldo com base nos lançamentos de caixas, contas "
                                              "bancárias, contas a pagar e contas a receber registrados até o dia ");

// The accounts and bills of the worked example: 01 with a credit of 1.500,00 and a debit of 250,00,
// 02 with a debit of 80,50; bills to pay of 100,00 (due 10/03/2009) and 200,00 (due 15/04/2009);
// a bill to receive of 1.000,00 (due 20/03/2009).
const char *Example = R"sql(
    INSERT INTO Caixas ("Código", "Descrição") VALUES ('02', 'Banco');
    INSERT INTO Caixa (Data, Caixa, Documento, "Histórico", Tipo, "Débito", "Crédito") VALUES
        ('01/03/2009', '01', '', 'Salário do mês', 'Salário', '0,00', '1.500,00'),
        ('02/03/2009', '01', '', 'Mercado d''Ajuda', 'Alimentação', '250,00', '0,00'),
        ('04/03/2009', '02', '', 'Tarifa', 'Custo Fixo', '80,50', '0,00');
    INSERT INTO Pagar ("Data de Vencimento", Valor, Fornecedor, "Valor Pago") VALUES
        ('10/03/2009', '100,00', 'Luz', 'N'), ('15/04/2009', '200,00', 'Escola', 'N');
    INSERT INTO Receber ("Data de Vencimento", Valor, Fornecedor, "Valor Pago") VALUES
        ('20/03/2009', '1.000,00', 'Cliente', 'N');
)sql";

// Expected totals for Example, one list entry per line. Account 01 comes from the fixture's own
// data, as the "an account without movements" row shows. 01 is 1.500,00 − 250,00 = 1.250,00, 02 is
// −80,50, so Caixas total 1.169,50. Totals count every open bill whatever its due date: Pagar
// 100,00 + 200,00 = 300,00. Receber 1.000,00 − 300,00 = 700,00, and 1.169,50 + 700,00 = 1.869,50.
QStringList totalsExample(const QString &date)
{
    // Callers join these lines with "\r\n" (the routine), "\n" (the window's plain text) or "\n"
    // plus a final "\n" (standard output).
    return {TotalsHeader + date,
            QString(),
            QStringLiteral("Caixas:"),
            QStringLiteral("01: 1.250,00"),
            QStringLiteral("02: -80,50"),
            QStringLiteral("Total em Caixas: 1.169,50"),
            QString(),
            QStringLiteral("Contas a Pagar/Receber:"),
            QStringLiteral("Pagar: 300,00"),
            QStringLiteral("Receber: 1.000,00"),
            QString(),
            QStringLiteral("Receber - Pagar: 700,00"),
            QString(),
            QStringLiteral("Total Geral: 1.869,50")};
}

// Expected forecast for Example up to 31/03/2009. Balances are the same as in the totals. The
// 200,00 bill falls due on 15/04 and is left out, so Pagar is 100,00. Receber 1.000,00 (due 20/03)
// − 100,00 = 900,00, and 1.169,50 + 900,00 = 2.069,50.
QStringList forecastExample()
{
    return {ForecastHeader + QStringLiteral("31/03/2009"),
            QString(),
            QStringLiteral("Caixas:"),
            QStringLiteral("01: 1.250,00"),
            QStringLiteral("02: -80,50"),
            QStringLiteral("Total em Caixas: 1.169,50"),
            QString(),
            QStringLiteral("Contas a Pagar/Receber:"),
            QStringLiteral("Pagar: 100,00"),
            QStringLiteral("Receber: 1.000,00"),
            QString(),
            QStringLiteral("Receber - Pagar: 900,00"),
            QString(),
            QStringLiteral("Total Geral: 2.069,50")};
}

// Finds an item of the "Arquivo" menu by its caption. The '&' mnemonic markers are stripped from a
// copy of each text before comparing. Returns nullptr when either the menu or the item is missing,
// and the callers check for that with QVERIFY.
QAction *arquivoItem(MDIForm1 &window, const QString &caption)
{
    for (QAction *menu : window.menuBar()->actions())
        if (menu->text().remove(QLatin1Char('&')) == u"Arquivo")
            for (QAction *item : menu->menu()->actions())
                if (item->text().remove(QLatin1Char('&')) == caption)
                    return item;
    return nullptr;
}

// A snapshot of the report window, taken inside the whenModal callback while the dialog is still
// open, because its state is gone once exec() returns.
struct Shown
{
    QString title, caption, text;
    // atEnd means the insertion point sits at the end of the text with nothing selected. fixed
    // means the size cannot change and the window has no minimize or maximize buttons.
    bool readOnly = false, atEnd = false, fecharIsDefault = false, fixed = false;
};

// Reads the window through its public parts. frmPrevisao windows are passed here too. The window
// must contain a TopStrip, because the result of findChild is used without a check.
Shown record(frmTotalizadores *w)
{
    Shown s;
    s.caption = w->windowTitle();
    s.title = w->findChild<TopStrip *>()->title();
    s.text = w->Text1()->toPlainText();
    s.readOnly = w->Text1()->isReadOnly();
    const QTextCursor cursor = w->Text1()->textCursor();
    // A cursor that selects up to the end also reports atEnd(), so hasSelection() is checked as
    // well.
    s.atEnd = !cursor.hasSelection() && cursor.atEnd();
    s.fecharIsDefault = w->cmdFechar()->isDefault();
    // Equal minimum and maximum sizes alone would still allow a maximize button, so the window
    // flags are checked too.
    s.fixed = w->minimumSize() == w->maximumSize() && !(w->windowFlags() & Qt::WindowMinMaxButtonsHint);
    return s;
}

} // namespace

// Each test gets a new Fixture through init() and cleanup(), so data written by one row never
// reaches the next.
class SummaryTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> m_fixture;

    // ferlano run from a programs' folder of its own (a copy of the built program, with the given
    // bdados.mdb beside it), typed in another folder, as a script would.
    struct Run
    {
        // Stays −1 when the copies fail, the run times out or the program crashes, and no test
        // expects that value.
        int status = -1;
        QString out, err;
    };
    // The program finds bdados.mdb beside its own binary, not in the working directory: the
    // working directory is the second, empty folder. withDatabase false leaves the database out. A
    // non-empty outputFile sends standard output to that file, which leaves out empty.
    Run runProgram(const QStringList &arguments, bool withDatabase = true, const QString &outputFile = {})
    {
        Run r;
        // Both folders, with the copied program and database, are removed when runProgram returns.
        QTemporaryDir programs, elsewhere;
        const QString program = programs.filePath(QStringLiteral("ferlano"));
        // The database is copied after the test has written to it through m_fixture, so each run
        // sees that test's rows.
        if (!QFile::copy(QStringLiteral(FERLANO_BIN), program) ||
            (withDatabase && !QFile::copy(m_fixture->path(QStringLiteral("bdados.mdb")),
                                          programs.filePath(QStringLiteral("bdados.mdb")))))
            return r;
        QProcess p;
        p.setWorkingDirectory(elsewhere.path());
        if (!outputFile.isEmpty())
            p.setStandardOutputFile(outputFile);
        p.start(program, arguments);
        // After 30 seconds the result keeps status −1 and the caller's status comparison fails.
        if (!p.waitForFinished(30000))
            return r;
        // A crash is reported as −1, so it cannot pass for a refusal with status 1.
        r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

private slots:
    // QTest calls init and cleanup around every test function, and around every data row of a
    // data-driven one.
    void init() { m_fixture = std::make_unique<Fixture>(); }
    void cleanup() { m_fixture.reset(); }

    // The worked example, as the routine writes it (CR LF between lines, none after the last).
    void totalsExampleLineByLine()
    {
        // Example is UTF-8 with accented column names and a doubled apostrophe ("d''Ajuda"), so it
        // goes through fromUtf8.
        m_fixture->exec(QString::fromUtf8(Example));
        const QDate march5(2009, 3, 5);
        // A null limit asks for the totals. Totals::CRLF and the date set the line separator and
        // the header date, so the header reads "05/03/2009" and not today.
        QCOMPARE(Totals::relatorio(nullptr, Totals::CRLF, march5),
                 totalsExample(QStringLiteral("05/03/2009")).join(QStringLiteral("\r\n")));
        const QDate march31(2009, 3, 31);
        // With only a limit, the separator defaults to CRLF, as this comparison shows, and the
        // header carries the limit date.
        QCOMPARE(Totals::relatorio(&march31), forecastExample().join(QStringLiteral("\r\n")));
    }

    // The sections under "Caixas:" for the cases that matter; every case ends with the grand total
    // and no line break.
    void reportSections_data()
    {
        // SQL run against the fixture before the report. An empty string runs nothing.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("limit"); // empty: the totals of today
        QTest::addColumn<QStringList>("lines");
        // Builds the part shared by every case, from "Total em Caixas" to "Total Geral". The
        // account lines come before it in each row.
        const auto tail = [](const QString &caixas, const QString &pagar, const QString &receber, const QString &diff,
                             const QString &geral) {
            return QStringList{QStringLiteral("Total em Caixas: ") + caixas, QString(),
                               QStringLiteral("Contas a Pagar/Receber:"),    QStringLiteral("Pagar: ") + pagar,
                               QStringLiteral("Receber: ") + receber,        QString(),
                               QStringLiteral("Receber - Pagar: ") + diff,   QString(),
                               QStringLiteral("Total Geral: ") + geral};
        };
        const QString noBills = QStringLiteral("0,00");
        // Deleting every account, the fixture's 01 included, leaves "Caixas:" followed directly by
        // its total of 0,00.
        QTest::newRow("no accounts") << "DELETE FROM Caixas;" << QString()
                                     << tail("0,00", noBills, noBills, noBills, "0,00");
        // The empty SQL is skipped, so only the fixture's account 01 is listed, at 0,00.
        QTest::newRow("an account without movements")
            << "" << QString() << QStringList{"01: 0,00"} + tail("0,00", noBills, noBills, noBills, "0,00");
        // Only 150,00 credit and 80,50 debit are read. Empty, NULL, "abc" and "R$ 5,00" add
        // nothing, so 150,00 − 80,50 = 69,50.
        QTest::newRow("empty and unreadable amounts add nothing")
            << "INSERT INTO Caixa (Caixa, \"Débito\", \"Crédito\") VALUES ('01', '', '150,00'), ('01', '80,50', ''),"
               " ('01', NULL, 'abc'), ('01', 'R$ 5,00', NULL);"
            << QString() << QStringList{"01: 69,50"} + tail("69,50", noBills, noBills, noBills, "69,50");
        // A debit of 1.000,00 gives 01 −1.000,00. Pagar 500,00 gives 0,00 − 500,00 = −500,00, and
        // −1.000,00 + (−500,00) = −1.500,00. The minus sign comes before the grouped digits.
        QTest::newRow("negative balances and totals")
            << "INSERT INTO Caixa (Caixa, \"Débito\", \"Crédito\") VALUES ('01', '1.000,00', '0,00');"
               "INSERT INTO Pagar (Valor, \"Valor Pago\") VALUES ('500,00', 'N');"
            << QString() << QStringList{"01: -1.000,00"} + tail("-1.000,00", "500,00", "0,00", "-500,00", "-1.500,00");
        // Codes are compared as text, so movements under "1" do not reach "01" and "99" has no
        // account: both 1.000,00 amounts are left out. The list follows code order 01, 02, 10,
        // 100, and the total is 1,00 + 2,00 + 3,00 = 6,00.
        QTest::newRow("accounts in code order, movements of other codes left out")
            << "INSERT INTO Caixas (\"Código\") VALUES ('100'), ('10'), ('02');"
               "INSERT INTO Caixa (Caixa, \"Débito\", \"Crédito\") VALUES ('100', '0,00', '1,00'), ('10', '0,00', "
               "'2,00'), ('02', '0,00', '3,00'), ('1', '0,00', '1.000,00'), ('99', '0,00', '1.000,00');"
            << QString()
            << QStringList{"01: 0,00", "02: 3,00", "10: 2,00", "100: 1,00"} +
                   tail("6,00", noBills, noBills, noBills, "6,00");
        // Movements under "CONTA D'ÁVILA" land on the account "Conta d'Ávila", and the line shows
        // the spelling from Caixas. The doubled apostrophe in SQL is one apostrophe in the data.
        QTest::newRow("a code with an apostrophe, in any letter case")
            << "INSERT INTO Caixas (\"Código\") VALUES ('Conta d''Ávila');"
               "INSERT INTO Caixa (Caixa, \"Débito\", \"Crédito\") VALUES ('CONTA D''ÁVILA', '0,00', '5,00');"
            << QString()
            << QStringList{"01: 0,00", "Conta d'Ávila: 5,00"} + tail("5,00", noBills, noBills, noBills, "5,00");
        // The fixture already has 01, so 01 is now listed twice in Caixas. It still gives one line
        // with 10,00, neither doubled nor repeated.
        QTest::newRow("a code listed twice is one account")
            << "INSERT INTO Caixas (\"Código\") VALUES ('01');"
               "INSERT INTO Caixa (Caixa, \"Débito\", \"Crédito\") VALUES ('01', '0,00', '10,00');"
            << QString() << QStringList{"01: 10,00"} + tail("10,00", noBills, noBills, noBills, "10,00");
        // Only "N" counts as open. Pagar counts 1,00, while "2,00", "" and NULL in "Valor Pago"
        // settle the others. Receber counts 10,00, while "S" is settled and an empty amount adds
        // nothing. 10,00 − 1,00 = 9,00.
        QTest::newRow("settled bills never count")
            << "INSERT INTO Pagar (Valor, \"Valor Pago\") VALUES ('1,00', 'N'), ('2,00', '2,00'), ('4,00', ''),"
               " ('8,00', NULL);"
               "INSERT INTO Receber (Valor, \"Valor Pago\") VALUES ('10,00', 'N'), ('20,00', 'S'), ('', 'N');"
            << QString() << QStringList{"01: 0,00"} + tail("0,00", "1,00", "10,00", "9,00", "9,00");
        QTest::newRow("a large sum keeps its cents")
            << "INSERT INTO Caixa (Caixa, \"Débito\", \"Crédito\") SELECT '01', '0,00', '33.333.333.333,33' FROM "
               "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) SELECT i FROM n);"
            << QString()
            << QStringList{"01: 9.999.999.999.999,00"} +
                   tail("9.999.999.999.999,00", noBills, noBills, noBills, "9.999.999.999.999,00");

        // The forecast: open bills due up to the date; balances take every movement.
        const char *bills = "INSERT INTO Caixa (Data, Caixa, \"Débito\", \"Crédito\") VALUES "
                            "('01/01/2030', '01', '0,00', '50,00');"
                            "INSERT INTO Pagar (\"Data de Vencimento\", Valor, \"Valor Pago\") VALUES "
                            "('31/03/2009', '1,00', 'N'), ('01/04/2009', '2,00', 'N'), ('', '4,00', 'N'),"
                            " ('31/02/2009', '8,00', 'N'), ('5/3/2009', '16,00', 'N'), ('01/01/2009', '32,00', 'S');"
                            "INSERT INTO Receber (\"Data de Vencimento\", Valor, \"Valor Pago\") VALUES "
                            "('31/03/2009', '100,00', 'N'), ('01/04/2009', '200,00', 'N'), (NULL, '400,00', 'N');";
        // Limit 31/03/2009. Pagar counts 1,00 (due that day), 4,00 (no date), 8,00 (31/02 is no
        // date) and 16,00 (5/3 read as 05/03): 29,00. Receber counts 100,00 + 400,00 (NULL date) =
        // 500,00, so 500,00 − 29,00 = 471,00. The 50,00 movement of 2030 still counts: 50,00 +
        // 471,00 = 521,00.
        QTest::newRow("forecast: due on the date counts, the day after does not, no due date counts")
            << bills << "31/03/2009" << QStringList{"01: 50,00"} + tail("50,00", "29,00", "500,00", "471,00", "521,00");
        // "5/3/09" is read as 05/03/2009. Both 31/03 bills and both 01/04 bills drop out, so Pagar
        // is 4 + 8 + 16 = 28,00 and Receber 400,00. 400,00 − 28,00 = 372,00, plus 50,00 gives
        // 422,00.
        QTest::newRow("forecast typed short, read day first")
            << bills << "5/3/09" << QStringList{"01: 50,00"} + tail("50,00", "28,00", "400,00", "372,00", "422,00");
        // Every open bill is due by then: Pagar 1 + 2 + 4 + 8 + 16 = 31,00 and Receber 700,00.
        // 700,00 − 31,00 = 669,00, plus 50,00 gives 719,00.
        QTest::newRow("forecast far ahead counts every open bill")
            << bills << "31/12/2099" << QStringList{"01: 50,00"} + tail("50,00", "31,00", "700,00", "669,00", "719,00");
        // Without a limit the result matches the far-ahead forecast, and only the header differs.
        QTest::newRow("totals count every open bill")
            << bills << QString() << QStringList{"01: 50,00"} + tail("50,00", "31,00", "700,00", "669,00", "719,00");
    }
    void reportSections()
    {
        QFETCH(QString, sql);
        QFETCH(QString, limit);
        QFETCH(QStringList, lines);
        if (!sql.isEmpty())
            m_fixture->exec(sql);
        // The date is only used when limit is not empty. With an empty limit a null pointer is
        // passed and the header uses today().
        const QDate date = DateText::read(limit);
        const QString report = Totals::relatorio(limit.isEmpty() ? nullptr : &date);
        const QString header = limit.isEmpty() ? TotalsHeader + today() : ForecastHeader + DateText::format(date);
        QCOMPARE(report, (QStringList{header, QString(), QStringLiteral("Caixas:")} + lines).join("\r\n"));
    }

    // Opened from the menu item and from the toolbar's action, as the user does: modal, the report
    // as one read-only text with the insertion point at its end; Fechar, Enter and Esc close it.
    void totalsWindowFromTheMenu_data()
    {
        // A key code to press in the window; 0 means clicking Fechar.
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
        QTest::newRow("Fechar") << 0;
    }
    void totalsWindowFromTheMenu()
    {
        QFETCH(int, key);
        m_fixture->exec(QString::fromUtf8(Example));
        // The database's bytes are kept so they can be compared after the window closes.
        const QByteArray before = readFile(m_fixture->path(QStringLiteral("bdados.mdb")));
        MDIForm1 main;
        main.show();
        QAction *item = arquivoItem(main, QStringLiteral("Totalizadores"));
        QVERIFY(item);
        QVERIFY(item->isEnabled());
        // The menu item and the toolbar's "Tot" command are the same QAction, so both routes open
        // the same window.
        QCOMPARE(item, main.command(QStringLiteral("Tot")));
        Shown shown;
        bool modal = false;
        // The watch must be set before the trigger: trigger() does not return until the modal
        // dialog's exec() ends, and the callback is what closes it.
        auto ran = whenModal<frmTotalizadores>([&](frmTotalizadores *w) {
            shown = record(w);
            modal = w->isModal();
            // The key goes to the focused widget, as a user's key press would, or to the window
            // when nothing has focus.
            if (key)
                QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key(key));
            else
                QTest::mouseClick(w->cmdFechar(), Qt::LeftButton);
        });
        // Returns only after the dialog has closed through the key or the click.
        item->trigger();
        QVERIFY(*ran);
        QVERIFY(modal);
        // No modal widget is left, so Enter, Esc and Fechar each really closed the dialog.
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(shown.caption, QStringLiteral("Finanças"));
        QCOMPARE(shown.title, QStringLiteral("Totalizadores"));
        // toPlainText() returns the lines joined with '\n', whatever separator the routine used.
        QCOMPARE(shown.text, totalsExample(today()).join(QLatin1Char('\n')));
        QVERIFY(shown.readOnly);
        QVERIFY(shown.atEnd);
        QVERIFY(shown.fecharIsDefault);
        QVERIFY(shown.fixed);
        // Opening the totals asks no question and shows no message.
        QVERIFY(Msg::asked().isEmpty());
        QFile after(m_fixture->path(QStringLiteral("bdados.mdb")));
        QVERIFY(after.open(QIODevice::ReadOnly));
        // Reading the totals leaves the database file byte for byte the same.
        QCOMPARE(after.readAll(), before); // writes nothing
    }

    void forecastWindowFromTheMenu()
    {
        m_fixture->exec(QString::fromUtf8(Example));
        MDIForm1 main;
        main.show();
        QAction *item = arquivoItem(main, QStringLiteral("Previsão de Saldo"));
        QVERIFY(item);
        QCOMPARE(item, main.command(QStringLiteral("Prev")));
        // The scripted text answers the date prompt that opening the forecast shows.
        Msg::script({QStringLiteral("31/03/2009")});
        Shown shown;
        auto ran = whenModal<frmPrevisao>([&](frmPrevisao *w) {
            shown = record(w);
            w->cmdFechar()->click();
        });
        item->trigger();
        QVERIFY(*ran);
        QCOMPARE(shown.caption, QStringLiteral("Finanças"));
        QCOMPARE(shown.title, QStringLiteral("Previsão de Saldo"));
        QCOMPARE(shown.text, forecastExample().join(QLatin1Char('\n')));
        QVERIFY(shown.readOnly);
        QVERIFY(shown.atEnd);
        // The date prompt is the only thing asked: nothing else is shown before the report.
        QCOMPARE(Msg::asked().size(), 1);
        const Msg::Asked prompt = Msg::asked().first();
        QCOMPARE(prompt.text, QStringLiteral("Por favor, digite a data para a qual deseja fazer a previsão."));
        QCOMPARE(prompt.title, QStringLiteral("Previsão de Saldo"));
        QCOMPARE(prompt.buttons, QMessageBox::Ok | QMessageBox::Cancel);
    }

    // The forecast counts each bill on the day it can really be paid: a bill due on the Saturday before
    // Carnaval leaves on Ash Wednesday; a tax due that Saturday on the Friday before.
    void forecastCountsBillsOnTheirPayableDay_data()
    {
        // The date typed at the prompt. Both bills fall due on Saturday 14/02/2026.
        QTest::addColumn<QString>("limite");
        QTest::addColumn<QString>("pagar");
        // Before Friday neither the tax nor the bill is payable yet.
        QTest::newRow("Thursday before") << "12/02/2026" << "Pagar: 0,00";
        // The 300,00 tax is counted on the Friday before its Saturday due date.
        QTest::newRow("Friday: the tax") << "13/02/2026" << "Pagar: 300,00";
        QTest::newRow("Saturday, the due date") << "14/02/2026" << "Pagar: 300,00";
        // Monday and Tuesday of Carnaval are not business days (see the --dia-util rows), so the
        // 120,00 bill is still not counted.
        QTest::newRow("Carnaval Tuesday") << "17/02/2026" << "Pagar: 300,00";
        // Ash Wednesday is the first business day after the Saturday, so the bill joins the tax:
        // 300,00 + 120,00 = 420,00.
        QTest::newRow("Ash Wednesday") << "18/02/2026" << "Pagar: 420,00";
    }
    void forecastCountsBillsOnTheirPayableDay()
    {
        QFETCH(QString, limite);
        QFETCH(QString, pagar);
        m_fixture->exec(QStringLiteral(
            "INSERT INTO Pagar ([Data de Vencimento], Valor, Histórico, Tipo, [Valor Pago]) VALUES "
            "('14/02/2026', '300,00', 'IPTU', 'Impostos', 'N'), ('14/02/2026', '120,00', 'Luz', 'Casa', 'N')"));
        MDIForm1 main;
        main.show();
        Msg::script({limite});
        QString text;
        auto ran = whenModal<frmPrevisao>([&](frmPrevisao *w) {
            text = record(w).text;
            w->cmdFechar()->click();
        });
        main.command(QStringLiteral("Prev"))->trigger();
        QVERIFY(*ran);
        // Comparing whole lines keeps "Pagar: 0,00" from matching other text.
        QVERIFY2(text.split(QLatin1Char('\n')).contains(pagar), qPrintable(text));
    }

    // An empty answer or text that is no date: one message, and no forecast window. Cancel (or Escape)
    // is no mistake: nothing more is said.
    void forecastWithoutADate_data()
    {
        // A null QVariant stands for Cancel at the prompt. A string is typed and confirmed.
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<bool>("told");
        QTest::newRow("Cancel") << QVariant() << false;
        QTest::newRow("empty") << QVariant(QString()) << true;
        QTest::newRow("not a date") << QVariant(QStringLiteral("amanhã")) << true;
        // The day does not exist, so the text is refused like one that is no date.
        QTest::newRow("no such day") << QVariant(QStringLiteral("31/02/2009")) << true;
    }
    void forecastWithoutADate()
    {
        QFETCH(QVariant, answer);
        QFETCH(bool, told);
        MDIForm1 main;
        main.show();
        // The first answer goes to the date prompt. The second is the Ok on the error message,
        // when one is shown.
        Msg::script({answer, int(QMessageBox::Ok)});
        // Had the window been shown, its exec() would wait here until the watch closed it.
        auto ran = whenModal<frmPrevisao>([](frmPrevisao *w) { w->reject(); });
        // This time the forecast is opened through the toolbar.
        main.toolbarClick(QStringLiteral("Prev"));
        QVERIFY(!*ran);
        QVERIFY(!QApplication::activeModalWidget());
        // The prompt is always the first entry. A refused date adds exactly one message, and
        // Cancel adds nothing.
        QCOMPARE(Msg::asked().size(), told ? 2 : 1);
        if (!told)
            return;
        const Msg::Asked message = Msg::asked().at(1);
        QCOMPARE(message.text, QStringLiteral("Não foi digitada nenhuma data válida."));
        QCOMPARE(message.title, QStringLiteral("Ferlano"));
        // The message has no icon and only an Ok button.
        QCOMPARE(message.icon, Msg::Icon::None);
        QCOMPARE(message.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    // The same reports on standard output, LF between lines and a final LF, from the programs' folder.
    void commandLinePrintsTheReports()
    {
        m_fixture->exec(QString::fromUtf8(Example));
        // The totals carry today's date in the header, as in the window.
        const Run totals = runProgram({QStringLiteral("--totalizadores")});
        QCOMPARE(totals.err, QString());
        QCOMPARE(totals.status, 0);
        // Standard output separates lines with LF and ends with one, unlike the routine's CR LF
        // with no final break.
        QCOMPARE(totals.out, totalsExample(today()).join(QLatin1Char('\n')) + QLatin1Char('\n'));
        const Run forecast = runProgram({QStringLiteral("--previsao"), QStringLiteral("31/03/2009")});
        QCOMPARE(forecast.err, QString());
        QCOMPARE(forecast.status, 0);
        QCOMPARE(forecast.out, forecastExample().join(QLatin1Char('\n')) + QLatin1Char('\n'));
        // The "=" form and a short date give the same output as the two-argument form.
        const Run joined = runProgram({QStringLiteral("--previsao=31/3/09")});
        QCOMPARE(joined.status, 0);
        QCOMPARE(joined.out, forecast.out);
    }

    void commandLineRefusals_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("withDatabase");
        QTest::addColumn<QString>("says");
        QTest::newRow("no such day") << QStringList{"--previsao", "31/02/2009"} << true
                                     << "\"31/02/2009\" não é uma data válida";
        QTest::newRow("not a date") << QStringList{"--previsao", "amanhã"} << true << "não é uma data válida";
        // A missing date points the user to --help.
        QTest::newRow("date missing") << QStringList{"--previsao"} << true << "--help";
        QTest::newRow("both reports") << QStringList{"--totalizadores", "--previsao", "31/03/2009"} << true
                                      << "use só uma das opções";
        QTest::newRow("stray argument") << QStringList{"--totalizadores", "hoje"} << true
                                        << "argumento não reconhecido: hoje";
        // No database is placed beside the program, so it names the file it could not find.
        QTest::newRow("no database") << QStringList{"--totalizadores"} << false
                                     << "O arquivo de dados bdados.mdb não foi encontrado";
        QTest::newRow("no database, forecast")
            << QStringList{"--previsao", "31/03/2009"} << false << "não foi encontrado";
    }
    // Every refusal ends with status 1, writes nothing to standard output and starts its message
    // with "ferlano: ".
    void commandLineRefusals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, withDatabase);
        QFETCH(QString, says);
        const Run r = runProgram(arguments, withDatabase);
        QCOMPARE(r.status, 1);
        QCOMPARE(r.out, QString());
        QVERIFY2(r.err.startsWith(QStringLiteral("ferlano: ")) && r.err.contains(says), qPrintable(r.err));
    }

    // The same in the window: after the message that says the read failed, no zeros that were not read.
    void totalsWindowOnADamagedFile()
    {
        // Both the movements table and its index are damaged. The balances read the amounts
        // through the index (see the data rows below).
        m_fixture->exec(QString::fromUtf8(Example));
        for (const char *nome : {"Caixa", "Caixa_conta"})
            damageTable(m_fixture->path(QStringLiteral("bdados.mdb")), QLatin1String(nome));
        MDIForm1 main;
        main.show();
        // Ok answers the one message saying the data could not be read.
        Msg::script({QMessageBox::Ok});
        Shown shown;
        auto ran = whenModal<frmTotalizadores>([&](frmTotalizadores *w) {
            shown = record(w);
            w->cmdFechar()->click();
        });
        main.command(QStringLiteral("Tot"))->trigger();
        QVERIFY(*ran);
        // The window shows one sentence and no report of zeros for data that was never read.
        QCOMPARE(shown.text,
                 QStringLiteral("Os totais não puderam ser calculados: o arquivo de dados não pôde ser lido."));
        QCOMPARE(Msg::asked().size(), 1);
        QVERIFY2(Msg::asked().first().text.startsWith(QStringLiteral("Não foi possível ler os dados: o arquivo de "
                                                                     "dados está danificado (")),
                 qPrintable(Msg::asked().first().text));
    }

    // A table that cannot be read would print zeros and wrong totals: the command says what failed on
    // standard error, prints no report and ends with 1.
    void commandLineOnADamagedFile_data()
    {
        // Names passed one by one to damageTable. They can be tables or indexes.
        QTest::addColumn<QStringList>("danificadas"); // tables and indexes
        QTest::addColumn<QStringList>("arguments");
        // The balances read the movements through the index that holds their amounts.
        QTest::newRow("movimentos, totais") << QStringList{"Caixa", "Caixa_conta"} << QStringList{"--totalizadores"};
        // Damage to a bills table also stops the totals, not only the forecast.
        QTest::newRow("contas a pagar, totais") << QStringList{"Pagar"} << QStringList{"--totalizadores"};
        QTest::newRow("contas a receber, previsão") << QStringList{"Receber"} << QStringList{"--previsao", "31/03/2009"};
    }
    // Each damaged read ends with status 1 and no report on standard output.
    void commandLineOnADamagedFile()
    {
        QFETCH(QStringList, danificadas);
        QFETCH(QStringList, arguments);
        m_fixture->exec(QString::fromUtf8(Example));
        for (const QString &nome : danificadas)
            damageTable(m_fixture->path(QStringLiteral("bdados.mdb")), nome);
        const Run r = runProgram(arguments);
        QCOMPARE(r.status, 1);
        QCOMPARE(r.out, QString());
        // (The debug log's own line about the failed statement may come first.)
        const QString said = r.err.trimmed().section(QLatin1Char('\n'), -1);
        QVERIFY2(said.startsWith(QStringLiteral("ferlano: Não foi possível ler os dados: o arquivo de dados está "
                                                "danificado (")),
                 qPrintable(r.err));
        // The same message ends by saying no total was calculated.
        QVERIFY2(said.endsWith(QStringLiteral("Nenhum total foi calculado.")), qPrintable(r.err));
    }

    // ferlano --codigo: what a pasted code says, one field a line; a code that does not check is refused
    // with the message the bill dialog shows.
    void commandLineReadsPaymentCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("says");
        // Each piece in "says" must appear somewhere in the text. The lines are not checked in
        // order.
        QTest::newRow("boleto") << "00190.50095 40144.816069 06809.350314 3 37370000000100" << 0
                                << QStringList{"Tipo: Boleto bancário", "Banco: 001 - Banco do Brasil",
                                               "Vencimento: 21/08/2032", "Valor: 1,00"};
        QTest::newRow("telephone bill") << "84670000000109910422023123100000000000054321" << 0
                                        << QStringList{"Tipo: Arrecadação", "Valor: 10,99", "Vencimento: 31/12/2023"};
        QTest::newRow("PIX") << "00020126730014BR.GOV.BCB.PIX0126maria.souza@exemplo.com.br0221Conta de luz de marco"
                                "52040000530398654071250.505802BR5911Maria Souza6009SAO PAULO62140510FATURA2026630490BA"
                             << 0 << QStringList{"Tipo: PIX", "Recebedor: Maria Souza", "Valor: 1.250,50"};
        // Only one digit of the second field differs from the boleto row, and the refusal names
        // that field.
        QTest::newRow("a slip in the second field") << "00190.50095 40144.816068 06809.350314 3 37370000000100" << 1
                                                     << QStringList{"O 2º campo da linha digitável não confere"};
        // Only the "ferlano: " prefix of the refusal is checked.
        QTest::newRow("letters") << "boleto" << 1 << QStringList{"ferlano: "};
    }
    void commandLineReadsPaymentCodes()
    {
        QFETCH(QString, code);
        QFETCH(int, status);
        QFETCH(QStringList, says);
        // Reading a code needs no database, so none is copied.
        const Run r = runProgram({QStringLiteral("--codigo"), code}, false);
        QCOMPARE(r.status, status);
        // Success prints only to standard output and a refusal prints only to standard error. The
        // stream that is not checked for text must stay empty.
        const QString text = status == 0 ? r.out : r.err;
        QCOMPARE(status == 0 ? r.err : r.out, QString());
        for (const QString &piece : says)
            QVERIFY2(text.contains(piece), qPrintable(text));
    }

    // ferlano --dia-util: the next bank business day on or after a date, each skipped day with its reason,
    // the local holidays of the file included; a date that does not read exits 1.
    void commandLineNextBusinessDay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("withDatabase");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        // 14/02/2026 is a Saturday. Each skipped day gets a line with its reason: Saturday, Sunday
        // and both days of Carnaval. Wednesday 18 is the answer.
        QTest::newRow("Saturday before Carnaval")
            << QStringList{"--dia-util", "14/02/2026"} << true << 0
            << "14/02/2026 (sábado) não é dia útil: sábado\n15/02/2026 (domingo) não é dia útil: domingo\n"
               "16/02/2026 (segunda) não é dia útil: Carnaval\n17/02/2026 (terça) não é dia útil: Carnaval\n"
               "Próximo dia útil: 18/02/2026 (quarta)\n";
        // A date that is already a business day prints only the final line. The "=" form with a
        // short date is read as 18/02/2026.
        QTest::newRow("a business day is its own answer") << QStringList{"--dia-util=18/2/26"} << true << 0
                                                          << "Próximo dia útil: 18/02/2026 (quarta)\n";
        // The local holiday is stored as 24/01/2000 and still applies to 24/01/2025, so the day
        // and month are what match.
        QTest::newRow("local holiday on a Friday")
            << QStringList{"--dia-util", "24/01/2025"} << true << 0
            << "24/01/2025 (sexta) não é dia útil: feriado local: Aniversário da cidade\n"
               "25/01/2025 (sábado) não é dia útil: sábado\n26/01/2025 (domingo) não é dia útil: domingo\n"
               "Próximo dia útil: 27/01/2025 (segunda)\n";
        // 31/12 is skipped with its own reason, then New Year's Day and the weekend, so the answer
        // is Monday 04/01/2027.
        QTest::newRow("year's end") << QStringList{"--dia-util", "31/12/2026"} << true << 0
                                    << "31/12/2026 (quinta) não é dia útil: último dia útil do ano, sem compensação\n"
                                       "01/01/2027 (sexta) não é dia útil: Confraternização Universal\n"
                                       "02/01/2027 (sábado) não é dia útil: sábado\n"
                                       "03/01/2027 (domingo) não é dia útil: domingo\n"
                                       "Próximo dia útil: 04/01/2027 (segunda)\n";
        // Without a database the local holiday is unknown, so 24/01/2025 is its own answer.
        // Standard error warns that only national holidays were used.
        QTest::newRow("no database: the national calendar")
            << QStringList{"--dia-util", "24/01/2025"} << false << 0 << "Próximo dia útil: 24/01/2025 (sexta)\n";
        // An impossible date, text that is no date and a second report all exit with 1 and print
        // nothing on standard output.
        QTest::newRow("31/02") << QStringList{"--dia-util", "31/02/2026"} << true << 1 << "";
        QTest::newRow("not a date") << QStringList{"--dia-util", "amanhã"} << true << 1 << "";
        QTest::newRow("with another report") << QStringList{"--dia-util", "14/02/2026", "--totalizadores"} << true
                                             << 1 << "";
    }
    void commandLineNextBusinessDay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, withDatabase);
        QFETCH(int, status);
        QFETCH(QString, out);
        // The local holiday goes into the fixture's database, which reaches the program only in
        // the rows with withDatabase.
        m_fixture->exec(QStringLiteral("INSERT INTO \"Feriados Locais\" VALUES ('24/01/2000', 'Aniversário da cidade', 'Sim')"));
        const Run r = runProgram(arguments, withDatabase);
        QCOMPARE(r.status, status);
        QCOMPARE(r.out, out);
        // Success with a database prints nothing on standard error. Without one, the only thing
        // expected there is the warning about national holidays.
        if (status == 1)
            QVERIFY2(r.err.startsWith(QStringLiteral("ferlano: ")), qPrintable(r.err));
        else if (withDatabase)
            QCOMPARE(r.err, QString());
        else
            QVERIFY2(r.err.contains(QStringLiteral("só os feriados nacionais")), qPrintable(r.err));
    }

    // A report that could not be written is no success: a script must not mail an empty total.
    void commandLineOutputThatCannotBeWritten()
    {
        // /dev/full refuses every write, so it can stand for an output that cannot be written.
        if (!QFile::exists(QStringLiteral("/dev/full")))
            QSKIP("no /dev/full here");
        // Standard output goes to /dev/full, so writing the report fails and the program has to
        // report that and end with 1.
        const Run r = runProgram({QStringLiteral("--totalizadores")}, true, QStringLiteral("/dev/full"));
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.startsWith(QStringLiteral("ferlano: não foi possível escrever o relatório")), qPrintable(r.err));
    }

    void commandLineHelpInPortuguese()
    {
        // Help needs no database. It goes to standard output with status 0 and nothing on standard
        // error.
        const Run r = runProgram({QStringLiteral("--help")}, false);
        QCOMPARE(r.status, 0);
        QCOMPARE(r.err, QString());
        for (const char *piece : {"Uso:", "--totalizadores", "--previsao <DD/MM/AAAA>", "--codigo <CODIGO>",
                                  "--dia-util <DD/MM/AAAA>", "Mostra esta ajuda",
                                  "sem abrir janelas nem pedir a senha"})
            QVERIFY2(r.out.contains(QString::fromUtf8(piece)), piece);
    }

    // Renders both windows into PNG files, only when FERLANO_SHOTS names a folder.
    void shots()
    {
        const QString dir = qEnvironmentVariable("FERLANO_SHOTS");
        if (dir.isEmpty())
            QSKIP("set FERLANO_SHOTS to a folder to render the totals and the forecast");
        m_fixture->exec(QString::fromUtf8(Example));
        // Two more accounts, one with a large credit and one negative, so the images show more
        // lines.
        m_fixture->exec(QStringLiteral("INSERT INTO Caixas (\"Código\") VALUES ('03'), ('04');"
                                       "INSERT INTO Caixa (Caixa, \"Débito\", \"Crédito\") VALUES "
                                       "('03', '0,00', '12.480,33'), ('04', '310,00', '0,00');"));
        frmTotalizadores totals;
        totals.show();
        // The short wait lets the window paint before grab() captures it.
        QTest::qWait(50);
        totals.grab().save(dir + QStringLiteral("/totalizadores.png"));
        Msg::script({QStringLiteral("31/03/2009")});
        frmPrevisao forecast;
        // The date is scripted before Load, which must return true for the forecast to have a
        // report to show.
        QVERIFY(forecast.Load());
        forecast.show();
        QTest::qWait(50);
        forecast.grab().save(dir + QStringLiteral("/previsao.png"));
    }
};

// QTEST_MAIN creates the application that the windows need and runs every private slot as a test.
QTEST_MAIN(SummaryTest)
#include "tst_summary.moc"
