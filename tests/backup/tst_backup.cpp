// The backup program: its window, the messages of both tabs, copies that never leave a half-written file,
// restores that refuse what is not a database and keep the replaced one, and leaving with "Fechar".
#include "Copia.h"
#include "Files.h"
#include "Fixture.h"
#include "Modal.h"
#include "Msg.h"
#include "Programs.h"
#include "Schema.h"
#include "Ui.h"
#include "frmBackup.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// A file that SQLite's header names a database, large enough to be cut short by a small size limit.
QByteArray bancoGrande()
{
    // The length of 16 keeps the header's closing NUL byte, which a plain C-string constructor
    // would cut off. The loop then appends the phrase until the array holds at least 1 MiB (1 <<
    // 20 = 1048576 bytes), so the last append can run past that by less than one phrase. Only the
    // header is a database's; the rest is text, yet copyRoutineOnItsOwn expects
    // Copia::bancoDeDados to accept it.
    QByteArray dados("SQLite format 3\0", 16);
    // Reserving the full megabyte up front lets the loop's appends grow the array without repeated
    // reallocations.
    dados.reserve(1 << 20);
    while (dados.size() < (1 << 20))
        dados += "movimento de caixa d'água, São João; ";
    return dados;
}

// What the folder holds besides what the test laid out: a copy must leave no temporary file behind.
QStringList sobras(const QString &pasta)
{
    // Copies write first to a name ending in ".incompleto-" plus a suffix. QDir::Hidden also
    // matches dot-prefixed names such as ".escondida.mdb.incompleto-000000". An empty list means
    // nothing was left behind.
    return QDir(pasta).entryList({QStringLiteral("*.incompleto-*")}, QDir::Files | QDir::Hidden);
}

// Runs SQL on any SQLite file, as another tool would.
void sqlite(const QString &arquivo, const char *sql)
{
    // sqlite3_open creates the file when it is missing, which the "outro" case of
    // restoreChecksTheBackupBeforeReplacingAnything relies on after removing the copy.
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(arquivo).constData(), &db);
    char *erro = nullptr;
    // Any SQL error stops the whole test run through qFatal, printing the statement and SQLite's
    // message, instead of failing a single check.
    if (sqlite3_exec(db, sql, nullptr, nullptr, &erro) != SQLITE_OK)
        qFatal("%s: %s", sql, erro);
    // Closing here releases SQLite's hold on the file before the code under test opens it.
    sqlite3_close(db);
}

} // namespace

// init and cleanup give every test function a fresh Fixture folder and a new window built on it,
// so no test sees another's files or widgets.
class BackupTest : public QObject
{
    Q_OBJECT

    QLineEdit *text(int n) const { return m_window->findChild<QLineEdit *>(QStringLiteral("Text%1").arg(n)); }
    // Command1 to Command4 are the "..." browse buttons, Command5 and Command7 the two "OK"
    // buttons, and Command6 and Command8 the two "Fechar" buttons, as windowAsTheUserSeesIt
    // checks.
    QPushButton *command(int n) const { return m_window->findChild<QPushButton *>(QStringLiteral("Command%1").arg(n)); }
    // This is the fixture's database, the file a restore replaces and a backup reads.
    QString banco() const { return m_fixture->path(QStringLiteral("bdados.mdb")); }

    // Fills one tab's two boxes and clicks its "OK"; returns the one message it showed.
    Msg::Asked ok(int aba, const QString &origem, const QString &destino)
    {
        // Tab 0 uses Text1, Text2 and Command5; tab 1 uses Text3, Text4 and Command7. For example,
        // ok(1, copia, banco()) puts copia in Text3, the database in Text4 and clicks Command7.
        m_window->findChild<QTabWidget *>(QStringLiteral("SSTab1"))->setCurrentIndex(aba);
        text(aba == 0 ? 1 : 3)->setText(origem);
        text(aba == 0 ? 2 : 4)->setText(destino);
        // Earlier records are cleared and Ok is scripted as the answer, so the record read after
        // the click holds only what this click showed.
        Msg::clearAsked();
        Msg::script({QMessageBox::Ok});
        QTest::mouseClick(command(aba == 0 ? 5 : 7), Qt::LeftButton);
        const QList<Msg::Asked> asked = Msg::asked();
        // A count other than one only warns here; callers that care compare Msg::asked().size()
        // themselves. With no message, value(0) gives a default Asked, so checks fail on its
        // fields rather than on an out-of-range index.
        if (asked.size() != 1)
            qWarning() << "messages shown:" << asked.size();
        // Only the first message is returned, even when several were shown.
        return asked.value(0);
    }

private slots:
    void initTestCase()
    {
        // The application is set up as "Backup", which is the title every message test expects.
        Ui::setupApplication(*qobject_cast<QApplication *>(QCoreApplication::instance()), QStringLiteral("Backup"),
                             false);
    }

    void init()
    {
        // The fixture is made first because the window is built on its folder.
        m_fixture = std::make_unique<Fixture>();
        m_window = std::make_unique<frmBackup>(m_fixture->folder());
        m_window->show();
    }

    void cleanup()
    {
        // The window goes before the fixture, so it never outlives the folder it was built on.
        m_window.reset();
        m_fixture.reset();
    }

    void windowAsTheUserSeesIt()
    {
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Cópias de Segurança"));
        // Neither minimize nor maximize buttons may be offered.
        QVERIFY(!(m_window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(m_window->width() >= 347 && m_window->height() >= 163);
        // Equal minimum and maximum sizes make the window fixed in size.
        QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
        auto *abas = m_window->findChild<QTabWidget *>(QStringLiteral("SSTab1"));
        QCOMPARE(abas->count(), 2);
        QCOMPARE(abas->tabText(0), QStringLiteral("Backup"));
        QCOMPARE(abas->tabText(1), QStringLiteral("Restauração"));

        // Both database boxes start on the programs' folder's database, the other two empty.
        const QString preset = QDir::toNativeSeparators(QDir(m_fixture->folder()).filePath("bdados.mdb"));
        // Backup reads the database from Text1, and restore writes it to Text4, so only those two
        // boxes are preset.
        QCOMPARE(text(1)->text(), preset);
        QCOMPARE(text(2)->text(), QString());
        QCOMPARE(text(3)->text(), QString());
        QCOMPARE(text(4)->text(), preset);

        // Every box is named by its caption, which leads to it; every button can be told apart.
        const QStringList captions = {"Local do Banco de Dados:", "Destino da Cópia de Segurança (Backup)",
                                      "Local do Backup", "Destino da Restauração:"};
        // Each box's accessible name must match its caption. The label whose buddy is that box
        // must show the same text once its '&' mnemonic marker is removed. If several labels named
        // the same buddy, the last one found is the one compared.
        for (int n = 1; n <= 4; ++n) {
            QCOMPARE(text(n)->accessibleName(), captions[n - 1]);
            QLabel *caption = nullptr;
            for (QLabel *label : m_window->findChildren<QLabel *>())
                if (label->buddy() == text(n))
                    caption = label;
            QVERIFY(caption);
            QCOMPARE(caption->text().remove(QLatin1Char('&')), captions[n - 1]);
            QCOMPARE(command(n)->text(), QStringLiteral("..."));
            // The four browse buttons all read "...", so only their accessible names, each
            // beginning "Procurar ", tell them apart.
            QVERIFY(command(n)->accessibleName().startsWith(QStringLiteral("Procurar ")));
        }
        QCOMPARE(command(5)->text(), QStringLiteral("OK"));
        QCOMPARE(command(7)->text(), QStringLiteral("OK"));
        // Both close buttons must carry the accessible name "Fechar", one on each tab.
        QCOMPARE(command(6)->accessibleName(), QStringLiteral("Fechar"));
        QCOMPARE(command(8)->accessibleName(), QStringLiteral("Fechar"));
    }

    void messagesOfBothTabs_data()
    {
        QTest::addColumn<int>("aba");
        QTest::addColumn<QString>("origem");
        QTest::addColumn<QString>("destino");
        QTest::addColumn<QString>("mensagem");
        // The same four error cases run on both tabs. On the restore tab the origin is copia.mdb,
        // which the test function makes before each row.
        for (int aba : {0, 1}) {
            const char *nome = aba == 0 ? "backup" : "restauração";
            const QString origem = aba == 0 ? QStringLiteral("bdados.mdb") : QStringLiteral("copia.mdb");
            // An empty origin is reported before the destination is looked at, so the row with
            // both boxes empty gets the origin's message too.
            QTest::addRow("%s: origem vazia", nome) << aba << ""
                                                    << "destino.mdb"
                                                    << "Origem não existe";
            QTest::addRow("%s: as duas vazias", nome) << aba << ""
                                                      << ""
                                                      << "Origem não existe";
            QTest::addRow("%s: destino vazio", nome) << aba << origem << ""
                                                     << "Destino não existe";
            // The message repeats the origin exactly as typed, relative path and accents included.
            QTest::addRow("%s: origem que não existe", nome) << aba << "não há/cópia d'água.mdb"
                                                             << "destino.mdb"
                                                             << "Arquivo Não Encontrado: não há/cópia d'água.mdb";
        }
        // Relative names are expected to end up in the fixture's folder, because the test function
        // reads them from there afterwards.
        QTest::newRow("backup feito") << 0 << "bdados.mdb"
                                      << "nova cópia.mdb"
                                      << "Cópia de segurança criada com êxito em nova cópia.mdb";
        QTest::newRow("restauração para um lugar novo") << 1 << "copia.mdb"
                                                        << "restaurado.mdb"
                                                        << "Cópia de segurança restaurada para restaurado.mdb";
    }

    void messagesOfBothTabs()
    {
        QFETCH(int, aba);
        QFETCH(QString, origem);
        QFETCH(QString, destino);
        QFETCH(QString, mensagem);
        // copia.mdb is made for every row so the restore rows have a real database to restore
        // from.
        QVERIFY(QFile::copy(banco(), m_fixture->path("copia.mdb")));
        const Msg::Asked asked = ok(aba, origem, destino);
        QCOMPARE(Msg::asked().size(), 1);
        QCOMPARE(asked.text, mensagem);
        QCOMPARE(asked.title, QStringLiteral("Backup"));
        QCOMPARE(asked.icon, Msg::Icon::None);
        QCOMPARE(asked.buttons, QMessageBox::Ok);
        // A message, even an error, must not close the window.
        QVERIFY(m_window->isVisible());
        // Only rows that end in success compare the bytes of destination and origin.
        if (mensagem.startsWith(QStringLiteral("Cópia de segurança")))
            QCOMPARE(readFile(m_fixture->path(destino)), readFile(m_fixture->path(origem)));
    }

    void backupReplacesAnOldCopyWhole()
    {
        // The inserted row makes the database's contents particular to this test, so the
        // comparison below cannot match by chance.
        m_fixture->exec(QStringLiteral("INSERT INTO Caixas (\"Código\", \"Descrição\") VALUES ('07', 'Poupança "
                                       "da Conceição')"));
        const QString pendrive = m_fixture->path("pen drive");
        QVERIFY(QDir().mkpath(pendrive));
        const QString copia = pendrive + QStringLiteral("/bdados.mdb");
        // The old copy is 3 MiB, larger than the database, so any tail of the old file left past
        // the new contents would make the comparison below fail.
        writeFile(copia, QByteArray(3 << 20, 'x')); // an old backup, larger than the database
        // The permissions are set to something unusual (owner read-write, group read) to show that
        // replacing the file keeps them. By contrast, a brand-new copy gets owner-only permissions
        // in copyRoutineOnItsOwn.
        QVERIFY(QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        const QFile::Permissions permissoes = QFile::permissions(copia);

        const Msg::Asked asked = ok(0, banco(), copia);
        QCOMPARE(asked.text, QStringLiteral("Cópia de segurança criada com êxito em ") + copia);
        QCOMPARE(readFile(copia), readFile(banco()));
        QCOMPARE(QFile::permissions(copia), permissoes);
        // Neither the destination folder nor the database's folder may keep a temporary file.
        QCOMPARE(sobras(pendrive), QStringList());
        QCOMPARE(sobras(m_fixture->folder()), QStringList());
    }

    void restoreReplacesTheDatabaseAndKeepsTheOneItReplaced()
    {
        // The row reads 'Antes' in the copy taken next, and 'Depois' in the live database after
        // the update.
        m_fixture->exec(QStringLiteral("INSERT INTO Caixas (\"Código\", \"Descrição\") VALUES ('07', 'Antes')"));
        const QString copia = m_fixture->path("copia de segunda.mdb");
        // The copy is taken while the row still reads 'Antes'.
        QVERIFY(QFile::copy(banco(), copia));
        m_fixture->exec(QStringLiteral("UPDATE Caixas SET \"Descrição\" = 'Depois' WHERE \"Código\" = '07'"));
        // depois is the database's bytes just before the restore; the restore must move exactly
        // these bytes to the ".anterior" file.
        const QByteArray depois = readFile(banco());
        const QString anterior = banco() + QStringLiteral(".anterior");
        // A ".anterior" file already sits there, as if from an earlier restore, so this restore
        // must move it aside before keeping the database it replaces.
        writeFile(anterior, "uma cópia anterior mais velha");

        Msg::Asked asked = ok(1, copia, banco());
        // The copy kept by an earlier restore is not written over: it moves aside under a dated name.
        const QStringList datadas =
            QDir(m_fixture->folder()).entryList({QStringLiteral("bdados.mdb.anterior-*")}, QDir::Files);
        // Exactly one dated file must appear; its name after "anterior-" is not checked.
        QCOMPARE(datadas.size(), 1);
        const QString datada = m_fixture->path(datadas.first());
        QCOMPARE(readFile(datada), QByteArray("uma cópia anterior mais velha"));
        // The message names three paths in turn: the restored database, where the replaced one was
        // kept, and where the older kept copy went.
        QCOMPARE(asked.text, QStringLiteral("Cópia de segurança restaurada para ") + banco() +
                                 QStringLiteral("\nO banco de dados substituído ficou guardado em ") + anterior +
                                 QStringLiteral(".\nO que estava guardado ali antes ficou em ") + datada +
                                 QLatin1Char('.'));
        QCOMPARE(asked.icon, Msg::Icon::None);
        // Nothing of the former contents remains; the former file is whole beside it.
        QCOMPARE(readFile(banco()), readFile(copia));
        // The value is read back through SQL as well as compared byte for byte, so the restored
        // file must also open as a database.
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT \"Descrição\" FROM Caixas WHERE \"Código\" = '07'")),
                 QStringLiteral("Antes"));
        QCOMPARE(readFile(anterior), depois);

        // Restoring the kept file undoes the restore: the two trade places.
        const QByteArray restaurado = readFile(banco());
        // Restoring from the ".anterior" file swaps it with the current database: "depois" comes
        // back, and the just-restored bytes are kept in its place.
        asked = ok(1, anterior, banco());
        QVERIFY(asked.text.startsWith(QStringLiteral("Cópia de segurança restaurada para ")));
        QCOMPARE(readFile(banco()), depois);
        QCOMPARE(readFile(anterior), restaurado);
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT \"Descrição\" FROM Caixas WHERE \"Código\" = '07'")),
                 QStringLiteral("Depois"));
        // The kept file was what came back, so nothing more was set aside.
        QCOMPARE(asked.text, QStringLiteral("Cópia de segurança restaurada para ") + banco() +
                                 QStringLiteral("\nO banco de dados substituído ficou guardado em ") + anterior +
                                 QLatin1Char('.'));
        // The count stays at one dated file, because the ".anterior" file that would have moved
        // aside was the one being restored.
        QCOMPARE(QDir(m_fixture->folder()).entryList({QStringLiteral("bdados.mdb.anterior-*")}, QDir::Files).size(),
                 1);
        // No temporary file may remain after two restores.
        QCOMPARE(sobras(m_fixture->folder()), QStringList());
    }

    // A restore looks at the whole backup before anything is replaced: a file cut short, a database of
    // another program, one written by a newer Ferlano. Each is refused with its reason, and the database
    // and the copy kept by an earlier restore stay as they were.
    void restoreChecksTheBackupBeforeReplacingAnything_data()
    {
        // "motivo" is the start of the expected reason after "o arquivo <path> ". The two damaged
        // cases give only "está danificado (" because the detail inside the parentheses is not
        // compared.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("cortada") << "cortada" << "está danificado (";
        // A database with none of the program's tables lists all eight missing tables, in the
        // order shown.
        QTest::newRow("de outro programa") << "outro" << "não é um banco de dados do Ferlano (faltam as tabelas "
                                                         "Caixas, Caixa, Pagar, Receber, Tipos de Lançamentos, "
                                                         "Agendas, Agenda, Contatos)";
        QTest::newRow("sem os contatos") << "sem contatos" << "não é um banco de dados do Ferlano (faltam as tabelas "
                                                              "Contatos)";
        // The copy claims a data version one past Schema::Version, and the message must quote both
        // numbers.
        QTest::newRow("de uma versão mais nova") << "nova" << QStringLiteral("foi gravado por uma versão mais nova do "
                                                                             "Ferlano (versão %1 dos dados; esta versão "
                                                                             "do programa lê até a %2)")
                                                                  .arg(Schema::Version + 1)
                                                                  .arg(Schema::Version);
        QTest::newRow("danificada por dentro") << "páginas trocadas" << "está danificado (";
    }

    void restoreChecksTheBackupBeforeReplacingAnything()
    {
        QFETCH(QString, caso);
        QFETCH(QString, motivo);
        // A database of some size, as a user's is after a while: the cut falls in the middle of the rows.
        m_fixture->exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                                       "INSERT INTO Contatos (Nome, Cidade, Observações) SELECT 'Contato ' || i, "
                                       "'São João d''Aliança', printf('%.200c', 'x') FROM n"));
        // With 3000 contacts of about 200 characters each in the notes, the database grows past
        // 600000 bytes, which is checked next.
        const QString copia = m_fixture->path("copia.mdb");
        QVERIFY(QFile::copy(banco(), copia));
        // Because the file is larger than 600000 bytes, the 300000-byte cut below keeps the header
        // but falls inside the rows.
        QVERIFY(QFileInfo(copia).size() > 600000);
        if (caso == u"cortada") {
            // Keeping only the first 300000 bytes leaves a file with the right header but too
            // short for the database it describes.
            writeFile(copia, readFile(copia).left(300000));
        } else if (caso == u"outro") {
            // The copy is removed first, so sqlite3_open makes a fresh database holding only the
            // table foo.
            QFile::remove(copia);
            sqlite(copia, "CREATE TABLE foo (a, b); INSERT INTO foo VALUES (1, 'x');");
        } else if (caso == u"sem contatos") {
            // Starting from a real copy and dropping only Contatos leaves a single missing table
            // to report.
            sqlite(copia, "DROP TABLE Contatos");
        } else if (caso == u"nova") {
            // Only the version number changes; the tables stay those of a valid database.
            sqlite(copia, QStringLiteral("PRAGMA user_version = %1").arg(Schema::Version + 1).toUtf8().constData());
        } else {
            // Two pages of the contacts' rows swapped, as a faulty disk leaves them: the header and the
            // size are right, the insides are not.
            QByteArray dados = readFile(copia);
            // Pages are taken as 4096 bytes. a is the third page from the end and b the page forty
            // before it. For example, a file of 700000 bytes has 170 whole pages (integer
            // division), which gives a = 167 and b = 127.
            const int pagina = 4096, a = int(dados.size() / pagina) - 3, b = a - 40;
            // Page a is saved before it is overwritten; otherwise both positions would end up
            // holding page b.
            const QByteArray pa = dados.mid(a * pagina, pagina);
            dados.replace(a * pagina, pagina, dados.mid(b * pagina, pagina));
            dados.replace(b * pagina, pagina, pa);
            writeFile(copia, dados);
        }
        // Copia::anterior gives the database's path with ".anterior" appended, as
        // copyRoutineOnItsOwn checks. A kept copy is put there to show that a refused restore
        // leaves it alone.
        const QString anterior = Copia::anterior(banco());
        writeFile(anterior, "a cópia guardada da última restauração");
        const QByteArray antes = readFile(banco());

        const Msg::Asked asked = ok(1, copia, banco());
        QCOMPARE(Msg::asked().size(), 1);
        const QString esperado = QStringLiteral("Não foi possível restaurar a cópia de segurança para %1.\n"
                                                "Motivo: o arquivo %2 %3")
                                     .arg(banco(), copia, motivo);
        // startsWith is used because the damaged cases add a detail after the prefix; the closing
        // sentence is checked on its own below.
        QVERIFY2(asked.text.startsWith(esperado), qPrintable(asked.text));
        QVERIFY2(asked.text.endsWith(QStringLiteral(".\nO banco de dados que estava nesse local não foi alterado.")),
                 qPrintable(asked.text));
        QCOMPARE(asked.icon, Msg::Icon::Critical);
        QCOMPARE(asked.title, QStringLiteral("Backup"));
        QCOMPARE(readFile(banco()), antes);
        QCOMPARE(readFile(anterior), QByteArray("a cópia guardada da última restauração"));
        // No dated file means nothing was moved aside before the refusal.
        QCOMPARE(QDir(m_fixture->folder()).entryList({QStringLiteral("bdados.mdb.anterior-*")}, QDir::Files),
                 QStringList());
        QCOMPARE(sobras(m_fixture->folder()), QStringList());
        // And the database is still the program's, whole.
        QString problema;
        // Beyond equal bytes, the database must still pass the program's own schema check; if it
        // does not, the problem found is printed.
        QVERIFY2(Schema::checkMain(banco(), &problema), qPrintable(problema));
    }

    // Restoring twice (the wrong backup, then again) keeps every database that was in place.
    void noRestoreLosesTheLastGoodCopy()
    {
        const QString segunda = m_fixture->path("segunda.mdb"), terca = m_fixture->path("terça.mdb");
        // conta replaces all of Caixas with a single row, so each saved file can be told apart by
        // that row's description.
        const auto conta = [&](const QString &descricao) {
            m_fixture->exec(QStringLiteral("DELETE FROM Caixas"));
            m_fixture->exec(QStringLiteral("INSERT INTO Caixas (\"Código\", \"Descrição\") VALUES ('01', '%1')")
                                .arg(descricao));
        };
        conta(QStringLiteral("de segunda"));
        QVERIFY(QFile::copy(banco(), segunda));
        conta(QStringLiteral("de terça"));
        QVERIFY(QFile::copy(banco(), terca));
        conta(QStringLiteral("de hoje, a boa"));
        const QByteArray boa = readFile(banco());

        // After the first wrong restore, ".anterior" holds the good database.
        QVERIFY(ok(1, segunda, banco()).text.startsWith(QStringLiteral("Cópia de segurança restaurada")));
        // The second restore must move that good database to a dated name before keeping "segunda"
        // in ".anterior", instead of overwriting it.
        QVERIFY(ok(1, terca, banco()).text.startsWith(QStringLiteral("Cópia de segurança restaurada")));
        QCOMPARE(readFile(banco()), readFile(terca));
        QCOMPARE(readFile(Copia::anterior(banco())), readFile(segunda));
        const QStringList datadas =
            QDir(m_fixture->folder()).entryList({QStringLiteral("bdados.mdb.anterior-*")}, QDir::Files);
        QCOMPARE(datadas.size(), 1);
        // The only dated file is the good database from before both restores.
        QCOMPARE(readFile(m_fixture->path(datadas.first())), boa);
    }

    // While the Ferlano runs on the folder, a restore would replace the file under it (it would go on
    // showing the old rows and fail at every save), and a backup could copy a file in the middle of a
    // change. Both refuse, saying to close it; once it is closed they go through.
    void bothRefuseWhileTheFerlanoRunsOnTheFolder()
    {
        const QString programa = m_fixture->path("ferlano");
        // The built main program, whose path is given at compile time, is copied into the fixture
        // folder so it runs on that folder's database.
        QVERIFY(QFile::copy(QStringLiteral(FERLANO_BIN), programa));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the main program run without a display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess ferlano;
        ferlano.setProcessEnvironment(env);
        ferlano.setWorkingDirectory(m_fixture->folder());
        ferlano.start(programa, {});
        QVERIFY(ferlano.waitForStarted());
        // The socket named for the folder shows that the main program has started on it. The wait
        // is up to 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(Programs::socketName(m_fixture->folder())), 20000);

        const QString copia = m_fixture->path("copia.mdb");
        QVERIFY(QFile::copy(banco(), copia));
        // The row added after copying makes the database and the copy differ, so a replacement in
        // either direction would show in the byte comparisons.
        m_fixture->exec(QStringLiteral("INSERT INTO Caixas (\"Código\", \"Descrição\") VALUES ('07', 'Nova')"));
        const QByteArray antes = readFile(banco()), copiaAntes = readFile(copia);
        const struct
        {
            int aba;
            QString origem, destino, acao, depois;
        } casos[] = {
            {1, copia, banco(), QStringLiteral("Não foi possível restaurar a cópia de segurança para "),
             QStringLiteral("restaure a cópia de segurança.\nO banco de dados que estava nesse local não foi "
                            "alterado.")},
            {0, banco(), copia, QStringLiteral("Não foi possível criar a cópia de segurança em "),
             QStringLiteral("faça a cópia de segurança.\nO arquivo que já estava nesse local não foi alterado.")},
        };
        // The first case is a restore onto the database and the second a backup onto copia. Each
        // message is built from the action, the destination, a shared reason, and the case's own
        // closing advice.
        for (const auto &c : casos) {
            const Msg::Asked asked = ok(c.aba, c.origem, c.destino);
            QCOMPARE(asked.text, c.acao + c.destino +
                                     QStringLiteral(".\nMotivo: o Ferlano está aberto e usa esse banco de dados.\n"
                                                    "Feche o Ferlano e depois ") +
                                     c.depois);
            QCOMPARE(asked.icon, Msg::Icon::Critical);
        }
        QCOMPARE(readFile(banco()), antes);
        QCOMPARE(readFile(copia), copiaAntes);
        // A refused restore must not have set the database aside.
        QVERIFY(!QFile::exists(Copia::anterior(banco())));

        ferlano.kill();
        // The folder counts as in use only while the process lives, so the test waits for it to
        // end before trying again.
        QVERIFY(ferlano.waitForFinished());
        QVERIFY(ok(1, copia, banco()).text.startsWith(QStringLiteral("Cópia de segurança restaurada")));
        QCOMPARE(readFile(banco()), copiaAntes);
        // Once the copy is over, the folder is free for the Ferlano again.
        QLockFile daFerlano(Programs::lockPath(m_fixture->folder()));
        QVERIFY(daFerlano.tryLock(0));
    }

    // Copies cut short (Backup killed in the middle) leave their temporary files; the next start of
    // Backup removes those of its own naming that no running copy is writing, and a copy to a
    // destination removes what earlier copies to it left there.
    void leftoversOfCutCopiesAreRemoved()
    {
        // Names ending in ".incompleto-" followed by six letters or digits are Backup's own
        // temporary files, hidden ones included.
        const QStringList nossas = {"bdados.mdb.incompleto-a1B2c3", "bdados.mdb.anterior.incompleto-Zz9yX8",
                                    ".escondida.mdb.incompleto-000000"};
        // Each of these must survive. Three have a suffix of three or seven characters, or text
        // after the suffix. The last is the database itself.
        const QStringList alheias = {"notas.incompleto-abc", "foto.incompleto-abcdef.txt", "bdados.mdb",
                                     "relatório.incompleto-abcdefg"};
        for (const QString &n : nossas)
            writeFile(m_fixture->path(n), QByteArray(4096, 'x'));
        // bdados.mdb already exists in the fixture, so the existence check keeps the database from
        // being overwritten.
        for (const QString &n : alheias)
            if (!QFile::exists(m_fixture->path(n)))
                writeFile(m_fixture->path(n), "de outra pessoa");
        // One being written right now by another Backup.
        const QString emCurso = m_fixture->path("tmp.mdb.incompleto-Qw3rTy");
        writeFile(emCurso, "metade");
        // An exclusive non-blocking flock on this descriptor marks the file as being written by a
        // running copy; the new window must leave it alone.
        const int fd = ::open(QFile::encodeName(emCurso).constData(), O_RDONLY);
        QVERIFY(fd >= 0);
        QCOMPARE(::flock(fd, LOCK_EX | LOCK_NB), 0);

        // The cleanup happens while the window is built: the checks run straight after
        // construction, before any show or click. Replacing m_window also destroys the window made
        // by init.
        m_window = std::make_unique<frmBackup>(m_fixture->folder());
        for (const QString &n : nossas)
            QVERIFY2(!QFile::exists(m_fixture->path(n)), qPrintable(n));
        for (const QString &n : alheias)
            QVERIFY2(QFile::exists(m_fixture->path(n)), qPrintable(n));
        // The lock is held until after this check and released only by closing the descriptor.
        QVERIFY(QFile::exists(emCurso));
        ::close(fd);

        // On the pen drive: a backup there removes what a cut backup to the same file left, nothing else.
        const QString pendrive = m_fixture->path("pen drive");
        // The leftover is named after the same destination file, so the backup to it must remove
        // it.
        writeFile(pendrive + QStringLiteral("/bdados.mdb.incompleto-Ab12Cd"), QByteArray(8192, 'y'));
        // This leftover belongs to another destination, so it must stay.
        writeFile(pendrive + QStringLiteral("/outro.mdb.incompleto-Ab12Cd"), "de outra cópia");
        // ok clicks buttons, so the window has to be shown first.
        m_window->show();
        QVERIFY(ok(0, banco(), pendrive + QStringLiteral("/bdados.mdb")).text.startsWith(QStringLiteral("Cópia")));
        QCOMPARE(sobras(pendrive), QStringList{QStringLiteral("outro.mdb.incompleto-Ab12Cd")});
    }

    void restoreRefusesWhatIsNotADatabase_data()
    {
        // Each row is a file that must be refused. Rows with embedded NUL bytes pass an explicit
        // length so the bytes after the NUL are kept.
        QTest::addColumn<QByteArray>("dados");
        QTest::newRow("texto") << QByteArray("Olá, isto é uma planilha exportada\n");
        QTest::newRow("vazio") << QByteArray();
        // This row is the header text without its closing NUL, 15 bytes in all, one short of the
        // full header.
        QTest::newRow("quase o cabeçalho") << QByteArray("SQLite format 3");
        QTest::newRow("outra versão") << QByteArray("SQLite format 2\0 e mais dados", 29);
        QTest::newRow("banco do Access") << QByteArray("\0\1\0\0Standard Jet DB\0", 20);
    }

    void restoreRefusesWhatIsNotADatabase()
    {
        QFETCH(QByteArray, dados);
        const QString falso = m_fixture->path("cópia.mdb");
        writeFile(falso, dados);
        const QByteArray antes = readFile(banco());
        const Msg::Asked asked = ok(1, falso, banco());
        QCOMPARE(Msg::asked().size(), 1);
        QCOMPARE(asked.text, QStringLiteral("Não foi possível restaurar a cópia de segurança para %1.\n"
                                            "Motivo: o arquivo %2 não é um banco de dados do Ferlano.\n"
                                            "O banco de dados que estava nesse local não foi alterado.")
                                 .arg(banco(), falso));
        QCOMPARE(asked.title, QStringLiteral("Backup"));
        QCOMPARE(asked.icon, Msg::Icon::Critical);
        QCOMPARE(asked.buttons, QMessageBox::Ok);
        QCOMPARE(readFile(banco()), antes);
        // A refused restore creates no ".anterior" file.
        QVERIFY(!QFile::exists(banco() + QStringLiteral(".anterior")));
    }

    void failuresSayWhyAndNeverClaimSuccess_data()
    {
        QTest::addColumn<int>("aba");
        QTest::addColumn<QString>("origem");
        QTest::addColumn<QString>("destino");
        QTest::addColumn<QString>("motivo");
        // "%1" in a reason is replaced by the fixture folder in the test function. The rows rely
        // on the folder already holding a file tmp.mdb and a folder config, as the expected
        // reasons show.
        QTest::newRow("backup numa pasta que não existe") << 0 << "bdados.mdb"
                                                          << "pen drive/bdados.mdb"
                                                          << "a pasta de destino %1/pen drive não existe";
        QTest::newRow("backup dentro de um arquivo") << 0 << "bdados.mdb"
                                                     << "tmp.mdb/bdados.mdb"
                                                     << "%1/tmp.mdb é um arquivo, não uma pasta";
        QTest::newRow("backup sobre uma pasta") << 0 << "bdados.mdb"
                                                << "config"
                                                << "o destino é uma pasta; escolha um nome de arquivo";
        // "./bdados.mdb" spells the origin differently but is the same file, so the check has to
        // compare the files themselves, not the strings.
        QTest::newRow("backup sobre a própria origem") << 0 << "bdados.mdb"
                                                       << "./bdados.mdb"
                                                       << "a origem e o destino são o mesmo arquivo";
        QTest::newRow("backup de uma pasta") << 0 << "config"
                                             << "copia.mdb"
                                             << "a origem é uma pasta, não um arquivo";
        QTest::newRow("restauração do próprio banco") << 1 << "bdados.mdb"
                                                      << "bdados.mdb"
                                                      << "a origem e o destino são o mesmo arquivo";
        QTest::newRow("restauração numa pasta que não existe") << 1 << "tmp.mdb"
                                                               << "sumiu/bdados.mdb"
                                                               << "a pasta de destino %1/sumiu não existe";
    }

    void failuresSayWhyAndNeverClaimSuccess()
    {
        QFETCH(int, aba);
        QFETCH(QString, origem);
        QFETCH(QString, destino);
        QFETCH(QString, motivo);
        // Only rows with a placeholder get the folder filled in, which keeps arg from being called
        // on text without "%1".
        if (motivo.contains(QStringLiteral("%1")))
            motivo = motivo.arg(m_fixture->folder());
        const QByteArray antes = readFile(banco());
        const Msg::Asked asked = ok(aba, origem, destino);
        QCOMPARE(Msg::asked().size(), 1);
        const QString acao = aba == 0 ? QStringLiteral("Não foi possível criar a cópia de segurança em ")
                                      : QStringLiteral("Não foi possível restaurar a cópia de segurança para ");
        // The message is expected to begin with the action, the destination as typed, and the
        // reason followed by a full stop; any further text is not compared.
        QVERIFY2(asked.text.startsWith(acao + destino + QStringLiteral(".\nMotivo: ") + motivo + QLatin1Char('.')),
                 qPrintable(asked.text));
        QCOMPARE(asked.icon, Msg::Icon::Critical);
        QCOMPARE(asked.title, QStringLiteral("Backup"));
        QCOMPARE(asked.buttons, QMessageBox::Ok);
        QCOMPARE(readFile(banco()), antes);
        // No failure may leave a ".anterior" file or a temporary file behind.
        QVERIFY(!QFile::exists(banco() + QStringLiteral(".anterior")));
        QCOMPARE(sobras(m_fixture->folder()), QStringList());
    }

    // A crash leaves SQLite's journal beside the database: a copy of the database alone would be
    // incomplete, and a restore under it would have SQLite play the old changes into the restored file.
    void aPendingJournalStopsBothWays_data()
    {
        QTest::addColumn<int>("aba");
        QTest::addColumn<QString>("depois");
        QTest::newRow("backup") << 0 << "Abra o Ferlano e feche-o uma vez; depois faça a cópia de segurança.";
        // The two rows differ only in the final advice, which names the step to take afterwards.
        QTest::newRow("restauração") << 1 << "Abra o Ferlano e feche-o uma vez; depois restaure a cópia de segurança.";
    }

    void aPendingJournalStopsBothWays()
    {
        QFETCH(int, aba);
        QFETCH(QString, depois);
        const QString copia = m_fixture->path("copia.mdb");
        // copia is the large file with a database header. A backup would overwrite it, and a
        // restore would read it.
        writeFile(copia, bancoGrande());
        // The file that must stay unchanged is the backup's destination on tab 0 and the database
        // on tab 1.
        const QByteArray antes = readFile(aba == 0 ? copia : banco());
        writeFile(Copia::diario(banco()), QByteArray(512, '\x07'));

        // A backup copies the database to copia; a restore copies copia onto the database.
        const Msg::Asked asked = aba == 0 ? ok(0, banco(), copia) : ok(1, copia, banco());
        QVERIFY2(asked.text.contains(QStringLiteral("alterações pendentes")), qPrintable(asked.text));
        // The message must name the journal file by its full path.
        QVERIFY(asked.text.contains(banco() + QStringLiteral("-journal")));
        QVERIFY2(asked.text.contains(depois), qPrintable(asked.text));
        // The message must end by saying the file already in that place "não foi alterado".
        QVERIFY(asked.text.endsWith(QStringLiteral("não foi alterado.")));
        QCOMPARE(asked.icon, Msg::Icon::Critical);
        QCOMPARE(readFile(aba == 0 ? copia : banco()), antes);
    }

    // The write is cut short by a real file-size limit of the system: the temporary copy fills up to the
    // limit and the next write fails, as on a full pen drive.
    void aCopyThatStopsHalfwayLeavesTheOldFile_data()
    {
        QTest::addColumn<int>("aba");
        QTest::newRow("backup") << 0;
        QTest::newRow("restauração") << 1;
    }

    void aCopyThatStopsHalfwayLeavesTheOldFile()
    {
        QFETCH(int, aba);
        const QString grande = m_fixture->path("grande.mdb");
        if (aba == 0) {
            // A backup copies any file, so a 1 MiB file with a database header is enough.
            writeFile(grande, bancoGrande());
        } else {
            // A restore puts only a whole database of ours in place: a real one, larger than the limit.
            m_fixture->exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                                           "2000) INSERT INTO Contatos (Nome, Observações) SELECT 'Contato ' || i, "
                                           "printf('%.200c', 'x') FROM n"));
            // A restore only accepts a whole database, so a real one is made large with 2000
            // contacts of about 200 characters. It is copied, and the contacts are then deleted so
            // the live database differs from the copy.
            QVERIFY(QFile::copy(banco(), grande));
            m_fixture->exec(QStringLiteral("DELETE FROM Contatos"));
            // The copy must be larger than the 256 KiB limit set below, or the write would not be
            // cut short.
            QVERIFY(QFileInfo(grande).size() > 256 * 1024);
        }
        const QByteArray dados = readFile(grande);
        const QString destino = aba == 0 ? m_fixture->path("copia.mdb") : banco();
        if (aba == 0)
            writeFile(destino, "a cópia de ontem, que vale");
        const QByteArray antes = readFile(destino);

        struct rlimit limite;
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &limite), 0);
        // The current soft limit is saved so it can be put back. The hard limit is never lowered,
        // so raising the soft limit again is allowed.
        const rlim_t solto = limite.rlim_cur;
        limite.rlim_cur = 256 * 1024;
        // While SIGXFSZ is ignored, a write past the limit fails with an error instead of ending
        // the test process; the previous handler is kept to restore.
        const auto sinal = std::signal(SIGXFSZ, SIG_IGN);
        // The limit applies to the whole test process, so only the copy inside ok runs under it.
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limite), 0);
        const Msg::Asked asked = ok(aba, grande, destino);
        // The limit and the signal handler are restored before any check. A failing check returns
        // from the function, and it must not leave the limit in place for later tests.
        limite.rlim_cur = solto;
        setrlimit(RLIMIT_FSIZE, &limite);
        std::signal(SIGXFSZ, sinal);

        QVERIFY2(asked.text.contains(QStringLiteral("Motivo: a gravação parou no meio: o arquivo é grande demais "
                                                    "para esse disco.")),
                 qPrintable(asked.text));
        QVERIFY(asked.text.endsWith(aba == 0 ? QStringLiteral("\nO arquivo que já estava nesse local não foi alterado.")
                                             : QStringLiteral("\nO banco de dados que estava nesse local não foi "
                                                              "alterado.")));
        QCOMPARE(asked.icon, Msg::Icon::Critical);
        // The destination must be byte for byte as before, with no ".anterior" file and no
        // temporary file.
        QCOMPARE(readFile(destino), antes);
        QVERIFY(!QFile::exists(Copia::anterior(destino)));
        QCOMPARE(sobras(m_fixture->folder()), QStringList());

        // Once there is room, the same copy goes through whole.
        ok(aba, grande, destino);
        // Without the limit, the same copy now completes. This shows that the failure came from
        // the limit alone.
        QCOMPARE(readFile(destino), dados);
    }

    void copyRoutineOnItsOwn()
    {
        const QString origem = m_fixture->path("grande.mdb");
        writeFile(origem, bancoGrande());
        QString motivo = QStringLiteral("intocado");
        // On success the call returns true and leaves motivo as it was; the "intocado" value
        // proves nothing was written to it.
        QVERIFY(Copia::arquivo(origem, m_fixture->path("nova.mdb"), &motivo));
        QCOMPARE(motivo, QStringLiteral("intocado"));
        QCOMPARE(readFile(m_fixture->path("nova.mdb")), bancoGrande());
        // A new copy of someone's finances is readable by its owner only.
        QCOMPARE(QFile::permissions(m_fixture->path("nova.mdb")),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        // A missing source fails and fills in motivo, even though nova.mdb already exists from the
        // call above.
        QVERIFY(!Copia::arquivo(m_fixture->path("nada.mdb"), m_fixture->path("nova.mdb"), &motivo));
        QCOMPARE(motivo, QStringLiteral("o arquivo de origem não existe"));
        // bancoDeDados accepts both the real database and the large file that only has the header,
        // and rejects a path that does not exist.
        QVERIFY(Copia::bancoDeDados(banco()));
        QVERIFY(Copia::bancoDeDados(origem));
        QVERIFY(!Copia::bancoDeDados(m_fixture->path("nada.mdb")));
        // The path is pure string work: ".anterior" is appended, and no file is involved.
        QCOMPARE(Copia::anterior(QStringLiteral("/x/bdados.mdb")), QStringLiteral("/x/bdados.mdb.anterior"));
    }

    void fileDialogsShareOneLastName()
    {
        // Visto records what each dialog showed: its title, its filters and whether it opens or
        // saves.
        struct Visto
        {
            QString titulo;
            QStringList filtros;
            QFileDialog::AcceptMode modo;
        };
        QList<Visto> vistos;
        const auto escolhe = [&](int n, const QString &arquivo) {
            // The handler runs on the file dialog once it is shown modally. An empty name cancels
            // the dialog; any other name is typed in and accepted.
            auto ran = whenModal<QFileDialog>([&, arquivo](QFileDialog *d) {
                vistos.append({d->windowTitle(), d->nameFilters(), d->acceptMode()});
                if (arquivo.isEmpty()) {
                    d->reject();
                    return;
                }
                // As the user does: in the fixture's folder, the name typed over what was there.
                d->setDirectory(m_fixture->folder());
                // Clearing the list's selection makes the dialog use the typed name rather than a
                // highlighted entry.
                d->findChild<QAbstractItemView *>(QStringLiteral("listView"))->clearSelection();
                d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(arquivo);
                static_cast<QDialog *>(d)->accept();
            });
            QTest::mouseClick(command(n), Qt::LeftButton);
            // The dialog must have appeared and the handler run before the click returned.
            QVERIFY(*ran);
        };
        QVERIFY(QFile::copy(banco(), m_fixture->path("copia.mdb")));
        // The boxes show paths with the platform's native separators, so the expected values are
        // converted the same way.
        const auto nativo = [&](const QString &nome) { return QDir::toNativeSeparators(m_fixture->path(nome)); };

        // Cancelled before anything was chosen: the box empties, and "OK" says so.
        escolhe(1, {});
        // Cancelling before anything was ever chosen leaves nothing to put in the box, so the box
        // empties, replacing its preset.
        QCOMPARE(text(1)->text(), QString());
        // With the box now empty, "OK" reports the missing origin.
        QCOMPARE(ok(0, text(1)->text(), "x.mdb").text, QStringLiteral("Origem não existe"));

        // vistos now follows click order: [0] is Command1, [1] Command3, [2] Command2 and [3]
        // Command4.
        escolhe(3, QStringLiteral("copia.mdb"));
        QCOMPARE(text(3)->text(), nativo("copia.mdb"));
        escolhe(2, QStringLiteral("segunda-feira")); // saved without a suffix: it gets ".mdb"
        QCOMPARE(text(2)->text(), nativo("segunda-feira.mdb"));
        // Cancelled: the box gets what the dialog last handed back.
        escolhe(4, {});
        // All four dialogs share one last returned name, so cancelling on Command4 puts in the
        // name chosen on Command2.
        QCOMPARE(text(4)->text(), nativo("segunda-feira.mdb"));

        QCOMPARE(vistos.size(), 4);
        const QStringList ferlano = {QStringLiteral("Banco de Dados do Ferlano (bdados.mdb)")};
        const QStringList bancos = {QStringLiteral("Bancos de Dados (*.mdb)")};
        // The database boxes (Command1 and Command4) only offer bdados.mdb, while the backup boxes
        // (Command2 and Command3) offer any *.mdb file.
        QCOMPARE(vistos[0].filtros, ferlano);
        QCOMPARE(vistos[1].filtros, bancos);
        QCOMPARE(vistos[2].filtros, bancos);
        QCOMPARE(vistos[3].filtros, ferlano);
        // Only the backup's destination is picked with a save dialog; the other three open
        // existing files.
        QCOMPARE(vistos[2].modo, QFileDialog::AcceptSave);
        QCOMPARE(vistos[0].modo, QFileDialog::AcceptOpen);
        QCOMPARE(vistos[1].modo, QFileDialog::AcceptOpen);
        QCOMPARE(vistos[3].modo, QFileDialog::AcceptOpen);
        for (const Visto &v : vistos)
            QVERIFY(!v.titulo.isEmpty());
    }

    void fecharStartsTheMainProgramTheCloseBoxDoesNot()
    {
        // The check relies on the script below being the program that gets started, so the test
        // skips when a real program sits in Programs::folder().
        if (QFileInfo::exists(QDir(Programs::folder()).filePath(QStringLiteral("ferlano"))))
            QSKIP("a real ferlano lies beside the test program");
        // A stand-in for the main program, found on the PATH, that notes who started it, with how many
        // arguments, in which folder.
        QTemporaryDir programas;
        const QString marca = m_fixture->path("iniciados.txt");
        const QString stub = programas.filePath(QStringLiteral("ferlano"));
        // The script appends one line per start: the value of QUEM, its argument count ($#) and
        // its working folder with symlinks resolved (pwd -P).
        writeFile(stub, QStringLiteral("#!/bin/sh\necho \"$QUEM $# $(pwd -P)\" >> '%1'\n").arg(marca).toUtf8());
        QVERIFY(QFile::setPermissions(stub, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QByteArray path = qgetenv("PATH");
        // Putting the temporary folder first on PATH makes the script the first "ferlano" found
        // there.
        qputenv("PATH", QFile::encodeName(programas.path()) + ':' + path);

        // QUEM is "caixa" while the window is closed through its close box; a "caixa" line would
        // appear only if that close started the program.
        qputenv("QUEM", "caixa");
        m_window->close();
        QVERIFY(!m_window->isVisible());
        // Command6 is clicked on tab 0 and Command8 on tab 1. Each time, a new window is made and
        // QUEM is set to the button's number, so the line written shows which button started the
        // program.
        for (int fechar : {6, 8}) {
            m_window = std::make_unique<frmBackup>(m_fixture->folder());
            m_window->show();
            m_window->findChild<QTabWidget *>(QStringLiteral("SSTab1"))->setCurrentIndex(fechar == 6 ? 0 : 1);
            qputenv("QUEM", QByteArray::number(fechar));
            QTest::mouseClick(command(fechar), Qt::LeftButton);
            QVERIFY(!m_window->isVisible());
        }
        // The script writes after the click returns, so the test waits until two lines are there.
        QTRY_COMPARE(readFile(marca).count('\n'), 2);
        // PATH and QUEM are put back before the checks below, which could return early.
        qputenv("PATH", path);
        qunsetenv("QUEM");

        QStringList linhas = QString::fromUtf8(readFile(marca)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The two starts may write in either order, so the lines are sorted before comparing.
        linhas.sort();
        // pwd -P prints the resolved folder, so the expected folder is resolved the same way with
        // canonicalFilePath. Each line must read, for example, "6 0 <folder>": no arguments,
        // started in the fixture's folder.
        const QString pasta = QFileInfo(m_fixture->folder()).canonicalFilePath();
        QCOMPARE(linhas, QStringList({"6 0 " + pasta, "8 0 " + pasta}));
    }

    // Not a check: renders both tabs for a look (set FERLANO_SHOTS to a folder).
    void shots()
    {
        // Without the variable, the test is skipped and nothing is written.
        const QString dir = qEnvironmentVariable("FERLANO_SHOTS");
        if (dir.isEmpty())
            QSKIP("set FERLANO_SHOTS to a folder to render the backup window");
        auto *abas = m_window->findChild<QTabWidget *>(QStringLiteral("SSTab1"));
        text(2)->setText(QStringLiteral("/media/ana/PENDRIVE/bdados.mdb"));
        // The short wait lets the window repaint with the new text before grab.
        QTest::qWait(50);
        m_window->grab().save(dir + QStringLiteral("/backup-backup.png"));
        abas->setCurrentIndex(1);
        text(3)->setText(QStringLiteral("/media/ana/PENDRIVE/bdados.mdb"));
        QTest::qWait(50);
        m_window->grab().save(dir + QStringLiteral("/backup-restauracao.png"));
        // Two messages as they read: a refused restore and a successful one.
        writeFile(m_fixture->path("planilha.mdb"), "Olá");
        QVERIFY(QFile::copy(banco(), m_fixture->path("copia.mdb")));
        int n = 0;
        for (const QString &origem : {m_fixture->path("planilha.mdb"), m_fixture->path("copia.mdb")}) {
            const Msg::Asked asked = ok(1, origem, banco());
            // The real message was answered by the script, so a box is rebuilt from what was
            // recorded: a Critical icon for the refusal, no icon otherwise.
            QMessageBox box(asked.icon == Msg::Icon::Critical ? QMessageBox::Critical : QMessageBox::NoIcon,
                            asked.title, asked.text, QMessageBox::Ok);
            box.show();
            QTest::qWait(50);
            box.grab().save(dir + QStringLiteral("/backup-mensagem%1.png").arg(++n));
        }
    }

private:
    // Members are destroyed in reverse order, so m_window goes before m_fixture here too, matching
    // the order in cleanup.
    std::unique_ptr<Fixture> m_fixture;
    std::unique_ptr<frmBackup> m_window;
};

// QTEST_MAIN creates a QApplication when Qt Widgets is linked, which the cast in initTestCase
// needs, and then runs the private slots in declaration order.
QTEST_MAIN(BackupTest)
#include "tst_backup.moc"
