// The settings store on real files in a temporary config folder, and the activity log.
#include "Asked.h"
#include "Files.h"
#include "Fixture.h"
#include "FullDisk.h"
#include "Msg.h"
#include "Settings.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

// A settings file as this program writes it: a password hash, a hint, an account and an older version's log.
const QByteArray GoodFile = "[Caixa]\nU=03\n\n"
                            "[Senhas]\nDica=o nome do gato\n"
                            "Entrar=pbkdf2-sha256$100000$c2FsIGRlIGNvemluaGE=$q+/9aGVsbG8gd29ybGQgaGFzaCBoZXJlIQ==\n\n"
                            "[USER]\nNOME=Jos\xc3\xa9 d'\xc3\x81vila\n\n"
                            "[log]\nlog=\\r\\n05/03/2009 14:07:31 Adicionado caixa 03\n";
// The Entrar value of GoodFile, expected back verbatim from Keys::Senha after the file is read and
// saved again.
const QString Hash = QStringLiteral("pbkdf2-sha256$100000$c2FsIGRlIGNvemluaGE=$q+/9aGVsbG8gd29ybGQgaGFzaCBoZXJlIQ==");
// The [log] value of GoodFile as it reads back: the escaped \r\n written in the file come out as
// real CR LF characters.
const QString OldLog = QStringLiteral("\r\n05/03/2009 14:07:31 Adicionado caixa 03");

} // namespace

// Each test function works in the state a new Fixture sets up, created in init and dropped in
// cleanup.
class SettingsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before every test function and every data row, and cleanup after, so no
    // row sees another's files.
    void init() { m_fixture = std::make_unique<Fixture>(); }
    void cleanup() { m_fixture.reset(); }

    void storeRoundTrip()
    {
        // The second argument of get is what it returns when nothing is stored for the key.
        QCOMPARE(Settings::get(Keys::UsuarioNome, "ausente"), QStringLiteral("ausente"));
        // Semicolon, quotes, equals sign, slash and @ all have meaning in an INI line, so they
        // must survive the round trip exactly.
        QVERIFY(Settings::save(Keys::UsuarioNome, "José d'Ávila; \"Zé\" = 1/2 @casa"));
        QCOMPARE(Settings::get(Keys::UsuarioNome), QStringLiteral("José d'Ávila; \"Zé\" = 1/2 @casa"));
        QVERIFY(Settings::save(Keys::Moeda, "€"));
        QCOMPARE(Settings::get(Keys::Moeda), QStringLiteral("€"));
        QVERIFY(Settings::remove(Keys::UsuarioNome));
        QCOMPARE(Settings::get(Keys::UsuarioNome, "ausente"), QStringLiteral("ausente"));
        // remove reports success for an absent key too, and the unrelated Moeda value is left
        // alone.
        QVERIFY(Settings::remove(Keys::UsuarioNome)); // removing an absent value does nothing
        QCOMPARE(Settings::get(Keys::Moeda), QStringLiteral("€"));
    }

    // Every key where earlier versions kept it, in the file the user already has: a value found there is
    // read, a save lands there beside the file's other values, and nothing saved reads as the key's default.
    void keysKeepTheStoredAddresses_data()
    {
        // Rows hold a pointer to each Keys::Key constant, which the test dereferences when it
        // passes the key to Settings.
        QTest::addColumn<const Keys::Key *>("key");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("absent");
        // absent defaults to the empty string, the value get returns for keys that have no default
        // of their own.
        const auto row = [](const char *what, const Keys::Key &key, const char *file, const char *section,
                            const char *name, const char *absent = "") {
            QTest::newRow(what) << &key << QString(file) << QString(section) << QString(name) << QString(absent);
        };
        row("remembered account", Keys::ContaLembrada, "ferlano.ini", "Caixa", "U");
        row("first start done", Keys::Iniciado, "ferlano.ini", "2009", "2009");
        row("password", Keys::Senha, "ferlano.ini", "Senhas", "Entrar");
        row("password hint", Keys::DicaSenha, "ferlano.ini", "Senhas", "Dica");
        row("user name", Keys::UsuarioNome, "ferlano.ini", "USER", "NOME");
        row("user profession", Keys::UsuarioProfissao, "ferlano.ini", "USER", "EMPR");
        row("user address", Keys::UsuarioEndereco, "ferlano.ini", "USER", "ENDE");
        row("user city", Keys::UsuarioCidade, "ferlano.ini", "USER", "CIDA");
        row("user state", Keys::UsuarioUF, "ferlano.ini", "USER", "ESTA");
        row("user postcode", Keys::UsuarioCEP, "ferlano.ini", "USER", "CEP");
        row("user phone", Keys::UsuarioTelefone, "ferlano.ini", "USER", "TELE");
        row("user phone 2", Keys::UsuarioTelefone2, "ferlano.ini", "USER", "TELE2");
        row("user fax", Keys::UsuarioFax, "ferlano.ini", "USER", "FAX");
        row("user e-mail", Keys::UsuarioEmail, "ferlano.ini", "USER", "MAIL");
        row("calendar in quarters", Keys::Calendario15, "ferlano.ini", "CAL", "15", "0");
        row("contacts by surname", Keys::ContatosSobrenome, "ferlano.ini", "CON", "TP", "0");
        row("currency", Keys::Moeda, "ferlano.ini", "Moeda", "Moeda", "R$");
        row("account numbering", Keys::AutonTB, "ferlano.ini", "Auton", "TB", "0");
        row("add dialog again", Keys::AutonPT, "ferlano.ini", "Auton", "PT", "0");
        row("older log", Keys::LogAntigo, "ferlano.ini", "log", "log");
        row("tray watcher starts", Keys::SentravaInicia, "Sentrava.ini", "Inicia", "Inicia", "0");
        row("tray watcher's reminder", Keys::SentravaMinutos, "Sentrava.ini", "Lembrete", "Minutos", "10");
        row("tray watcher's summary", Keys::SentravaResumo, "Sentrava.ini", "Resumo", "Hora", "08:00");
        row("chosen picture", Keys::FotoEscolhida, "Corvanta_temp.ini", "Imagem", "Produto");
    }
    void keysKeepTheStoredAddresses()
    {
        QFETCH(const Keys::Key *, key);
        QFETCH(QString, file);
        QFETCH(QString, section);
        QFETCH(QString, name);
        QFETCH(QString, absent);
        // Nothing is stored yet in a fresh fixture, so this is the key's default.
        QCOMPARE(Settings::get(*key), absent);
        // Settings::file must point at the named file inside Settings::folder().
        const QString path = QDir(Settings::folder()).filePath(file);
        QCOMPARE(Settings::file(*key), path);
        // A neighbour section holds the same entry name, so a lookup that ignored the section
        // would read "vizinho". For the user name row this writes
        // "[Outra]\nNOME=vizinho\n\n[USER]\nNOME=guardado d'Água\n".
        writeFile(path, QStringLiteral("[Outra]\n%2=vizinho\n\n[%1]\n%2=guardado d'Água\n").arg(section, name).toUtf8());
        QCOMPARE(Settings::get(*key), QStringLiteral("guardado d'Água"));
        QVERIFY(Settings::save(*key, QStringLiteral("novo")));
        const QByteArray text = readFile(path);
        // The save must rewrite the entry inside its own section and keep the neighbour entry. On
        // failure, the whole file text is printed.
        QVERIFY2(text.contains(QStringLiteral("[%1]\n%2=novo\n").arg(section, name).toUtf8()), text.constData());
        QVERIFY2(text.contains(QStringLiteral("[Outra]\n%1=vizinho\n").arg(name).toUtf8()), text.constData());
    }

    void applicationsAreApart()
    {
        // This key belongs to a different application file. A key with the same section and name
        // under Keys::App::Ferlano must not see its value.
        Settings::save(Keys::FotoEscolhida, "/home/ana/foto.jpg");
        QCOMPARE(Settings::get(Keys::FotoEscolhida), QStringLiteral("/home/ana/foto.jpg"));
        const Keys::Key sameInFerlano(Keys::App::Ferlano, "Imagem", "Produto");
        QCOMPARE(Settings::get(sameInFerlano), QString());
        QVERIFY(QFileInfo::exists(Settings::file(Keys::FotoEscolhida)));
        // The save created only the picture key's file. The other application's file was never
        // written.
        QVERIFY(!QFileInfo::exists(Settings::file(Keys::App::Ferlano)));
    }

    // A several-values save is one write, so it takes values of one file only: nothing of a mixed one is kept.
    void oneWriteHoldsOneFile()
    {
        // Mixing keys of two files makes the whole save return false, and neither value is
        // written.
        QVERIFY(!Settings::save({{Keys::UsuarioNome, "Ana"}, {Keys::FotoEscolhida, "/home/ana/foto.jpg"}}));
        QCOMPARE(Settings::get(Keys::UsuarioNome, "<ausente>"), QStringLiteral("<ausente>"));
        QCOMPARE(Settings::get(Keys::FotoEscolhida, "<ausente>"), QStringLiteral("<ausente>"));
    }

    void onlyTheUserCanReadIt()
    {
        Settings::save(Keys::DicaSenha, "o nome do gato");
        const QFileInfo file(Settings::file(Keys::App::Ferlano));
        // After a save, every group and other read and write bit of the settings file must be
        // clear.
        QCOMPARE(file.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
    }

    void switchesReadAsNumbers_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<double>("value");
        QTest::newRow("never saved") << QString() << 0.0;
        QTest::newRow("1") << "1" << 1.0;
        QTest::newRow("0") << "0" << 0.0;
        QTest::newRow("2") << "2" << 2.0;
    }
    void switchesReadAsNumbers()
    {
        QFETCH(QString, stored);
        QFETCH(double, value);
        // A null stored value means no save, so number reads the never-saved case as 0. A stored
        // "2" reads as 2, not as a yes/no flag.
        if (!stored.isNull())
            Settings::save(Keys::AutonTB, stored);
        QCOMPARE(Settings::number(Keys::AutonTB), value);
    }

    // Tests run as root, so permissions stop no write: a file where the folder goes, a folder where the
    // file goes, and a full disk (a limit on file size) make the saves fail.
    void failedSavesLeaveNoTrace_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("folder is a file") << "folder is a file";
        QTest::newRow("file is a folder") << "file is a folder";
        QTest::newRow("full disk") << "full disk";
    }
    void failedSavesLeaveNoTrace()
    {
        QFETCH(QString, fault);
        // This stays null except in the full-disk row, and its presence later picks which checks
        // apply.
        std::unique_ptr<FullDisk> full;
        if (fault == "folder is a file") {
            // A plain file at the folder path keeps the folder from being created.
            writeFile(Settings::folder(), "x");
        } else if (fault == "file is a folder") {
            // A directory at the settings file path keeps the file from being written.
            QVERIFY(QDir().mkpath(Settings::file(Keys::App::Ferlano)));
        } else {
            // These values are saved while writes still work, so the row can check they outlive
            // the failed saves.
            QVERIFY(Settings::save({{Keys::UsuarioNome, "Ana"}, {Keys::DicaSenha, "gato"}}));
            full = std::make_unique<FullDisk>();
        }
        // Captured before the failing saves. In the first two rows nothing could be saved, so it
        // is the "<ausente>" default.
        const QString nome = Settings::get(Keys::UsuarioNome, "<ausente>");
        const QByteArray before = settingsFile();

        // Both the single-value save and the several-values save must report failure.
        QVERIFY(!Settings::save(Keys::UsuarioNome, "Bia"));
        QVERIFY(!Settings::save({{Keys::UsuarioNome, "Bia"}, {Keys::DicaSenha, "cão"}}));
        QCOMPARE(Settings::get(Keys::UsuarioNome, "<ausente>"), nome);
        if (full) {
            // Removing a value also needs a write, so it fails as well and the stored hint stays.
            QVERIFY(!Settings::remove(Keys::DicaSenha));
            QCOMPARE(Settings::get(Keys::DicaSenha), QStringLiteral("gato"));
            // Dropping the FullDisk object lifts the size limit before the next save.
            full.reset();
            // The next save that works writes its own value and nothing of the failed ones.
            QVERIFY(Settings::save(Keys::Moeda, "€"));
            QCOMPARE(Settings::get(Keys::UsuarioNome), QStringLiteral("Ana"));
            QCOMPARE(Settings::get(Keys::DicaSenha), QStringLiteral("gato"));
            QVERIFY(!settingsFile().contains("Bia"));
        } else {
            // Without a full disk, the settings file's bytes must be exactly as they were before
            // the failed saves.
            QCOMPARE(settingsFile(), before);
        }
        // Nothing reaches the user's message boxes from these failures.
        QCOMPARE(askedTexts(), QStringList()); // the store itself says nothing: the screen that saves does
    }

    // What cannot be read is renamed aside untouched, said once, and the store starts afresh; a file
    // that merely holds a line QSettings skips is read as it is and loses nothing.
    void damagedFilesAreKeptAside_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("damaged");
        // The explicit length of 10 keeps the leading NUL byte, where a plain C string would stop.
        QTest::newRow("garbage bytes at the start") << QByteArray("\x00\x9f\xff\x13\x88lixo", 10) + GoodFile << true;
        QTest::newRow("garbage glued to the first header") << "lixo" + GoodFile << true;
        QTest::newRow("latin-1 accent") << GoodFile + "[CAL]\n15=S\xe3o\n" << true;
        QTest::newRow("NUL run at the end") << GoodFile + QByteArray(64, '\0') << true;
        QTest::newRow("raw control byte in a value") << GoodFile + "[CAL]\n15=1\x1b\n" << true;
        QTest::newRow("overlong UTF-8") << GoodFile + "[CAL]\n15=\xc0\xaf\n" << true;
        // Rows marked false hold only lines QSettings skips or tolerates. The file must then be
        // read as it is, with nothing set aside.
        QTest::newRow("a stray note") << GoodFile + "nota solta sem igual\n" << false;
        QTest::newRow("a # comment on top") << "# minhas configuracoes\n" + GoodFile << false;
        QTest::newRow("an unknown value") << GoodFile + "[Outro]\nchave=valor [x]\n" << false;
        QTest::newRow("a header without ]") << GoodFile + "[CAL\n15=1\n" << false;
        QTest::newRow("UTF-8 mark and CR LF") << "\xEF\xBB\xBF" + QByteArray(GoodFile).replace("\n", "\r\n") << false;
        QTest::newRow("tabs and blanks") << GoodFile + "\t\n   \n[CAL]\n15 = 1\n" << false;
        // An empty file is not damaged: it reads as defaults, and the test stops before checking
        // GoodFile's values.
        QTest::newRow("empty") << QByteArray() << false;
    }
    void damagedFilesAreKeptAside()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, damaged);
        const QString ini = Settings::file(Keys::App::Ferlano);
        writeFile(ini, bytes);
        // Two scripted Ok answers, one for this damage notice and one for the second damage
        // written later in the test.
        if (damaged)
            Msg::script({QMessageBox::Ok, QMessageBox::Ok});
        // This first read is what makes the store examine the file.
        const QString hint = Settings::get(Keys::DicaSenha, "<ausente>");
        if (!damaged) {
            QCOMPARE(asideFiles(), QStringList());
            QCOMPARE(askedTexts(), QStringList());
            if (bytes.isEmpty())
                return;
            QCOMPARE(hint, QStringLiteral("o nome do gato"));
            // A save after the read must keep every other value of the file, which the next lines
            // check.
            QVERIFY(Settings::save(Keys::Moeda, "€"));
            QCOMPARE(Settings::get(Keys::Senha), Hash);
            QCOMPARE(Settings::get(Keys::DicaSenha), QStringLiteral("o nome do gato"));
            QCOMPARE(Settings::get(Keys::UsuarioNome), QStringLiteral("José d'Ávila"));
            QCOMPARE(Settings::get(Keys::ContaLembrada), QStringLiteral("03"));
            // The log text must begin with the older version's [log] value, followed by the CR LF
            // that opens the new line.
            QVERIFY(ActivityLog::append(" Excluído caixa 03"));
            QVERIFY(ActivityLog::text().startsWith(OldLog + "\r\n"));
            QCOMPARE(asideFiles(), QStringList());
            return;
        }
        QCOMPARE(hint, QStringLiteral("<ausente>")); // defaults, not a misreading of the bytes
        const QStringList aside = asideFiles();
        QCOMPARE(aside.size(), 1);
        // The aside name is the file name, "danificado-", then groups of eight digits and six
        // digits.
        QVERIFY(aside.first().contains(QRegularExpression(R"(^ferlano\.ini\.danificado-\d{8}-\d{6}$)")));
        const QString asidePath = QDir(Settings::folder()).filePath(aside.first());
        // The copy set aside must hold byte for byte what was written.
        QCOMPARE(readFile(asidePath), bytes);
        // Exactly one message, with the Exclamation icon, naming the aside path.
        QCOMPARE(Msg::asked().size(), 1);
        QCOMPARE(Msg::asked().first().icon, Msg::Icon::Exclamation);
        QVERIFY2(Msg::asked().first().text.contains(asidePath), qPrintable(Msg::asked().first().text));
        QVERIFY(Msg::asked().first().text.contains("danificado"));

        // The store goes on afresh; the kept file is never touched again, and nothing more is said.
        QVERIFY(Settings::save(Keys::DicaSenha, "nova"));
        QCOMPARE(Settings::get(Keys::DicaSenha), QStringLiteral("nova"));
        QVERIFY(ActivityLog::append(" Adicionado caixa 04"));
        QCOMPARE(readFile(asidePath), bytes);
        QCOMPARE(asideFiles().size(), 1);
        QCOMPARE(Msg::asked().size(), 1);

        // A second damage later is kept apart from the first.
        writeFile(ini, "\xff\xfe");
        QCOMPARE(Settings::get(Keys::DicaSenha, "<ausente>"), QStringLiteral("<ausente>"));
        // A second aside file appears while the first keeps its bytes, and one more message is
        // shown.
        QCOMPARE(asideFiles().size(), 2);
        QCOMPARE(readFile(asidePath), bytes);
        QCOMPARE(Msg::asked().size(), 2);
    }

    void logLinesAreCrLfThenStampAndMessage()
    {
        // A fresh fixture starts with an empty log.
        QCOMPARE(ActivityLog::text(), QString());
        const QDateTime before = QDateTime::currentDateTime();
        // Messages begin with a space because the stamp is put directly before them. Each entry is
        // CR LF, stamp, then message, so the log opens with CR LF.
        QVERIFY(ActivityLog::append(" Adicionado caixa 03"));
        QVERIFY(ActivityLog::append(" Excluído caixa 03"));
        const QString log = ActivityLog::text();
        static const QRegularExpression form(QStringLiteral(
            R"(^\r\n(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d) Adicionado caixa 03\r\n(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d) Excluído caixa 03$)"));
        const auto m = form.match(log);
        QVERIFY2(m.hasMatch(), qPrintable(log));
        const QDateTime stamp = QDateTime::fromString(m.captured(1), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        // The first stamp is at most 1 s before and at most 2 s after the time read just before
        // appending. The second-resolution stamp can fall slightly before that time.
        QVERIFY(stamp.secsTo(before) <= 1 && before.secsTo(stamp) <= 2);
        // The two stamps are compared as text. The check is excused when their year fields
        // (characters 6 to 9) differ.
        QVERIFY(m.captured(1) <= m.captured(2) || m.captured(1).mid(6, 4) != m.captured(2).mid(6, 4));

        // In a file of its own beside the settings, only for the user; the settings file holds none of it.
        QCOMPARE(QString::fromUtf8(readFile(ActivityLog::path())), log);
        QCOMPARE(QFileInfo(ActivityLog::path()).absolutePath(),
                 QFileInfo(Settings::file(Keys::App::Ferlano)).absolutePath());
        // With the user bits masked out, exactly owner read and write remain: no group, other or
        // execute bits.
        QCOMPARE(QFileInfo(ActivityLog::path()).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
        // Appending to the log created no settings file.
        QVERIFY(!QFileInfo::exists(Settings::file(Keys::App::Ferlano)));
        // The folder keeps only owner read, write and execute.
        QCOMPARE(QFileInfo(Settings::folder()).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void olderLogMovesToTheFileOnce()
    {
        // The older log gets a second entry with accents and an apostrophe, to check they move
        // intact.
        const QString older = OldLog + "\r\n05/03/2009 14:08:00 Excluído caixa 03 d'Água";
        QVERIFY(Settings::save(Keys::LogAntigo, older)); // as an older version kept it
        QVERIFY(Settings::save(Keys::DicaSenha, "gato"));
        // After a later settings save, the log shows the old value verbatim.
        QCOMPARE(ActivityLog::text(), older);
        QVERIFY(ActivityLog::append(" Adicionado caixa 04"));
        QVERIFY(ActivityLog::append(" Adicionado caixa 05"));
        const QString log = ActivityLog::text();
        QVERIFY2(log.startsWith(older + "\r\n"), qPrintable(log));
        // Four CR LF in all: two inside the older text and one per appended line.
        QCOMPARE(log.count("\r\n"), 4);
        QVERIFY(log.endsWith(" Adicionado caixa 05"));
        QCOMPARE(Settings::get(Keys::LogAntigo, "<ausente>"), QStringLiteral("<ausente>"));
        // No log text is left in the settings file.
        QVERIFY(!settingsFile().contains("caixa"));
        QCOMPARE(Settings::get(Keys::DicaSenha), QStringLiteral("gato"));
        QCOMPARE(QFileInfo(ActivityLog::path()).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);

        // A move that wrote the file but could not clear the INI is not written twice.
        QVERIFY(Settings::save(Keys::LogAntigo, older));
        QVERIFY(ActivityLog::append(" Adicionado caixa 06"));
        // Comparing against the earlier log plus the current tail checks that the earlier text is
        // an unchanged prefix.
        QCOMPARE(ActivityLog::text(), log + ActivityLog::text().mid(log.size()));
        // The re-saved older text must still appear only once.
        QCOMPARE(ActivityLog::text().count(older), 1);
        QCOMPARE(Settings::get(Keys::LogAntigo, "<ausente>"), QStringLiteral("<ausente>"));
    }

    // Many programs appending at once: every line arrives whole, each program's lines in its order.
    void concurrentAppendsLoseNoLine()
    {
        // Six children each append 1000 lines.
        constexpr int Children = 6;
        constexpr int Lines = 1000;
        QVERIFY(ActivityLog::append(" primeira"));
        std::vector<std::unique_ptr<QProcess>> children;
        for (int c = 0; c < Children; ++c) {
            auto child = std::make_unique<QProcess>();
            // Forwarded channels send each child's output straight to the test's console.
            child->setProcessChannelMode(QProcess::ForwardedChannels);
            // Each child reruns this same binary with --anexar, which main handles before any test
            // runs.
            child->start(QCoreApplication::applicationFilePath(),
                         {"--anexar", QStringLiteral("p%1").arg(c), QString::number(Lines)});
            children.push_back(std::move(child));
        }
        for (auto &child : children) {
            // Each child gets up to 60 seconds to finish.
            QVERIFY(child->waitForFinished(60000));
            QCOMPARE(child->exitCode(), 0);
        }
        const QStringList lines = ActivityLog::text().split("\r\n");
        // The log opens with CR LF, so the split starts with an empty piece. Then comes "
        // primeira", then every child line: 2 + 6 × 1000 = 6002 pieces.
        QCOMPARE(lines.first(), QString());
        QCOMPARE(lines.size(), 2 + Children * Lines);
        static const QRegularExpression form(QStringLiteral(R"(^\d\d/\d\d/\d{4} \d\d:\d\d:\d\d (p\d) linha (\d+)$)"));
        QHash<QString, int> next;
        for (const QString &line : lines.mid(2)) {
            const auto m = form.match(line);
            QVERIFY2(m.hasMatch(), qPrintable(line));
            // next[name] starts at 0 through QHash's default, so each child's numbers must run 0,
            // 1, 2… with no gap or swap. Lines of different children may interleave.
            QCOMPARE(m.captured(2).toInt(), next[m.captured(1)]++);
        }
        for (int c = 0; c < Children; ++c)
            QCOMPARE(next.value(QStringLiteral("p%1").arg(c)), Lines);
    }

private:
    std::unique_ptr<Fixture> m_fixture;
};

int main(int argc, char *argv[])
{
    // The application object is created before the branch, so a child can append to the log
    // without the test runner.
    QCoreApplication app(argc, argv);
    // A child of concurrentAppendsLoseNoLine: appends its numbered lines, then ends.
    if (argc == 4 && qstrcmp(argv[1], "--anexar") == 0) {
        const QString name = QString::fromLocal8Bit(argv[2]);
        // atoi returns 0 for a non-number, and the child then writes nothing and exits with 0.
        const int lines = atoi(argv[3]);
        for (int i = 0; i < lines; ++i) {
            // Any failed append ends the child with code 1, which the parent's exit-code check
            // catches.
            if (!ActivityLog::append(QStringLiteral(" %1 linha %2").arg(name).arg(i)))
                return 1;
        }
        return 0;
    }
    SettingsTest test;
    // main is written by hand instead of QTEST_MAIN so the child mode can be intercepted. This
    // macro still records the source path for the test.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_settings.moc"
