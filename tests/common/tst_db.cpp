// The query view over a real database made from the schema: the SQL the screens speak,
// reading, writing through tables and vCaixas, and what happens when the file fails.
#include "Connection.h"
#include "Damage.h"
#include "Fixture.h"
#include "Msg.h"
#include "QueryPlan.h"
#include "QueryTableModel.h"
#include "QueryView.h"
#include "Schema.h"
#include "Transaction.h"
#include "Ui.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <cstdio>
#include <sqlite3.h>

// Runs Qt Test cases against a real database file that each test gets fresh from a Fixture,
// driving QueryView the way the screens do. A view opens SQL text with bound values, or a bare
// table or saved-query name, then walks rows and adds, changes and removes them. movements() seeds
// Caixa, Pagar and Contatos with known rows, and the counts in the data-driven cases depend on
// them. stockSqliteWorks() reopens the file through the plain sqlite3 API to prove it needs
// nothing registered by the program. Failure tests install the database reporter and inspect what
// it showed through Msg::asked(), while upgrade tests build or downgrade a file, open a view to
// trigger the upgrade and compare rows before and after.
class DbTest : public QObject
{
    Q_OBJECT

    static void movements(const Fixture &f)
    {
        // Seven ledger rows, six in account '01' and one in '02'. Dates go in out of calendar
        // order, two rows share 05/03/2009 and differ only by Documento, and the two Documento '9'
        // rows hold NULL in one and empty text in the other. The cases below count on this: 'Tipo
        // <> ?' with 'Salário' gives 5, because the Salário row and the NULL-Tipo row both drop
        // out.
        f.exec(QStringLiteral(
            "INSERT INTO Caixa (Data, Caixa, Documento, \"Histórico\", Tipo, \"Débito\", \"Crédito\") VALUES "
            "('10/01/2010','01','2','Luz de janeiro','Contas de Luz','100,00','0,00'),"
            "('05/03/2009','01','1','Salário de março','Salário','0,00','250,50'),"
            "('01/12/2008','01','3','Viagem a São Paulo','Transporte','1.000,00','0,00'),"
            "('05/03/2009','02','1','Outra conta','Aluguel','5,00','0,00'),"
            "('05/03/2009','01','0','Pagamento D''Ávila','Gás d''água','1,00','0,00'),"
            "('06/03/2009','01','9',NULL,NULL,'2,00','0,00'),"
            "('07/03/2009','01','9','','','3,00','0,00')"));
        // Two bills are still open (Valor Pago 'N') and one is settled, so filters on 'N' give 2
        // rows and '<> N' gives only Vivo.
        f.exec(QStringLiteral(
            "INSERT INTO Pagar (\"Data de Vencimento\", Valor, Fornecedor, \"Histórico\", Tipo, \"Valor Pago\") VALUES "
            "('15/02/2025','10,00','Cemig','Luz','Contas de Luz','N'),"
            "('01/01/2025','20,00','Copasa','Água','Custo Fixo','N'),"
            "('01/03/2025','30,00','Vivo','Telefone','Custo Fixo','30,00')"));
        // Maria has a NULL surname, so only João can match the two-name case.
        f.exec(QStringLiteral("INSERT INTO Contatos (Nome, Sobrenome, Telefone1) VALUES "
                              "('João','Silva','3333-1111'),('Maria',NULL,'9999-0000')"));
    }

    // What a user does with the standard sqlite3 shell: a connection with nothing of ours registered.
    static void stockSqliteWorks(const QString &path)
    {
        // Opens read-write without SQLITE_OPEN_CREATE, so a missing file fails here instead of
        // producing an empty database.
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // one() steps a statement once and returns the first column of the first row. It gives an
        // empty string when the statement yields no row, and 'error: ' plus SQLite's message when
        // preparing or stepping fails. Any later rows are ignored.
        auto one = [db](const char *sql) {
            sqlite3_stmt *st = nullptr;
            QString out = QStringLiteral("error: ");
            if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
                return out + QString::fromUtf8(sqlite3_errmsg(db));
            const int rc = sqlite3_step(st);
            out = rc == SQLITE_ROW ? QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)))
                  : rc == SQLITE_DONE ? QString() : out + QString::fromUtf8(sqlite3_errmsg(db));
            // The column text was already copied into out, so finalizing here does not lose the
            // result.
            sqlite3_finalize(st);
            return out;
        };
        // The file must pass SQLite's own consistency check with nothing of the program loaded.
        QCOMPARE(one("PRAGMA integrity_check"), QStringLiteral("ok"));
        // vCaixas must be readable by plain SQLite, and every file given to this helper lists
        // account '01' first.
        QCOMPARE(one("SELECT \"Código\" FROM vCaixas"), QStringLiteral("01"));
        // Ordering by Data must run in the plain shell. left(6) cuts an error reply down to
        // 'error:', which can never equal the count on the right, so any failure shows as a
        // mismatch.
        QCOMPARE(one("SELECT count(*) FROM (SELECT * FROM Caixa WHERE Caixa='01' ORDER BY Data)").left(6), one("SELECT count(*) FROM Caixa WHERE Caixa = '01'"));
        // A row with only an account and a text, added so the delete and VACUUM below have
        // something the search index must drop.
        QCOMPARE(one("INSERT INTO Caixa (Caixa, \"Histórico\") VALUES ('99', 'apagado pelo shell')"), QString());
        // Accented column names are left unquoted, as a user would type them. The three '07' rows
        // go in as December, March, January, so the ledger read at the end can show calendar
        // order.
        QCOMPARE(one("INSERT INTO Caixa (Data, Caixa, Histórico, Tipo, Débito, Crédito) VALUES "
                     "('20/12/2009','07','dezembro','T','1,00','0,00'),('05/03/2009','07','março','T','1,00','0,00'),"
                     "('10/01/2010','07','janeiro','T','1,00','0,00')"),
                 QString());
        // Writing into the saved query from the shell must land in Caixas, as the next line
        // checks.
        QCOMPARE(one("INSERT INTO vCaixas (\"Código\", \"Descrição\") VALUES ('07', 'Pelo shell')"), QString());
        QCOMPARE(one("SELECT \"Descrição\" FROM Caixas WHERE \"Código\" = '07'"), QStringLiteral("Pelo shell"));
        // The search index follows what the shell writes, through a delete and a VACUUM.
        QCOMPARE(one("DELETE FROM Caixa WHERE Caixa = '99'"), QString());
        // VACUUM rebuilds the whole file, and the integrity check after it must still pass.
        QCOMPARE(one("VACUUM"), QString());
        QCOMPARE(one("PRAGMA integrity_check"), QStringLiteral("ok"));
        // The full-text table's 'integrity-check' command fails with an error when the index
        // disagrees with its content. An empty reply therefore means the index survived the delete
        // and the VACUUM.
        QCOMPARE(one("INSERT INTO Busca_Caixa (Busca_Caixa) VALUES ('integrity-check')"), QString());
        // Searching 'marco' must find 'março' in account '07', so the index matches text without
        // its accents even for rows written by the plain shell.
        QCOMPARE(one("SELECT group_concat(c.\"Histórico\") FROM Caixa c JOIN Busca_Caixa b ON b.rowid = c.rowid "
                     "WHERE Busca_Caixa MATCH 'marco' AND c.Caixa = '07'"),
                 QStringLiteral("março"));
        // Counts ASCII-only rows whose indexed historico differs from Histórico, or that have no
        // index row at all, in which case the LEFT JOIN leaves b.historico NULL. The GLOB matches
        // any character outside space to tilde, so accented rows are left out. NULL Histórico rows
        // also drop out, because NOT GLOB on NULL is not true.
        QCOMPARE(one("SELECT count(*) FROM Caixa c LEFT JOIN Busca_Caixa b ON b.rowid = c.rowid "
                     "WHERE b.historico IS NOT c.\"Histórico\" AND c.\"Histórico\" NOT GLOB '*[^ -~]*'"),
                 QStringLiteral("0"));
        // The plain connection is closed before the program's own view reads the same file.
        sqlite3_close(db);
        // Our ledger lists what the shell wrote in calendar order.
        QueryView ledger;
        // Dates are stored as day/month/year text, so a text sort would give março (05/03),
        // janeiro (10/01), dezembro (20/12). The view must give março, dezembro, janeiro, the
        // calendar order of 2009-03-05, 2009-12-20 and 2010-01-10.
        ledger.open(QStringLiteral("SELECT Caixa.* FROM Caixa WHERE Caixa.Caixa = ? ORDER BY Caixa.Data, Caixa.Documento"),
                    {QStringLiteral("07")});
        QStringList order;
        for (ledger.moveFirst(); !ledger.eof(); ledger.moveNext())
            order << ledger.value(QStringLiteral("Histórico"));
        QCOMPARE(order, QStringList({"março", "dezembro", "janeiro"}));
    }

private slots:
    // Qt Test calls init and cleanup around every test function and every data row, so each case
    // starts from a new Fixture and never sees another case's writes.
    void init() { m_fixture = std::make_unique<Fixture>(); }
    void cleanup() { m_fixture.reset(); }

    // Every statement form the screens send, with the rows it must give.
    void statements_data()
    {
        // Each row holds the statement text, the values bound to its '?' marks in order, the
        // expected row count, and the column and text expected on the first row.
        QTest::addColumn<QString>("source");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("first");

        // Account '01' has six rows, and in calendar order the earliest is 01/12/2008.
        QTest::newRow("ledger order, qualified names") << "SELECT Caixa.* FROM Caixa WHERE Caixa.Caixa = ? ORDER BY Caixa.Data, Caixa.Documento"
                                                       << QVariantList{"01"} << 6 << "Data" << "01/12/2008";
        // The table, the column and the name passed to value() are all in capitals, the last with
        // an accented capital, and must still find Caixa and Histórico.
        QTest::newRow("capitals") << "SELECT * FROM CAIXA WHERE CAIXA = ?" << QVariantList{"02"} << 1 << "HISTÓRICO"
                                  << "Outra conta";
        QTest::newRow("accounts by code, accented name in capitals")
            << "SELECT * FROM CAIXAS ORDER BY CÓDIGO" << QVariantList{} << 1 << "código" << "01";
        // A bare name opens the whole saved query or table. The fresh file holds one account,
        // '01', named 'Caixa'.
        QTest::newRow("saved query by name") << "vCaixas" << QVariantList{} << 1 << "Descrição" << "Caixa";
        QTest::newRow("bare table name") << "Caixas" << QVariantList{} << 1 << "Código" << "01";
        // Square brackets wrap names with spaces. Two of the three bills are still 'N', and by due
        // date Copasa (01/01/2025) comes before Cemig (15/02/2025).
        QTest::newRow("open bills, bracketed name")
            << "SELECT * FROM PAGAR WHERE [VALOR PAGO] = 'N' ORDER BY [DATA DE VENCIMENTO]" << QVariantList{} << 2
            << "Fornecedor" << "Copasa";
        QTest::newRow("settled bills") << "SELECT * FROM Pagar WHERE Pagar.[Valor Pago] <> 'N'" << QVariantList{} << 1
                                       << "Fornecedor" << "Vivo";
        // The fresh file holds twelve categories, and 'Alimentação' sorts first whether the
        // statement is written in lower case or capitals.
        QTest::newRow("categories, lower case") << "select * from [tipos de lançamentos] order by descrição"
                                                << QVariantList{} << 12 << "Descrição" << "Alimentação";
        QTest::newRow("categories, capitals") << "SELECT * FROM [TIPOS DE LANÇAMENTOS] ORDER BY DESCRIÇÃO"
                                              << QVariantList{} << 12 << "DESCRIÇÃO" << "Alimentação";
        // The \"01\" in double quotes is expected to compare as the text 01, and CR LF line breaks
        // must not upset the statement. Documento 3 is the 01/12/2008 row.
        QTest::newRow("the double-quoted literal over three lines")
            << "SELECT * FROM Caixa\r\nWHERE Caixa = \"01\"\r\nORDER BY Data" << QVariantList{} << 6 << "Documento"
            << "3";
        // '%%' for Tipo lets through every row with a Tipo, empty text included but not NULL.
        // '%SÃO PAULO%' must match 'Viagem a São Paulo' across case, which leaves one row.
        QTest::newRow("And between parenthesised conditions, LIKE contains")
            << "SELECT Caixa.* FROM Caixa WHERE (Caixa.Caixa = ?) And (Caixa.Tipo LIKE ?) And (Caixa.Histórico LIKE ?) "
               "ORDER BY Caixa.Data, Caixa.Documento"
            << QVariantList{"01", "%%", "%SÃO PAULO%"} << 1 << "Tipo" << "Transporte";
        QTest::newRow("column chosen at run time") << "SELECT * FROM CONTATOS WHERE [Telefone1] LIKE ? ORDER BY NOME"
                                                   << QVariantList{"%9999%"} << 1 << "Nome" << "Maria";
        // Lower-case 'joão' and upper-case 'SILVA' must both equal the stored 'João' and 'Silva'.
        QTest::newRow("two names") << "SELECT * FROM CONTATOS WHERE NOME = ? AND SOBRENOME = ?"
                                   << QVariantList{"joão", "SILVA"} << 1 << "Telefone1" << "3333-1111";
        // Case folds on accented letters, so 'SÃO' equals 'São'.
        QTest::newRow("São equals SÃO") << "SELECT * FROM Caixa WHERE Histórico = ?"
                                        << QVariantList{"VIAGEM A SÃO PAULO"} << 1 << "Documento" << "3";
        // An accent is no case difference, so 'Sao' finds nothing. value() on an empty result then
        // reads as empty text.
        QTest::newRow("accents are not case") << "SELECT * FROM Caixa WHERE Histórico = ?"
                                              << QVariantList{"Viagem a Sao Paulo"} << 0 << "Documento" << "";
        // The apostrophe in the bound pattern needs no escaping and matches the Tipo 'Gás d'água'.
        QTest::newRow("apostrophe bound as a value") << "SELECT * FROM Caixa WHERE Tipo LIKE ?"
                                                     << QVariantList{"%d'água%"} << 1 << "Histórico"
                                                     << "Pagamento D'Ávila";
        // In account '01' the NULL-Histórico row fails LIKE '%%' while the empty-text row passes,
        // so 6 rows become 5.
        QTest::newRow("empty LIKE skips rows with no value") << "SELECT * FROM Caixa WHERE Caixa = ? AND Histórico LIKE ? ORDER BY Data"
                                                             << QVariantList{"01", "%%"} << 5 << "Data" << "01/12/2008";
        // NULL <> 'Salário' is not true, so the NULL-Tipo row drops out along with the Salário
        // row: 7 − 2 = 5. With no ORDER BY, the case expects the first row inserted, Documento 2.
        QTest::newRow("equality never matches no value") << "SELECT * FROM Caixa WHERE Tipo <> ?"
                                                         << QVariantList{"Salário"} << 5 << "Documento" << "2";
    }
    void statements()
    {
        QFETCH(QString, source);
        QFETCH(QVariantList, params);
        QFETCH(int, rows);
        QFETCH(QString, column);
        QFETCH(QString, first);
        movements(*m_fixture);
        QueryView view;
        // When open fails, lastError() is printed with the failure to show why.
        QVERIFY2(view.open(source, params), qPrintable(view.lastError()));
        QCOMPARE(view.count(), rows);
        QCOMPARE(view.value(column), first);
    }

    // The statements run on every keystroke and at every start reach their rows through an index.
    void hotStatementsUseTheirIndexes_data()
    {
        // Each row pairs a statement with the index name its query plan must mention.
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("index");
        QTest::newRow("ledger") << "SELECT Caixa.* FROM Caixa WHERE (Caixa.Caixa = ?) And (Caixa.Tipo LIKE ?) And "
                                   "(Caixa.Histórico LIKE ?) ORDER BY Caixa.Data, Caixa.Documento"
                                << "COVERING INDEX Caixa_conta";
        QTest::newRow("account sums") << "SELECT * FROM CAIXA WHERE CAIXA = ?" << "Caixa_conta";
        QTest::newRow("open bills by due date") << "SELECT * FROM PAGAR WHERE [VALOR PAGO] = 'N' ORDER BY [DATA DE VENCIMENTO]"
                                                << "Pagar_aberta";
        QTest::newRow("bills due on a day") << "SELECT * FROM RECEBER WHERE [DATA DE VENCIMENTO] = ?" << "Receber_vencimento";
        QTest::newRow("a day of a book") << "SELECT * FROM AGENDA WHERE DATA = ? AND FUNCIONÁRIO = ? ORDER BY HORA"
                                         << "Agenda_dia";
        QTest::newRow("contact by name") << "SELECT * FROM CONTATOS WHERE NOME = ?" << "Contatos_nome";
    }
    void hotStatementsUseTheirIndexes()
    {
        QFETCH(QString, source);
        QFETCH(QString, index);
        // queryPlan() gives one line per plan step. The case fails if the index name is absent or
        // any step is a SCAN, which reads the whole table or index, and the failure prints the
        // plan.
        const QString steps = queryPlan(source).join(QLatin1Char('\n'));
        QVERIFY2(steps.contains(index) && !steps.contains(QLatin1String("SCAN")), qPrintable(steps));
    }

    void dateColumnsOrderByCalendar()
    {
        movements(*m_fixture);
        QueryView view;
        view.open(QStringLiteral("SELECT Caixa.* FROM Caixa WHERE Caixa.Caixa = ? ORDER BY Caixa.Data, Caixa.Documento"),
                  {QStringLiteral("01")});
        QStringList order;
        for (view.moveFirst(); !view.eof(); view.moveNext())
            order << view.value(QStringLiteral("Data")) + QLatin1Char('/') + view.value(QStringLiteral("Documento"));
        // The two 05/03/2009 rows come out by Documento, 0 before 1, which is the second ORDER BY
        // key.
        QCOMPARE(order, QStringList({"01/12/2008/3", "05/03/2009/0", "05/03/2009/1", "06/03/2009/9",
                                     "07/03/2009/9", "10/01/2010/2"}));
        // Text that is no stored date sorts first, so the last row is the latest date.
        m_fixture->exec(QStringLiteral("INSERT INTO Caixa (Data, Caixa) VALUES ('', '01'), ('amanhã', '01')"));
        // requery() runs the statement again so the two new rows are seen.
        view.requery();
        view.moveLast();
        QCOMPARE(view.value(QStringLiteral("Data")), QStringLiteral("10/01/2010"));
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT \"Data\" FROM Caixa WHERE \"Data\" LIKE '%/01/%'")),
                 QStringLiteral("10/01/2010")); // stored text unchanged
    }

    void nullAndEmptyReadAlike()
    {
        movements(*m_fixture);
        QueryView view;
        // Documento '9' has two rows: 06/03 with a NULL Histórico and 07/03 with empty text.
        view.open(QStringLiteral("SELECT * FROM Caixa WHERE Documento = '9' ORDER BY Data"));
        QCOMPARE(view.count(), 2);
        QVERIFY(view.isNull(QStringLiteral("Histórico")));
        // NULL reads as empty text through value(), and so does a column name the result does not
        // have.
        QCOMPARE(view.value(QStringLiteral("Histórico")), QString());
        QCOMPARE(view.value(QStringLiteral("Coluna que não existe")), QString());
        view.moveNext();
        // The empty-text row is not NULL, so only isNull() tells the two rows apart.
        QVERIFY(!view.isNull(QStringLiteral("Histórico")));
    }

    void userTextNeverChangesTheStatement_data()
    {
        // Each row holds what the user typed and how many Histórico values contain it literally.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("rows");
        QTest::newRow("apostrophe") << "D'Ávila" << 1;
        // Spliced into the SQL this would match all seven rows, but bound as a value it matches
        // none.
        QTest::newRow("quote and comment") << "x' OR '1'='1" << 0;
        QTest::newRow("percent matches itself") << "100%" << 0;
        // '_' and '%' must match only themselves. Were '_' a wildcard, 'Luz_de' would match 'Luz
        // de janeiro' and give 1 instead of 0.
        QTest::newRow("underscore matches itself") << "Luz_de" << 0;
        QTest::newRow("300 characters") << QString(300, QLatin1Char('z')) << 0;
    }
    void userTextNeverChangesTheStatement()
    {
        QFETCH(QString, typed);
        QFETCH(int, rows);
        movements(*m_fixture);
        QueryView view;
        // QueryView::contains() turns the typed text into the value bound for LIKE, so the
        // statement text is the same in every row.
        QVERIFY(view.open(QStringLiteral("SELECT * FROM Caixa WHERE Histórico LIKE ?"), {QueryView::contains(typed)}));
        QCOMPARE(view.count(), rows);
    }

    void writesThroughATable()
    {
        // No movements are seeded, so account '01' starts empty.
        QueryView view;
        view.open(QStringLiteral("SELECT Caixa.* FROM Caixa WHERE Caixa.Caixa = ? ORDER BY Caixa.Data, Caixa.Documento"),
                  {QStringLiteral("01")});
        view.addNew();
        view.setValue(QStringLiteral("Data"), QStringLiteral("05/03/2009"));
        // 'CAIXA' in capitals still names the Caixa column.
        view.setValue(QStringLiteral("CAIXA"), QStringLiteral("01"));
        view.setValue(QStringLiteral("Histórico"), QStringLiteral("Padaria d'Ajuda"));
        view.setValue(QStringLiteral("Débito"), QStringLiteral("12,00"));
        QVERIFY(view.save());
        // After save the new row belongs to the open result, so count goes from 0 to 1 and the row
        // stays current.
        QCOMPARE(view.count(), 1);
        QCOMPARE(view.value(QStringLiteral("Histórico")), QStringLiteral("Padaria d'Ajuda"));
        // Changing the current row and storing it.
        QVERIFY(view.setValue(QStringLiteral("Crédito"), QStringLiteral("0,00")));
        QVERIFY(view.save());
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT \"Crédito\" || '|' || \"Histórico\" FROM Caixa")),
                 QStringLiteral("0,00|Padaria d'Ajuda"));
        // Moving off a changed row stores it, as the grid does.
        view.requery();
        view.setValue(QStringLiteral("Documento"), QStringLiteral("77"));
        // moveTo(-1) leaves the changed row, and leaving stores Documento 77 without any save
        // call.
        view.moveTo(-1);
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT Documento FROM Caixa")), QStringLiteral("77"));
        view.moveFirst();
        // remove() deletes from the table and from the open result at once.
        QVERIFY(view.remove());
        QCOMPARE(view.count(), 0);
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT count(*) FROM Caixa")), QStringLiteral("0"));
        QVERIFY(!view.remove()); // no current row: nothing to delete
    }

    void writesThroughTheSavedQueryLandInCaixas()
    {
        QueryView view;
        // Writes through the saved query are expected to reach the Caixas table.
        view.open(QStringLiteral("vCaixas"));
        view.addNew();
        view.setValue(QStringLiteral("Código"), QStringLiteral("02"));
        view.setValue(QStringLiteral("Descrição"), QStringLiteral("Banco do Brasil"));
        QVERIFY(view.save());
        // 'DESCRIÇÃO' in capitals finds Descrição, and this second save updates the row just
        // added.
        QVERIFY(view.setValue(QStringLiteral("DESCRIÇÃO"), QStringLiteral("Banco do Brasil S/A")));
        QVERIFY(view.save());
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT \"Descrição\" FROM Caixas WHERE \"Código\" = '02'")),
                 QStringLiteral("Banco do Brasil S/A"));
        view.requery();
        // After requery the result holds both accounts, '01' from the fresh file and the new '02',
        // with '02' last.
        QCOMPARE(view.count(), 2);
        view.moveLast();
        QCOMPARE(view.value(QStringLiteral("Código")), QStringLiteral("02"));
        view.moveFirst();
        // Removing the first row, '01', leaves only '02' in Caixas.
        QVERIFY(view.remove());
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT group_concat(\"Código\") FROM Caixas")), QStringLiteral("02"));
    }

    void vCaixasKeepsCodeOrderPast99()
    {
        // As text, '100' sorts after '02' but before '99', so '100' can come last only if the view
        // orders codes by number: 01, 02, 99, 100.
        m_fixture->exec(QStringLiteral("INSERT INTO Caixas (\"Código\") VALUES ('100'), ('99'), ('02')"));
        QueryView view;
        view.open(QStringLiteral("vCaixas"));
        view.moveLast();
        QCOMPARE(view.value(QStringLiteral("Código")), QStringLiteral("100"));
    }

    void failedWriteIsReportedAndKept()
    {
        // The trigger refuses every insert into Caixa with the text SQLite gives for a full disk,
        // so save fails as it would on a full disk.
        m_fixture->exec(QStringLiteral("CREATE TRIGGER cheio BEFORE INSERT ON Caixa "
                                       "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
        // Failures are expected to appear in Msg::asked() once this reporter is installed.
        Ui::installDatabaseReporter();
        QueryView view;
        view.open(QStringLiteral("Caixa"));
        view.addNew();
        view.setValue(QStringLiteral("Histórico"), QStringLiteral("Mercado"));
        // The failed save leaves the view adding, with the typed text still in place, and shows
        // one critical message.
        QVERIFY(!view.save());
        QCOMPARE(Msg::asked().size(), 1);
        QVERIFY(Msg::asked().first().text.startsWith(QStringLiteral("Não foi possível gravar")));
        QCOMPARE(Msg::asked().first().icon, Msg::Icon::Critical);
        QVERIFY(view.isAdding());
        QCOMPARE(view.value(QStringLiteral("Histórico")), QStringLiteral("Mercado"));
        // A re-run does not throw the typing away either.
        QVERIFY(!view.requery());
        QCOMPARE(view.value(QStringLiteral("Histórico")), QStringLiteral("Mercado"));
        // Nothing reached the table.
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT count(*) FROM Caixa")), QStringLiteral("0"));
    }

    // Each failure is told as what happened: a read that failed is no write error, a file another program
    // replaced is not "protected against writing", and a failed delete says nothing was deleted (there was
    // no typing to keep).
    void failuresSayWhatHappened_data()
    {
        // caso picks the failure to cause, diz is how the single message must begin, and naoDiz is
        // text the message must not contain.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("diz");
        QTest::addColumn<QString>("naoDiz");
        QTest::newRow("leitura de um arquivo danificado")
            << "leitura" << "Não foi possível ler os dados: o arquivo de dados está danificado (" << "gravar";
        QTest::newRow("arquivo substituído por outro programa")
            << "substituído" << "Não foi possível gravar: o arquivo de dados foi substituído ou apagado por outro "
                                "programa depois que este programa o abriu."
            << "protegido contra gravação";
        QTest::newRow("exclusão que falhou") << "exclusão" << "Não foi possível excluir: "
                                             << "O que você digitou não foi perdido.";
    }
    void failuresSayWhatHappened()
    {
        QFETCH(QString, caso);
        QFETCH(QString, diz);
        QFETCH(QString, naoDiz);
        // The path is taken once so the same file can be damaged, replaced or checked.
        const QString banco = m_fixture->path(QStringLiteral("bdados.mdb"));
        movements(*m_fixture);
        Ui::installDatabaseReporter();
        if (caso == u"leitura")
            damageTable(banco, QStringLiteral("Caixa"));
        if (caso == u"exclusão")
            m_fixture->exec(QStringLiteral("CREATE TRIGGER guarda BEFORE DELETE ON Caixa "
                                           "BEGIN SELECT RAISE(ABORT, 'os movimentos estão guardados'); END"));
        QueryView view;
        const bool lido = view.open(QStringLiteral("Caixa"));
        // Opening fails only for the damaged file.
        QCOMPARE(lido, caso != u"leitura");
        if (caso == u"substituído") {
            // Another program puts a copy of the file in its place while this one has it open.
            QVERIFY(QFile::copy(banco, banco + QStringLiteral(".nova")));
            // The copy is renamed over the original, so the name now points at a different file
            // from the one the open connection holds.
            QVERIFY(::rename(QFile::encodeName(banco + QStringLiteral(".nova")).constData(),
                             QFile::encodeName(banco).constData()) == 0);
            view.moveFirst();
            view.setValue(QStringLiteral("Histórico"), QStringLiteral("Mercado"));
            // The save must fail and the typed text must stay in the view.
            QVERIFY(!view.save());
            QCOMPARE(view.value(QStringLiteral("Histórico")), QStringLiteral("Mercado"));
        } else if (caso == u"exclusão") {
            view.moveFirst();
            QVERIFY(!view.remove());
            // All seven movements are still stored and still listed.
            QCOMPARE(view.count(), 7);
        }
        // Each case produces exactly one message, whatever was tried.
        QCOMPARE(Msg::asked().size(), 1);
        const QString texto = Msg::asked().first().text;
        QVERIFY2(texto.startsWith(diz), qPrintable(texto));
        QVERIFY2(!texto.contains(naoDiz), qPrintable(texto));
        // A failed delete ends by saying nothing was deleted.
        if (caso == u"exclusão")
            QVERIFY2(texto.endsWith(QStringLiteral("\n\nNada foi excluído.")), qPrintable(texto));
    }

    void missingDatabaseIsReportedNotCreated()
    {
        Ui::installDatabaseReporter();
        // The file is removed before any view opens it.
        QFile::remove(m_fixture->path(QStringLiteral("bdados.mdb")));
        {
            QueryView view;
            QVERIFY(!view.open(QStringLiteral("Caixas")));
            QCOMPARE(view.count(), 0);
            // A second view on the same missing file must not add a second message.
            QueryView again;
            again.open(QStringLiteral("Caixas"));
        }
        // Opening must not create an empty file in place of the missing one.
        QVERIFY(!QFile::exists(m_fixture->path(QStringLiteral("bdados.mdb"))));
        QCOMPARE(Msg::asked().size(), 1); // once, however many views try
        // The message names both the folder and the file, so the user sees where the file was
        // looked for.
        QVERIFY(Msg::asked().first().text.contains(m_fixture->folder()));
        QVERIFY(Msg::asked().first().text.contains(QStringLiteral("bdados.mdb")));
    }

    void notADatabaseIsReported()
    {
        Ui::installDatabaseReporter();
        const QString path = m_fixture->path(QStringLiteral("bdados.mdb"));
        QFile::remove(path);
        QFile garbage(path);
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        // 4096 bytes of 'x' carry no SQLite header, so the file cannot be opened as a database.
        garbage.write(QByteArray(4096, 'x'));
        garbage.close();
        // The report is once per folder and process; this test's folder is new.
        QueryView view;
        QVERIFY(!view.open(QStringLiteral("Caixas")));
        QCOMPARE(Msg::asked().size(), 1);
        QVERIFY(Msg::asked().first().text.contains(QStringLiteral("não pôde ser aberto")));
        // The file is left as it was, not replaced by a new database.
        QCOMPARE(QFile(path).size(), 4096);
    }

    void closedDatabaseIsOneFile()
    {
        {
            QueryView view;
            view.open(QStringLiteral("vCaixas"));
            view.addNew();
            view.setValue(QStringLiteral("Código"), QStringLiteral("03"));
            QVERIFY(view.save());
            // The view works through Connection::main(), which points at the fixture's file.
            QCOMPARE(Connection::main()->path(), m_fixture->path(QStringLiteral("bdados.mdb")));
        }
        const QDir dir(m_fixture->folder());
        // The pattern would also catch side files such as bdados.mdb-journal, -wal or -shm. Once
        // the view is gone, only the database itself may remain.
        QCOMPARE(dir.entryList({QStringLiteral("bdados.mdb*")}, QDir::Files), QStringList{"bdados.mdb"});
        // 'delete' is SQLite's rollback journal mode, which removes the journal when a transaction
        // ends instead of keeping a write-ahead log beside the file.
        QCOMPARE(m_fixture->scalar(QStringLiteral("PRAGMA journal_mode")), QStringLiteral("delete"));
    }

    // A bill with its repetitions: when the third row is refused, none of them is stored, the user hears
    // once, and the view shows what is really stored.
    void groupOfWritesIsAllOrNothing()
    {
        // Refuses only the bill from supplier 'C', the third of the four written below.
        m_fixture->exec(QStringLiteral("CREATE TRIGGER terceira BEFORE INSERT ON Pagar WHEN NEW.Fornecedor = 'C' "
                                       "BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
        QueryView view;
        // The view lists open bills, so each added row with Valor Pago 'N' belongs to it.
        view.open(QStringLiteral("SELECT * FROM PAGAR WHERE [VALOR PAGO] = 'N'"));
        {
            // Leaving this block without commit() undoes every save made inside it, as the checks
            // after the block show.
            Transaction group;
            QVERIFY(group.active());
            for (const char *who : {"A", "B", "C", "D"}) {
                view.addNew();
                view.setValue(QStringLiteral("Fornecedor"), QString::fromLatin1(who));
                view.setValue(QStringLiteral("Valor Pago"), QStringLiteral("N"));
                // A and B save, C is refused and the loop stops, so D is never tried.
                if (!view.save())
                    break;
            }
        }
        // One message reports the refusal, and the rollback takes A and B out of both the table
        // and the view, leaving nothing unsaved.
        QCOMPARE(Msg::asked().size(), 1);
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT count(*) FROM Pagar")), QStringLiteral("0"));
        QCOMPARE(view.count(), 0);
        QVERIFY(!view.isDirty());
        // The same group without the refusal lands whole.
        {
            Transaction group;
            for (const char *who : {"A", "B"}) {
                view.addNew();
                view.setValue(QStringLiteral("Fornecedor"), QString::fromLatin1(who));
                QVERIFY(view.save());
            }
            // commit() makes A and B stick and returns true when it succeeds.
            QVERIFY(group.commit());
        }
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT group_concat(Fornecedor) FROM Pagar")), QStringLiteral("A,B"));
    }

    // Grouped and distinct results open and read, but their rows are no table rows to write back.
    void groupedAndDistinctResultsAreReadOnly_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("first");
        // Account '01' has six distinct Tipo values, counting NULL and empty text. NULL sorts
        // first and reads as empty.
        QTest::newRow("distinct") << "SELECT DISTINCT Tipo FROM Caixa WHERE Caixa = '01' ORDER BY Tipo" << 6 << "Tipo"
                                  << "";
        // Account '01' has 6 rows and '02' has 1, giving two groups with 6 first.
        QTest::newRow("group by") << "SELECT Caixa, count(*) AS n FROM Caixa GROUP BY Caixa ORDER BY Caixa" << 2 << "n"
                                  << "6";
        // sum(1) adds one per row, so all seven rows give 7.
        QTest::newRow("sum") << "SELECT sum(1) AS n FROM Caixa" << 1 << "n" << "7";
    }
    void groupedAndDistinctResultsAreReadOnly()
    {
        QFETCH(QString, source);
        QFETCH(int, rows);
        QFETCH(QString, column);
        QFETCH(QString, first);
        movements(*m_fixture);
        QueryView view;
        QVERIFY2(view.open(source), qPrintable(view.lastError()));
        QCOMPARE(view.count(), rows);
        QCOMPARE(view.value(column), first);
        // These results are not writable, and the model built over the view marks its cells not
        // editable.
        QVERIFY(!view.isWritable());
        QueryTableModel model(&view, {{column, column}});
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
        // setValue() still takes the change in memory, but save() refuses it and reports one
        // message.
        QVERIFY(view.setValue(column, QStringLiteral("x")));
        QVERIFY(!view.save());
        QCOMPARE(Msg::asked().size(), 1);
    }

    // A file of the first version, opened by this one: made over in one step, every row kept, and from
    // then on stock SQLite reads, checks and writes it like any file.
    void olderFileIsUpgradedKeepingEveryRow()
    {
        // The file is removed so the first version's layout can be built from nothing.
        const QString path = m_fixture->path(QStringLiteral("bdados.mdb"));
        QFile::remove(path);
        {
            QFile old(QStringLiteral(FERLANO_TEST_DATA "/bdados-v0.sql"));
            QVERIFY(old.open(QIODevice::ReadOnly));
            // The braces end db's scope before any view opens the file.
            auto db = Connection::open(path, Connection::Mode::Create);
            QVERIFY(db->execScript(old.readAll()));
            QVERIFY(db->execScript("INSERT INTO Caixas VALUES ('01','Caixa'),('02','Banco d''Ávila');"));
        }
        movements(*m_fixture);
        // dump joins every column of each Caixa row in rowid order, with quote() keeping NULL and
        // empty text apart. Any changed, lost or reordered row therefore changes the result.
        const QString dump = QStringLiteral("SELECT group_concat(quote(Data)||Caixa||quote(Documento)||quote(Histórico)"
                                            "||quote(Tipo)||Débito||Crédito, '|') FROM (SELECT * FROM Caixa ORDER BY rowid)");
        const QString before = m_fixture->scalar(dump);
        QVERIFY(!before.isEmpty());

        QueryView ledger;
        // Opening a view is what upgrades the file.
        QVERIFY(ledger.open(QStringLiteral("SELECT Caixa.* FROM Caixa WHERE Caixa.Caixa = ? ORDER BY Caixa.Data"),
                            {QStringLiteral("01")}));
        // The upgrade shows no message.
        QCOMPARE(Msg::asked().size(), 0);
        QCOMPARE(ledger.count(), 6);
        QCOMPARE(m_fixture->scalar(dump), before);
        QCOMPARE(m_fixture->scalar(QStringLiteral("PRAGMA user_version")), QString::number(Schema::Version));
        // No schema entry may mention COLLATE ptbr or data_br, so the plain sqlite3 run at the end
        // can read and write the file.
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE sql LIKE '%COLLATE ptbr%' "
                                                  "OR sql LIKE '%data_br%'")),
                 QStringLiteral("0"));
        // Both accounts come back through vCaixas in code order, with the apostrophe intact.
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT group_concat(\"Descrição\") FROM vCaixas")),
                 QStringLiteral("Caixa,Banco d'Ávila"));
        // The three bills seeded by movements() are all still there.
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT count(*) FROM Pagar")), QStringLiteral("3"));
        stockSqliteWorks(path);
    }

    // A file of the version before bills kept their payment code gets the column, every bill kept.
    void version1FileGetsThePaymentCode()
    {
        // Builds a version 1 file by hand: one open bill, the payment code column dropped from
        // Pagar and Receber, and user_version set to 1.
        m_fixture->exec(QStringLiteral("INSERT INTO Pagar (Fornecedor, \"Valor Pago\") VALUES ('Cemig', 'N');"
                                       "ALTER TABLE Pagar DROP COLUMN \"Código de Pagamento\";"
                                       "ALTER TABLE Receber DROP COLUMN \"Código de Pagamento\";"
                                       "PRAGMA user_version = 1;"));
        QueryView bills;
        // The view opens after the upgrade, so its columns already include the new one.
        QVERIFY(bills.open(QStringLiteral("SELECT * FROM PAGAR WHERE [VALOR PAGO] = 'N'")));
        QCOMPARE(bills.count(), 1);
        QVERIFY(bills.columnIndex(QStringLiteral("Código de Pagamento")) >= 0);
        QCOMPARE(m_fixture->scalar(QStringLiteral("PRAGMA user_version")), QString::number(Schema::Version));
        // Receber gets the column too, although no view opened it.
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info('Receber') "
                                                  "WHERE name = 'Código de Pagamento'")),
                 QStringLiteral("1"));
    }

    // A file of the version before the local holidays gets their register, every row of every table kept.
    void version3FileGetsTheLocalHolidays()
    {
        movements(*m_fixture);
        // Turns a fresh file into a version 3 one: extra rows in Pagar and Agenda, and the local
        // holidays table dropped.
        m_fixture->exec(QStringLiteral("INSERT INTO Pagar (\"Data de Vencimento\", Valor, Fornecedor, \"Valor Pago\") "
                                       "VALUES ('14/02/2026', '120,00', 'Cemig', 'N');"
                                       "INSERT INTO Agenda VALUES ('Ana', '16/02/2026', '09:00', 'Dentista');"
                                       "DROP TABLE \"Feriados Locais\";"
                                       "PRAGMA user_version = 3;"));
        // Joins the row count of each table into one text, separated by '/', so a row lost from
        // any table shows as a difference.
        const QString counts = QStringLiteral(
            "SELECT (SELECT count(*) FROM Caixa)||'/'||(SELECT count(*) FROM Pagar)||'/'||(SELECT count(*) FROM "
            "Receber)||'/'||(SELECT count(*) FROM Agenda)||'/'||(SELECT count(*) FROM Caixas)||'/'||(SELECT "
            "count(*) FROM \"Tipos de Lançamentos\")||'/'||(SELECT count(*) FROM Contatos)");
        const QString before = m_fixture->scalar(counts);
        // Due date, amount and supplier of each bill, so a changed bill is caught as well as a
        // lost one.
        const QString bills = QStringLiteral("SELECT group_concat(\"Data de Vencimento\"||Valor||Fornecedor, '|') FROM Pagar");
        const QString billsBefore = m_fixture->scalar(bills);

        QueryView holidays;
        QVERIFY(holidays.open(QStringLiteral("SELECT * FROM [Feriados Locais]")));
        QCOMPARE(Msg::asked().size(), 0);
        QCOMPARE(holidays.count(), 0);
        QCOMPARE(m_fixture->scalar(QStringLiteral("PRAGMA user_version")), QString::number(Schema::Version));
        QCOMPARE(m_fixture->scalar(counts), before);
        QCOMPARE(m_fixture->scalar(bills), billsBefore);
        QVERIFY(holidays.columnIndex(QStringLiteral("Todo Ano")) >= 0);
        stockSqliteWorks(m_fixture->path(QStringLiteral("bdados.mdb")));
    }

    // A file straight from the fixture must pass everything the plain shell is asked to do.
    void freshFileWorksWithStockSqlite() { stockSqliteWorks(m_fixture->path(QStringLiteral("bdados.mdb"))); }

    void newerFileIsLeftUntouched()
    {
        // A user_version the program is expected not to know.
        m_fixture->exec(QStringLiteral("PRAGMA user_version = 99"));
        QueryView view;
        // Opening refuses the file and says it is from a newer version, and user_version stays 99,
        // so nothing was migrated.
        QVERIFY(!view.open(QStringLiteral("Caixas")));
        QCOMPARE(Msg::asked().size(), 1);
        QVERIFY(Msg::asked().first().text.contains(QStringLiteral("versão mais nova")));
        QCOMPARE(m_fixture->scalar(QStringLiteral("PRAGMA user_version")), QStringLiteral("99"));
    }

    void gridEditsGoToTheRowAndAreStored()
    {
        QueryView view;
        view.open(QStringLiteral("vCaixas"));
        // Two columns, each given as a pair of names. The second column's header reads Descrição.
        QueryTableModel model(&view, {{QStringLiteral("Código"), QStringLiteral("Código")},
                                      {QStringLiteral("Descrição"), QStringLiteral("Descrição")}});
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Descrição"));
        // setData on the grid writes into the view's current row, and the display reads it back
        // before anything is stored.
        QVERIFY(model.setData(model.index(0, 1), QStringLiteral("Carteira"), Qt::EditRole));
        QCOMPARE(model.data(model.index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("Carteira"));
        // Only save() puts the edit into Caixas.
        QVERIFY(view.save());
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT \"Descrição\" FROM Caixas")), QStringLiteral("Carteira"));
    }

private:
    // Owned per test: created in init() and destroyed in cleanup().
    std::unique_ptr<Fixture> m_fixture;
};

// QTEST_MAIN builds the application object and runs each private slot as a test, with the _data
// slots feeding rows to their tests.
QTEST_MAIN(DbTest)
#include "tst_db.moc"
