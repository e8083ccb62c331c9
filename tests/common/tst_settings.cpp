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
const QString Hash = QStringLiteral("pbkdf2-sha256$100000$c2FsIGRlIGNvemluaGE=$q+/9aGVsbG8gd29ybGQgaGFzaCBoZXJlIQ==");
const QString OldLog = QStringLiteral("\r\n05/03/2009 14:07:31 Adicionado caixa 03");

} // namespace

class SettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_fixture = std::make_unique<Fixture>(); }
    void cleanup() { m_fixture.reset(); }

    void storeRoundTrip()
    {
        QCOMPARE(Settings::get(Settings::App, "USER", "NOME", "ausente"), QStringLiteral("ausente"));
        QVERIFY(Settings::save(Settings::App, "USER", "NOME", "José d'Ávila; \"Zé\" = 1/2 @casa"));
        QCOMPARE(Settings::get(Settings::App, "USER", "NOME"), QStringLiteral("José d'Ávila; \"Zé\" = 1/2 @casa"));
        QVERIFY(Settings::save(Settings::App, "Moeda", "Moeda", "€"));
        QCOMPARE(Settings::get(Settings::App, "Moeda", "Moeda", "R$"), QStringLiteral("€"));
        QVERIFY(Settings::remove(Settings::App, "USER", "NOME"));
        QCOMPARE(Settings::get(Settings::App, "USER", "NOME", "ausente"), QStringLiteral("ausente"));
        QVERIFY(Settings::remove(Settings::App, "USER", "NOME")); // removing an absent value does nothing
        QCOMPARE(Settings::get(Settings::App, "Moeda", "Moeda", "R$"), QStringLiteral("€"));
    }

    void applicationsAreApart()
    {
        Settings::save("Corvanta_temp", "Imagem", "Produto", "/home/ana/foto.jpg");
        QCOMPARE(Settings::get("Corvanta_temp", "Imagem", "Produto"), QStringLiteral("/home/ana/foto.jpg"));
        QCOMPARE(Settings::get(Settings::App, "Imagem", "Produto"), QString());
        QVERIFY(QFileInfo::exists(Settings::folder() + "/Corvanta_temp.ini"));
    }

    void onlyTheUserCanReadIt()
    {
        Settings::save(Settings::App, "Senhas", "Dica", "o nome do gato");
        const QFileInfo file(Settings::folder() + "/ferlano.ini");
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
        if (!stored.isNull())
            Settings::save(Settings::App, "Auton", "TB", stored);
        QCOMPARE(Settings::number(Settings::App, "Auton", "TB"), value);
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
        std::unique_ptr<FullDisk> full;
        if (fault == "folder is a file") {
            writeFile(Settings::folder(), "x");
        } else if (fault == "file is a folder") {
            QVERIFY(QDir().mkpath(Settings::file(Settings::App)));
        } else {
            QVERIFY(Settings::save(Settings::App, {{"USER", "NOME", "Ana"}, {"Senhas", "Dica", "gato"}}));
            full = std::make_unique<FullDisk>();
        }
        const QString nome = Settings::get(Settings::App, "USER", "NOME", "<ausente>");
        const QByteArray before = settingsFile();

        QVERIFY(!Settings::save(Settings::App, "USER", "NOME", "Bia"));
        QVERIFY(!Settings::save(Settings::App, {{"USER", "NOME", "Bia"}, {"Senhas", "Dica", "cão"}}));
        QCOMPARE(Settings::get(Settings::App, "USER", "NOME", "<ausente>"), nome);
        if (full) {
            QVERIFY(!Settings::remove(Settings::App, "Senhas", "Dica"));
            QCOMPARE(Settings::get(Settings::App, "Senhas", "Dica"), QStringLiteral("gato"));
            full.reset();
            // The next save that works writes its own value and nothing of the failed ones.
            QVERIFY(Settings::save(Settings::App, "Moeda", "Moeda", "€"));
            QCOMPARE(Settings::get(Settings::App, "USER", "NOME"), QStringLiteral("Ana"));
            QCOMPARE(Settings::get(Settings::App, "Senhas", "Dica"), QStringLiteral("gato"));
            QVERIFY(!settingsFile().contains("Bia"));
        } else {
            QCOMPARE(settingsFile(), before);
        }
        QCOMPARE(askedTexts(), QStringList()); // the store itself says nothing: the screen that saves does
    }

    // What cannot be read is renamed aside untouched, said once, and the store starts afresh; a file
    // that merely holds a line QSettings skips is read as it is and loses nothing.
    void damagedFilesAreKeptAside_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("damaged");
        QTest::newRow("garbage bytes at the start") << QByteArray("\x00\x9f\xff\x13\x88lixo", 10) + GoodFile << true;
        QTest::newRow("garbage glued to the first header") << "lixo" + GoodFile << true;
        QTest::newRow("latin-1 accent") << GoodFile + "[CAL]\n15=S\xe3o\n" << true;
        QTest::newRow("NUL run at the end") << GoodFile + QByteArray(64, '\0') << true;
        QTest::newRow("raw control byte in a value") << GoodFile + "[CAL]\n15=1\x1b\n" << true;
        QTest::newRow("overlong UTF-8") << GoodFile + "[CAL]\n15=\xc0\xaf\n" << true;
        QTest::newRow("a stray note") << GoodFile + "nota solta sem igual\n" << false;
        QTest::newRow("a # comment on top") << "# minhas configuracoes\n" + GoodFile << false;
        QTest::newRow("an unknown value") << GoodFile + "[Outro]\nchave=valor [x]\n" << false;
        QTest::newRow("a header without ]") << GoodFile + "[CAL\n15=1\n" << false;
        QTest::newRow("UTF-8 mark and CR LF") << "\xEF\xBB\xBF" + QByteArray(GoodFile).replace("\n", "\r\n") << false;
        QTest::newRow("tabs and blanks") << GoodFile + "\t\n   \n[CAL]\n15 = 1\n" << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void damagedFilesAreKeptAside()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, damaged);
        const QString ini = Settings::file(Settings::App);
        writeFile(ini, bytes);
        if (damaged)
            Msg::script({QMessageBox::Ok, QMessageBox::Ok});
        const QString hint = Settings::get(Settings::App, "Senhas", "Dica", "<ausente>");
        if (!damaged) {
            QCOMPARE(asideFiles(), QStringList());
            QCOMPARE(askedTexts(), QStringList());
            if (bytes.isEmpty())
                return;
            QCOMPARE(hint, QStringLiteral("o nome do gato"));
            QVERIFY(Settings::save(Settings::App, "Moeda", "Moeda", "€"));
            QCOMPARE(Settings::get(Settings::App, "Senhas", "Entrar"), Hash);
            QCOMPARE(Settings::get(Settings::App, "Senhas", "Dica"), QStringLiteral("o nome do gato"));
            QCOMPARE(Settings::get(Settings::App, "USER", "NOME"), QStringLiteral("José d'Ávila"));
            QCOMPARE(Settings::get(Settings::App, "Caixa", "U"), QStringLiteral("03"));
            QVERIFY(ActivityLog::append(" Excluído caixa 03"));
            QVERIFY(ActivityLog::text().startsWith(OldLog + "\r\n"));
            QCOMPARE(asideFiles(), QStringList());
            return;
        }
        QCOMPARE(hint, QStringLiteral("<ausente>")); // defaults, not a misreading of the bytes
        const QStringList aside = asideFiles();
        QCOMPARE(aside.size(), 1);
        QVERIFY(aside.first().contains(QRegularExpression(R"(^ferlano\.ini\.danificado-\d{8}-\d{6}$)")));
        const QString asidePath = QDir(Settings::folder()).filePath(aside.first());
        QCOMPARE(readFile(asidePath), bytes);
        QCOMPARE(Msg::asked().size(), 1);
        QCOMPARE(Msg::asked().first().icon, Msg::Icon::Exclamation);
        QVERIFY2(Msg::asked().first().text.contains(asidePath), qPrintable(Msg::asked().first().text));
        QVERIFY(Msg::asked().first().text.contains("danificado"));

        // The store goes on afresh; the kept file is never touched again, and nothing more is said.
        QVERIFY(Settings::save(Settings::App, "Senhas", "Dica", "nova"));
        QCOMPARE(Settings::get(Settings::App, "Senhas", "Dica"), QStringLiteral("nova"));
        QVERIFY(ActivityLog::append(" Adicionado caixa 04"));
        QCOMPARE(readFile(asidePath), bytes);
        QCOMPARE(asideFiles().size(), 1);
        QCOMPARE(Msg::asked().size(), 1);

        // A second damage later is kept apart from the first.
        writeFile(ini, "\xff\xfe");
        QCOMPARE(Settings::get(Settings::App, "Senhas", "Dica", "<ausente>"), QStringLiteral("<ausente>"));
        QCOMPARE(asideFiles().size(), 2);
        QCOMPARE(readFile(asidePath), bytes);
        QCOMPARE(Msg::asked().size(), 2);
    }

    void logLinesAreCrLfThenStampAndMessage()
    {
        QCOMPARE(ActivityLog::text(), QString());
        const QDateTime before = QDateTime::currentDateTime();
        QVERIFY(ActivityLog::append(" Adicionado caixa 03"));
        QVERIFY(ActivityLog::append(" Excluído caixa 03"));
        const QString log = ActivityLog::text();
        static const QRegularExpression form(QStringLiteral(
            R"(^\r\n(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d) Adicionado caixa 03\r\n(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d) Excluído caixa 03$)"));
        const auto m = form.match(log);
        QVERIFY2(m.hasMatch(), qPrintable(log));
        const QDateTime stamp = QDateTime::fromString(m.captured(1), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        QVERIFY(stamp.secsTo(before) <= 1 && before.secsTo(stamp) <= 2);
        QVERIFY(m.captured(1) <= m.captured(2) || m.captured(1).mid(6, 4) != m.captured(2).mid(6, 4));

        // In a file of its own beside the settings, only for the user; the settings file holds none of it.
        QCOMPARE(QString::fromUtf8(readFile(ActivityLog::path())), log);
        QCOMPARE(QFileInfo(ActivityLog::path()).absolutePath(),
                 QFileInfo(Settings::file(Settings::App)).absolutePath());
        QCOMPARE(QFileInfo(ActivityLog::path()).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(!QFileInfo::exists(Settings::file(Settings::App)));
        QCOMPARE(QFileInfo(Settings::folder()).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void olderLogMovesToTheFileOnce()
    {
        const QString older = OldLog + "\r\n05/03/2009 14:08:00 Excluído caixa 03 d'Água";
        QVERIFY(Settings::save(Settings::App, "log", "log", older)); // as an older version kept it
        QVERIFY(Settings::save(Settings::App, "Senhas", "Dica", "gato"));
        QCOMPARE(ActivityLog::text(), older);
        QVERIFY(ActivityLog::append(" Adicionado caixa 04"));
        QVERIFY(ActivityLog::append(" Adicionado caixa 05"));
        const QString log = ActivityLog::text();
        QVERIFY2(log.startsWith(older + "\r\n"), qPrintable(log));
        QCOMPARE(log.count("\r\n"), 4);
        QVERIFY(log.endsWith(" Adicionado caixa 05"));
        QCOMPARE(Settings::get(Settings::App, "log", "log", "<ausente>"), QStringLiteral("<ausente>"));
        QVERIFY(!settingsFile().contains("caixa"));
        QCOMPARE(Settings::get(Settings::App, "Senhas", "Dica"), QStringLiteral("gato"));
        QCOMPARE(QFileInfo(ActivityLog::path()).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);

        // A move that wrote the file but could not clear the INI is not written twice.
        QVERIFY(Settings::save(Settings::App, "log", "log", older));
        QVERIFY(ActivityLog::append(" Adicionado caixa 06"));
        QCOMPARE(ActivityLog::text(), log + ActivityLog::text().mid(log.size()));
        QCOMPARE(ActivityLog::text().count(older), 1);
        QCOMPARE(Settings::get(Settings::App, "log", "log", "<ausente>"), QStringLiteral("<ausente>"));
    }

    // Many programs appending at once: every line arrives whole, each program's lines in its order.
    void concurrentAppendsLoseNoLine()
    {
        constexpr int Children = 6;
        constexpr int Lines = 1000;
        QVERIFY(ActivityLog::append(" primeira"));
        std::vector<std::unique_ptr<QProcess>> children;
        for (int c = 0; c < Children; ++c) {
            auto child = std::make_unique<QProcess>();
            child->setProcessChannelMode(QProcess::ForwardedChannels);
            child->start(QCoreApplication::applicationFilePath(),
                         {"--anexar", QStringLiteral("p%1").arg(c), QString::number(Lines)});
            children.push_back(std::move(child));
        }
        for (auto &child : children) {
            QVERIFY(child->waitForFinished(60000));
            QCOMPARE(child->exitCode(), 0);
        }
        const QStringList lines = ActivityLog::text().split("\r\n");
        QCOMPARE(lines.first(), QString());
        QCOMPARE(lines.size(), 2 + Children * Lines);
        static const QRegularExpression form(QStringLiteral(R"(^\d\d/\d\d/\d{4} \d\d:\d\d:\d\d (p\d) linha (\d+)$)"));
        QHash<QString, int> next;
        for (const QString &line : lines.mid(2)) {
            const auto m = form.match(line);
            QVERIFY2(m.hasMatch(), qPrintable(line));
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
    QCoreApplication app(argc, argv);
    // A child of concurrentAppendsLoseNoLine: appends its numbered lines, then ends.
    if (argc == 4 && qstrcmp(argv[1], "--anexar") == 0) {
        const QString name = QString::fromLocal8Bit(argv[2]);
        const int lines = atoi(argv[3]);
        for (int i = 0; i < lines; ++i) {
            if (!ActivityLog::append(QStringLiteral(" %1 linha %2").arg(name).arg(i)))
                return 1;
        }
        return 0;
    }
    SettingsTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_settings.moc"
