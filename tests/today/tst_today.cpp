// The today dashboard and its search, driven through the main window.
#include "AgendaSlots.h"
#include "Damage.h"
#include "Dates.h"
#include "Controls.h"
#include "Fixture.h"
#include "MDIForm1.h"
#include "Modal.h"
#include "Msg.h"
#include "PainelBusca.h"
#include "QueryView.h"
#include "Settings.h"
#include "TypeText.h"
#include "Ui.h"
#include "frmCaixa.h"
#include "frmCalend.h"
#include "frmAdicionaContato.h"
#include "frmContatos.h"
#include "frmHoje.h"
#include "frmPagar.h"
#include "frmSplash.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <sqlite3.h>

namespace {

// Thursday, 5 March 2009.
const QDate Dia(2009, 3, 5);

// Flattens a tree's top-level rows to "first column|second column". A row with an empty second
// column keeps the trailing bar, as in "Saldos indisponíveis agora.|".
QStringList linhas(const QTreeWidget *lista)
{
    QStringList out;
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        out.append(lista->topLevelItem(i)->text(0) + QLatin1Char('|') + lista->topLevelItem(i)->text(1));
    return out;
}

int twips(int t)
{
    return Ui::twips(t);
}

} // namespace

// Each test gets a fresh Fixture, with no rows in Caixas. cleanup fails a test in which any
// message box was asked, unless the test cleared that record itself.
class TodayTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> m_fixture;
    // Declared after m_fixture, so it is destroyed first. cleanup resets the two in the same
    // order, so the windows close while the temporary folder and its files still exist.
    std::unique_ptr<MDIForm1> m_main;

    // Builds a new main window on each call, which destroys the previous one together with any
    // frmHoje pointer taken from it. It then opens the dashboard and pins its date to dia, by
    // default Thursday 5 March 2009. The Atualiza call makes the lists show that day, not the real
    // date.
    frmHoje *hoje(const QDate &dia = Dia)
    {
        m_main = std::make_unique<MDIForm1>();
        m_main->resize(1200, 800);
        m_main->show();
        m_main->Hoje();
        auto *h = qobject_cast<frmHoje *>(m_main->child(QStringLiteral("frmHoje")));
        h->setHoje(dia);
        h->Atualiza();
        return h;
    }

    // Types into the search box as a user does: clicking in empties the placeholder first.
    static void pesquisa(frmHoje *h, const QString &texto)
    {
        // The wait until focus really arrives matters because gaining focus is what empties the
        // placeholder. clear() then removes any earlier search, and typeText sends accented
        // letters too.
        h->Text10()->setFocus();
        QTRY_VERIFY(h->Text10()->hasFocus());
        h->Text10()->clear();
        typeText(h->Text10(), texto);
    }

private slots:
    void init()
    {
        m_fixture = std::make_unique<Fixture>();
        // The tests lay out exactly the accounts they need, so the balances list shows only those.
        m_fixture->exec(QStringLiteral("DELETE FROM Caixas"));
    }
    void cleanup()
    {
        // The record is copied before the fixture's destructor stops the message script, and each
        // question is printed before the check fails, so the log names what was asked.
        const QList<Msg::Asked> asked = Msg::asked();
        m_main.reset();
        m_fixture.reset();
        for (const Msg::Asked &q : asked)
            qWarning() << "asked:" << q.text;
        QVERIFY2(asked.isEmpty(), "the dashboard showed a message");
    }

    // Each row gives the table to fill, the VALUES tuples (a null string inserts nothing), the
    // text expected in the list and the one expected in the heading. Only unpaid bills due on the
    // pinned day count, so a bill due the day before or after, or one with an amount in Valor
    // Pago, is left out.
    void billsDueToday_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("linhas");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("titulo");
        const QString pagar = QStringLiteral("Pagar"), receber = QStringLiteral("Receber");
        QTest::newRow("nenhuma a pagar") << pagar << QString() << "Nenhuma conta a pagar hoje."
                                         << "Contas a Pagar [0,00]";
        QTest::newRow("nenhuma a receber") << receber << QString() << "Nenhuma conta a receber hoje."
                                           << "Contas a Receber [0,00]";
        QTest::newRow("ontem e quitada não entram")
            << pagar << "('04/03/2009','10,00','Ontem','N',''),('05/03/2009','20,00','Paga','20,00','05/03/2009')"
            << "Nenhuma conta a pagar hoje."
            << "Contas a Pagar [0,00]";
        // The heading adds up only today's unpaid bills: 1.200,00 + 85,40 = 1.285,40. The amount
        // written as "85,4" is shown as 85,40.
        QTest::newRow("duas de hoje antes de outra")
            << pagar
            << "('06/03/2009','9,00','Amanhã','N',''),('05/03/2009','1.200,00','Aluguel','N',''),"
               "('05/03/2009','85,4','Luz','N','')"
            << "Aluguel [1.200,00]\nLuz [85,40]\n"
            << "Contas a Pagar [1.285,40]";
        // The same two bills as the row above, but the third bill is dated the day before, not the
        // day after, and the expected text then ends without the trailing line break.
        QTest::newRow("a última de todas fecha sem quebra")
            << pagar
            << "('04/03/2009','9,00','Antes','N',''),('05/03/2009','1.200,00','Aluguel','N',''),"
               "('05/03/2009','85,40','Luz','N','')"
            << "Aluguel [1.200,00]\nLuz [85,40]"
            << "Contas a Pagar [1.285,40]";
        // Unlike the bills to pay, a single bill to receive still ends with a line break.
        QTest::newRow("a receber sempre quebra") << receber << "('05/03/2009','300,00','Consultoria','N','')"
                                                 << "Consultoria [300,00]\n"
                                                 << "Contas a Receber [300,00]";
        // Dates without leading zeros ('5/3/2009' and '5/3/09') still fall on the pinned day. The
        // unreadable amount 'abc' is listed as typed but adds nothing, so the heading shows only
        // 50,00. In SQL the doubled apostrophe is one apostrophe.
        QTest::newRow("data sem zeros e valor ilegível")
            << pagar << "('5/3/2009','abc','Gás d''água','N',''),('5/3/09','50,00','Água','N','')"
            << "Gás d'água [abc]\nÁgua [50,00]"
            << "Contas a Pagar [50,00]";
    }
    void billsDueToday()
    {
        QFETCH(QString, tabela);
        QFETCH(QString, linhas);
        QFETCH(QString, lista);
        QFETCH(QString, titulo);
        if (!linhas.isEmpty())
            m_fixture->exec(QStringLiteral("INSERT INTO %1 ([Data de Vencimento], Valor, Histórico, [Valor Pago], "
                                           "[Data Paga]) VALUES %2")
                                .arg(tabela, linhas));
        frmHoje *h = hoje();
        const bool pagar = tabela == u"Pagar";
        // The bills to pay show in Label1 under the heading Label3; the bills to receive show in
        // Label5 under the heading Label4.
        QCOMPARE((pagar ? h->Label1() : h->Label5())->text(), lista);
        QCOMPARE((pagar ? h->Label3() : h->Label4())->text(), titulo);
        // The other side stays empty.
        QCOMPARE((pagar ? h->Label5() : h->Label1())->text(), pagar ? QStringLiteral("Nenhuma conta a receber hoje.")
                                                                    : QStringLiteral("Nenhuma conta a pagar hoje."));
    }

    // The four texts of the main area must stack in the order Label3, Label1, Label4, Label5, each
    // starting 120 twips below the one before. bottom() is the last pixel row itself, which is why
    // 1 is added.
    void textsOfTheMainAreaStackDown()
    {
        m_fixture->exec(QStringLiteral("INSERT INTO Pagar ([Data de Vencimento], Valor, Histórico, [Valor Pago]) "
                                       "VALUES ('05/03/2009','1,00','A','N'),('05/03/2009','2,00','B','N'),"
                                       "('09/03/2009','3,00','C','N')"));
        frmHoje *h = hoje();
        // The positions are read only once the window is visible.
        QTRY_VERIFY(h->isVisible());
        const int folga = twips(120);
        QWidget *pilha[] = {h->Label3(), h->Label1(), h->Label4(), h->Label5()};
        for (int i = 1; i < 4; ++i)
            QCOMPARE(pilha[i]->y(), pilha[i - 1]->geometry().bottom() + 1 + folga);
    }

    // The codes sort as text: "02" < "10" < "123" < "13" < "ÁB". A balance is the credits minus
    // the debits. For 02 that is 3.500,00 − 412,37 = 3.087,63, shown for both accounts that carry
    // the code. For 10, the unreadable debit 'xyz' adds nothing, leaving 10,00. Account 13 has no
    // movements, so 0,00. ÁB takes both 'áb' and 'Áb': 1,50 + 2,50 = 4,00. The movements of
    // account 99 and the one with no account appear nowhere. The separator is an en dash.
    void accountsAreSortedAsTextWithTheirBalances()
    {
        m_fixture->exec(QStringLiteral("INSERT INTO Caixas (Código, Descrição) VALUES ('13','a'),('02','b'),"
                                       "('123','c'),('10','d'),('02','outra com o mesmo código'),('ÁB','letras')"));
        m_fixture->exec(QStringLiteral(
            "INSERT INTO Caixa (Data, Caixa, Histórico, Débito, Crédito) VALUES "
            "('01/03/2009','02','Salário','0,00','3.500,00'),('02/03/2009','02','Mercado','412,37','0,00'),"
            "('02/03/2009','10','Ilegível','xyz','10,00'),('03/03/2009','123','Saque','100,00','0,00'),"
            "('03/03/2009','99','Sem conta','1,00','0,00'),('04/03/2009','áb','Caixa com letras','0,00','1,50'),"
            "('04/03/2009','Áb','Caixa com letras','0,00','2,50'),('04/03/2009',NULL,'Sem código','0,00','9,00')"));
        frmHoje *h = hoje();
        QCOMPARE(linhas(h->ListView1()),
                 QStringList({"02 \u2013 b|3.087,63", "02 \u2013 outra com o mesmo código|3.087,63", "10 \u2013 d|10,00",
                              "123 \u2013 c|-100,00", "13 \u2013 a|0,00", "ÁB \u2013 letras|4,00"}));
    }

    // On the pinned Thursday, appointments from both books come first, by hour, and birthdays
    // last, each shown as "Hoje". Ana's birth date has no leading zeros and still counts. The
    // appointment dated '5/3/2009' and the one for the next day are not listed. The agenda rows
    // exist only for that Thursday, so the other dates show birthdays alone.
    void todaysAgendaThenBirthdays_data()
    {
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<QStringList>("lista");
        QTest::newRow("compromissos de todas as agendas, aniversário por último")
            << Dia
            << QStringList({"08:30|Dentista", "14:00|Reunião d'obra", "Hoje|Aniv. de José", "Hoje|Aniv. de Ana"});
        QTest::newRow("15 de março de qualquer ano") << QDate(2031, 3, 15) << QStringList({"Hoje|Aniv. de Bia"});
        // In 2027, which has no 29 February, Léo (29/02/1984) and Rui (a date with no year) are
        // listed on the 28th together with Gil. In a leap year each keeps his own day, and 1 March
        // 2027 lists nobody. The empty date and the unreadable one never produce a line.
        QTest::newRow("29/02 em ano sem 29 de fevereiro: no dia 28")
            << QDate(2027, 2, 28) << QStringList({"Hoje|Aniv. de Léo", "Hoje|Aniv. de Rui", "Hoje|Aniv. de Gil"});
        QTest::newRow("28/02 em ano bissexto: só quem nasceu no dia 28")
            << QDate(2028, 2, 28) << QStringList({"Hoje|Aniv. de Gil"});
        QTest::newRow("29/02 em ano bissexto")
            << QDate(2028, 2, 29) << QStringList({"Hoje|Aniv. de Léo", "Hoje|Aniv. de Rui"});
        QTest::newRow("1º de março não herda o 29/02") << QDate(2027, 3, 1) << QStringList();
    }
    void todaysAgendaThenBirthdays()
    {
        QFETCH(QDate, dia);
        QFETCH(QStringList, lista);
        m_fixture->exec(QStringLiteral(
            "INSERT INTO Agenda (Funcionário, Data, Hora, Compromisso) VALUES "
            "('Pessoal','05/03/2009','14:00','Reunião d''obra'),('Trabalho','05/03/2009','08:30','Dentista'),"
            "('Pessoal','5/3/2009','09:00','Data fora do padrão'),('Pessoal','06/03/2009','10:00','Amanhã')"));
        m_fixture->exec(QStringLiteral(
            "INSERT INTO Contatos (Nome, Sobrenome, [Data de Nascimento]) VALUES ('José','Silva','05/03/1970'),"
            "('Ana','Souza','5/3/1985'),('Bia','Lima','15/03/1980'),('Léo','Reis','29/02/1984'),"
            "('Rui',NULL,'29/02'),('Sem data',NULL,''),('Lixo',NULL,'no carnaval'),('Gil',NULL,'28/02/1990')"));
        frmHoje *h = hoje(dia);
        QCOMPARE(linhas(h->ListView2()), lista);
    }

    // An appointment of the day opens the calendar on its own book and day, whichever book the
    // calendar showed; a birthday opens it as it is.
    void anAppointmentOpensTheCalendarOnItsBookAndDay()
    {
        // The books are reset to exactly two, Pessoal and Trabalho. The appointment names its book
        // in lower case.
        m_fixture->exec(QStringLiteral("DELETE FROM Agendas"));
        m_fixture->exec(QStringLiteral("INSERT INTO Agendas (Nome) VALUES ('Pessoal'),('Trabalho')"));
        m_fixture->exec(QStringLiteral("INSERT INTO Agenda (Funcionário, Data, Hora, Compromisso) VALUES "
                                       "('trabalho','05/03/2009','08:15','Vistoria')"));
        m_fixture->exec(QStringLiteral("INSERT INTO Contatos (Nome, [Data de Nascimento]) VALUES ('José','05/03/1970')"));
        frmHoje *h = hoje();
        // The calendar is opened before anything is clicked, so it starts on Pessoal. The
        // appointment then has to move it to another book.
        m_main->Calendario();
        auto *cal = qobject_cast<frmCalend *>(m_main->child(QStringLiteral("frmCalend")));
        QVERIFY(cal);
        QCOMPARE(cal->agenda(), QStringLiteral("Pessoal"));
        m_main->Hoje();

        QTreeWidget *lista = h->ListView2();
        QCOMPARE(linhas(lista), QStringList({"08:15|Vistoria", "Hoje|Aniv. de José"}));
        const QRect linha = lista->visualItemRect(lista->topLevelItem(0));
        // The click selects the row and the double click opens it.
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, linha.center());
        QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, linha.center());
        QCOMPARE(m_main->area()->activeSubWindow()->widget(), cal);
        QCOMPARE(cal->agenda(), QStringLiteral("Trabalho"));
        QTRY_COMPARE(cal->dia(), Dia);
        // The calendar lists AgendaSlots::Count fixed rows first, so the first row past them is
        // the appointment, shown as "08:15   Vistoria". The book shown is "Trabalho", in the case
        // of the list of books, not in the case the appointment used.
        QTRY_VERIFY(cal->horarios()->rowCount() > AgendaSlots::Count);
        QCOMPARE(cal->horarios()->index(AgendaSlots::Count, 0).data().toString(), QStringLiteral("08:15   Vistoria"));

        // The birthday: the calendar as it is.
        m_main->Hoje();
        // The calendar is moved to 1 April first, so its unchanged date shows that opening a
        // birthday keeps the date and the book the calendar already had.
        cal->Cal()->setSelectedDate(QDate(2009, 4, 1));
        lista->setCurrentItem(lista->topLevelItem(1));
        QTest::keyClick(lista, Qt::Key_Return);
        QCOMPARE(m_main->area()->activeSubWindow()->widget(), cal);
        QCOMPARE(cal->dia(), QDate(2009, 4, 1));
        QCOMPARE(cal->agenda(), QStringLiteral("Trabalho"));
    }

    void headerShowsTheDayAndTheUser()
    {
        frmHoje *h = hoje();
        // With no user settings, the header shows the long date in Portuguese, ending in a line
        // break, and the default welcome texts. Cabecalho reads the saved name and profession
        // again.
        QCOMPARE(h->Label2()->text(), QStringLiteral("quinta-feira, 05 de março de 2009\n"));
        QCOMPARE(h->Label13()->text(), QStringLiteral("Bem-vindo ao Ferlano"));
        QCOMPARE(h->Label15()->text(), QStringLiteral("Use a tela de opções para definir as informações do usuário."));
        Settings::save(Keys::UsuarioNome, QStringLiteral("Conceição"));
        Settings::save(Keys::UsuarioProfissao, QStringLiteral("Padaria d'Ouro"));
        h->Cabecalho();
        QCOMPARE(h->Label13()->text(), QStringLiteral("Conceição"));
        QCOMPARE(h->Label15()->text(), QStringLiteral("Padaria d'Ouro"));
    }

    // Only "1" and a value that is not a number start the sibling program. Absent, "0" and "2" do
    // not.
    void theSiblingStartsOnlyWhenItsSwitchSaysSo_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("inicia");
        QTest::newRow("ausente") << QString() << false;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("1") << "1" << true;
        QTest::newRow("2") << "2" << false;
        QTest::newRow("não é número") << "sim" << true;
    }
    void theSiblingStartsOnlyWhenItsSwitchSaysSo()
    {
        QFETCH(QString, valor);
        QFETCH(bool, inicia);
        if (!valor.isNull())
            Settings::save(Keys::SentravaInicia, valor);
        QCOMPARE(frmHoje::iniciaSentrava(), inicia);
        // A missing program is silent (cleanup checks that nothing was asked).
        hoje();
    }

    void theSiblingIsStartedAtLoadAndFromItsLink()
    {
        // A stand-in for the sibling program, found on the PATH: it leaves a mark in the working folder.
        QDir(m_fixture->folder()).mkdir(QStringLiteral("bin"));
        const QString programa = m_fixture->path(QStringLiteral("bin/Sentrava"));
        QFile f(programa);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Each start appends "x\n" (2 bytes) to a file named iniciado in the working folder, which
        // the Fixture made the temporary one. One start at load makes the file exist; the click on
        // Label8 adds a second line, so the file holds 4 bytes.
        f.write("#!/bin/sh\necho x >> iniciado\n");
        f.close();
        // Without the owner's execute bit, the PATH lookup would not run the script.
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        const QByteArray path = qgetenv("PATH");
        // The temporary bin folder is put ahead of the rest of the PATH, so its program is found
        // first. The old PATH is put back at the end of the test.
        qputenv("PATH", QFile::encodeName(m_fixture->path(QStringLiteral("bin"))) + ':' + path);
        Settings::save(Keys::SentravaInicia, QStringLiteral("1"));
        frmHoje *h = hoje();
        const QString marca = m_fixture->path(QStringLiteral("iniciado"));
        QTRY_VERIFY(QFile::exists(marca));
        QTest::mouseClick(h->Label8(), Qt::LeftButton);
        QTRY_COMPARE(QFileInfo(marca).size(), 4);
        qputenv("PATH", path);
    }

    // A part that could not be read says so: it is never shown as an empty day or a zero. The parts that
    // were read show what they hold, and the dashboard still shows no message box.
    void partsThatCannotBeReadSaySo_data()
    {
        QTest::addColumn<QString>("falha");
        QTest::addColumn<bool>("pagar");
        QTest::addColumn<bool>("receber");
        QTest::addColumn<bool>("contas");
        QTest::addColumn<bool>("agenda");
        // Whether each part could be read.
        QTest::newRow("tabelas que sumiram") << "views" << false << true << true << false;
        QTest::newRow("páginas danificadas") << "páginas" << false << true << false << true;
        QTest::newRow("em uso por outro programa") << "escritor" << false << false << false << false;
    }
    void partsThatCannotBeReadSaySo()
    {
        QFETCH(QString, falha);
        QFETCH(bool, pagar);
        QFETCH(bool, receber);
        QFETCH(bool, contas);
        QFETCH(bool, agenda);
        m_fixture->exec(QStringLiteral("INSERT INTO Caixas (Código) VALUES ('01')"));
        m_fixture->exec(QStringLiteral("INSERT INTO Caixa (Data, Caixa, Histórico, Débito, Crédito) VALUES "
                                       "('01/03/2009', '01', 'Salário', '0,00', '2.500,00')"));
        m_fixture->exec(QStringLiteral("INSERT INTO Pagar ([Data de Vencimento], Valor, Histórico, [Valor Pago]) "
                                       "VALUES ('05/03/2009', '1.200,00', 'Aluguel', 'N')"));
        m_fixture->exec(QStringLiteral("INSERT INTO Agenda (Funcionário, Data, Hora, Compromisso) VALUES "
                                       "('Pessoal', '05/03/2009', '09:00', 'Dentista')"));
        if (falha == u"views") {
            // The tables are views over tables that are gone.
            for (const char *tabela : {"Pagar", "Contatos"})
                m_fixture->exec(QStringLiteral("CREATE TABLE Some AS SELECT * FROM %1; DROP TABLE %1; "
                                               "CREATE VIEW %1 AS SELECT * FROM Some; DROP TABLE Some;")
                                    .arg(QLatin1String(tabela)));
        } else if (falha == u"páginas") {
            for (const char *tabela : {"Pagar", "Caixa", "Caixa_conta"})
                damageTable(m_fixture->path(QStringLiteral("bdados.mdb")), QLatin1String(tabela));
        }
        // The dashboard is built before the writer takes the file. Atualiza then reads again under
        // the lock, so this case tests a refresh, not the first load.
        frmHoje *h = hoje();
        // Another program starts a long write while the Ferlano is open.
        std::unique_ptr<HeldByAWriter> escritor;
        if (falha == u"escritor") {
            escritor = std::make_unique<HeldByAWriter>(m_fixture->path(QStringLiteral("bdados.mdb")));
            h->Atualiza();
        }
        const QString naoLido = QStringLiteral("Indisponível: o arquivo de dados não pôde ser lido agora.");
        QCOMPARE(h->Label3()->text(), pagar ? QStringLiteral("Contas a Pagar [1.200,00]")
                                            : QStringLiteral("Contas a Pagar [indisponível]"));
        QCOMPARE(h->Label1()->text(), pagar ? QStringLiteral("Aluguel [1.200,00]") : naoLido);
        QCOMPARE(h->Label4()->text(), receber ? QStringLiteral("Contas a Receber [0,00]")
                                              : QStringLiteral("Contas a Receber [indisponível]"));
        QCOMPARE(h->Label5()->text(), receber ? QStringLiteral("Nenhuma conta a receber hoje.") : naoLido);
        QCOMPARE(linhas(h->ListView1()),
                 contas ? QStringList{"01|2.500,00"} : QStringList{QStringLiteral("Saldos indisponíveis agora.|")});
        QCOMPARE(linhas(h->ListView2()), agenda ? QStringList{"09:00|Dentista"}
                                                : QStringList{QStringLiteral("Compromissos indisponíveis agora.|")});
        // The line that says so leads nowhere.
        QSignalSpy caixa(h, &frmHoje::caixa);
        // The line that says the balances are unavailable must not emit caixa when it is
        // double-clicked.
        if (!contas) {
            const QRect linha = h->ListView1()->visualItemRect(h->ListView1()->topLevelItem(0));
            QTest::mouseDClick(h->ListView1()->viewport(), Qt::LeftButton, {}, linha.center());
            QCOMPARE(caixa.count(), 0);
        }

        // A search that could not be read gives no count and no sections.
        pesquisa(h, QStringLiteral("a"));
        QVERIFY(h->picPainelBusca()->isVisible());
        QCOMPARE(h->picPainelBusca()->Label26()->text(),
                 QStringLiteral("Pesquisa indisponível: o arquivo de dados não pôde ser lido agora."));
        for (int s = 0; s < PainelBusca::Secoes; ++s)
            QVERIFY(!h->picPainelBusca()->grade(PainelBusca::Secao(s))->isVisible());

        // Once the file can be read again, the next refresh shows the day.
        if (escritor) {
            escritor.reset();
            h->Atualiza();
            QCOMPARE(h->Label3()->text(), QStringLiteral("Contas a Pagar [1.200,00]"));
            QCOMPARE(linhas(h->ListView1()), QStringList{"01|2.500,00"});
            pesquisa(h, QStringLiteral("aluguel"));
            QCOMPARE(h->picPainelBusca()->Label26()->text(), QStringLiteral("1 resultado(s) encontrado(s)."));
        }
    }

    void search_data()
    {
        QTest::addColumn<QString>("texto");
        // contagens lists, in the sections' fixed order, how many rows each section should find.
        QTest::addColumn<QList<int>>("contagens"); // movements, to pay, to receive, contacts, appointments
        QTest::newRow("nada") << "zzz" << QList<int>{0, 0, 0, 0, 0};
        // "d'á" finds one row in four sections: the movement "Conta d'Água", the bill from "Cia.
        // d'Água", Rosa of the city "D'Ávila do Sul", and the appointment "Visita à Rosa D'Ávila".
        // The apostrophe is matched as typed.
        QTest::newRow("apóstrofo") << "d'á" << QList<int>{1, 1, 0, 1, 1};
        // The percent sign and the underscore are matched literally. "10%" finds only "Desconto
        // 10% à vista", and "a_b" finds "Serviço a_b" but not "Serviço axb".
        QTest::newRow("por cento é literal") << "10%" << QList<int>{1, 0, 0, 0, 0};
        QTest::newRow("sublinhado é literal") << "a_b" << QList<int>{0, 0, 1, 0, 0};
        // "1" finds the three movements of accounts 01, 10 and 11.
        QTest::newRow("código da conta") << "1" << QList<int>{3, 0, 0, 0, 0};
        // Pedro Silva of São Paulo, with the company "Silva Ltda", is not found by "silva", so
        // surnames and companies are not searched. His city is found.
        QTest::newRow("contato pelo nome ou cidade, não sobrenome") << "silva" << QList<int>{0, 0, 0, 0, 0};
        QTest::newRow("cidade") << "são paulo" << QList<int>{0, 0, 0, 1, 0};
        // Both Luz bills are found, the one already paid included.
        QTest::newRow("quitada também") << "luz" << QList<int>{0, 2, 0, 0, 0};
        // Accents and letter case are ignored, whichever side has them.
        QTest::newRow("joao acha João") << "joao" << QList<int>{0, 0, 0, 1, 0};
        QTest::newRow("JOAO acha João") << "JOAO" << QList<int>{0, 0, 0, 1, 0};
        QTest::newRow("acucar acha Açúcar") << "acucar" << QList<int>{1, 0, 0, 0, 0};
        QTest::newRow("AÇÚ acha Açúcar") << "AÇÚ" << QList<int>{1, 0, 0, 0, 0};
        QTest::newRow("curta, acentos ignorados") << "çú" << QList<int>{1, 0, 0, 0, 0};
        // Double quotes in the text find nothing and show no message.
        QTest::newRow("aspas") << "\"x\"" << QList<int>{0, 0, 0, 0, 0};
    }
    void search()
    {
        QFETCH(QString, texto);
        QFETCH(QList<int>, contagens);
        m_fixture->exec(QStringLiteral("INSERT INTO Caixa (Data, Caixa, Histórico, Tipo, Débito, Crédito) VALUES "
                                       "('01/03/2009','01','Conta d''Água','Casa','10,00','0,00'),"
                                       "('02/03/2009','10','Desconto 10% à vista','Compras','5,00','0,00'),"
                                       "('03/03/2009','11','Mercado','Compras','7,00','0,00'),"
                                       "('03/03/2009','02','Padaria','Casa','2,00','0,00'),"
                                       "('04/03/2009','03','Pão de Açúcar','Casa','3,00','0,00')"));
        m_fixture->exec(QStringLiteral(
            "INSERT INTO Pagar ([Data de Vencimento], Valor, Fornecedor, Histórico, Tipo, [Data Paga], [Valor Pago]) "
            "VALUES ('05/03/2009','80,00','Cia. d''Água','Saneamento','Casa','','N'),"
            "('05/02/2009','90,00','Cemig','Luz','Casa','05/02/2009','90,00'),"
            "('05/03/2009','95,00','Cemig','Luz','Casa','','N')"));
        m_fixture->exec(QStringLiteral(
            "INSERT INTO Receber ([Data de Vencimento], Valor, Fornecedor, Histórico, Tipo, [Valor Pago]) "
            "VALUES ('05/03/2009','300,00','Cliente','Serviço a_b','Serviços','N'),"
            "('06/03/2009','300,00','Cliente','Serviço axb','Serviços','N')"));
        m_fixture->exec(
            QStringLiteral("INSERT INTO Contatos (Nome, Sobrenome, Cidade, Empresa) VALUES "
                           "('Rosa','D''Ávila','D''Ávila do Sul','x'),('Pedro','Silva','São Paulo','Silva Ltda'),"
                           "('João','Pereira','Recife','')"));
        m_fixture->exec(QStringLiteral("INSERT INTO Agenda (Funcionário, Data, Hora, Compromisso) VALUES "
                                       "('Pessoal','07/03/2009','10:00','Visita à Rosa D''Ávila')"));
        frmHoje *h = hoje();
        pesquisa(h, texto);
        PainelBusca *p = h->picPainelBusca();
        QVERIFY(p->isVisible());
        int total = 0, ocultas = 0;
        for (int s = 0; s < PainelBusca::Secoes; ++s) {
            const auto secao = PainelBusca::Secao(s);
            QCOMPARE(p->view(secao)->count(), contagens[s]);
            QCOMPARE(p->total(secao), contagens[s]);
            QCOMPARE(p->titulo(secao)->isVisible(), contagens[s] > 0);
            QCOMPARE(p->grade(secao)->isVisible(), contagens[s] > 0);
            total += contagens[s];
            ocultas += contagens[s] == 0;
        }
        // The heading counts the rows of all sections together, with "d'á" giving 4.
        QCOMPARE(p->Label26()->text(), QString::number(total) + QStringLiteral(" resultado(s) encontrado(s)."));
        // The panel loses 1455 twips for each empty section. For "d'á", one section is empty, so
        // the height is 7725 − 1455 = 6270 twips. For "zzz", all five are empty, so it is 7725 −
        // 7275 = 450.
        QCOMPARE(p->height(), twips(7725 - 1455 * ocultas));
        // Shown sections follow one another in their fixed order, each right below the one before.
        int y = twips(PainelBusca::AlturaTitulo);
        for (int s = 0; s < PainelBusca::Secoes; ++s) {
            const auto secao = PainelBusca::Secao(s);
            if (!contagens[s])
                continue;
            QCOMPARE(p->titulo(secao)->y(), y);
            y += twips(PainelBusca::AlturaSecao);
        }
    }

    // A row written by another program (a bare SQLite connection, nothing of ours registered) is found,
    // accents ignored; one changed or deleted there is found by its new text or no more.
    void rowsWrittenByAnotherProgramAreFound()
    {
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(m_fixture->path(QStringLiteral("bdados.mdb"))).constData(), &db,
                                 SQLITE_OPEN_READWRITE, nullptr),
                 SQLITE_OK);
        // Written through a bare SQLite connection. The update moves Íris from Belém to Niterói,
        // so "belem" must find nothing and "niteroi" must find her.
        const char *sql = "INSERT INTO Contatos (Nome, Cidade) VALUES ('Conceição', 'Maceió'), ('Íris', 'Belém');"
                          "INSERT INTO Agenda (Funcionário, Data, Hora, Compromisso) VALUES "
                          "('Pessoal','05/03/2009','10:00','Reunião na Associação');"
                          "UPDATE Contatos SET Cidade = 'Niterói' WHERE Nome = 'Íris';";
        QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        frmHoje *h = hoje();
        const struct
        {
            const char *texto;
            PainelBusca::Secao secao;
            int linhas;
        } casos[] = {{"conceicao", PainelBusca::Contatos, 1}, {"MACEIO", PainelBusca::Contatos, 1},
                     {"niteroi", PainelBusca::Contatos, 1},   {"belem", PainelBusca::Contatos, 0},
                     {"associacao", PainelBusca::Compromissos, 1}};
        for (const auto &c : casos) {
            pesquisa(h, QString::fromUtf8(c.texto));
            // The failing text is named in the message, so a failure shows which case broke.
            QVERIFY2(h->picPainelBusca()->total(c.secao) == c.linhas, c.texto);
        }
    }

    // A file of the version before the search index that cannot be brought up to date (another program
    // holds it for writing): said once, and the search still works, by the plain scan.
    void aFileWithoutTheIndexIsSearchedByTheScan()
    {
        QString drop;
        // Removes each table's three search triggers and its Busca_ table, and sets user_version
        // to 2, which gives the file the shape of the version before the search index.
        for (const char *t : {"Caixa", "Pagar", "Receber", "Contatos", "Agenda"})
            drop += QStringLiteral("DROP TRIGGER %1_busca_insert; DROP TRIGGER %1_busca_update; "
                                   "DROP TRIGGER %1_busca_delete; DROP TABLE Busca_%1;")
                        .arg(QLatin1String(t));
        m_fixture->exec(QStringLiteral("INSERT INTO Contatos (Nome, Cidade) VALUES ('João', 'Recife');") + drop +
                        QStringLiteral("PRAGMA user_version = 2;"));
        sqlite3 *outro = nullptr;
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(m_fixture->path(QStringLiteral("bdados.mdb"))).constData(), &outro,
                                 SQLITE_OPEN_READWRITE, nullptr),
                 SQLITE_OK);
        // BEGIN IMMEDIATE takes the write lock while other connections can still read, so the
        // program can read the file but not upgrade it.
        QCOMPARE(sqlite3_exec(outro, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        frmHoje *h = hoje();
        pesquisa(h, QStringLiteral("JOÃO"));
        const int total = h->picPainelBusca()->total(PainelBusca::Contatos);
        const QString titulo = h->picPainelBusca()->Label26()->text();
        // The results are only recorded while the lock is held. The checks come after ROLLBACK and
        // close, so a failed check cannot leave the file locked.
        sqlite3_exec(outro, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(outro);
        QCOMPARE(total, 1);
        QCOMPARE(titulo, QStringLiteral("1 resultado(s) encontrado(s)."));
        // The one message about the failed upgrade is expected. clearAsked removes it, so cleanup
        // does not count it against the dashboard.
        QCOMPARE(Msg::asked().size(), 1);
        QVERIFY(Msg::asked().first().text.contains(QStringLiteral("não pôde ser atualizado")));
        Msg::clearAsked();
    }

    // Thousands of matches: the heading counts them all, each grid reads one screenful and the rest as it is
    // scrolled to its end.
    void manyMatchesAreReadAsTheGridScrolls()
    {
        // A recursive CTE lays out 1200 movements, "Feira nº 1" to "Feira nº 1200", all in account
        // 05.
        m_fixture->exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1200) "
                                       "INSERT INTO Caixa (Data, Caixa, Histórico, Tipo, Débito, Crédito) "
                                       "SELECT '01/03/2009', '05', 'Feira nº ' || i, 'Casa', '1,00', '0,00' FROM n"));
        frmHoje *h = hoje();
        pesquisa(h, QStringLiteral("feira"));
        PainelBusca *p = h->picPainelBusca();
        QCOMPARE(p->Label26()->text(), QStringLiteral("1200 resultado(s) encontrado(s)."));
        QCOMPARE(p->total(PainelBusca::Movimentacoes), 1200);
        QueryView *v = p->view(PainelBusca::Movimentacoes);
        // The heading and total count all 1200 rows, while the view holds only one page of
        // PainelBusca::Pagina rows.
        QCOMPARE(v->count(), int(PainelBusca::Pagina));
        QTableView *grade = p->grade(PainelBusca::Movimentacoes);
        // Each scroll to the bottom reads one more page, so three scrolls leave four pages in the
        // view.
        for (int vez = 0; vez < 3; ++vez) {
            const int antes = v->count();
            grade->scrollToBottom();
            QTRY_VERIFY(v->count() > antes);
        }
        QCOMPARE(v->count(), 4 * int(PainelBusca::Pagina));
        // The rows come in the list's order, none twice.
        QSet<QString> vistos;
        for (int r = 0; r < v->count(); ++r)
            vistos.insert(grade->model()->index(r, 2).data().toString());
        QCOMPARE(vistos.size(), v->count());
    }

    void thePlaceholderComesAndGoes()
    {
        frmHoje *h = hoje();
        QLineEdit *box = h->Text10();
        // The placeholder "Pesquisar..." is the box's real text, and the panel stays hidden while
        // it is there. Focus empties the box. Typing shows the panel, and it stays shown until the
        // last letter is deleted. Losing focus with an empty box puts the placeholder back.
        QCOMPARE(box->text(), QStringLiteral("Pesquisar..."));
        QVERIFY(!h->picPainelBusca()->isVisible());
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        QCOMPARE(box->text(), QString());
        QTest::keyClicks(box, QStringLiteral("ab"));
        QVERIFY(h->picPainelBusca()->isVisible());
        QTest::keyClick(box, Qt::Key_Backspace);
        QVERIFY(h->picPainelBusca()->isVisible());
        QTest::keyClick(box, Qt::Key_Backspace);
        QVERIFY(!h->picPainelBusca()->isVisible());
        h->Label3()->setFocus();
        QTRY_COMPARE(box->text(), QStringLiteral("Pesquisar..."));
        QVERIFY(!h->picPainelBusca()->isVisible());
        // The header refresh puts the placeholder back and hides the panel.
        pesquisa(h, QStringLiteral("x"));
        QVERIFY(h->picPainelBusca()->isVisible());
        h->Label3()->setFocus();
        QTRY_VERIFY(!box->hasFocus());
        // Cabecalho with the box out of focus restores the placeholder and hides the panel. With
        // the box in focus, the call below leaves it empty instead.
        h->Cabecalho();
        QCOMPARE(box->text(), QStringLiteral("Pesquisar..."));
        QVERIFY(!h->picPainelBusca()->isVisible());
        // With the box in use (a click into it is what made the window gain the focus) it stays empty,
        // ready for typing, and the placeholder is never searched for.
        pesquisa(h, QStringLiteral("x"));
        h->Cabecalho();
        QCOMPARE(box->text(), QString());
        QVERIFY(!h->picPainelBusca()->isVisible());
    }

    void linksLeadToTheirScreens()
    {
        m_fixture->exec(QStringLiteral("INSERT INTO Caixas (Código, Descrição) VALUES ('01','Caixa'),('07','Banco')"));
        m_fixture->exec(QStringLiteral("INSERT INTO Caixa (Data, Caixa, Histórico, Tipo, Débito, Crédito) VALUES "
                                       "('01/03/2009','07','Feira','Casa','5,00','0,00')"));
        m_fixture->exec(
            QStringLiteral("INSERT INTO Agenda (Funcionário, Data, Hora, Compromisso) VALUES "
                           "('Pessoal','05/03/2009','10:00','Feira'),('Pessoal','17/04/2009','11:00','Feira livre')"));
        m_fixture->exec(QStringLiteral("INSERT INTO Contatos (Nome, Cidade) VALUES ('Feirante','Recife')"));
        frmHoje *h = hoje();

        // Enter (as a double click) on an account opens the ledger on it.
        QTreeWidget *contas = h->ListView1();
        // By the text sort of the codes, the second account is 07, Banco. Enter on it opens the
        // ledger on 07, which shows its one movement.
        QCOMPARE(contas->topLevelItemCount(), 2);
        contas->setCurrentItem(contas->topLevelItem(1));
        QTest::keyClick(contas, Qt::Key_Return);
        auto *ledger = qobject_cast<frmCaixa *>(m_main->child(QStringLiteral("frmCaixa")));
        QVERIFY(ledger);
        QCOMPARE(ledger->conta(), QStringLiteral("07"));
        QTRY_COMPARE(ledger->view()->count(), 1);
        // Either check is enough, since the ledger counts as active whether the whole window or
        // its subwindow is.
        QVERIFY(ledger->isActiveWindow() || m_main->area()->activeSubWindow()->widget() == ledger);

        // The search results: the appointment's day, the contact by name, the movement's account.
        m_main->Hoje();
        pesquisa(h, QStringLiteral("fei"));
        PainelBusca *p = h->picPainelBusca();
        QCOMPARE(p->view(PainelBusca::Compromissos)->count(), 2);
        // Row 1 of the appointments is "Feira livre" on 17/04/2009, and opening it moves the
        // calendar to that day.
        p->abrirLinha(PainelBusca::Compromissos, 1);
        auto *calendario = qobject_cast<frmCalend *>(m_main->child(QStringLiteral("frmCalend")));
        QVERIFY(calendario);
        QCOMPARE(calendario->Cal()->selectedDate(), QDate(2009, 4, 17));
        QTRY_COMPARE(calendario->dia(), QDate(2009, 4, 17));

        m_main->Hoje();
        pesquisa(h, QStringLiteral("fei"));
        // The contact Feirante opens the contacts screen with the search set to its name in the
        // Nome field.
        p->abrirLinha(PainelBusca::Contatos, 0);
        auto *contatos = qobject_cast<frmContatos *>(m_main->child(QStringLiteral("frmContatos")));
        QVERIFY(contatos);
        QCOMPARE(contatos->Text1()->text(), QStringLiteral("Feirante"));
        QCOMPARE(contatos->Combo1()->currentText(), QStringLiteral("Nome"));
        contatos->Timer1()->stop(); // its contact card is its own test's business

        // Section headings open their screens as they are.
        QSignalSpy pagar(h, &frmHoje::pagar), receber(h, &frmHoje::receber);
        // Clicking the headings of the bills emits pagar and receber once each.
        QTest::mouseClick(h->Label3(), Qt::LeftButton);
        QTest::mouseClick(h->Label4(), Qt::LeftButton);
        QCOMPARE(pagar.count(), 1);
        QCOMPARE(receber.count(), 1);
        m_main->Hoje();
        pesquisa(h, QStringLiteral("fei"));
        QSignalSpy calendarioAberto(h, &frmHoje::calendario);
        QTest::mouseClick(p->titulo(PainelBusca::Compromissos), Qt::LeftButton);
        QCOMPARE(calendarioAberto.count(), 1);
        // The heading of the appointments section asks for the calendar with a null date, that is,
        // with no day chosen.
        QCOMPARE(calendarioAberto.at(0).at(0).toDate(), QDate());
    }

    // A contact result opens the very row double-clicked: the search by name finds Ana, Joana and
    // Mariana, and whatever the contacts window had selected before must not pick among them.
    void aContactResultOpensThatContact()
    {
        m_fixture->exec(QStringLiteral("INSERT INTO Contatos (Nome, Sobrenome, Cidade) VALUES "
                                       "('Mariana','Reis','Natal'),('Ana','Lopes','Recife'),"
                                       "('Joana','Dias','Belém'),('Bruno','Matos','Santana')"));
        frmHoje *h = hoje();
        // Searches for texto, double-clicks the row whose first column is nome and returns the
        // name and surname shown on the card that opens. On failure it returns a text that says
        // what went wrong, so QCOMPARE shows it.
        auto abre = [&](const QString &texto, const QString &nome) {
            m_main->Hoje();
            pesquisa(h, texto);
            QTableView *grade = h->picPainelBusca()->grade(PainelBusca::Contatos);
            const int linha = columnTexts(grade->model(), 0).indexOf(nome);
            if (linha < 0)
                return QStringLiteral("no result %1").arg(nome);
            QString aberto;
            // The watch is set before the double click because the card is opened with exec(),
            // which blocks until the card closes. The callback waits while Timer1 runs, reads the
            // fields, then rejects the card so exec() returns.
            auto visto = whenModal<frmAdicionaContato>([&aberto](frmAdicionaContato *card) {
                while (card->Timer1()->isActive())
                    QTest::qWait(5);
                aberto = card->fieldText(0) + QLatin1Char(' ') + card->view()->value(QStringLiteral("Sobrenome"));
                card->reject();
            });
            const QRect celula = grade->visualRect(grade->model()->index(linha, 0));
            QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
            QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
            if (!QTest::qWaitFor([&] { return *visto; }))
                return QStringLiteral("no card");
            return aberto;
        };
        QCOMPARE(abre(QStringLiteral("ana"), QStringLiteral("Ana")), QStringLiteral("Ana Lopes"));

        // The contacts window, still open, now on Mariana.
        auto *contatos = qobject_cast<frmContatos *>(m_main->child(QStringLiteral("frmContatos")));
        QVERIFY(contatos);
        // An empty search lists every contact as "SURNAME, Name". Selecting Mariana gives the
        // later openings a different row selected to override.
        contatos->Text1()->clear();
        contatos->Pesquisar();
        const QStringList entradas = columnTexts(contatos->Lista()->model(), 0);
        contatos->Lista()->setCurrentIndex(
            contatos->Lista()->model()->index(entradas.indexOf(QStringLiteral("REIS, Mariana")), 0));

        QCOMPARE(abre(QStringLiteral("ana"), QStringLiteral("Ana")), QStringLiteral("Ana Lopes"));
        QCOMPARE(abre(QStringLiteral("ana"), QStringLiteral("Joana")), QStringLiteral("Joana Dias"));
        // Found by its city, not its name: still that contact.
        QCOMPARE(abre(QStringLiteral("santana"), QStringLiteral("Bruno")), QStringLiteral("Bruno Matos"));
        // Opening a result also moves the contacts list's selection to that contact; after Bruno,
        // the current row is "MATOS, Bruno".
        QVERIFY(contatos->Lista()->currentIndex().isValid());
        QCOMPARE(contatos->Lista()->currentIndex().data().toString(), QStringLiteral("MATOS, Bruno"));
    }

    void aSettledBillOpensTheHistory_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<bool>("pagar");
        QTest::newRow("a pagar") << "Pagar" << true;
        QTest::newRow("a receber") << "Receber" << false;
    }
    void aSettledBillOpensTheHistory()
    {
        QFETCH(QString, tabela);
        QFETCH(bool, pagar);
        m_fixture->exec(
            QStringLiteral("INSERT INTO %1 ([Data de Vencimento], Valor, Histórico, [Data Paga], "
                           "[Valor Pago]) VALUES ('01/03/2009','10,00','IPTU quitado','02/03/2009','10,00'),"
                           "('01/04/2009','10,00','IPTU aberto','','N')")
                .arg(tabela));
        frmHoje *h = hoje();
        pesquisa(h, QStringLiteral("iptu"));
        PainelBusca *p = h->picPainelBusca();
        const auto secao = pagar ? PainelBusca::Pagar : PainelBusca::Receber;
        QCOMPARE(p->view(secao)->count(), 2);
        QSignalSpy historico(h, &frmHoje::historico);
        QSignalSpy abertas(h, pagar ? &frmHoje::pagar : &frmHoje::receber);
        // Row 0 of the section is the paid bill. Double-clicking it emits historico with true for
        // the bills to pay and false for the bills to receive, and it does not open the bills
        // screen.
        const QModelIndex quitada = p->grade(secao)->model()->index(0, 2);
        QCOMPARE(quitada.data().toString(), QStringLiteral("IPTU quitado"));
        emit p->grade(secao)->doubleClicked(quitada);
        QCOMPARE(historico.count(), 1);
        QCOMPARE(historico.at(0).at(0).toBool(), pagar);
        QCOMPARE(abertas.count(), 0);
        // Enter on the open one, as a double click.
        p->grade(secao)->setCurrentIndex(p->grade(secao)->model()->index(1, 0));
        // Enter on the open bill emits the bills signal instead, and historico stays at its one
        // call.
        QTest::keyClick(p->grade(secao), Qt::Key_Return);
        QCOMPARE(abertas.count(), 1);
        QCOMPARE(historico.count(), 1);
    }

    void startUpOpensTheDashboardFirstAndKeepsItBehind()
    {
        // Iniciado is saved before load, and the test then expects the dashboard to be the only
        // window load opens.
        Settings::save(Keys::Iniciado, QStringLiteral("1"));
        m_main = std::make_unique<MDIForm1>();
        QVERIFY(m_main->load());
        m_main->show();
        QCOMPARE(m_main->openChildren().size(), 1);
        QCOMPARE(m_main->openChildren().first()->objectName(), QStringLiteral("frmHoje"));
        m_main->Contatos();
        // Opening Contatos makes it active, while the dashboard stays first in stacking order,
        // that is, behind it.
        QCOMPARE(m_main->area()->activeSubWindow()->widget()->objectName(), QStringLiteral("frmContatos"));
        QCOMPARE(m_main->area()->subWindowList(QMdiArea::StackingOrder).first()->widget()->objectName(),
                 QStringLiteral("frmHoje"));
        // The dashboard has no close box.
        QMdiSubWindow *frame = m_main->area()->subWindowList().first();
        // subWindowList() without an order lists the windows in creation order, so its first is
        // the dashboard's frame.
        QVERIFY(!(frame->windowFlags() & Qt::WindowCloseButtonHint));
    }

    // A bill due on the Saturday before Carnaval can be paid without a fine until Ash Wednesday: "Hoje" and
    // "Contas a Pagar" say so, and it is overdue only from Thursday on. A tax due that Saturday is paid on
    // the Friday before.
    void billsDueOnClosedDays_data()
    {
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<QString>("hoje");        // the dashboard's bills to pay
        QTest::addColumn<QStringList>("pagavel"); // "Pagável até" of Água, IPTU, Luz
        // In 2026, 14/02 is the Saturday before Carnaval and 18/02 is Ash Wednesday. Água, due
        // 10/02, is overdue on every row. IPTU, of type Impostos, is listed on the Friday and on
        // the Saturday. Luz is listed from Saturday to Wednesday. On Thursday nothing is listed,
        // and Luz's date is marked vencida.
        const QString luz = QStringLiteral("Luz [120,00] – vence sábado 14/02, pode ser paga sem multa até quarta 18/02");
        const QString iptu = QStringLiteral("IPTU [300,00] – vence sábado 14/02, tributo: pague até sexta 13/02");
        QTest::newRow("Friday before") << QDate(2026, 2, 13) << iptu + u'\n'
                                       << QStringList{"vencida", "13/02/2026 (sexta)", "18/02/2026 (quarta)"};
        QTest::newRow("Saturday, the due date") << QDate(2026, 2, 14) << iptu + u'\n' + luz + u'\n'
                                                << QStringList{"vencida", "13/02/2026 (sexta), vencida",
                                                               "18/02/2026 (quarta)"};
        QTest::newRow("Monday of Carnaval") << QDate(2026, 2, 16) << luz + u'\n'
                                            << QStringList{"vencida", "13/02/2026 (sexta), vencida",
                                                           "18/02/2026 (quarta)"};
        QTest::newRow("Ash Wednesday") << QDate(2026, 2, 18) << luz + u'\n'
                                       << QStringList{"vencida", "13/02/2026 (sexta), vencida", "18/02/2026 (quarta)"};
        QTest::newRow("Thursday after") << QDate(2026, 2, 19) << "Nenhuma conta a pagar hoje."
                                        << QStringList{"vencida", "13/02/2026 (sexta), vencida",
                                                       "18/02/2026 (quarta), vencida"};
    }
    void billsDueOnClosedDays()
    {
        QFETCH(QDate, dia);
        QFETCH(QString, hoje);
        QFETCH(QStringList, pagavel);
        m_fixture->exec(QStringLiteral(
            "INSERT INTO Pagar ([Data de Vencimento], Valor, Histórico, Tipo, [Valor Pago]) VALUES "
            "('10/02/2026', '50,00', 'Água', 'Casa', 'N'), ('14/02/2026', '300,00', 'IPTU', 'Impostos', 'N'), "
            "('14/02/2026', '120,00', 'Luz', 'Casa', 'N'), ('20/02/2026', '80,00', 'Gás', 'Casa', 'N')"));
        frmHoje *h = this->hoje(dia);
        QCOMPARE(h->Label1()->text(), hoje);

        // The Pag command opens the bills screen. Its date is pinned too, so its column agrees
        // with the dashboard.
        m_main->command(QStringLiteral("Pag"))->trigger();
        auto *pagar = qobject_cast<frmPagar *>(m_main->child(QStringLiteral("frmPagar")));
        QVERIFY(pagar);
        pagar->setHoje(dia);
        QAbstractItemModel *model = pagar->grid()->model();
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Pagável até"));
        QStringList shown;
        // Rows are found by the text in column 4, so a change in the grid's sort order does not
        // move them.
        for (const QString &name : {QStringLiteral("Água"), QStringLiteral("IPTU"), QStringLiteral("Luz")})
            shown << model->index(int(columnTexts(model, 4).indexOf(name)), 1).data().toString();
        QCOMPARE(shown, pagavel);
        // Gás, due on a business day still ahead, has nothing to say; the column is never edited.
        const QModelIndex gas = model->index(int(columnTexts(model, 4).indexOf(QStringLiteral("Gás"))), 1);
        QCOMPARE(gas.data().toString(), QString());
        QVERIFY(!(model->flags(gas) & Qt::ItemIsEditable));
        QVERIFY(!model->setData(gas, QStringLiteral("01/01/2026"), Qt::EditRole));

        const QString shots = qEnvironmentVariable("FERLANO_SHOTS");
        // Only when FERLANO_SHOTS names a folder, and only for the Monday row, are screenshots of
        // both screens saved there.
        if (!shots.isEmpty() && dia == QDate(2026, 2, 16)) {
            pagar->grab().save(shots + QStringLiteral("/pagar-carnaval.png"));
            m_main->Hoje();
            h->grab().save(shots + QStringLiteral("/hoje-carnaval.png"));
        }
    }

    void gainingTheFocusRefreshesTheDashboard()
    {
        // The real current date is used because this test relies on the refresh that comes with
        // regaining focus, with no date pinned. The bill is dated today() in the same format.
        frmHoje *h = hoje(QDate::currentDate());
        m_main->Contatos();
        m_fixture->exec(QStringLiteral("INSERT INTO Pagar ([Data de Vencimento], Valor, Histórico, [Valor Pago]) "
                                       "VALUES ('%1','7,00','Pão','N')")
                            .arg(today()));
        // The bill is inserted while Contatos is active, so the dashboard still shows the old text
        // until Hoje brings it back and it refreshes.
        QCOMPARE(h->Label1()->text(), QStringLiteral("Nenhuma conta a pagar hoje."));
        m_main->Hoje();
        // On a weekend or a holiday the line also says until when the bill can be paid.
        QVERIFY2(h->Label1()->text().startsWith(QStringLiteral("Pão [7,00]")), qPrintable(h->Label1()->text()));

        // Coming back from another program refreshes it too.
        QWidget outro;
        outro.show();
        outro.activateWindow();
        QTRY_VERIFY(outro.isActiveWindow());
        // The bills are deleted while another top-level window is active. Activating the main
        // window again must refresh the list.
        m_fixture->exec(QStringLiteral("DELETE FROM Pagar"));
        m_main->activateWindow();
        QTRY_VERIFY(m_main->isActiveWindow());
        QTRY_COMPARE(h->Label1()->text(), QStringLiteral("Nenhuma conta a pagar hoje."));
    }
};

// QTEST_MAIN creates the application and runs the private slots in order, calling init before each
// test function and cleanup after it.
QTEST_MAIN(TodayTest)
#include "tst_today.moc"
