#pragma once

#include <QFile>
#include <QString>
#include <sqlite3.h>

// Database files in trouble, as users' files are found: a table whose pages a faulty disk spoiled, and
// a file held by another program in the middle of a write.

// Spoils the first page of a table's rows (or of an index) in a database file that nothing has open: the
// file still opens, its other tables still read, and every read through that table or index fails as
// damaged.
inline void damageTable(const QString &path, const QString &table)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *st = nullptr;
    qint64 page = 0, size = 0;
    sqlite3_prepare_v2(db, "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_master WHERE name = ?",
                       -1, &st, nullptr);
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(st) == SQLITE_ROW) {
        page = sqlite3_column_int64(st, 0);
        size = sqlite3_column_int64(st, 1);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    QFile f(path);
    if (page < 2 || !f.open(QIODevice::ReadWrite) || !f.seek((page - 1) * size) ||
        f.write(QByteArray(int(size), '\x5a')) != size)
        qFatal("cannot damage table %s of %s", qPrintable(table), qPrintable(path));
}

// Another program in the middle of a write: while it lives, the file can be neither read nor written.
class HeldByAWriter
{
public:
    explicit HeldByAWriter(const QString &path)
    {
        sqlite3_open(QFile::encodeName(path).constData(), &m_db);
        if (sqlite3_exec(m_db, "BEGIN EXCLUSIVE",
                         nullptr, nullptr, nullptr) != SQLITE_OK)
            qFatal("cannot hold %s: %s", qPrintable(path), sqlite3_errmsg(m_db));
    }
    ~HeldByAWriter()
    {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
    }
    HeldByAWriter(const HeldByAWriter &) = delete;
    HeldByAWriter &operator=(const HeldByAWriter &) = delete;

private:
    sqlite3 *m_db = nullptr;
};
