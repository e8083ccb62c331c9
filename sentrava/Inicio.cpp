/*
 * Turns the tray watcher's start with the session on and off. It writes or removes an XDG
 * autostart desktop entry and saves the matching setting. define() writes the entry first and the
 * setting second, and it removes a freshly written entry when the setting cannot be saved. ativo()
 * reports only whether the entry file exists. exec() and texto() quote the program path so that
 * the Exec, TryExec and Path keys read back the path as given.
 */
#include "Inicio.h"
#include "Keys.h"
#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace Inicio {

namespace {

// A string value of a desktop entry: backslash, tab and line breaks escaped.
QString texto(QString s)
{
    // Backslash goes first; doing it later would double the backslashes the other replacements
    // add.
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    s.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    s.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return s;
}

} // namespace

QString entrada()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(config).filePath(QStringLiteral("autostart/ferlano-sentrava.desktop"));
}

bool ativo()
{
    return QFile::exists(entrada());
}

QString exec(const QString &programa)
{
    // Inside the quotes ", `, $ and \ take a backslash; % is doubled; then the whole is a string value.
    QString s = programa;
    // Backslash first again, so the backslashes added before quote, backtick and dollar are not
    // escaped twice here. texto() then escapes every backslash once more: a$b becomes a\$b, then
    // "a\$b", and finally "a\\$b" in the file.
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    s.replace(QLatin1Char('`'), QStringLiteral("\\`"));
    s.replace(QLatin1Char('$'), QStringLiteral("\\$"));
    s.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return texto(QLatin1Char('"') + s + QLatin1Char('"'));
}

bool define(bool ligar, const QString &programa, const QString &pasta)
{
    const QString arquivo = entrada();
    if (ligar) {
        if (!QDir().mkpath(QFileInfo(arquivo).absolutePath()))
            return false;
        // QSaveFile writes to a temporary file and replaces the entry only on commit, so a failed
        // write leaves any previous entry whole.
        QSaveFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        const QString corpo = QStringLiteral("[Desktop Entry]\n"
                                             "Type=Application\n"
                                             "Version=1.4\n"
                                             "Name=Sentrava\n"
                                             "Comment=Avisa das contas do dia, das vencidas e dos compromissos\n"
                                             "Exec=%1\n"
                                             "TryExec=%2\n"
                                             "Path=%3\n"
                                             "Icon=ferlano\n"
                                             "Terminal=false\n"
                                             "NoDisplay=true\n"
                                             "X-GNOME-Autostart-enabled=true\n")
                                  .arg(exec(programa), texto(programa), texto(pasta));
        f.write(corpo.toUtf8());
        if (!f.commit())
            return false;
    } else if (QFile::exists(arquivo) && !QFile::remove(arquivo)) {
        return false;
    }
    if (!Settings::save(Keys::SentravaInicia, ligar ? QStringLiteral("1") : QStringLiteral("0"))) {
        // Keep the entry and the switch telling the same story.
        if (ligar)
            QFile::remove(arquivo);
        return false;
    }
    return true;
}

} // namespace Inicio
