#include "Settings.h"
#include "Readings.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringTokenizer>
#include <optional>
#include <sys/stat.h>

namespace Settings {

namespace {

constexpr QFile::Permissions OwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions OwnerFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

std::function<void(const QString &)> &reporter()
{
    static std::function<void(const QString &)> r;
    return r;
}

void report(const QString &text)
{
    if (reporter())
        reporter()(text);
    else
        qWarning().noquote() << text;
}

QString address(const Keys::Key &key)
{
    // QSettings separates groups with '/'; the store's names never hold one, but keep it that way.
    QString s = key.section, k = key.name;
    return s.replace(QLatin1Char('/'), QLatin1Char('_')) + QLatin1Char('/') +
           k.replace(QLatin1Char('/'), QLatin1Char('_'));
}

// Whether the bytes of a settings file can be read as what they were written as. QSettings writes UTF-8
// and escapes every control character, so a raw one (NUL runs after a crash, binary garbage) or bytes
// that are not UTF-8 mean the file was damaged; so does a section header with bytes glued in front of
// it, which would file every value under it in a made-up section. A stray line that QSettings merely
// skips (a note, a "#" comment, a header without its "]") is no damage: every value around it reads.
bool readable(QByteArrayView data)
{
    if (data.startsWith("\xEF\xBB\xBF"))
        data = data.sliced(3);
    for (const char c : data) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r')
            return false;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(data);
    if (utf8.hasError())
        return false;
    for (QStringView line : QStringTokenizer(text, u'\n')) {
        line = line.trimmed();
        if (!line.isEmpty() && !line.startsWith(u'[') && !line.startsWith(u';') && !line.contains(u'=') &&
            line.endsWith(u']') && line.contains(u'['))
            return false;
    }
    return true;
}

QString asideName(const QString &path)
{
    const QString base = path + QStringLiteral(".danificado-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = base;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = base + QLatin1Char('-') + QString::number(n);
    return name;
}

// Damaged files that could not be renamed aside: told once, then left alone.
QSet<QString> &stuck()
{
    static QSet<QString> paths;
    return paths;
}

// Whether the store may read and write the file at `path`. A damaged file is renamed aside first, and the
// store starts afresh; one that cannot be renamed keeps the store on defaults, writing nothing. A path
// that is no plain file (a folder) holds nothing of the user's: reads find nothing there and writes fail.
bool usable(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return true;
    QFile f(path);
    bool ok = f.open(QIODevice::ReadOnly);
    if (ok) {
        const QByteArray bytes = f.readAll();
        ok = f.error() == QFileDevice::NoError && readable(bytes);
    }
    if (ok) {
        stuck().remove(path);
        return true;
    }
    f.close();
    const QString aside = asideName(path);
    if (QFile::rename(path, aside)) {
        report(QStringLiteral("O arquivo de configurações %1 estava danificado e não pôde ser lido.\n\n"
                              "Ele não foi apagado: foi guardado como\n%2\n\n"
                              "O Ferlano continua com as configurações padrão.")
                   .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(aside)));
        return true;
    }
    if (!stuck().contains(path)) {
        stuck().insert(path);
        report(QStringLiteral("O arquivo de configurações %1 está danificado e não pôde ser lido nem guardado "
                              "à parte.\n\nEle não será alterado: até que seja corrigido ou removido, o Ferlano usa "
                              "as configurações padrão e não grava nenhuma configuração.")
                   .arg(QDir::toNativeSeparators(path)));
    }
    return false;
}

bool makeFolder()
{
    if (!QDir().mkpath(folder()))
        return false;
    QFile::setPermissions(folder(), OwnerFolder);
    return true;
}

// Which file lies at `path` (inode and change time): a save that went through put a new one there.
std::optional<std::pair<quint64, qint64>> identity(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return std::pair{quint64(st.st_ino), qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

// One change to a value: a text to save, or nothing to remove it.
struct Change
{
    QString address;
    std::optional<QString> text;
};

// Applies the changes in one write. When the write fails, QSettings keeps the changes in its per-process
// cache, where the next read would find them and the next save that succeeds would write them: the old
// values go back into that cache, so a failed save leaves no trace.
bool store(Keys::App app, const QList<Change> &changes)
{
    const QString path = file(app);
    if (!usable(path) || !makeFolder())
        return false;
    QList<std::pair<QString, QVariant>> before;
    {
        // Read apart from the write, so that the writer's status tells only how the write went.
        const QSettings reader(path, QSettings::IniFormat);
        for (const Change &c : changes)
            before.append({c.address, reader.contains(c.address) ? reader.value(c.address) : QVariant()});
    }
    const auto previous = identity(path);
    QSettings s(path, QSettings::IniFormat);
    for (const Change &c : changes) {
        if (c.text)
            s.setValue(c.address, *c.text);
        else
            s.remove(c.address);
    }
    s.sync();
    // QSettings reports a line it skipped while reading (FormatError) ahead of how the write went, so
    // then the file itself tells: a write that went through replaced it.
    const auto written = identity(path);
    if (s.status() == QSettings::NoError || (s.status() == QSettings::FormatError && written && written != previous)) {
        QFile::setPermissions(path, OwnerOnly);
        return true;
    }
    for (const auto &[key, value] : before) {
        if (value.isValid())
            s.setValue(key, value);
        else
            s.remove(key);
    }
    s.sync();
    return false;
}

} // namespace

QString folder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Ferlano"));
}

QString file(Keys::App app)
{
    return QDir(folder()).filePath(Keys::appName(app) + QStringLiteral(".ini"));
}

QString file(const Keys::Key &key)
{
    return file(key.app);
}

QString get(const Keys::Key &key)
{
    return get(key, key.fallback);
}

QString get(const Keys::Key &key, const QString &absent)
{
    const QString path = file(key);
    if (!usable(path))
        return absent;
    const QSettings s(path, QSettings::IniFormat);
    return s.value(address(key), absent).toString();
}

bool save(const Keys::Key &key, const QString &text)
{
    return store(key.app, {{address(key), text}});
}

bool save(const QList<Value> &values)
{
    if (values.isEmpty())
        return true;
    const Keys::App app = values.first().key.app;
    QList<Change> changes;
    for (const Value &v : values) {
        if (v.key.app != app)
            return false;
        changes.append({address(v.key), v.text});
    }
    return store(app, changes);
}

bool remove(const Keys::Key &key)
{
    if (!QFileInfo::exists(file(key)))
        return true;
    return store(key.app, {{address(key), std::nullopt}});
}

double number(const Keys::Key &key)
{
    return Readings::leadingNumber(get(key));
}

void setReporter(std::function<void(const QString &)> r)
{
    reporter() = std::move(r);
}

} // namespace Settings

namespace ActivityLog {

namespace {

// Stands for "no log in the INI", which no log text can be.
const QString NoOldLog = QStringLiteral("\x01");

QByteArray fileBytes()
{
    QFile f(path());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Moves a log that an older version kept in the INI into the file, ahead of what the file holds. Done under
// a lock so that two programs do not both move it; a log already at the head of the file (the INI value
// could not be removed last time) is not written twice.
bool moveOldLog()
{
    if (Settings::get(Keys::LogAntigo, NoOldLog) == NoOldLog)
        return true;
    if (!Settings::makeFolder())
        return false;
    QLockFile lock(QDir(Settings::folder()).filePath(QStringLiteral("ferlano.log.lock")));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(5000))
        return false;
    const QString old = Settings::get(Keys::LogAntigo, NoOldLog);
    if (old == NoOldLog)
        return true;
    const QByteArray oldBytes = old.toUtf8();
    const QByteArray current = fileBytes();
    if (!current.startsWith(oldBytes)) {
        QSaveFile out(path());
        if (!out.open(QIODevice::WriteOnly))
            return false;
        out.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        if (out.write(oldBytes + current) != oldBytes.size() + current.size() || !out.commit())
            return false;
    }
    return Settings::remove(Keys::LogAntigo);
}

} // namespace

QString path()
{
    return QDir(Settings::folder()).filePath(Keys::appName(Keys::App::Ferlano) + QStringLiteral(".log"));
}

QString text()
{
    moveOldLog();
    const QByteArray bytes = fileBytes();
    // An old log that could not be moved still counts, ahead of the file.
    const QString old = Settings::get(Keys::LogAntigo);
    if (!old.isEmpty() && !bytes.startsWith(old.toUtf8()))
        return old + QString::fromUtf8(bytes);
    return QString::fromUtf8(bytes);
}

bool append(const QString &message)
{
    // The old lines go first, so that no new line lands ahead of them.
    if (!moveOldLog() || !Settings::makeFolder())
        return false;
    const QByteArray line = (QStringLiteral("\r\n") +
                             QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + message)
                                .toUtf8();
    // Append mode and no buffer: the whole line goes in one write at the end of the file, whatever
    // another program appends at the same moment.
    QFile f(path());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered, QFile::ReadOwner | QFile::WriteOwner))
        return false;
    return f.write(line) == line.size();
}

} // namespace ActivityLog
