// One ferlano per programs' folder: a second start hands over to the first and ends. Driven with real
// processes: children of this executable for the class, and the built ferlano itself.
#include "Fixture.h"
#include "Instancia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

namespace {

constexpr int Primeira = int(Instancia::Resultado::Primeira);
constexpr int Entregue = int(Instancia::Resultado::Entregue);
constexpr int Aberta = int(Instancia::Resultado::Aberta);

// Runs `Instancia(folder).start()` in a child of this executable; "--prende" keeps it running after.
std::unique_ptr<QProcess> child(const QString &mode, const QString &folder)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start(QCoreApplication::applicationFilePath(), {mode, folder});
    if (!process->waitForStarted())
        qFatal("child did not start");
    return process;
}

} // namespace

class InstanciaTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_fixture = std::make_unique<Fixture>();
        // The lock and the socket live in the user's runtime folder: one of the test's own.
        const QString runtime = m_fixture->path("run");
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_previousRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
    void cleanup()
    {
        qputenv("XDG_RUNTIME_DIR", m_previousRuntime);
        m_fixture.reset();
    }

    void secondStartHandsOverToTheFirst()
    {
        Instancia first(m_fixture->folder());
        QCOMPARE(first.start(), Instancia::Resultado::Primeira);
        QSignalSpy called(&first, &Instancia::chamada);
        // Another spelling of the same folder meets the same lock.
        QDir().mkpath(m_fixture->path("sub"));
        auto second = child("--segunda", m_fixture->path("sub/.."));
        QTRY_VERIFY_WITH_TIMEOUT(second->state() == QProcess::NotRunning, 15000);
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), Entregue);
        QCOMPARE(called.count(), 1);

        // Another folder is another program's: it runs beside.
        auto other = child("--segunda", m_fixture->path("sub"));
        QVERIFY(other->waitForFinished(15000));
        QCOMPARE(other->exitCode(), Primeira);
        QCOMPARE(called.count(), 1);
    }

    void aFolderHeldWithoutAnswerIsSaidOpen()
    {
        QLockFile held(Instancia::lockPath(m_fixture->folder()));
        QVERIFY(held.tryLock(0));
        auto second = child("--segunda", m_fixture->folder());
        QVERIFY(second->waitForFinished(15000));
        QCOMPARE(second->exitCode(), Aberta);
    }

    // A ferlano that crashed leaves its lock and its socket: the next start takes both over.
    void aCrashedFirstIsTakenOver()
    {
        auto crashed = child("--prende", m_fixture->folder());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(Instancia::serverName(m_fixture->folder())), 10000);
        crashed->kill();
        QVERIFY(crashed->waitForFinished());
        QVERIFY(QFileInfo::exists(Instancia::lockPath(m_fixture->folder())));

        Instancia next(m_fixture->folder());
        QCOMPARE(next.start(), Instancia::Resultado::Primeira);
        QSignalSpy called(&next, &Instancia::chamada);
        auto second = child("--segunda", m_fixture->folder());
        QTRY_VERIFY_WITH_TIMEOUT(second->state() == QProcess::NotRunning, 15000);
        QCOMPARE(second->exitCode(), Entregue);
        QCOMPARE(called.count(), 1);
    }

    // The real program, twice on one programs' folder: the second ends at once with status 0 and the
    // first goes on. (Were the first unreachable, the second would wait on its message box instead.)
    void theProgramRunsOncePerFolder()
    {
        const QString program = m_fixture->path("ferlano");
        QVERIFY(QFile::copy(QStringLiteral(FERLANO_BIN), program));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess first;
        first.setProcessEnvironment(env);
        first.setProcessChannelMode(QProcess::ForwardedChannels);
        first.start(program, {});
        QVERIFY(first.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(Instancia::serverName(m_fixture->folder())), 15000);

        QProcess second;
        second.setProcessEnvironment(env);
        second.setProcessChannelMode(QProcess::ForwardedChannels);
        second.setWorkingDirectory(QDir::tempPath()); // started from anywhere, it finds its folder
        second.start(program, {});
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);

        first.kill();
        QVERIFY(first.waitForFinished());
    }

private:
    std::unique_ptr<Fixture> m_fixture;
    QByteArray m_previousRuntime;
};

int main(int argc, char *argv[])
{
    // Children of the tests above: "--segunda <folder>" ends with what start() found; "--prende <folder>"
    // takes the folder and runs until it is killed.
    if (argc == 3 && (qstrcmp(argv[1], "--segunda") == 0 || qstrcmp(argv[1], "--prende") == 0)) {
        QCoreApplication app(argc, argv);
        Instancia instancia(QString::fromLocal8Bit(argv[2]));
        const int result = int(instancia.start());
        return qstrcmp(argv[1], "--prende") == 0 ? app.exec() : result;
    }
    QApplication app(argc, argv);
    InstanciaTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_instancia.moc"
