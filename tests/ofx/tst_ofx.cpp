// Bank statements (OFX) brought into the ledger: what the banks' files say, read right; the preview;
// importing once however often the file is imported; nothing written on cancel or failure.
#include "Connection.h"
#include "ExtratoOfx.h"
#include "Fixture.h"
#include "Import.h"
#include "Log.h"
#include "MDIForm1.h"
#include "Modal.h"
#include "Msg.h"
#include "Schema.h"
#include "Settings.h"
#include "frmCaixa.h"
#include "frmExtrato.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Builds the path of a sample statement inside the OFX_DATA folder, so each test names only the
// file, such as "latin1.ofx".
QString dado(const QString &name)
{
    return QStringLiteral(OFX_DATA "/") + name;
}

} // namespace

class OfxTest : public QObject
{
    Q_OBJECT

    // libofx reads even a small file for a while on a busy machine.
    static constexpr int Patience = 60000;

    // Each test makes a new one in init() and drops it in cleanup(), after the window has been
    // destroyed.
    std::unique_ptr<Fixture> m_fixture;
    // Made by ledger() and kept until cleanup(), so the frmCaixa pointer handed out stays valid
    // for the whole test.
    std::unique_ptr<MDIForm1> m_window;

    // The ledger as a user reaches it: the main window's "Movimentações", on the given account.
    frmCaixa *ledger(const QString &conta = QStringLiteral("01"))
    {
        // The remembered account is saved before the window is built, so the ledger opens on it.
        // An empty string leaves no account chosen, which withoutAccountNothingOpens relies on.
        Settings::save(Keys::ContaLembrada, conta);
        m_window = std::make_unique<MDIForm1>();
        m_window->show();
        // Opens the ledger through the same command the user triggers. The child is then found by
        // object name, and qobject_cast gives null if it is not a frmCaixa.
        m_window->command(QStringLiteral("Mov"))->trigger();
        return qobject_cast<frmCaixa *>(m_window->child(QStringLiteral("frmCaixa")));
    }

    // Matches the exact menu text, ampersand mnemonic included, across all of the ledger's menus.
    // Returns null when no item has that text.
    static QAction *menuItem(frmCaixa *caixa)
    {
        for (QMenu *menu : caixa->menus())
            for (QAction *a : menu->actions())
                if (a->text() == QStringLiteral("&Importar extrato (OFX)..."))
                    return a;
        return nullptr;
    }

    // What the preview showed, caught just before it was confirmed or cancelled. shown stays false
    // when no preview appeared, for example when a message was raised instead.
    struct Preview
    {
        bool shown = false;
        QString resumo;
        QStringList linhas; // "marca|data|histórico|valor|lado|tipo|situação"
    };

    // Column 0's check box becomes "x" or "-", and the other columns are joined after it. A new,
    // checked debit with no category reads "x|02/12/2024|Pão de Açúcar|87,40|Débito||Novo".
    static Preview look(frmExtrato *d)
    {
        Preview p;
        p.shown = true;
        p.resumo = d->resumo()->text();
        QTableWidget *g = d->DataGrid1();
        for (int r = 0; r < g->rowCount(); ++r) {
            QStringList cells{g->item(r, 0)->checkState() == Qt::Checked ? QStringLiteral("x") : QStringLiteral("-")};
            for (int c = 1; c < g->columnCount(); ++c)
                cells << g->item(r, c)->text();
            p.linhas << cells.join(QLatin1Char('|'));
        }
        return p;
    }

    // Imports a file through the menu item; `act` sees the preview before "Importar" is clicked.
    Preview importa(frmCaixa *caixa, const QString &file, std::function<void(frmExtrato *)> act = {},
                    bool confirma = true)
    {
        // Replaces the chooser so the menu item gets this path without opening a dialog.
        frmCaixa::escolheExtrato() = [file](QWidget *) { return file; };
        Preview p;
        // The watch is set up before the menu item is triggered, because the preview appears
        // during that call. Patience bounds how long the watch waits for it.
        whenModal<frmExtrato>([&](frmExtrato *d) {
            if (act)
                act(d);
            p = look(d);
            // confirma clicks Command1 ("Importar"). Otherwise Command2 is clicked, which the
            // cancel tests use.
            QTest::mouseClick(confirma ? d->Command1() : d->Command2(), Qt::LeftButton);
            // The preview can stay open after the click, as when a write fails. Rejecting it lets
            // the trigger return.
            if (d->isVisible())
                d->reject();
        }, Patience);
        menuItem(caixa)->trigger();
        // Drops a watch that never fired, as when a message came up instead of a preview, so it
        // cannot catch a later dialog.
        cancelModalWatches();
        return p;
    }

    // Gives the count as text, as the fixture returns it. The name is double-quoted so tables with
    // spaces, like "Extratos Importados", work.
    QString count(const QString &table) const
    {
        return m_fixture->scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table));
    }

private slots:
    // A fresh database for each test, with no movements.
    void init()
    {
        m_fixture = std::make_unique<Fixture>();
        // The default chooser only warns and returns an empty path, so a test that forgets to
        // script the file never opens a real dialog.
        frmCaixa::escolheExtrato() = [](QWidget *) {
            qWarning("no statement file scripted");
            return QString();
        };
    }
    // The window goes before the fixture, so the ledger is gone before its database is.
    void cleanup()
    {
        m_window.reset();
        m_fixture.reset();
    }

    // Every line of each quirk file, as the preview will show it.
    void readsWhatTheBankMeant_data()
    {
        // Each row is one sample file, the lines ExtratoOfx should read from it, and how many
        // warnings it should raise.
        QTest::addColumn<QString>("file");
        // Value is in signed cents, so -8740 is a debit of 87,40. Balance is 1 when the line was
        // taken for a balance and 0 otherwise.
        QTest::addColumn<QStringList>("lines"); // date|cents|description|balance|fitid
        QTest::addColumn<int>("notes");
        QTest::newRow("CP1252 SGML") << "latin1.ofx"
                                     << QStringList{"02/12/2024|-8740|Pão de Açúcar|0|L1",
                                                    "03/12/2024|-3500|Tarifa Pacote Serviços|0|L2",
                                                    "04/12/2024|250000|Salário – Dezembro|0|L3"}
                                     << 0;
        QTest::newRow("UTF-8 XML") << "utf8.ofx"
                                   << QStringList{"05/12/2024|-8740|Pão de Açúcar|0|U1",
                                                  "06/12/2024|-1200|Café & Cia – São João|0|U2",
                                                  "07/12/2024|30000|PIX recebido José Conceição|0|U3"}
                                   << 0;
        // Comma decimals with thousand separators still give whole cents: -123456 is a debit of
        // 1.234,56. The file raises two warnings.
        QTest::newRow("comma decimals, thousands") << "valores.ofx"
                                                   << QStringList{"02/12/2024|-123456|Aluguel|0|V1",
                                                                  "03/12/2024|123456|Reembolso|0|V2",
                                                                  "04/12/2024|-4590|Farmácia|0|V3",
                                                                  "05/12/2024|250000|Transferência|0|V4"}
                                                   << 2;
        // Only the calendar day is compared, so a time zone or a missing time must not move the
        // date. The file raises one warning.
        QTest::newRow("time zones, date only") << "datas.ofx"
                                               << QStringList{"05/12/2024|-1000|Fuso de Brasilia|0|D1",
                                                              "06/12/2024|-2000|So a data|0|D2",
                                                              "07/12/2024|-3000|Meia-noite|0|D3",
                                                              "31/12/2024|-4000|Fim do ano|0|D4"}
                                               << 1;
        // Lines spelling "saldo" in several ways are flagged as balances, but S6 is a real
        // movement even though it contains the word.
        QTest::newRow("balance lines") << "saldos.ofx"
                                       << QStringList{"01/12/2024|100000|SALDO ANTERIOR|1|S1",
                                                      "02/12/2024|-5000|Padaria|0|S2",
                                                      "02/12/2024|95000|Saldo do dia|1|S3",
                                                      "03/12/2024|0|S A L D O|1|S4",
                                                      "03/12/2024|95000|SALDO|1|S5",
                                                      "04/12/2024|10000|Saldo devedor quitado por terceiro|0|S6"}
                                       << 0;
        // Two lines sharing FITID "0" stay two lines, and an empty FITID stays empty rather than
        // being made up.
        QTest::newRow("repeated and empty FITIDs") << "fitid.ofx"
                                                   << QStringList{"02/12/2024|-550|Cafe|0|0", "02/12/2024|-550|Cafe|0|0",
                                                                  "03/12/2024|-990|Estacionamento|0|",
                                                                  "04/12/2024|-990|Estacionamento|0|",
                                                                  "05/12/2024|8000|Deposito|0|F5"}
                                                   << 0;
        // 17 + 13 × 22 + 3 = 306 characters, expected back whole, not cut.
        const QString longo = QStringLiteral("Compra no cartao ") + QStringLiteral("loja de departamentos ").repeated(13) +
                              QStringLiteral("fim");
        // The & in both the description and the FITID must come back as a single character.
        QTest::newRow("unclosed, no branch, BRC, &, long")
            << "quirks.ofx"
            << QStringList{"02/12/2024|-1990|Padaria & Confeitaria|0|A&B-001", "03/12/2024|-25000|" + longo + "|0|Q2"}
            << 0;
        // A file with no transactions still reads successfully, giving no lines and no warnings.
        QTest::newRow("no transactions") << "sem_lancamentos.ofx" << QStringList{} << 0;
    }
    void readsWhatTheBankMeant()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, lines);
        QFETCH(int, notes);
        ExtratoOfx extrato;
        // ler() gives false on failure, and erro() then holds the reason shown by QVERIFY2.
        QVERIFY2(extrato.ler(dado(file)), qPrintable(extrato.erro()));
        QStringList got;
        for (const LancamentoExtrato &l : extrato.lancamentos())
            got << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(l.data.toString(QStringLiteral("dd/MM/yyyy")))
                       .arg(l.valor.cents())
                       .arg(l.descricao)
                       .arg(int(l.saldo))
                       .arg(l.fitid);
        // Order matters: lines must come out in the order the file lists them.
        QCOMPARE(got, lines);
        QCOMPARE(extrato.avisos().size(), notes);
    }

    void refusesWhatIsNoStatement_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        // The messages name only the file, not the full path given.
        QTest::newRow("empty") << dado("vazio.ofx") << "O arquivo vazio.ofx está vazio.";
        QTest::newRow("garbage") << dado("lixo.ofx") << "O arquivo lixo.ofx não é um extrato bancário OFX.";
        QTest::newRow("missing") << dado("nao-existe.ofx") << "Não foi possível ler o arquivo nao-existe.ofx.";
    }
    void refusesWhatIsNoStatement()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        frmCaixa *caixa = ledger();
        QVERIFY(caixa);
        frmCaixa::escolheExtrato() = [file](QWidget *) { return file; };
        menuItem(caixa)->trigger();
        // Msg::asked() lists the messages raised during the test. Exactly one means no preview and
        // no second message came after the refusal.
        QCOMPARE(Msg::asked().size(), 1);
        QCOMPARE(Msg::asked().first().text, message);
        QCOMPARE(Msg::asked().first().icon, Msg::Icon::Critical);
        // A refused file leaves both tables and the activity log untouched.
        QCOMPARE(count("Caixa"), QStringLiteral("0"));
        QCOMPARE(count("Extratos Importados"), QStringLiteral("0"));
        QCOMPARE(ActivityLog::text(), QString());
    }

    // Reading succeeds but there is nothing to offer, so a message comes up instead of an empty
    // preview.
    void statementWithoutLinesSaysSo()
    {
        frmCaixa *caixa = ledger();
        frmCaixa::escolheExtrato() = [](QWidget *) { return dado("sem_lancamentos.ofx"); };
        menuItem(caixa)->trigger();
        QCOMPARE(Msg::asked().size(), 1);
        QCOMPARE(Msg::asked().first().text,
                 QStringLiteral("O extrato sem_lancamentos.ofx não tem lançamentos para importar."));
        QCOMPARE(count("Caixa"), QStringLiteral("0"));
    }

    void withoutAccountNothingOpens()
    {
        // An empty remembered account means the ledger opens with no account selected.
        frmCaixa *caixa = ledger(QString());
        QVERIFY(caixa);
        bool asked = false;
        frmCaixa::escolheExtrato() = [&](QWidget *) {
            asked = true;
            return QString();
        };
        menuItem(caixa)->trigger();
        // Without an account the chooser is never even opened.
        QVERIFY(!asked);
        QCOMPARE(Msg::asked().size(), 1);
        QCOMPARE(Msg::asked().first().text, QStringLiteral("Nenhum Caixa foi selecionado!"));
        QCOMPARE(Msg::asked().first().icon, Msg::Icon::Exclamation);
    }

    // The user's way in: the menu item, Qt's file dialog, the preview, "Importar"; then the ledger's
    // figures and the log. The same file again finds everything already there.
    void importsOnceThroughTheMenu()
    {
        frmCaixa *caixa = ledger();
        // A credit of 1.000,00 already in account 01 gives a known balance before the import.
        // PegaSaldo recomputes the figure, so the insert shows up.
        m_fixture->exec(QStringLiteral("INSERT INTO Caixa VALUES ('01/11/2024','01','','Aluguel','Moradia','0,00','1.000,00')"));
        caixa->PegaSaldo();
        QCOMPARE(caixa->saldo(), QStringLiteral("1.000,00"));

        const Preview first = importa(caixa, dado("latin1.ofx"));
        QVERIFY(first.shown);
        QCOMPARE(first.resumo, QStringLiteral("3 novo(s), 0 já importado(s), 0 de saldo"));
        QCOMPARE(first.linhas, (QStringList{"x|02/12/2024|Pão de Açúcar|87,40|Débito||Novo",
                                            "x|03/12/2024|Tarifa Pacote Serviços|35,00|Débito||Novo",
                                            "x|04/12/2024|Salário – Dezembro|2.500,00|Crédito||Novo"}));
        // The earlier Aluguel row is left out, so only the three imported movements are listed, in
        // insertion order. Debits and credits land in separate columns.
        QCOMPARE(m_fixture->scalar(QStringLiteral(
                     "SELECT group_concat(Data||';'||Caixa||';'||\"Histórico\"||';'||\"Débito\"||';'||\"Crédito\", '|') "
                     "FROM (SELECT * FROM Caixa WHERE \"Histórico\" <> 'Aluguel' ORDER BY rowid)")),
                 QStringLiteral("02/12/2024;01;Pão de Açúcar;87,40;0,00|03/12/2024;01;Tarifa Pacote Serviços;35,00;0,00|"
                                "04/12/2024;01;Salário – Dezembro;0,00;2.500,00"));
        // The record of imported lines keeps the signed value and the FITID per account. This is
        // what lets a later import spot the same lines.
        QCOMPARE(m_fixture->scalar(QStringLiteral(
                     "SELECT group_concat(Caixa||';'||FITID||';'||Data||';'||Valor||';'||\"Histórico\", '|') "
                     "FROM (SELECT * FROM \"Extratos Importados\" ORDER BY rowid)")),
                 QStringLiteral("01;L1;02/12/2024;-87,40;Pão de Açúcar|01;L2;03/12/2024;-35,00;Tarifa Pacote Serviços|"
                                "01;L3;04/12/2024;2.500,00;Salário – Dezembro"));
        // 1.000,00 - 87,40 - 35,00 + 2.500,00 = 3.377,60.
        QCOMPARE(caixa->saldo(), QStringLiteral("3.377,60"));
        // One earlier row plus three imported rows makes 4.
        QCOMPARE(caixa->numero(), QStringLiteral("4"));
        QCOMPARE(lastLogLine(), QStringLiteral(" Importados 3 lançamentos de latin1.ofx no caixa 01"));

        // Again: everything is already there, unchecked; "Importar" with nothing checked writes nothing.
        const QString log = ActivityLog::text();
        Preview second = importa(caixa, dado("latin1.ofx"));
        QCOMPARE(second.resumo, QStringLiteral("0 novo(s), 3 já importado(s), 0 de saldo"));
        for (const QString &line : second.linhas)
            QVERIFY2(line.startsWith(QStringLiteral("-|")) && line.endsWith(QStringLiteral("|Já importado")),
                     qPrintable(line));
        // With every line already imported nothing is checked, so "Importar" only shows this
        // message. Counts, log and balance stay as they were.
        QCOMPARE(Msg::asked().last().text, QStringLiteral("Nenhum lançamento está marcado para importar."));
        QCOMPARE(count("Caixa"), QStringLiteral("4"));
        QCOMPARE(count("Extratos Importados"), QStringLiteral("3"));
        QCOMPARE(ActivityLog::text(), log);
        QCOMPARE(caixa->saldo(), QStringLiteral("3.377,60"));
    }

    // The chooser the menu item opens: Qt's own dialog (Portuguese), OFX files in any letter case;
    // cancelling it chooses nothing.
    void chooserIsQtsDialog()
    {
        QString title;
        QStringList filters;
        bool matches = false;
        whenModal<QFileDialog>([&](QFileDialog *d) {
            title = d->windowTitle();
            filters = d->nameFilters();
            // The filter is not case-sensitive, so "EXTRATO.OFX" is offered as well.
            matches = !(d->filter() & QDir::CaseSensitive);
            static_cast<QDialog *>(d)->done(QDialog::Rejected);
        }, Patience);
        // Whatever happens above, the dialog does not outlive the test.
        QTimer::singleShot(Patience, qApp, [] {
            if (QWidget *w = QApplication::activeModalWidget())
                w->close();
        });
        const QString chosen = m_escolheReal(nullptr);
        QCOMPARE(title, QStringLiteral("Importar extrato (OFX)"));
        QCOMPARE(filters, QStringList{QStringLiteral("Extratos bancários OFX (*.ofx)")});
        QVERIFY(matches);
        QCOMPARE(chosen, QString()); // cancelled: nothing to import
    }

    // Banks that repeat or leave out the FITID: lines are told apart by date, value and description,
    // and two equal lines stay two. A line left out the first time is offered as new the second time.
    void repeatedAndEmptyIdsImportOnce()
    {
        frmCaixa *caixa = ledger();
        // Row 1 is the second of two identical coffee lines. Leaving it unchecked imports 4 of the
        // 5 lines.
        const Preview first = importa(caixa, dado("fitid.ofx"), [](frmExtrato *d) {
            d->DataGrid1()->item(1, frmExtrato::ColMarca)->setCheckState(Qt::Unchecked); // the second coffee
        });
        QCOMPARE(first.resumo, QStringLiteral("5 novo(s), 0 já importado(s), 0 de saldo"));
        QCOMPARE(count("Caixa"), QStringLiteral("4"));
        QCOMPARE(lastLogLine(), QStringLiteral(" Importados 4 lançamentos de fitid.ofx no caixa 01"));

        const Preview second = importa(caixa, dado("fitid.ofx"));
        // Only the line left out last time is new. Its twin at row 0 matches the one already
        // recorded, so equal lines are paired one by one.
        QCOMPARE(second.resumo, QStringLiteral("1 novo(s), 4 já importado(s), 0 de saldo"));
        QCOMPARE(second.linhas.at(0).section(QLatin1Char('|'), -1), QStringLiteral("Já importado"));
        QCOMPARE(second.linhas.at(1), QStringLiteral("x|02/12/2024|Cafe|5,50|Débito||Novo"));
        QCOMPARE(count("Caixa"), QStringLiteral("5"));
        // -5,50 - 5,50 - 9,90 - 9,90 + 80,00 = 49,20 after all five lines.
        QCOMPARE(caixa->saldo(), QStringLiteral("49,20"));

        // Cancelled, because only the summary is checked: all five lines are now known.
        const Preview third = importa(caixa, dado("fitid.ofx"), {}, false);
        QCOMPARE(third.resumo, QStringLiteral("0 novo(s), 5 já importado(s), 0 de saldo"));
        // Another account has imported nothing yet.
        QCOMPARE(Importacao::prepara(Connection::main(), QStringLiteral("02"), ExtratoOfxLines("fitid.ofx")).first().estado,
                 LinhaExtrato::Estado::Novo);
    }

    void balanceLinesAreLeftOut()
    {
        frmCaixa *caixa = ledger();
        const Preview p = importa(caixa, dado("saldos.ofx"));
        // Four of the six lines are balances. They are shown unchecked with state "Saldo", and
        // only the two movements are written.
        QCOMPARE(p.resumo, QStringLiteral("2 novo(s), 0 já importado(s), 4 de saldo"));
        QCOMPARE(p.linhas.at(0), QStringLiteral("-|01/12/2024|SALDO ANTERIOR|1.000,00|Crédito||Saldo"));
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT group_concat(\"Histórico\", '|') FROM Caixa")),
                 QStringLiteral("Padaria|Saldo devedor quitado por terceiro"));
        // -50,00 for Padaria + 100,00 for the third-party payment = 50,00.
        QCOMPARE(caixa->saldo(), QStringLiteral("50,00"));
    }

    // The category last used in the account for the same description, changed for one line or for all.
    void categoriesFollowTheAccountsHabits()
    {
        // Account 01 has three earlier Cafe rows. The latest by date is the Alimentação row,
        // although the Padaria row was inserted after it. Account 02's row must not count for
        // account 01.
        m_fixture->exec(QStringLiteral(
            "INSERT INTO Caixa VALUES ('10/01/2024','01','','Cafe','Lanches','5,00','0,00'),"
            "('05/03/2024','01','','Cafe','Alimentação','5,00','0,00'),"
            "('20/02/2024','01','','Cafe','Padaria','5,00','0,00'),"
            "('01/04/2024','02','','Cafe','Outra conta','5,00','0,00'),"
            "('01/04/2024','01','','Deposito','Receitas','0,00','5,00')"));
        frmCaixa *caixa = ledger();
        const Preview p = importa(caixa, dado("fitid.ofx"), [](frmExtrato *d) {
            // Row 2 is changed alone, so row 3 (the same description) keeps its empty category.
            d->setTipo(2, QStringLiteral("Estacionamento"));
            d->setTipo(0, QStringLiteral("Café d'Ávila"));
            // Copies row 0's category to every row with the same description, here the second Cafe
            // at row 1.
            d->aplicaTipoAosIguais(0);
        });
        QCOMPARE(p.linhas.at(0).section(QLatin1Char('|'), 5, 5), QStringLiteral("Café d'Ávila"));
        QCOMPARE(p.linhas.at(1).section(QLatin1Char('|'), 5, 5), QStringLiteral("Café d'Ávila"));
        QCOMPARE(p.linhas.at(3).section(QLatin1Char('|'), 5, 5), QString());
        // The five rows inserted above come first, so rowid > 5 picks the imported lines. Deposito
        // gets Receitas from the account's own history.
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT group_concat(Tipo, '|') FROM (SELECT Tipo FROM Caixa "
                                                  "WHERE rowid > 5 ORDER BY rowid)")),
                 QStringLiteral("Café d'Ávila|Café d'Ávila|Estacionamento||Receitas"));
        // latin1.ofx's descriptions have no history in account 01, so no category is suggested.
        const QList<LinhaExtrato> before = Importacao::prepara(Connection::main(), QStringLiteral("01"), ExtratoOfxLines("latin1.ofx"));
        QCOMPARE(before.first().tipo, QString());
        // Without any change the default is the latest by date, not the latest typed.
        m_fixture->exec(QStringLiteral("DELETE FROM Caixa WHERE rowid > 5"));
        QCOMPARE(Importacao::prepara(Connection::main(), QStringLiteral("01"), ExtratoOfxLines("fitid.ofx")).first().tipo,
                 QStringLiteral("Alimentação"));
    }

    void cancelWritesNothing()
    {
        frmCaixa *caixa = ledger();
        // Cancelling the preview must leave both tables and the log empty, even though all three
        // lines were shown.
        const Preview p = importa(caixa, dado("utf8.ofx"), {}, false);
        QCOMPARE(p.linhas.size(), 3);
        QCOMPARE(count("Caixa"), QStringLiteral("0"));
        QCOMPARE(count("Extratos Importados"), QStringLiteral("0"));
        QCOMPARE(ActivityLog::text(), QString());
    }

    // A write refused halfway (a full disk): one message, no movement and no record, no log line.
    void failedWriteWritesNothing()
    {
        frmCaixa *caixa = ledger();
        // The first row goes in, then the second insert is aborted. The test expects the first
        // row's writes to be undone as well.
        m_fixture->exec(QStringLiteral("CREATE TRIGGER cheio BEFORE INSERT ON \"Extratos Importados\" "
                                       "WHEN (SELECT count(*) FROM \"Extratos Importados\") >= 1 "
                                       "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
        bool stayedOpen = false;
        whenModal<frmExtrato>([&](frmExtrato *d) {
            QTest::mouseClick(d->Command1(), Qt::LeftButton);
            // After the failed write the preview stays open, and it is rejected here so the menu
            // call returns.
            stayedOpen = d->isVisible();
            d->reject();
        }, Patience);
        frmCaixa::escolheExtrato() = [](QWidget *) { return dado("latin1.ofx"); };
        menuItem(caixa)->trigger();
        QVERIFY(stayedOpen);
        QCOMPARE(Msg::asked().size(), 1);
        QCOMPARE(count("Caixa"), QStringLiteral("0"));
        QCOMPARE(count("Extratos Importados"), QStringLiteral("0"));
        QCOMPARE(ActivityLog::text(), QString());
        // The ledger's row number stays 0, so it counted nothing that was rolled back.
        QCOMPARE(caixa->numero(), QStringLiteral("0"));
    }

    // A file of the previous version gets the table of imported lines, every row kept.
    void upgradesAVersion1File()
    {
        // Makes the database look like version 1: the table is dropped, user_version is set to 1,
        // and an existing movement is kept.
        m_fixture->exec(QStringLiteral("INSERT INTO Caixa VALUES ('01/11/2024','01','','Aluguel','Moradia','0,00','1.000,00');"
                                       "DROP TABLE \"Extratos Importados\"; PRAGMA user_version = 1"));
        QString error;
        // Opens the same file the fixture uses, as an existing database, for Schema::upgrade to
        // work on.
        auto db = Connection::open(m_fixture->path(QStringLiteral("bdados.mdb")), Connection::Mode::Existing, &error);
        QVERIFY2(db, qPrintable(error));
        QCOMPARE(Schema::upgrade(*db, Schema::Kind::Main, &error), Schema::Upgrade::Upgraded);
        // The connection is closed before the fixture queries the file again.
        db.reset();
        QCOMPARE(m_fixture->scalar(QStringLiteral("PRAGMA user_version")), QString::number(Schema::Version));
        QCOMPARE(count("Caixa"), QStringLiteral("1"));
        // Both the table and the object named Extratos_Importados_caixa must exist after the
        // upgrade.
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name IN "
                                                  "('Extratos Importados', 'Extratos_Importados_caixa')")),
                 QStringLiteral("2"));
        frmCaixa *caixa = ledger();
        // An import after the upgrade fills the new table, and the file must still pass SQLite's
        // integrity check.
        importa(caixa, dado("utf8.ofx"));
        QCOMPARE(count("Extratos Importados"), QStringLiteral("3"));
        QCOMPARE(m_fixture->scalar(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    }

    // Runs once before the first init(), so it saves the real chooser before any test replaces it.
    void initTestCase() { m_escolheReal = frmCaixa::escolheExtrato(); }

private:
    // Reads a sample file straight from the parser, without the preview. A failed read is not
    // checked here.
    static QList<LancamentoExtrato> ExtratoOfxLines(const char *file)
    {
        ExtratoOfx e;
        e.ler(dado(QString::fromLatin1(file)));
        return e.lancamentos();
    }
    // The chooser as the program sets it, used by chooserIsQtsDialog.
    std::function<QString(QWidget *)> m_escolheReal;
};

QTEST_MAIN(OfxTest)
#include "tst_ofx.moc"
