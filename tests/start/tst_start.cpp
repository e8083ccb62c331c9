// Every program answers alike around its start, before any window: "--version" names the version of the
// build, an option it does not know ends it with a message in Portuguese and status 1 instead of opening a
// window, and so does a start without a graphical screen (not the toolkit's abort in English).
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Program
{
    const char *name;
    const char *binary;
};

const Program Programs[] = {{"ferlano", FERLANO_BIN},   {"Quadrix", QUADRIX_BIN},   {"Backup", BACKUP_BIN},
                            {"fotosel", FOTOSEL_BIN}, {"Sentrava", SENTRAVA_BIN}};

struct Result
{
    int status = -1;
    QString out;
    QString err;
};

// Runs a program in an empty folder with its own settings folder; screen is the QT_QPA_PLATFORM to give
// (empty: none at all, and no X11 or Wayland display either; "xcb": an X11 display that is not there).
Result run(const QString &binary, const QStringList &arguments, const QString &screen)
{
    QTemporaryDir folder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    if (!screen.isEmpty())
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), screen);
    if (screen == u"xcb")
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":97"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
    QProcess p;
    p.setWorkingDirectory(folder.path());
    p.setProcessEnvironment(env);
    p.start(binary, arguments);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    Result r;
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace

class tst_Start : public QObject
{
    Q_OBJECT

private slots:
    void answersBeforeAnyWindow_data()
    {
        QTest::addColumn<QString>("binary");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        const QString version = QStringLiteral(FERLANO_VERSION);
        for (const Program &p : Programs) {
            const QString name = QString::fromLatin1(p.name), binary = QString::fromLatin1(p.binary);
            QTest::addRow("%s --version", p.name)
                << binary << QStringList{QStringLiteral("--version")} << QStringLiteral("offscreen") << 0
                << name + u' ' + version + u'\n' << QString();
            QTest::addRow("%s --version sem tela", p.name)
                << binary << QStringList{QStringLiteral("--version")} << QString() << 0 << name + u' ' + version + u'\n'
                << QString();
            // The photo chooser's 1 means "cancelled" to the contact card: a bad argument is its 2.
            QTest::addRow("%s opção desconhecida", p.name)
                << binary << QStringList{QStringLiteral("--nao-existe")} << QStringLiteral("offscreen")
                << (name == u"fotosel" ? 2 : 1)
                << QString() << QStringLiteral("não reconhecida");
            QTest::addRow("%s sem tela", p.name)
                << binary << QStringList{} << QString() << 1 << QString() << QStringLiteral("não há tela gráfica");
            QTest::addRow("%s tela que não abre", p.name)
                << binary << QStringList{} << QStringLiteral("xcb") << 1 << QString()
                << QStringLiteral("não foi possível abrir a tela gráfica");
        }
        QTest::addRow("Backup --help") << QStringLiteral(BACKUP_BIN) << QStringList{QStringLiteral("--help")}
                                       << QString() << 0 << QStringLiteral("Uso: Backup") << QString();
    }

    void answersBeforeAnyWindow()
    {
        QFETCH(QString, binary);
        QFETCH(QStringList, arguments);
        QFETCH(QString, screen);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const Result r = run(binary, arguments, screen);
        const QString seen = QStringLiteral("status %1\nout: %2\nerr: %3").arg(r.status).arg(r.out, r.err);
        QVERIFY2(r.status == status, qPrintable(seen));
        if (status == 0)
            QVERIFY2(out.isEmpty() ? true : r.out.startsWith(out), qPrintable(seen));
        else
            QVERIFY2(r.out.isEmpty(), qPrintable(seen));
        QVERIFY2(r.err.contains(err), qPrintable(seen));
        // Whatever it says, it says in Portuguese: none of the toolkit's own English on the way out (a screen
        // that cannot be reached is named in the toolkit's words inside our own message).
        if (screen != u"xcb")
            for (const char *english : {"could not", "Aborted", "This application failed", "Unknown option"})
                QVERIFY2(!r.err.contains(QString::fromLatin1(english), Qt::CaseInsensitive), qPrintable(seen));
    }
};

QTEST_MAIN(tst_Start)
#include "tst_start.moc"
