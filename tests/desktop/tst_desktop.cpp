// scripts/desktop-entries.sh: the three menu entries and the icon in the user's hicolor theme, checked as the
// desktop reads them (desktop-file-validate, GLib's launcher) against a private XDG_DATA_HOME.
#include "Files.h"
#include "Ui.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Script = QStringLiteral(FERLANO_SOURCE_DIR "/scripts/desktop-entries.sh");
const QString Hicolor = QStringLiteral(FERLANO_HICOLOR);
const QString SourceSvg = QStringLiteral(FERLANO_SOURCE_DIR "/common/ui/icons/ferlano/scalable/ferlano.svg");
const QList<int> PngSizes = {16, 22, 24, 32, 48, 64, 128, 256};
const QStringList EntryFiles = {"ferlano-backup.desktop", "ferlano-relatorios.desktop", "ferlano.desktop"};

// Every character a desktop entry's Exec must quote or escape, in a folder name a user might really have.
const QString Awkward = QStringLiteral(R"(Finanças d'Ana "casa" $HOME 100% \x `y`)");
// The same as it must stand inside the quoted Exec argument: ", $, \ and ` escaped with a backslash,
// % doubled, and every backslash then doubled again by the string escaping of the entry's values.
const QString AwkwardInExec = QStringLiteral(R"(Finanças d'Ana \\"casa\\" \\$HOME 100%% \\\\x \\`y\\`)");
// As a plain string value (Path, TryExec): only the backslash is escaped.
const QString AwkwardInString = QStringLiteral(R"(Finanças d'Ana "casa" $HOME 100% \\x `y`)");

struct Run
{
    int exitCode = -1;
    QString output;
};

Run run(const QString &program, const QStringList &arguments, const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    if (!p.waitForFinished(60000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

QProcessEnvironment envWithData(const QString &dataHome)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    return env;
}

Run install(const QString &programs, const QProcessEnvironment &env)
{
    return run(QStringLiteral("bash"), {Script, programs, Hicolor}, env);
}

// The entry's keys as written (one "Key=value" per line under [Desktop Entry]).
QMap<QString, QString> readEntry(const QString &path)
{
    QMap<QString, QString> keys;
    const QStringList lines = QString::fromUtf8(readFile(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            keys.insert(line.left(eq), line.mid(eq + 1));
    }
    return keys;
}

QString tool(const QString &name)
{
    const QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        qFatal("%s is missing: scripts/deps.sh installs it", qPrintable(name));
    return path;
}

} // namespace

class DesktopTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(m_tmp->isValid());
        m_data = m_tmp->filePath(QStringLiteral("dados"));
        m_programs = m_tmp->filePath(Awkward);
        QVERIFY(QDir().mkpath(m_programs));
    }
    void cleanup() { m_tmp.reset(); }

    void entries_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("name");
        QTest::newRow("Ferlano") << "ferlano.desktop"
                                 << "ferlano"
                                 << "Ferlano";
        QTest::newRow("Relatórios") << "ferlano-relatorios.desktop"
                                    << "Quadrix"
                                    << "Ferlano - Relatórios";
        QTest::newRow("Backup") << "ferlano-backup.desktop"
                                << "Backup"
                                << "Ferlano - Backup";
    }
    // Each entry passes desktop-file-validate, runs its program by absolute path in the programs' folder,
    // and shows the program's icon under Office and Finance.
    void entries()
    {
        QFETCH(QString, file);
        QFETCH(QString, program);
        QFETCH(QString, name);
        const Run installed = install(m_programs, envWithData(m_data));
        QVERIFY2(installed.exitCode == 0, qPrintable(installed.output));
        const QString path = m_data + QStringLiteral("/applications/") + file;

        const Run validated = run(tool(QStringLiteral("desktop-file-validate")), {path}, envWithData(m_data));
        QVERIFY2(validated.exitCode == 0 && validated.output.trimmed().isEmpty(), qPrintable(validated.output));

        const auto keys = readEntry(path);
        const QString folder = m_tmp->path();
        QCOMPARE(keys.value("Type"), QStringLiteral("Application"));
        QCOMPARE(keys.value("Name"), name);
        QVERIFY(!keys.value("GenericName").isEmpty());
        QVERIFY(!keys.value("Comment").isEmpty());
        QCOMPARE(keys.value("Exec"), QStringLiteral("\"%1/%2/%3\"").arg(folder, AwkwardInExec, program));
        QCOMPARE(keys.value("TryExec"), QStringLiteral("%1/%2/%3").arg(folder, AwkwardInString, program));
        QCOMPARE(keys.value("Path"), QStringLiteral("%1/%2").arg(folder, AwkwardInString));
        QCOMPARE(keys.value("Icon"), QStringLiteral("ferlano"));
        QCOMPARE(keys.value("Categories"), QStringLiteral("Office;Finance;"));
        QCOMPARE(keys.value("Terminal"), QStringLiteral("false"));
        QCOMPARE(QFile::permissions(path) & QFile::WriteOther, QFile::Permissions());
    }

    // What GLib's launcher (the one GNOME and most menus use) makes of each entry: the program at its path,
    // started in the programs' folder. GLib reads "%%" before unquoting, so this folder has no "%".
    void launch_data() { entries_data(); }
    void launch()
    {
        QFETCH(QString, file);
        QFETCH(QString, program);
        const QString programs = m_tmp->filePath(QStringLiteral(R"(Finanças d'Ana "casa" $HOME \x `y`)"));
        QVERIFY(QDir().mkpath(programs));
        const QString marker = m_tmp->filePath(QStringLiteral("iniciado"));
        const QString stub = programs + QLatin1Char('/') + program;
        QFile script(stub);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s|%s' \"$(pwd)\" \"$0\" > '%1'\n").arg(marker).toUtf8());
        script.close();
        QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner));

        const Run installed = install(programs, envWithData(m_data));
        QVERIFY2(installed.exitCode == 0, qPrintable(installed.output));
        const Run launched =
            run(tool(QStringLiteral("gio")),
                {QStringLiteral("launch"), m_data + QStringLiteral("/applications/") + file}, envWithData(m_data));
        QVERIFY2(launched.exitCode == 0, qPrintable(launched.output));
        QTRY_VERIFY(QFile::exists(marker));
        QTRY_COMPARE(QString::fromUtf8(readFile(marker)), programs + QLatin1Char('|') + stub);
    }

    // The icon at every usual size of the hicolor theme, made from our own SVG, which stands beside them.
    void icons()
    {
        const Run installed = install(m_programs, envWithData(m_data));
        QVERIFY2(installed.exitCode == 0, qPrintable(installed.output));
        const QString theme = m_data + QStringLiteral("/icons/hicolor/");
        QCOMPARE(readFile(theme + QStringLiteral("scalable/apps/ferlano.svg")), readFile(SourceSvg));
        for (const int size : PngSizes) {
            const QString png = theme + QStringLiteral("%1x%1/apps/ferlano.png").arg(size);
            const QImage image(png);
            QVERIFY2(!image.isNull(), qPrintable(png));
            QCOMPARE(image.size(), QSize(size, size));
            // The dark blue square fills the icon above the letter; its corners are rounded off, transparent.
            const QColor middle = image.pixelColor(size / 2, size / 8);
            QCOMPARE(middle.alpha(), 255);
            QVERIFY(middle.blue() > middle.red());
            QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
        }
    }

    // A second run points the entries at the folder of that run and leaves nothing else behind; other
    // programs' entries in the same folder are not touched.
    void runningAgainUpdates()
    {
        QVERIFY(QDir().mkpath(m_data + QStringLiteral("/applications")));
        QFile other(m_data + QStringLiteral("/applications/outro.desktop"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("[Desktop Entry]\nType=Application\nName=Outro\nExec=outro\n");
        other.close();
        const QByteArray otherBefore = readFile(other.fileName());

        QVERIFY(install(m_programs, envWithData(m_data)).exitCode == 0);
        const QString moved = m_tmp->filePath(QStringLiteral("Nova pasta"));
        QVERIFY(QDir().mkpath(moved));
        QVERIFY(install(moved, envWithData(m_data)).exitCode == 0);

        const QDir apps(m_data + QStringLiteral("/applications"));
        QCOMPARE(apps.entryList(QDir::Files | QDir::Hidden, QDir::Name), QStringList(EntryFiles) << "outro.desktop");
        QCOMPARE(readFile(other.fileName()), otherBefore);
        for (const QString &file : EntryFiles) {
            const auto keys = readEntry(apps.filePath(file));
            QVERIFY2(keys.value("Exec").startsWith(QStringLiteral("\"%1/").arg(moved)), qPrintable(keys.value("Exec")));
            QCOMPARE(keys.value("Path"), moved);
        }
    }

    // Where the files go: XDG_DATA_HOME when it is an absolute path, otherwise ~/.local/share; nothing
    // else in the home folder.
    void dataHome_data()
    {
        QTest::addColumn<QString>("setting"); // null: not set
        QTest::addColumn<QString>("expected");
        QTest::newRow("absolute") << "casa/dados"
                                  << "casa/dados";
        QTest::newRow("not set") << QString() << "casa/.local/share";
        QTest::newRow("relative, ignored") << "relativo"
                                           << "casa/.local/share";
    }
    void dataHome()
    {
        QFETCH(QString, setting);
        QFETCH(QString, expected);
        const QString home = m_tmp->filePath(QStringLiteral("casa"));
        QVERIFY(QDir().mkpath(home));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home);
        env.remove(QStringLiteral("XDG_DATA_HOME"));
        if (setting == QLatin1String("relativo"))
            env.insert(QStringLiteral("XDG_DATA_HOME"), setting);
        else if (!setting.isNull())
            env.insert(QStringLiteral("XDG_DATA_HOME"), m_tmp->filePath(setting));
        const Run installed = install(m_programs, env);
        QVERIFY2(installed.exitCode == 0, qPrintable(installed.output));

        const QString data = m_tmp->filePath(expected);
        for (const QString &file : EntryFiles)
            QVERIFY2(QFile::exists(data + QStringLiteral("/applications/") + file), qPrintable(file));
        QVERIFY(QFile::exists(data + QStringLiteral("/icons/hicolor/48x48/apps/ferlano.png")));
        QCOMPARE(QDir(home).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{setting.isNull() || setting == QLatin1String("relativo") ? ".local" : "dados"});
    }

    // Without the icons the build makes, the script says so and installs nothing.
    void withoutIcons()
    {
        const Run installed =
            run(QStringLiteral("bash"), {Script, m_programs, m_tmp->filePath("sem-icones")}, envWithData(m_data));
        QVERIFY(installed.exitCode != 0);
        QVERIFY2(installed.output.contains(QStringLiteral("compile o Ferlano")), qPrintable(installed.output));
        QVERIFY(!QFile::exists(m_data));
    }

    // Every program's windows carry the same icon as the menu entry, and name that entry for the desktop.
    void windowIcon()
    {
        Ui::setupApplication(*qApp, QStringLiteral("Ferlano"), false);
        QCOMPARE(QApplication::windowIcon().name(), QStringLiteral("ferlano"));
        QVERIFY(!QApplication::windowIcon().pixmap(48).isNull());
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("ferlano"));
    }

private:
    std::unique_ptr<QTemporaryDir> m_tmp;
    QString m_data;
    QString m_programs;
};

QTEST_MAIN(DesktopTest)
#include "tst_desktop.moc"
