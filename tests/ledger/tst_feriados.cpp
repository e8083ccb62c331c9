// The local holidays register, opened from Ferramentas › Tabelas › Feriados locais: what it stores, what it
// refuses (an empty date, a date that does not exist, a day already closed), and the bank calendar reading it.
#include "CalendarioBancario.h"
#include "Connection.h"
#include "Controls.h"
#include "Fixture.h"
#include "MDIForm1.h"
#include "Modal.h"
#include "Msg.h"
#include "TypeText.h"
#include "Ui.h"
#include "frmFeriados.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMessageBox>
#include <QTableView>
#include <QTest>

// Each test opens the register through the main window's menu over a fixture holding one
// every-year holiday on 25/01/2000.
class FeriadosTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> m_fixture;
    // Made after the fixture in init and destroyed before it in cleanup.
    std::unique_ptr<MDIForm1> m_window;

    // Triggers the Tabelas action whose text, with its & shortcut marks removed, is "Feriados
    // locais". It then looks up the register under the main window and returns null when none
    // opened, which each caller checks.
    frmFeriados *openRegister()
    {
        for (QAction *a : m_window->tabelasMenu()->actions())
            if (a->text().remove(QLatin1Char('&')) == u"Feriados locais")
                a->trigger();
        auto *w = m_window->findChild<frmFeriados *>();
        return w;
    }

    // Adds through the register's dialog; whether the dialog stayed open after OK.
    static bool add(frmFeriados *w, const QString &data, const QString &descricao, bool todoAno)
    {
        bool stayed = false;
        // The handler is set up for the next modal dialog, which clickLink then opens. It types
        // both fields, sets the every-year box and presses OK. If the dialog is still open, the
        // entry was refused, and rejecting it lets clickLink return.
        auto ran = whenModal<QDialog>([&](QDialog *dialog) {
            retype(dialog->findChild<QLineEdit *>(QStringLiteral("Text1")), data);
            retype(dialog->findChild<QLineEdit *>(QStringLiteral("Text2")), descricao);
            dialog->findChild<QCheckBox *>(QStringLiteral("Check1"))->setChecked(todoAno);
            clickButton(dialog, QStringLiteral("Command1"));
            stayed = dialog->isVisible();
            if (stayed)
                dialog->reject();
        });
        clickLink(w, QStringLiteral("Adicionar"));
        // True only when the dialog did appear and was still showing after OK.
        return *ran && stayed;
    }

private slots:
    void initTestCase() { Ui::installDatabaseReporter(); }
    void init()
    {
        m_fixture = std::make_unique<Fixture>();
        m_fixture->exec(QStringLiteral("INSERT INTO \"Feriados Locais\" VALUES ('25/01/2000', 'Aniversário da cidade', 'Sim')"));
        m_window = std::make_unique<MDIForm1>();
        m_window->show();
    }
    void cleanup()
    {
        m_window.reset();
        m_fixture.reset();
    }

    void addedOrRefused_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<bool>("todoAno");
        QTest::addColumn<QString>("message"); // empty: stored
        QTest::addColumn<QString>("stored");
        // The date is padded to two digits and a two-digit year is read as 20xx, so "9/3/26"
        // becomes 09/03/2026. Spaces around the description are dropped.
        QTest::newRow("every year") << "20/1/2026" << "São Sebastião" << true << ""
                                    << "20/01/2026|São Sebastião|Sim";
        QTest::newRow("that year only") << "9/3/26" << " Ponto facultativo " << false << ""
                                        << "09/03/2026|Ponto facultativo|Não";
        // These rows show a clash by day and month alone. 25/01 refuses a new date in 2027 and a
        // date typed with no year, because 25/01/2000 already exists.
        QTest::newRow("another year of a one-off day") << "25/01/2027" << "x" << false
                                                       << "Já existe um feriado local em 25/01: Aniversário da cidade." << "";
        QTest::newRow("empty date") << "  " << "Sem data" << true << "A data do feriado não pode ficar em branco." << "";
        QTest::newRow("31/02") << "31/02/2026" << "Fevereiro" << true << Input_notADate() << "";
        // Text that is not a date is refused with the date message and leaves the table untouched.
        QTest::newRow("garbage") << "amanhã'; DROP TABLE Pagar" << "x" << true << Input_notADate() << "";
        QTest::newRow("same day and month") << "25/01" << "Outro nome" << true
                                            << "Já existe um feriado local em 25/01: Aniversário da cidade." << "";
    }
    void addedOrRefused()
    {
        QFETCH(QString, data);
        QFETCH(QString, descricao);
        QFETCH(bool, todoAno);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        frmFeriados *w = openRegister();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Feriados locais"));
        const bool stayed = add(w, data, descricao, todoAno);
        // Leaves out init's row and joins the others with ';'. With none, group_concat gives NULL,
        // compared below as an empty QString.
        const QString rows = QStringLiteral("SELECT group_concat(Data||'|'||\"Descrição\"||'|'||\"Todo Ano\", ';') "
                                            "FROM \"Feriados Locais\" WHERE Data <> '25/01/2000'");
        if (message.isEmpty()) {
            QVERIFY(!stayed);
            QCOMPARE(Msg::asked().size(), 0);
            QCOMPARE(m_fixture->scalar(rows), stored);
            // The grid holds init's row plus the new one.
            QCOMPARE(w->model()->rowCount(), 2);
            // The calendar closes the day from then on.
            const QDate dia = QDate::fromString(stored.left(10), QStringLiteral("dd/MM/yyyy"));
            const CalendarioBancario cal = CalendarioBancario::carregar(Connection::main());
            QCOMPARE(cal.feriado(dia), QStringLiteral("feriado local: ") + descricao.trimmed());
            // A year later the day is still a holiday only when it was stored for every year. For
            // example, 20/01/2027 stays a holiday, but 09/03/2027 does not.
            QCOMPARE(cal.feriado(dia.addYears(1)).isEmpty(), !todoAno);
        } else {
            QVERIFY(stayed);
            QCOMPARE(Msg::asked().size(), 1);
            QCOMPARE(Msg::asked().first().text, message);
            QCOMPARE(m_fixture->scalar(rows), QString());
        }
    }

    // A date changed in the grid follows the same rules; the cell keeps its value when refused.
    void gridEditsAreChecked()
    {
        // Grid order is not assumed, so the row holding 09/07/2026 is looked up.
        m_fixture->exec(QStringLiteral("INSERT INTO \"Feriados Locais\" VALUES ('09/07/2026', 'Revolução', 'Não')"));
        frmFeriados *w = openRegister();
        QVERIFY(w);
        QAbstractItemModel *model = w->grid()->model();
        QCOMPARE(model->rowCount(), 2);
        const int row = model->index(0, 0).data().toString() == u"09/07/2026" ? 0 : 1;
        w->grid()->setCurrentIndex(model->index(row, 0));
        // Both edits are refused, one for a date that does not exist and one for the clash with
        // 25/01, and each shows a message. The cell keeps 09/07/2026.
        QVERIFY(!model->setData(model->index(row, 0), QStringLiteral("31/02/2026"), Qt::EditRole));
        QVERIFY(!model->setData(model->index(row, 0), QStringLiteral("25/01/2026"), Qt::EditRole));
        QCOMPARE(Msg::asked().size(), 2);
        QCOMPARE(model->index(row, 0).data().toString(), QStringLiteral("09/07/2026"));
        // An accepted edit is written back in dd/MM/yyyy, so "9/7/27" becomes 09/07/2027.
        QVERIFY(model->setData(model->index(row, 0), QStringLiteral("9/7/27"), Qt::EditRole));
        QCOMPARE(model->index(row, 0).data().toString(), QStringLiteral("09/07/2027"));
    }

    // A write the file refuses (a full disk) is said, keeps the dialog with what was typed and stores
    // nothing; once the file takes writes again, OK stores it.
    void failedSaveKeepsTheDialog()
    {
        frmFeriados *w = openRegister();
        QVERIFY(w);
        // Every insert into the register now aborts with SQLite's disk-full text.
        m_fixture->exec(QStringLiteral("CREATE TRIGGER x BEFORE INSERT ON \"Feriados Locais\" "
                                       "BEGIN SELECT RAISE(ABORT,'database or disk is full'); END"));
        bool stayed = false, closedAfter = false;
        QString kept;
        int criticals = 0;
        QString countWhileFull;
        whenModal<QDialog>([&](QDialog *dialog) {
            retype(dialog->findChild<QLineEdit *>(QStringLiteral("Text1")), QStringLiteral("09/07/2026"));
            retype(dialog->findChild<QLineEdit *>(QStringLiteral("Text2")), QStringLiteral("Revolução"));
            // Answers the one critical message that the failed save shows.
            Msg::script({QMessageBox::Ok});
            clickButton(dialog, QStringLiteral("Command1"));
            stayed = dialog->isVisible();
            kept = dialog->findChild<QLineEdit *>(QStringLiteral("Text2"))->text();
            for (const Msg::Asked &a : Msg::asked())
                criticals += a.icon == Msg::Icon::Critical;
            // Only init's row while the trigger stands. Dropping it inside the handler lets the
            // second OK store the holiday, giving 2 afterwards.
            countWhileFull = m_fixture->scalar(QStringLiteral("SELECT count(*) FROM \"Feriados Locais\""));
            m_fixture->exec(QStringLiteral("DROP TRIGGER x"));
            clickButton(dialog, QStringLiteral("Command1"));
            closedAfter = !dialog->isVisible();
            if (!closedAfter)
                dialog->reject();
        });
        clickLink(w, QStringLiteral("Adicionar"));
        QVERIFY(stayed);
        QCOMPARE(kept, QStringLiteral("Revolução"));
        QCOMPARE(criticals, 1);
        QCOMPARE(countWhileFull, QStringLiteral("1"));
        QVERIFY(closedAfter);
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT count(*) FROM \"Feriados Locais\"")), QStringLiteral("2"));
    }

    // A register that cannot be read (a file of an older program) leaves the national calendar.
    void missingRegisterGivesTheNationalCalendar()
    {
        // Without the table, carregar reports an error through its out-parameter. The 25/01 local
        // holiday is then gone, but national days such as Carnaval on 16/02/2026 remain.
        m_fixture->exec(QStringLiteral("DROP TABLE \"Feriados Locais\""));
        QString error;
        const CalendarioBancario cal = CalendarioBancario::carregar(Connection::main(), &error);
        QVERIFY(!error.isEmpty());
        QVERIFY(cal.feriado(QDate(2027, 1, 25)).isEmpty());
        QCOMPARE(cal.feriado(QDate(2026, 2, 16)), QStringLiteral("Carnaval"));
    }

    // Skipped unless FERLANO_SHOTS names a folder. It saves pictures of the register and of its
    // add dialog there.
    void shots()
    {
        const QString dir = qEnvironmentVariable("FERLANO_SHOTS");
        if (dir.isEmpty())
            QSKIP("set FERLANO_SHOTS to a folder to render the register");
        m_fixture->exec(QStringLiteral("INSERT INTO \"Feriados Locais\" VALUES ('09/07/2000', 'Revolução Constitucionalista', "
                                       "'Sim'), ('10/03/2026', 'Ponto facultativo', 'Não')"));
        m_window->resize(1000, 600);
        frmFeriados *w = openRegister();
        QVERIFY(w);
        // Lets events run so the window is painted before it is grabbed.
        QTest::qWait(50);
        m_window->grab().save(dir + QStringLiteral("/feriados.png"));
        auto ran = whenModal<QDialog>([&](QDialog *dialog) {
            retype(dialog->findChild<QLineEdit *>(QStringLiteral("Text1")), QStringLiteral("20/01/2026"));
            dialog->grab().save(dir + QStringLiteral("/feriados-adicionar.png"));
            dialog->reject();
        });
        clickLink(w, QStringLiteral("Adicionar"));
        QVERIFY(*ran);
    }

private:
    // The message expected for every date that is refused as not being a date.
    static QString Input_notADate()
    {
        return QStringLiteral("O campo \"Data\" não contém uma data válida.\n\nDigite o dia, o mês e o ano, por exemplo "
                              "05/03/2009.");
    }
};

QTEST_MAIN(FeriadosTest)
#include "tst_feriados.moc"
