// The contact book: the contacts window opened from the main window's toolbar, the contact card
// with its photo, and the picture chooser, on a real database through the real widgets.
#include "Controls.h"
#include "Fixture.h"
#include "FotoSel.h"
#include "MDIForm1.h"
#include "Modal.h"
#include "Msg.h"
#include "PhotoFrame.h"
#include "QueryView.h"
#include "Settings.h"
#include "TypeText.h"
#include "frmAdicionaContato.h"
#include "frmContatos.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QScopeGuard>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

namespace {

// A stand-in for the picture chooser where the programs are looked for: it leaves the path in
// FOTO_ESCOLHIDA under the chooser's settings value, the way the real one leaves the file chosen, and
// ends with the exit status the real one gives (0 chosen, 1 cancelled).
class FakeChooser
{
public:
    // Writes a shell script named "fotosel" next to the test program. When run, the script creates
    // the settings folder, overwrites the settings file with one section holding one key set to
    // the path in FOTO_ESCOLHIDA, and exits with status. The path reaches the script through the
    // environment and printf's %s, so it is never pasted into the script text.
    explicit FakeChooser(const QString &chosen, int status = 0)
        : m_path(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("fotosel")))
    {
        QFile script(m_path);
        // A script that cannot be written aborts the whole run with qFatal, not just the current
        // test.
        if (!script.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(m_path));
        // The redirection with > truncates, so any other key already in that settings file is lost
        // when the script runs.
        const QString ini = Settings::file(Keys::FotoEscolhida);
        script.write(QStringLiteral("#!/bin/sh\n"
                                    "mkdir -p \"%1\"\n"
                                    "printf '[%2]\\n%3=\"%s\"\\n' \"$FOTO_ESCOLHIDA\" > \"%4\"\n"
                                    "exit %5\n")
                         .arg(Settings::folder(), Keys::FotoEscolhida.section, Keys::FotoEscolhida.name, ini)
                         .arg(status)
                         .toUtf8());
        script.close();
        // Without ExeOwner the script could not be started at all, which is the situation the
        // "cannot be started" row creates by making no script.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The variable is read when the script runs, not when it is written, so it must still be
        // set when the card starts the chooser.
        qputenv("FOTO_ESCOLHIDA", chosen.toUtf8());
    }
    // Removing the script and the variable leaves the next test with no chooser unless it makes
    // its own. chooserCancelledOrMissingKeepsThePhoto checks that none is left behind.
    ~FakeChooser()
    {
        QFile::remove(m_path);
        qunsetenv("FOTO_ESCOLHIDA");
    }

private:
    QString m_path;
};

// Saves a solid picture of colour (200, 120, 40), which the photo tests look for at the frame's
// centre. A failed save aborts the run. The path is returned so the call can sit in an
// initialiser.
QString picture(const QString &path, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 120, 40));
    if (!image.save(path, "PNG"))
        qFatal("cannot save %s", qPrintable(path));
    return path;
}

// Polls every 5 ms until the card's Timer1 has stopped. The tests read or type into a card's
// fields only after that.
void waitOpened(frmAdicionaContato *card)
{
    while (card->Timer1()->isActive())
        QTest::qWait(5);
}

} // namespace

// init runs before each test and cleanup after it, so every test gets a fresh fixture and a fresh
// main window shown at 1100 x 700, and sees no rows or windows from another test.
class ContactsTest : public QObject
{
    Q_OBJECT

    frmContatos *openContacts()
    {
        // Clicks the toolbar button for the "Contatos" command, then looks the window up by its
        // object name. The result is null when no such child exists, which the tests check.
        QTest::mouseClick(toolbarButton(m_window.get(), m_window->command(QStringLiteral("Contatos"))), Qt::LeftButton);
        return qobject_cast<frmContatos *>(m_window->child(QStringLiteral("frmContatos")));
    }

    // Returns the texts of one column for every row of the list's model. entries() takes column 0,
    // the name as shown ("SILVA, João").
    static QStringList column(frmContatos *w, int col) { return columnTexts(w->Lista()->model(), col); }
    static QStringList entries(frmContatos *w) { return column(w, 0); }

    // Clicks the row whose column col reads text, as the user picks an entry.
    static void clickRow(frmContatos *w, int col, const QString &text)
    {
        // Only the first matching row is clicked. The click lands on column 0 because col may be a
        // hidden column (1 or 2), whose visual rect is empty.
        auto *model = w->Lista()->model();
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->index(r, col).data().toString() == text) {
                const QRect cell = w->Lista()->visualRect(model->index(r, 0));
                QTest::mouseClick(w->Lista()->viewport(), Qt::LeftButton, {}, cell.center());
                return;
            }
        QFAIL(qPrintable(QStringLiteral("no row with %1").arg(text)));
    }

    static void search(frmContatos *w, const QString &field, const QString &text)
    {
        // retype replaces whatever the search field held. Return then runs the search as a user
        // would.
        w->Combo1()->setCurrentText(field);
        retype(w->Text1(), text);
        QTest::keyClick(w->Text1(), Qt::Key_Return);
    }

    static QLineEdit *line(frmAdicionaContato *card, int index)
    {
        // txtFields returns a QWidget. For multi-line fields such as 19 and 29 the cast gives
        // null, so the tests cast those to QPlainTextEdit instead.
        return qobject_cast<QLineEdit *>(card->txtFields(index));
    }

    static void clickOk(frmAdicionaContato *card) { clickButton(card, QStringLiteral("cmdOK")); }

    // A card shown the way the contacts window shows it, without waiting for it to be closed.
    std::unique_ptr<frmAdicionaContato> card(const QString &where = {})
    {
        // With a where clause the card gets the view caption and opens that row, as in view mode;
        // without one it stays in add mode. show() returns at once, unlike exec(), so the test
        // keeps driving the open card.
        auto c = std::make_unique<frmAdicionaContato>();
        if (!where.isEmpty()) {
            c->setWindowTitle(frmAdicionaContato::ViewCaption);
            c->view()->open(QStringLiteral("SELECT * FROM CONTATOS WHERE ") + where);
        }
        c->show();
        waitOpened(c.get());
        return c;
    }

    // Runs a query on the test database and returns its single value as text.
    QString db(const QString &sql) const { return m_fixture->scalar(sql); }

private slots:
    void init()
    {
        m_fixture = std::make_unique<Fixture>();
        m_window = std::make_unique<MDIForm1>();
        m_window->resize(1100, 700);
        m_window->show();
    }
    // The window goes before the fixture, the same order in which the members would be destroyed.
    void cleanup()
    {
        m_window.reset();
        m_fixture.reset();
    }

    // A list that could not be read shows no count: "0 item(ns)" would say there are no contacts.
    void aListThatCannotBeReadHasNoCount()
    {
        // Two rows exist, so "0 item(ns)" would be false, not just empty.
        m_fixture->exec(QStringLiteral("INSERT INTO Contatos (Nome) VALUES ('Ana'), ('Joana')"));
        // The table is a view over a table that is gone: every read of it fails.
        m_fixture->exec(QStringLiteral("CREATE TABLE Some AS SELECT * FROM Contatos; DROP TABLE Contatos; "
                                       "CREATE VIEW Contatos AS SELECT * FROM Some; DROP TABLE Some;"));
        // One OK is scripted for the single error box expected when the window first reads the
        // list.
        Msg::script({QMessageBox::Ok});
        frmContatos *w = openContacts();
        QVERIFY(w);
        QCOMPARE(Msg::asked().size(), 1);
        QVERIFY2(Msg::asked().first().text.startsWith(QStringLiteral("Não foi possível ler os dados")),
                 qPrintable(Msg::asked().first().text));
        const QString semContagem = QStringLiteral("Contagem indisponível: os contatos não puderam ser lidos.");
        QCOMPARE(w->countLine(), semContagem);
        // The search reads the broken view again and must leave the same line rather than a count.
        search(w, QStringLiteral("Nome"), QStringLiteral("ana"));
        QCOMPARE(w->countLine(), semContagem);
    }

    void listAsTheUserSeesIt()
    {
        // The rows cover a surname that is present, NULL, lower-case, empty and accented, and
        // phone types that are present, empty and NULL.
        m_fixture->exec(QStringLiteral(
            "INSERT INTO Contatos (Nome, Sobrenome, Empresa, Categoria, Telefone1, [Tipo Telefone1], Telefone2, "
            "[Tipo Telefone2], [E-mail1]) VALUES "
            "('João','Silva','Padaria','Clientes','3333-1234','Residencial','9999-0000','Móvel','joao@ex.com.br'),"
            "('Carlos',NULL,NULL,NULL,'2222-1111','',NULL,NULL,NULL),"
            "('Ana','almeida',NULL,NULL,'4444-0000','Fax Comercial','5555-0000','Comercial',NULL),"
            "('Beatriz','',NULL,NULL,NULL,NULL,NULL,NULL,NULL),"
            "('Zé','Ávila',NULL,NULL,'7777-0000',NULL,NULL,NULL,NULL)"));
        frmContatos *w = openContacts();
        QVERIFY(w);
        QVERIFY(m_window->command(QStringLiteral("Contatos"))->isEnabled());
        QCOMPARE(m_window->area()->currentSubWindow()->widget(), w);
        QVERIFY(m_window->area()->currentSubWindow()->isMaximized());
        QCOMPARE(w->windowTitle(), QStringLiteral("Meus Contatos"));
        // No menu bar of its own: the main menus stay.
        QStringList menus;
        for (QAction *a : m_window->menuBar()->actions())
            menus << a->text().remove(QLatin1Char('&'));
        QCOMPARE(menus, QStringList({"Arquivo", "Ferramentas", "Janelas", "Ajuda"}));

        // SILVA, João; a contact without surname by its name alone, among the surnames; accents sort
        // among their letters.
        QCOMPARE(entries(w), QStringList({"ALMEIDA, Ana", "ÁVILA, Zé", "Beatriz", "Carlos", "SILVA, João"}));
        // Each phone shows its number, a blank and the first letter of its type. "3333-1234 R"
        // comes from Residencial, "2222-1111 " has an empty type, and " " means no phone at all.
        QCOMPARE(column(w, 5), QStringList({"4444-0000 F", "7777-0000 ", " ", "2222-1111 ", "3333-1234 R"}));
        QCOMPARE(column(w, 6), QStringList({"5555-0000 C", " ", " ", " ", "9999-0000 M"}));
        QCOMPARE(column(w, 1), QStringList({"Ana", "Zé", "Beatriz", "Carlos", "João"}));
        // The hidden columns hold the raw values. The surname keeps its stored case ("almeida")
        // even though the entry shows it in capitals.
        QCOMPARE(column(w, 2), QStringList({"almeida", "Ávila", "", "", "Silva"}));
        QCOMPARE(column(w, 3).last(), QStringLiteral("Padaria"));
        QCOMPARE(column(w, 4).last(), QStringLiteral("Clientes"));
        QCOMPARE(column(w, 7).last(), QStringLiteral("joao@ex.com.br"));

        QStringList headers;
        auto *model = w->Lista()->model();
        for (int c = 0; c < model->columnCount(); ++c)
            headers << model->headerData(c, Qt::Horizontal).toString();
        // There are eight headers. The raw name and surname (columns 1 and 2) are hidden, and the
        // combined entry in column 0 stands for them.
        QCOMPARE(headers, QStringList({"Nome", "Primeiro Nome", "Sobrenome", "Empresa", "Categoria", "Telefone 1",
                                       "Telefone 2", "E-mail"}));
        QVERIFY(w->Lista()->isColumnHidden(1));
        QVERIFY(w->Lista()->isColumnHidden(2));
        // Column 0 is 269 pixels wide and the first phone column is 123.
        QCOMPARE(w->Lista()->columnWidth(0), 269);
        QCOMPARE(w->Lista()->columnWidth(5), 123);

        QCOMPARE(w->countLine(), QStringLiteral("5 item(ns) em exibição."));
        QCOMPARE(w->Combo1()->currentText(), QStringLiteral("Nome"));
        QVERIFY(!w->Combo1()->isEditable());
        // The field choice offers 30 columns, the last being Foto.
        QCOMPARE(w->Combo1()->count(), 30);
        QCOMPARE(w->Combo1()->itemText(29), QStringLiteral("Foto"));
        // The first entry is current as soon as the window opens, so Abrir and Excluir act on it
        // without a click.
        QCOMPARE(w->Lista()->currentIndex().row(), 0);
        // A screen reader hears the field choice by its caption, the column chosen as its value.
        QAccessibleInterface *choice = QAccessible::queryAccessibleInterface(w->Combo1());
        QCOMPARE(choice->text(QAccessible::Name), QStringLiteral("Procurar em"));
        QCOMPARE(choice->text(QAccessible::Value), QStringLiteral("Nome"));

        // The button again brings the same window forward; "Fechar" closes it, frame and all.
        QCOMPARE(openContacts(), w);
        // There is still one sub-window: the second click brought the window back instead of
        // making another.
        QCOMPARE(m_window->area()->subWindowList().size(), 1);
        clickLink(w, QStringLiteral("Fechar"));
        // QTRY_VERIFY is used because the sub-window may leave the list only after further events
        // are handled.
        QTRY_VERIFY(m_window->area()->subWindowList().isEmpty());
    }

    void search_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("trigger"); // 0: Enter in the text, 1: Enter in the field choice, 2: "Pesquisar"
        QTest::addColumn<QStringList>("found");
        // "jo" meets only João. Matching ignores case, and no other name holds "jo".
        QTest::newRow("part of a name") << "Nome"
                                        << "jo" << 0 << QStringList{"SILVA, João"};
        QTest::newRow("apostrophe") << "Nome"
                                    << "d'á" << 1 << QStringList{"Rosa D'Ávila"};
        // "são" matches "São Paulo" and "SÃO JOSÉ", which differ only by case. "Belo Horizonte"
        // holds no "são".
        QTest::newRow("letter case and accents") << "Cidade"
                                                 << "são" << 2 << QStringList{"SILVA, João", "SOUZA, Maria"};
        // "%" is taken literally, so only "50% Desconto" matches, not every row.
        QTest::newRow("percent sign is a character") << "Empresa"
                                                     << "%" << 0 << QStringList{"SOUZA, Maria"};
        // Empty text finds the rows whose field holds a value. Rosa's Empresa is NULL, so she is
        // left out.
        QTest::newRow("empty text: rows holding a value") << "Empresa"
                                                          << "" << 2 << QStringList{"SILVA, João", "SOUZA, Maria"};
        QTest::newRow("nothing found") << "Nome"
                                       << "xyz" << 1 << QStringList{};
        QTest::newRow("long text column") << "Observações"
                                          << "2001" << 0 << QStringList{"SILVA, João"};
        // A column whose name holds blanks must still be searched. Maria's empty value there does
        // not match "Lúcia".
        QTest::newRow("column with blanks in its name") << "Nome da Mãe"
                                                        << "Lúcia" << 2 << QStringList{"Rosa D'Ávila"};
    }
    void search()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(int, trigger);
        QFETCH(QStringList, found);
        m_fixture->exec(
            QStringLiteral("INSERT INTO Contatos (Nome, Sobrenome, Cidade, Empresa, Observações, [Nome da Mãe]) VALUES "
                           "('João','Silva','São Paulo','Padaria','cliente desde 2001',NULL),"
                           "('Rosa D''Ávila',NULL,'Belo Horizonte',NULL,NULL,'Lúcia'),"
                           "('Maria','Souza','SÃO JOSÉ','50% Desconto',NULL,'')"));
        frmContatos *w = openContacts();
        w->Combo1()->setCurrentText(field);
        // typeText is enough here because the newly opened search field is empty.
        typeText(w->Text1(), text);
        if (trigger == 0)
            QTest::keyClick(w->Text1(), Qt::Key_Return);
        else if (trigger == 1)
            QTest::keyClick(w->Combo1(), Qt::Key_Return);
        else
            clickLink(w, QStringLiteral("Pesquisar"));
        QCOMPARE(entries(w), found);
        QCOMPARE(w->countLine(), QStringLiteral("%1 item(ns) em exibição.").arg(found.size()));
        QCOMPARE(w->Combo1()->currentText(), field);
        // After a search the first found entry is current, or none (-1) when nothing is found.
        QCOMPARE(w->Lista()->currentIndex().row(), found.isEmpty() ? -1 : 0);
    }

    // Every column the field choice offers can be searched.
    void everyOfferedColumnSearches()
    {
        m_fixture->exec(QStringLiteral("INSERT INTO Contatos (Nome) VALUES ('Ana')"));
        frmContatos *w = openContacts();
        // Every field is searched with empty text by calling Pesquisar directly. lastError is
        // checked after each one, so a failure names the field.
        for (int i = 0; i < w->Combo1()->count(); ++i) {
            w->Combo1()->setCurrentIndex(i);
            w->Pesquisar();
            QVERIFY2(w->view()->lastError().isEmpty(), qPrintable(w->Combo1()->itemText(i)));
        }
        // The last field searched is Foto, which Ana's row leaves NULL. Empty text therefore finds
        // nothing, as it finds no NULL Empresa in search().
        QCOMPARE(w->countLine(), QStringLiteral("0 item(ns) em exibição."));
    }

    // The count line changes on opening and on a search only; a search stays active across the card
    // and is dropped by a deletion.
    void countLineAndActiveSearch()
    {
        m_fixture->exec(QStringLiteral("INSERT INTO Contatos (Nome, Sobrenome) VALUES "
                                       "('João','Silva'),('Maria','Souza'),('Pedro','Lima')"));
        frmContatos *w = openContacts();
        QCOMPARE(w->countLine(), QStringLiteral("3 item(ns) em exibição."));
        // "a" keeps only Maria: João has "ã", a different letter, and Pedro has no "a".
        search(w, QStringLiteral("Nome"), QStringLiteral("a"));
        QCOMPARE(entries(w), QStringList({"SOUZA, Maria"}));
        QCOMPARE(w->countLine(), QStringLiteral("1 item(ns) em exibição."));

        // *added is checked right after the click that opens the card, so by then the lambda has
        // typed the name and closed the card with OK.
        auto added = whenModal<frmAdicionaContato>([](frmAdicionaContato *card) {
            waitOpened(card);
            typeText(line(card, 0), QStringLiteral("Ana Clara"));
            clickOk(card);
        });
        clickLink(w, QStringLiteral("Adicionar"));
        QVERIFY(*added);
        // The new contact appears under the active search. "Ana Clara" holds an "a", so it fits
        // the search and the count becomes 2.
        QCOMPARE(entries(w), QStringList({"Ana Clara", "SOUZA, Maria"}));
        QCOMPARE(w->countLine(), QStringLiteral("2 item(ns) em exibição."));

        auto opened = whenModal<frmAdicionaContato>([](frmAdicionaContato *card) { card->reject(); });
        clickLink(w, QStringLiteral("Abrir"));
        QVERIFY(*opened);
        // Cancelling the card leaves the filtered list as it was.
        QCOMPARE(entries(w), QStringList({"Ana Clara", "SOUZA, Maria"}));

        Msg::script({QMessageBox::Yes});
        clickRow(w, 0, QStringLiteral("SOUZA, Maria"));
        clickLink(w, QStringLiteral("Excluir"));
        // After a deletion the search is gone and all three remaining contacts are listed.
        QCOMPARE(entries(w), QStringList({"Ana Clara", "LIMA, Pedro", "SILVA, João"}));
        QCOMPARE(w->countLine(), QStringLiteral("3 item(ns) em exibição."));
    }

    // Contacts of the same name are all listed, and each link acts on exactly the entry selected.
    void sameNameActsOnTheSelectedRow()
    {
        m_fixture->exec(QStringLiteral("INSERT INTO Contatos (Nome, Sobrenome, Empresa) VALUES "
                                       "('Maria',NULL,'Alfa'),('Maria',NULL,'Beta'),('Maria','','Gama')"));
        frmContatos *w = openContacts();
        // The three entries are equal and differ only in Empresa, so only the selected row can
        // tell them apart.
        QCOMPARE(entries(w), QStringList({"Maria", "Maria", "Maria"}));
        QCOMPARE(column(w, 3), QStringList({"Alfa", "Beta", "Gama"}));

        clickRow(w, 3, QStringLiteral("Beta"));
        QString shown;
        auto opened = whenModal<frmAdicionaContato>([&shown](frmAdicionaContato *card) {
            waitOpened(card);
            shown = line(card, 2)->text();
            line(card, 2)->setText(QStringLiteral("Beta 2"));
            clickOk(card);
        });
        const QModelIndex beta = w->Lista()->currentIndex();
        // Double-clicking the current row's cell opens the card on that row.
        QTest::mouseDClick(w->Lista()->viewport(), Qt::LeftButton, {}, w->Lista()->visualRect(beta).center());
        QVERIFY(*opened);
        QCOMPARE(shown, QStringLiteral("Beta"));
        // The database is read in rowid order. This shows the edit landed on the second row and
        // not on another Maria.
        QCOMPARE(db("SELECT group_concat(Empresa, ',') FROM (SELECT Empresa FROM Contatos ORDER BY rowid)"),
                 QStringLiteral("Alfa,Beta 2,Gama"));

        Msg::script({QMessageBox::Yes});
        clickRow(w, 3, QStringLiteral("Gama"));
        clickLink(w, QStringLiteral("Excluir"));
        // The question joins name, a blank and surname before "?". The surname here is '', so the
        // text reads "Maria ?"; compare "João Silva?" in deletionAnsweredNo.
        QCOMPARE(Msg::asked().last().text, QStringLiteral("Tem certeza que deseja excluir o contato Maria ?"));
        QCOMPARE(db("SELECT group_concat(Empresa, ',') FROM (SELECT Empresa FROM Contatos ORDER BY rowid)"),
                 QStringLiteral("Alfa,Beta 2"));
        QCOMPARE(column(w, 3), QStringList({"Alfa", "Beta 2"}));
    }

    void apostrophesOpenAndDelete()
    {
        m_fixture->exec(QStringLiteral("INSERT INTO Contatos (Nome, Sobrenome, Empresa) VALUES "
                                       "('Rosa D''Ávila',NULL,'Ateliê'),('Joana','D''Ávila','Olaria')"));
        frmContatos *w = openContacts();
        // Joana's surname leads her entry in capitals, "D'ÁVILA, Joana". Rosa's apostrophe is part
        // of her name, which is shown as stored.
        QCOMPARE(entries(w), QStringList({"D'ÁVILA, Joana", "Rosa D'Ávila"}));
        // Only Rosa's Nome holds "D'Á"; Joana's apostrophe is in her surname.
        search(w, QStringLiteral("Nome"), QStringLiteral("D'Á"));
        QCOMPARE(entries(w), QStringList({"Rosa D'Ávila"}));

        QString name, company;
        auto opened = whenModal<frmAdicionaContato>([&](frmAdicionaContato *card) {
            waitOpened(card);
            name = line(card, 0)->text();
            company = line(card, 2)->text();
            card->reject();
        });
        // Return in the list opens the current entry, the only one left after the search.
        QTest::keyClick(w->Lista(), Qt::Key_Return);
        QVERIFY(*opened);
        QCOMPARE(name, QStringLiteral("Rosa D'Ávila"));
        QCOMPARE(company, QStringLiteral("Ateliê"));

        // Two Yes answers are scripted, one for each deletion.
        Msg::script({QMessageBox::Yes, QMessageBox::Yes});
        clickLink(w, QStringLiteral("Excluir"));
        // The first deletion drops the search, so Joana appears and the second Excluir acts on her
        // without a click.
        QCOMPARE(entries(w), QStringList({"D'ÁVILA, Joana"}));
        clickLink(w, QStringLiteral("Excluir"));
        QCOMPARE(entries(w), QStringList());
        QCOMPARE(Msg::asked().size(), 2);
        QCOMPARE(Msg::asked().at(0).text, QStringLiteral("Tem certeza que deseja excluir o contato Rosa D'Ávila ?"));
        // With a NULL surname the question keeps a blank before "?" ("Rosa D'Ávila ?"). With a
        // surname there is none.
        QCOMPARE(Msg::asked().at(1).text, QStringLiteral("Tem certeza que deseja excluir o contato Joana D'Ávila?"));
        QCOMPARE(db("SELECT count(*) FROM Contatos"), QStringLiteral("0"));
    }

    void deletionAnsweredNo()
    {
        m_fixture->exec(QStringLiteral("INSERT INTO Contatos (Nome, Sobrenome) VALUES ('João','Silva')"));
        frmContatos *w = openContacts();
        Msg::script({QMessageBox::No});
        clickLink(w, QStringLiteral("Excluir"));
        QCOMPARE(Msg::asked().size(), 1);
        const Msg::Asked asked = Msg::asked().first();
        QCOMPARE(asked.text, QStringLiteral("Tem certeza que deseja excluir o contato João Silva?"));
        // The question comes with the question icon and only the Yes and No buttons.
        QCOMPARE(asked.icon, Msg::Icon::Question);
        QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(db("SELECT count(*) FROM Contatos"), QStringLiteral("1"));
        QCOMPARE(entries(w), QStringList({"SILVA, João"}));
    }

    // With no entry selected the links do nothing: no card, no question.
    void emptyBook()
    {
        frmContatos *w = openContacts();
        QCOMPARE(w->countLine(), QStringLiteral("0 item(ns) em exibição."));
        auto shown = whenModal<frmAdicionaContato>([](frmAdicionaContato *card) { card->reject(); });
        // Abrir and Excluir are called directly because there is no row to click.
        w->Abrir();
        w->Excluir();
        QVERIFY(!*shown);
        QVERIFY(Msg::asked().isEmpty());
    }

    // What the dashboard does: open the window, put a name in, start the timer; the one match opens.
    void openByName()
    {
        m_fixture->exec(QStringLiteral("INSERT INTO Contatos (Nome, Sobrenome, Empresa) VALUES "
                                       "('João','Silva','Padaria'),('Maria','Souza','Olaria'),"
                                       "('Pedro','Lima','Oficina')"));
        // showChild opens the window without the toolbar. A third row is made current and the
        // field choice is set to Cidade, so the later checks show that abrirPorNome resets both.
        frmContatos *w = m_window->showChild<frmContatos>();
        w->Lista()->setCurrentIndex(w->Lista()->model()->index(2, 0));
        QString title, company;
        auto opened = whenModal<frmAdicionaContato>([&](frmAdicionaContato *card) {
            waitOpened(card);
            title = card->windowTitle();
            company = line(card, 2)->text();
            card->reject();
        });
        w->Combo1()->setCurrentText(QStringLiteral("Cidade"));
        w->abrirPorNome(QStringLiteral("Maria"));
        // abrirPorNome only fills in the name and starts a 50 ms single-shot Timer1. The search
        // and the card come when the timer fires, hence QTRY_VERIFY.
        QVERIFY(w->Timer1()->isActive());
        QCOMPARE(w->Timer1()->interval(), 50);
        QVERIFY(w->Timer1()->isSingleShot());
        QTRY_VERIFY(*opened);
        QCOMPARE(title, QStringLiteral("Visualizar Contato"));
        QCOMPARE(company, QStringLiteral("Olaria"));
        QCOMPARE(w->Text1()->text(), QStringLiteral("Maria"));
        // The field choice is back on Nome, and the search found the single Maria.
        QCOMPARE(w->Combo1()->currentText(), QStringLiteral("Nome"));
        QCOMPARE(w->countLine(), QStringLiteral("1 item(ns) em exibição."));
        QVERIFY(!w->Timer1()->isActive());
    }

    // A card in add mode through "Adicionar": the choices, free texts and no surname.
    void cardAddsAContact()
    {
        frmContatos *w = openContacts();
        auto added = whenModal<frmAdicionaContato>([](frmAdicionaContato *card) {
            waitOpened(card);
            // Field 0 is the name, field 11 the first phone and field 9 the birth date. Combos 1,
            // 5 and 6 are the first phone's type, the category and the title.
            typeText(line(card, 0), QStringLiteral("José D'Ávila"));
            typeText(line(card, 11), QStringLiteral("(31) 99999-0000"));
            card->combo(1)->setCurrentIndex(card->combo(1)->findText(QStringLiteral("Móvel")));
            card->combo(5)->setCurrentIndex(card->combo(5)->findText(QStringLiteral("Família")));
            // Combo 6 is editable, so a title outside its list is stored as typed.
            card->combo(6)->setCurrentText(QStringLiteral("Eng."));
            // An impossible date is accepted because the birth date is kept as free text.
            typeText(line(card, 9), QStringLiteral("31/02/1980"));
            typeText(qobject_cast<QPlainTextEdit *>(card->txtFields(29)), QStringLiteral("Vizinho"));
            clickOk(card);
        });
        clickLink(w, QStringLiteral("Adicionar"));
        QVERIFY(*added);
        // coalesce is needed because Sobrenome may be NULL, and NULL would make the whole
        // concatenation NULL.
        QCOMPARE(db("SELECT Nome || '|' || coalesce(Sobrenome, '') || '|' || [Tipo Telefone1] || '|' || Categoria "
                    "|| '|' || Tratamento || '|' || [Data de Nascimento] || '|' || Observações FROM Contatos"),
                 QStringLiteral("José D'Ávila||Móvel|Família|Eng.|31/02/1980|Vizinho"));
        QCOMPARE(entries(w), QStringList({"José D'Ávila"}));
        QCOMPARE(column(w, 5), QStringList({"(31) 99999-0000 M"}));
    }

    void cardChoiceLists()
    {
        auto c = card();
        QCOMPARE(c->windowTitle(), QStringLiteral("Adicionar Contato"));
        // The add card opens at 600 x 454 with three tabs.
        QCOMPARE(c->size(), QSize(600, 454));
        QStringList tabs;
        for (int i = 0; i < c->tabs()->count(); ++i)
            tabs << c->tabs()->tabText(i);
        QCOMPARE(tabs, QStringList({"Principal", "Detalhes", "Observações"}));
        auto items = [](QComboBox *box) {
            QStringList out;
            for (int i = 0; i < box->count(); ++i)
                out << box->itemText(i);
            return out;
        };
        // Combos 1 to 4, the phone types, share one fixed list of 12 that starts with
        // "Assessoria", and each starts blank.
        for (int n = 1; n <= 4; ++n) {
            QVERIFY(!c->combo(n)->isEditable());
            QCOMPARE(items(c->combo(n)).size(), 12);
            QCOMPARE(items(c->combo(n)).first(), QStringLiteral("Assessoria"));
            QCOMPARE(c->combo(n)->currentText(), QString());
        }
        QVERIFY(!c->combo(5)->isEditable());
        QCOMPARE(items(c->combo(5)).at(6), QStringLiteral("Família"));
        QVERIFY(c->combo(6)->isEditable());
        QCOMPARE(items(c->combo(6)), QStringList({"Dr.", "Dra.", "Prof.", "Profª.", "Sr.", "Sra.", "Srta."}));

        // A screen reader names every field by its caption.
        for (int i = 0; i <= 34; ++i)
            if (QWidget *f = c->txtFields(i))
                QVERIFY2(!f->accessibleName().isEmpty(), qPrintable(f->objectName()));
        // The six combos must carry accessible names as well.
        for (int n = 1; n <= 6; ++n)
            QVERIFY(!c->combo(n)->accessibleName().isEmpty());
        QCOMPARE(c->txtFields(19)->accessibleName(), QStringLiteral("Endereço"));
        QCOMPARE(c->combo(5)->accessibleName(), QStringLiteral("Categoria"));
    }

    // A contact deleted meanwhile (by another window or program): the card shows nothing and "OK"
    // stores nothing, neither a change nor a new row.
    void cardOnAContactNoLongerThere()
    {
        // No contact has rowid 999, so the card opens on nothing.
        auto c = card(QStringLiteral("rowid = 999"));
        QCOMPARE(line(c.get(), 0)->text(), QString());
        typeText(line(c.get(), 0), QStringLiteral("Ana"));
        clickOk(c.get());
        // The card closes on OK even though nothing was stored.
        QVERIFY(!c->isVisible());
        QCOMPARE(db("SELECT count(*) FROM Contatos"), QStringLiteral("0"));
    }

    // View mode shows the row; values outside a fixed list are shown and kept; the surname stays.
    void cardViewModeKeepsWhatItCannotEdit()
    {
        // The row holds values outside the fixed lists ("Celular", "Vizinhos") and an address with
        // a CR LF pair.
        m_fixture->exec(QStringLiteral(
            "INSERT INTO Contatos (Nome, Sobrenome, Empresa, [Tipo Telefone1], Categoria, Tratamento, Endereço) "
            "VALUES ('João','Silva','Padaria','Celular','Vizinhos','Eng.','Rua A, 10\r\nFundos')"));
        auto c = card(QStringLiteral("Nome = 'João'"));
        QVERIFY(c->isViewMode());
        QCOMPARE(line(c.get(), 2)->text(), QStringLiteral("Padaria"));
        QCOMPARE(c->combo(1)->currentText(), QStringLiteral("Celular"));
        QCOMPARE(c->combo(5)->currentText(), QStringLiteral("Vizinhos"));
        QCOMPARE(c->combo(6)->currentText(), QStringLiteral("Eng."));
        // The field shows the CR LF as a single line break.
        QCOMPARE(c->fieldText(19), QStringLiteral("Rua A, 10\nFundos"));
        line(c.get(), 20)->setText(QStringLiteral("Centro"));
        clickOk(c.get());
        QVERIFY(!c->isVisible());
        // Only Bairro changed. The untouched address goes back with its original \r\n, and the
        // surname is kept.
        QCOMPARE(db("SELECT Sobrenome || '|' || [Tipo Telefone1] || '|' || Categoria || '|' || Tratamento || '|' || "
                    "Bairro || '|' || Endereço FROM Contatos"),
                 QStringLiteral("Silva|Celular|Vizinhos|Eng.|Centro|Rua A, 10\r\nFundos"));
    }

    void cardEmptyNameMessage()
    {
        auto c = card();
        typeText(line(c.get(), 2), QStringLiteral("Padaria"));
        Msg::script({QMessageBox::Ok});
        // An empty name is refused with a critical box titled "Ferlano". The card stays open with
        // what was typed.
        clickOk(c.get());
        QCOMPARE(Msg::asked().size(), 1);
        QCOMPARE(Msg::asked().first().text, QStringLiteral("É necessário digitar o nome do Contato."));
        QCOMPARE(Msg::asked().first().icon, Msg::Icon::Critical);
        QCOMPARE(Msg::asked().first().title, QStringLiteral("Ferlano"));
        QVERIFY(c->isVisible());
        QCOMPARE(line(c.get(), 2)->text(), QStringLiteral("Padaria"));
        QCOMPARE(db("SELECT count(*) FROM Contatos"), QStringLiteral("0"));

        // A name of blanks is a name.
        typeText(line(c.get(), 0), QStringLiteral("   "));
        // The blanks are stored as typed, not trimmed.
        clickOk(c.get());
        QVERIFY(!c->isVisible());
        QCOMPARE(db("SELECT '[' || Nome || ']' || Empresa FROM Contatos"), QStringLiteral("[   ]Padaria"));
    }

    void cardCancelStoresNothing_data()
    {
        QTest::addColumn<bool>("viewMode");
        QTest::addColumn<bool>("escape");
        QTest::newRow("add mode, Cancelar") << false << false;
        QTest::newRow("add mode, Esc") << false << true;
        QTest::newRow("view mode, Cancelar") << true << false;
        QTest::newRow("view mode, Esc") << true << true;
    }
    // Every mode is tried with both ways out, and the changed name and company must not reach the
    // row.
    void cardCancelStoresNothing()
    {
        QFETCH(bool, viewMode);
        QFETCH(bool, escape);
        m_fixture->exec(QStringLiteral("INSERT INTO Contatos (Nome, Empresa) VALUES ('Ana','Alfa')"));
        auto c = card(viewMode ? QStringLiteral("Nome = 'Ana'") : QString());
        line(c.get(), 0)->setText(QStringLiteral("Outra"));
        line(c.get(), 2)->setText(QStringLiteral("Beta"));
        // Escape is sent to a field inside the card, as when the user presses it while typing.
        if (escape)
            QTest::keyClick(line(c.get(), 2), Qt::Key_Escape);
        else
            QTest::mouseClick(c->findChild<QPushButton *>(QStringLiteral("cmdCancelar")), Qt::LeftButton);
        QVERIFY(!c->isVisible());
        QCOMPARE(db("SELECT group_concat(Nome || ':' || Empresa) FROM Contatos"), QStringLiteral("Ana:Alfa"));
    }

    void cardFieldLimitsAndFocus()
    {
        m_fixture->exec(QStringLiteral("INSERT INTO Contatos (Nome, Empresa) VALUES ('Ana','Padaria Pão de Mel')"));
        auto c = card(QStringLiteral("Nome = 'Ana'"));
        // 60 characters are typed but the name keeps only 50.
        typeText(line(c.get(), 0), QString(60, QLatin1Char('x')));
        QCOMPARE(line(c.get(), 0)->text().size(), 50);
        auto *endereco = qobject_cast<QPlainTextEdit *>(c->txtFields(19));
        endereco->setPlainText(QString(300, QLatin1Char('r')));
        // The address keeps 255 of 300 characters, while the notes keep all 300.
        QCOMPARE(endereco->toPlainText().size(), 255);
        auto *notes = qobject_cast<QPlainTextEdit *>(c->txtFields(29));
        notes->setPlainText(QString(300, QLatin1Char('o')));
        QCOMPARE(notes->toPlainText().size(), 300);
        // 32767 is QLineEdit's default maxLength, so the birth date field has no limit of its own.
        QCOMPARE(line(c.get(), 9)->maxLength(), 32767); // the birth date is free text

        // Entering a field selects its whole text.
        line(c.get(), 2)->setFocus(Qt::TabFocusReason);
        // QTRY_COMPARE is used because the selection may appear only after the focus event is
        // handled.
        QTRY_COMPARE(line(c.get(), 2)->selectedText(), QStringLiteral("Padaria Pão de Mel"));
    }

    void photoScaling_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QRectF>("shown");
        // The frame is 213 x 231. A 400 x 200 picture scaled to width 213 is 106.5 high and sits
        // at (231 - 106.5) / 2 = 62.25 from the top.
        QTest::newRow("landscape 400 x 200") << 400 << 200 << QRectF(0, 62.25, 213, 106.5);
        // A 200 x 400 picture scaled to height 231 is 115.5 wide and sits at (213 - 115.5) / 2 =
        // 48.75 from the left.
        QTest::newRow("upright 200 x 400") << 200 << 400 << QRectF(48.75, 0, 115.5, 231);
        // A square scaled to height 231 is 18 pixels wider than the frame, so 9 pixels fall
        // outside on each side.
        QTest::newRow("square, cut 9 pixels each side") << 300 << 300 << QRectF(-9, 0, 231, 231);
        // A 40 x 20 picture is scaled up to the same place as the 400 x 200 one.
        QTest::newRow("small picture grows") << 40 << 20 << QRectF(0, 62.25, 213, 106.5);
    }
    void photoScaling()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QRectF, shown);
        const QString path = picture(m_fixture->path(QStringLiteral("foto.png")), width, height);
        FakeChooser chooser(path);
        auto c = card();
        QVERIFY(c->photo()->link()->isVisible());
        // The link runs the chooser script, and the card reads back the path the script left in
        // the settings.
        QTest::mouseClick(c->photo()->link(), Qt::LeftButton);
        QCOMPARE(c->foto(), path);
        QVERIFY(c->photo()->hasPicture());
        QVERIFY(!c->photo()->link()->isVisible());
        QCOMPARE(c->photo()->pictureRect(), shown);
        // Black around the picture, the picture in the middle.
        const QImage frame = c->photo()->grab().toImage();
        // (106, 115) is about the frame's centre, which lies inside every picture. Points 5 pixels
        // in from an edge are black only where a band is left.
        QCOMPARE(frame.pixelColor(106, 115), QColor(200, 120, 40));
        if (shown.top() > 0)
            QCOMPARE(frame.pixelColor(106, 5), QColor(Qt::black));
        if (shown.left() > 0)
            QCOMPARE(frame.pixelColor(5, 115), QColor(Qt::black));
        // A name is required before OK will store anything.
        typeText(line(c.get(), 0), QStringLiteral("Ana"));
        clickOk(c.get());
        QCOMPARE(db("SELECT Foto FROM Contatos"), path);
    }

    // However long the path, the whole path is stored and the picture shows.
    void photoLongPathStoredWhole()
    {
        // The folder name alone makes the path longer than 50 characters, and it holds blanks, a
        // comma and accented letters.
        const QString folder = m_fixture->path(QStringLiteral("fotos da família em Belo Horizonte, verão de 2009"));
        QDir().mkpath(folder);
        const QString path = picture(QDir(folder).filePath(QStringLiteral("retrato do João.png")), 200, 400);
        QVERIFY(path.size() > 50);
        m_fixture->exec(QStringLiteral("INSERT INTO Contatos (Nome) VALUES ('João')"));
        FakeChooser chooser(path);
        auto c = card(QStringLiteral("Nome = 'João'"));
        QTest::mouseClick(c->photo()->link(), Qt::LeftButton);
        QVERIFY(c->photo()->hasPicture());
        clickOk(c.get());
        QCOMPARE(db("SELECT Foto FROM Contatos"), path);

        // A second card on the same row shows that the stored path still loads.
        auto again = card(QStringLiteral("Nome = 'João'"));
        QCOMPARE(again->foto(), path);
        QVERIFY(again->photo()->hasPicture());
    }

    void photoThatCannotBeRead_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content"); // empty: the file is missing
        QTest::newRow("missing file") << "sumiu.png" << QByteArray();
        QTest::newRow("not a picture") << "texto.png" << QByteArray("isto não é uma imagem");
        // A single zero byte makes the content non-empty, so the file gets written. Empty content
        // means no file at all.
        QTest::newRow("empty file") << "vazio.jpg" << QByteArray("\0", 1);
    }
    void photoThatCannotBeRead()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        const QString path = m_fixture->path(file);
        if (!content.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        m_fixture->exec(QStringLiteral("INSERT INTO Contatos (Nome, Foto) VALUES ('Ana', '%1')").arg(path));
        auto c = card(QStringLiteral("Nome = 'Ana'"));
        QCOMPARE(c->foto(), path);
        // A stored path that cannot be shown leaves a black frame, no "pick a photo" link and no
        // message.
        QVERIFY(!c->photo()->hasPicture());
        QVERIFY(!c->photo()->link()->isVisible());
        QCOMPARE(c->photo()->grab().toImage().pixelColor(106, 115), QColor(Qt::black));
        QVERIFY(Msg::asked().isEmpty());

        // The empty frame still picks another picture.
        const QString good = picture(m_fixture->path(QStringLiteral("boa.png")), 400, 200);
        FakeChooser chooser(good);
        // Clicking the frame itself, not the hidden link, starts the chooser.
        QTest::mouseClick(c->photo(), Qt::LeftButton);
        QCOMPARE(c->foto(), good);
        QVERIFY(c->photo()->hasPicture());
    }

    // Only a file chosen changes the photo: a chooser cancelled (whatever it left in the settings),
    // one that says it chose but left nothing, one that crashed or cannot be started all keep it.
    // Removing the photo is the card's own command.
    void chooserCancelledOrMissingKeepsThePhoto_data()
    {
        QTest::addColumn<QString>("left"); // what the chooser leaves in the settings
        QTest::addColumn<int>("status");   // its exit status; -1: no chooser at all
        QTest::newRow("cancelled, nothing left") << "" << 1;
        // An older path left behind must not be taken when the status says the choice was
        // cancelled or the chooser crashed.
        QTest::newRow("cancelled, an older path left") << "/tmp/outra.png" << 1;
        QTest::newRow("chose, but left nothing") << "" << 0;
        QTest::newRow("crashed") << "/tmp/outra.png" << 139;
        QTest::newRow("cannot be started") << "" << -1;
    }
    void chooserCancelledOrMissingKeepsThePhoto()
    {
        QFETCH(QString, left);
        QFETCH(int, status);
        const QString path = picture(m_fixture->path(QStringLiteral("foto.png")), 400, 200);
        m_fixture->exec(QStringLiteral("INSERT INTO Contatos (Nome, Foto) VALUES ('Ana', '%1')").arg(path));
        auto c = card(QStringLiteral("Nome = 'Ana'"));
        QVERIFY(c->photo()->hasPicture());
        QVERIFY(c->removerFotoButton()->isVisible());
        {
            std::unique_ptr<FakeChooser> chooser;
            if (status >= 0)
                chooser = std::make_unique<FakeChooser>(left, status);
            // A script left by an earlier test would give the "cannot be started" row a chooser to
            // run. This checks that the script exists exactly when one was made.
            QVERIFY(!QFile::exists(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("fotosel"))) ==
                    (status < 0));
            // Space on the frame starts the chooser as a click would. The chooser script is
            // removed when the block ends, before the checks.
            QTest::keyClick(c->photo(), Qt::Key_Space);
        }
        QCOMPARE(c->foto(), path);
        QVERIFY(c->photo()->hasPicture());
        clickOk(c.get());
        // OK stores the unchanged path.
        QCOMPARE(db("SELECT Foto FROM Contatos"), path);

        // "Remover foto" takes it away, and only OK stores that.
        auto again = card(QStringLiteral("Nome = 'Ana'"));
        QTest::mouseClick(again->removerFotoButton(), Qt::LeftButton);
        // "Remover foto" empties the path, shows the link again and hides itself, but the row
        // keeps the path until OK.
        QCOMPARE(again->foto(), QString());
        QVERIFY(again->photo()->link()->isVisible());
        QVERIFY(!again->removerFotoButton()->isVisible());
        QCOMPARE(db("SELECT Foto FROM Contatos"), path);
        clickOk(again.get());
        // The brackets show an empty text: '[' || NULL || ']' would give NULL, so the removed
        // photo is stored as '' and not as NULL.
        QCOMPARE(db("SELECT '[' || Foto || ']' FROM Contatos"), QStringLiteral("[]"));
        QVERIFY(Msg::asked().isEmpty());
    }

    // A camera's picture, far larger than the reader takes whole, shows in the frame and the chooser's
    // preview; the reader's limit is lowered so that a modest picture stands for it.
    void aLargePictureShows()
    {
        const int limit = QImageReader::allocationLimit();
        // The limit is in megabytes. 16 MB is below the 3000 x 2400 x 4 bytes = 28.8 MB that a
        // 32-bit image of this size needs. qScopeGuard restores the old limit however the test
        // ends.
        QImageReader::setAllocationLimit(16);
        auto restore = qScopeGuard([limit] { QImageReader::setAllocationLimit(limit); });
        const QString path = picture(m_fixture->path(QStringLiteral("camera.png")), 3000, 2400);
        QImage whole;
        QVERIFY(!QImageReader(path).read(&whole)); // too large to read whole under this limit

        FakeChooser chooser(path);
        auto c = card();
        QTest::mouseClick(c->photo()->link(), Qt::LeftButton);
        QCOMPARE(c->foto(), path);
        QVERIFY(c->photo()->hasPicture());
        // 3000 x 2400 scaled to width 213 is 170.4 high and sits at (231 - 170.4) / 2 = 30.3 from
        // the top.
        QCOMPARE(c->photo()->pictureRect(), QRectF(0, 30.3, 213, 170.4));
        QCOMPARE(c->photo()->grab().toImage().pixelColor(106, 115), QColor(200, 120, 40));

        QVERIFY(FotoSel::canShow(path));
        FotoSel dialog(path);
        // The preview is filled in later, so QTRY waits for it.
        QTRY_VERIFY(!dialog.preview()->pixmap().isNull());
    }

    // The chooser takes only a file that holds a picture the card can show.
    void theChooserRefusesAFileItCannotRead()
    {
        const QString bad = m_fixture->path(QStringLiteral("falsa.png"));
        {
            QFile f(bad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("isto não é uma imagem");
        }
        // canShow refuses a file that is not a picture, a folder and a missing file.
        QVERIFY(!FotoSel::canShow(bad));
        QVERIFY(!FotoSel::canShow(m_fixture->folder()));
        QVERIFY(!FotoSel::canShow(m_fixture->path(QStringLiteral("sumiu.png"))));
        const QString good = picture(m_fixture->path(QStringLiteral("boa.png")), 40, 30);
        QVERIFY(FotoSel::canShow(good));

        // A known value in the settings shows whether a refused run touched them.
        Settings::save(Keys::FotoEscolhida, QStringLiteral("antes"));
        bool stillOpen = false;
        QString said;
        auto ran = whenModal<FotoSel>([&](FotoSel *dialog) {
            // accept() on an unreadable file must keep the dialog open and put the unreadable text
            // in the preview. The lambda records both, then rejects to end the run.
            static_cast<QDialog *>(dialog)->accept();
            stillOpen = dialog->isVisible();
            said = dialog->preview()->text();
            static_cast<QDialog *>(dialog)->reject();
        });
        // The run ends cancelled, and the settings still hold "antes".
        QCOMPARE(FotoSel::run(bad), int(FotoSel::Cancelada));
        QVERIFY(*ran);
        QVERIFY(stillOpen);
        QCOMPARE(said, FotoSel::unreadableText());
        QCOMPARE(Settings::get(Keys::FotoEscolhida), QStringLiteral("antes"));
    }

    // The chooser's command line: help, a starting folder or file, and the exit status.
    void chooserCommandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("says"); // on standard output, or on standard error when it fails
        QTest::newRow("--help") << QStringList{"--help"} << 0 << "[pasta-ou-arquivo]";
        QTest::newRow("-h") << QStringList{"-h"} << 0 << "termina com 1";
        QTest::newRow("an unknown option") << QStringList{"--tamanho"} << 2 << "tamanho";
        QTest::newRow("a path that does not exist") << QStringList{"/nao/existe.png"} << 2 << "/nao/existe.png";
        QTest::newRow("two paths") << QStringList{"/tmp", "/"} << 2 << "no máximo uma";
    }
    void chooserCommandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, says);
        QProcess p;
        // FOTOSEL_BIN names the built chooser program. It runs as a real process with these
        // arguments and has 20 seconds to finish.
        p.start(QStringLiteral(FOTOSEL_BIN), arguments);
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), status);
        // Success prints to standard output and failure to standard error, so the text is read
        // from whichever one the status points to.
        const QString out = QString::fromUtf8(status == 0 ? p.readAllStandardOutput() : p.readAllStandardError());
        QVERIFY2(out.contains(says), qPrintable(out));
    }

    // Started on a folder the chooser opens there; on a file, the file is already chosen: accepting it
    // at once answers "chosen" with that path.
    void chooserStartsWhereItIsTold()
    {
        const QString path = picture(m_fixture->path(QStringLiteral("inicio.png")), 40, 30);
        {
            FotoSel onFolder(m_fixture->folder());
            // Canonical paths are compared so that a folder reached through a symbolic link still
            // counts as the same.
            QCOMPARE(QFileInfo(onFolder.directory().absolutePath()).canonicalFilePath(),
                     QFileInfo(m_fixture->folder()).canonicalFilePath());
        }
        // The lambda rejects only if accept() left the dialog open, so the run ends either way.
        auto ran = whenModal<FotoSel>([](FotoSel *dialog) {
            static_cast<QDialog *>(dialog)->accept();
            if (dialog->isVisible())
                static_cast<QDialog *>(dialog)->reject();
        });
        QCOMPARE(FotoSel::run(path), int(FotoSel::Escolhida));
        QVERIFY(*ran);
        // The accepted file's path reaches the settings.
        QCOMPARE(QFileInfo(Settings::get(Keys::FotoEscolhida)).canonicalFilePath(), QFileInfo(path).canonicalFilePath());

        // A choice the settings will not take is not reported as chosen: the card would read an older path.
        const QString file = Settings::file(Keys::FotoEscolhida);
        QVERIFY(QFile::remove(file));
        // A folder in place of the settings file makes the save fail, and the run must then answer
        // NaoGuardada, not Escolhida.
        QVERIFY(QDir().mkpath(file)); // the settings file taken by a folder: the save fails for real
        auto again = whenModal<FotoSel>([](FotoSel *dialog) {
            static_cast<QDialog *>(dialog)->accept();
            if (dialog->isVisible())
                static_cast<QDialog *>(dialog)->reject();
        });
        QCOMPARE(FotoSel::run(path), int(FotoSel::NaoGuardada));
        QVERIFY(*again);
        // The folder is removed so later tests can write the settings file again.
        QDir(file).removeRecursively();
    }

    // The picture chooser itself: pictures only, a preview, the path left in the settings and the
    // status that says so; a cancelled choice says so too.
    void pictureChooser()
    {
        QVERIFY(FotoSel::imageFilter().startsWith(QStringLiteral("Imagens (")));
        QVERIFY(FotoSel::imageFilter().contains(QStringLiteral("*.png")));
        QVERIFY(FotoSel::imageFilter().contains(QStringLiteral("*.jpg")));
        const QString path = picture(m_fixture->path(QStringLiteral("foto.png")), 400, 200);

        bool previewed = false;
        auto chosen = whenModal<FotoSel>([&](FotoSel *dialog) {
            dialog->setDirectory(m_fixture->folder());
            // selectFile leaves the name box alone while it has the focus, as it has when the dialog is
            // active; the folder is listed in the background, so select again until the listing has the file.
            for (int i = 0; i < 500 && dialog->preview()->pixmap().isNull(); ++i) {
                if (QWidget *focused = QApplication::focusWidget())
                    focused->clearFocus();
                dialog->selectFile(path);
                QTest::qWait(20);
            }
            previewed = !dialog->preview()->pixmap().isNull();
            static_cast<QDialog *>(dialog)->accept();
            // done(Rejected) is called only if accept() did not close the dialog.
            if (dialog->isVisible())
                static_cast<QDialog *>(dialog)->done(QDialog::Rejected);
        });
        // run() gets no starting path here; the lambda moves the dialog to the fixture folder
        // itself.
        QCOMPARE(FotoSel::run(), int(FotoSel::Escolhida));
        QVERIFY(*chosen);
        QVERIFY(previewed);
        QCOMPARE(Settings::get(Keys::FotoEscolhida), path);

        // A plain reject answers Cancelada.
        auto cancelled = whenModal<FotoSel>([](FotoSel *dialog) { static_cast<QDialog *>(dialog)->reject(); });
        QCOMPARE(FotoSel::run(), int(FotoSel::Cancelada));
        QVERIFY(*cancelled);
    }

private:
    // Members are destroyed in reverse order, so m_window goes before m_fixture, as in cleanup.
    std::unique_ptr<Fixture> m_fixture;
    std::unique_ptr<MDIForm1> m_window;
};

QTEST_MAIN(ContactsTest)
#include "tst_contacts.moc"
