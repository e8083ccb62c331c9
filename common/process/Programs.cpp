/*
 * Finds sibling programs and pages beside the running executable, starts or opens them, and names
 * a per-folder lock file and socket in the user's runtime folder. runAndWait starts a program the
 * same way, then polls it while pumping events until it exits or the time limit passes.
 */
#include "Programs.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

namespace Programs {

namespace {

QString baseName(const QString &folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // A folder that does not exist has no canonical path, so its text as given is hashed instead;
    // the first 24 hex digits of the SHA-256 name it.
    const QByteArray hash =
        QCryptographicHash::hash((canonical.isEmpty() ? folder : canonical).toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("ferlano-") + QString::fromLatin1(hash.toHex().left(24));
}

QString runtimeFolder()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // With no runtime location the temporary folder serves, so lockPath and socketName still agree
    // with each other.
    return dir.isEmpty() ? QDir::tempPath() : dir;
}

} // namespace

QString folder()
{
    return QCoreApplication::applicationDirPath();
}

QString path(const QString &fileName)
{
    const QString beside = QDir(folder()).filePath(fileName);
    return QFileInfo::exists(beside) ? beside : fileName;
}

bool start(const QString &fileName)
{
    return QProcess::startDetached(path(fileName), {}, QDir::currentPath());
}

bool openPage(const QString &fileName)
{
    const QString page = QDir(folder()).filePath(fileName.isEmpty() ? QStringLiteral("index.htm") : fileName);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(page));
}

QString lockPath(const QString &folder)
{
    return QDir(runtimeFolder()).filePath(baseName(folder) + QStringLiteral(".lock"));
}

QString socketName(const QString &folder)
{
    return QDir(runtimeFolder()).filePath(baseName(folder) + QStringLiteral(".sock"));
}

} // namespace Programs

namespace Module1 {

bool runAndWait(const QString &command, int windowState, qint64 timeoutMs, QString *message, int *exitCode)
{
    Q_UNUSED(windowState) // the desktop decides how a started window shows here
    // Parented to the application so that a program still running after a time-out is not killed with us.
    auto *process = new QProcess(QCoreApplication::instance());
    process->setWorkingDirectory(QDir::currentPath());
    process->start(Programs::path(command), {});
    if (!process->waitForStarted()) {
        if (message)
            *message = process->errorString();
        delete process;
        return false;
    }
    // A started process that reports id 0 ends the wait at once with the NotDetermined message.
    if (process->processId() == 0) {
        if (message)
            *message = NotDetermined;
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    bool running;
    bool failed = false;
    // The state is read before the 100 ms sleep, so the loop runs at least once and ends on the
    // pass after the process stops; processEvents keeps the windows responsive meanwhile.
    do {
        running = process->state() != QProcess::NotRunning;
        QCoreApplication::processEvents();
        QThread::msleep(100);
        if (clock.elapsed() > timeoutMs) {
            if (message)
                *message = TimedOut;
            running = false;
            failed = true;
        }
    } while (running);
    // After a time-out the process object stays alive under the application, so the still-running
    // program is not killed; only a finished one is deleted.
    if (!failed) {
        if (exitCode)
            *exitCode = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
        delete process;
    }
    return !failed;
}

} // namespace Module1
