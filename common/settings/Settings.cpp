#include "Settings.h"
#include "Readings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace Settings {

namespace {

QString fileFor(const QString &app)
{
    return QDir(folder()).filePath(app + QStringLiteral(".ini"));
}

QString address(const QString &section, const QString &key)
{
    // QSettings separates groups with '/'; the store's names never hold one, but keep it that way.
    QString s = section, k = key;
    return s.replace(QLatin1Char('/'), QLatin1Char('_')) + QLatin1Char('/') + k.replace(QLatin1Char('/'), QLatin1Char('_'));
}

bool store(const QString &app, const std::function<void(QSettings &)> &change)
{
    QDir().mkpath(folder());
    QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString path = fileFor(app);
    bool ok;
    {
        QSettings s(path, QSettings::IniFormat);
        change(s);
        s.sync();
        ok = s.status() == QSettings::NoError;
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return ok;
}

} // namespace

QString folder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Ferlano"));
}

QString get(const QString &app, const QString &section, const QString &key, const QString &absent)
{
    const QSettings s(fileFor(app), QSettings::IniFormat);
    return s.value(address(section, key), absent).toString();
}

bool save(const QString &app, const QString &section, const QString &key, const QString &text)
{
    return store(app, [&](QSettings &s) { s.setValue(address(section, key), text); });
}

bool remove(const QString &app, const QString &section, const QString &key)
{
    if (!QFile::exists(fileFor(app)))
        return true;
    return store(app, [&](QSettings &s) { s.remove(address(section, key)); });
}

double number(const QString &app, const QString &section, const QString &key)
{
    return Readings::leadingNumber(get(app, section, key));
}

} // namespace Settings

namespace ActivityLog {

QString text()
{
    return Settings::get(Settings::App, QStringLiteral("log"), QStringLiteral("log"));
}

bool append(const QString &message)
{
    const QString line = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + message;
    return Settings::save(Settings::App, QStringLiteral("log"), QStringLiteral("log"),
                          text() + QStringLiteral("\r\n") + line);
}

} // namespace ActivityLog
