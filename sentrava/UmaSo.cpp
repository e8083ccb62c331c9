#include "UmaSo.h"

#include <QDir>
#include <QStandardPaths>

UmaSo::UmaSo(const QString &arquivo) : m_lock(std::make_unique<QLockFile>(arquivo))
{
    // Only a lock whose process is gone is stale; a watcher running for weeks keeps its lock.
    m_lock->setStaleLockTime(0);
}

QString UmaSo::caminho()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return QDir(dir).filePath(QStringLiteral("ferlano-sentrava.lock"));
}

bool UmaSo::primeira()
{
    if (m_lock->tryLock(0))
        return true;
    return m_lock->error() != QLockFile::LockFailedError;
}
