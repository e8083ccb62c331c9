/*
 * Writes rows into one table of the scratch database through a single INSERT, prepared in the
 * constructor and reused for every row, and empties the table with one DELETE. Each execution goes
 * through step(), which resets the statement and turns any result other than SQLITE_DONE into
 * failed(). The first failure shows a message and marks the table broken; after that, clear() and
 * both append() overloads return false without touching the database.
 */
#include "ScratchTable.h"
#include "Connection.h"
#include "SqlDialect.h"

#include <sqlite3.h>

ScratchTable::ScratchTable(std::shared_ptr<Connection> db, const QString &table, const QStringList &columns)
    : m_db(std::move(db)), m_table(table)
{
    // Without a connection no statement is prepared; m_insert stays null and append() refuses
    // every row.
    if (!m_db)
        return;
    QStringList names, marks;
    for (const QString &c : columns) {
        names << SqlDialect::quoted(c);
        marks << QStringLiteral("?");
    }
    // Builds INSERT INTO table (a,b) VALUES (?,?) for columns a and b, each name quoted by
    // SqlDialect, one mark per column.
    const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(SqlDialect::quoted(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))
                               .toUtf8();
    const int rc = sqlite3_prepare_v2(m_db->handle(), sql.constData(), int(sql.size()), &m_insert, nullptr);
    if (rc != SQLITE_OK)
        failed(rc);
}

ScratchTable::~ScratchTable()
{
    sqlite3_finalize(m_insert);
}

bool ScratchTable::failed(int code)
{
    if (!m_broken)
        Connection::report(QStringLiteral("Não foi possível preparar o relatório no arquivo tmp.mdb: %1")
                               .arg(m_db->failureText(code)));
    m_broken = true;
    return false;
}

bool ScratchTable::step(sqlite3_stmt *statement)
{
    const int rc = sqlite3_step(statement);
    // The reset happens whatever the outcome, so the insert can run again with new bindings.
    sqlite3_reset(statement);
    return rc == SQLITE_DONE || failed(rc);
}

bool ScratchTable::clear()
{
    if (!m_db || m_broken)
        return false;
    const QByteArray sql = "DELETE FROM " + SqlDialect::quoted(m_table).toUtf8();
    sqlite3_stmt *st = nullptr;
    const int rc = sqlite3_prepare_v2(m_db->handle(), sql.constData(), int(sql.size()), &st, nullptr);
    const bool ok = rc == SQLITE_OK ? step(st) : failed(rc);
    // sqlite3_finalize accepts a null statement, so the failed-prepare path shares this line.
    sqlite3_finalize(st);
    return ok;
}

bool ScratchTable::append(std::initializer_list<QByteArrayView> values)
{
    if (!m_insert || m_broken)
        return false;
    int i = 0;
    // Parameters are numbered from 1. A view with no data binds empty text, because a null pointer
    // would make SQLite store NULL.
    for (QByteArrayView v : values) {
        ++i;
        // The data stays valid until the row is stored.
        sqlite3_bind_text(m_insert, i, v.data() ? v.data() : "", int(v.size()), SQLITE_STATIC);
    }
    return step(m_insert);
}

bool ScratchTable::append(const QList<QByteArray> &values)
{
    if (!m_insert || m_broken)
        return false;
    // Binds like the other overload, in list order matching the columns.
    for (int i = 0; i < values.size(); ++i)
        sqlite3_bind_text(m_insert, i + 1, values[i].constData(), int(values[i].size()), SQLITE_STATIC);
    return step(m_insert);
}
