#include "Schema.h"
#include "Connection.h"

#include <QFile>
#include <QFileInfo>

namespace Schema {

static bool create(const QString &path, const QStringList &scripts, QString *error)
{
    if (QFileInfo::exists(path)) {
        if (error)
            *error = QStringLiteral("%1 já existe").arg(path);
        return false;
    }
    auto db = Connection::open(path, Connection::Mode::Create, error);
    if (!db)
        return false;
    for (const QString &name : scripts) {
        QFile file(QStringLiteral(":/schema/") + name);
        if (!file.open(QIODevice::ReadOnly)) {
            if (error)
                *error = QStringLiteral("esquema %1 não encontrado").arg(name);
            return false;
        }
        if (!db->execScript(file.readAll(), error))
            return false;
    }
    return true;
}

bool createMain(const QString &path, QString *error)
{
    return create(path, {QStringLiteral("bdados.sql"), QStringLiteral("defaults.sql")}, error);
}

bool createScratch(const QString &path, QString *error)
{
    return create(path, {QStringLiteral("tmp.sql")}, error);
}

} // namespace Schema
