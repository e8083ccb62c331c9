/*
 * Asks SQLite how it would run the statement that the main connection builds from a screen's
 * source, and returns the detail text of each step. A missing database or a statement that fails
 * to prepare comes back as one line that says so.
 */
#include "QueryPlan.h"
#include "Connection.h"

#include <sqlite3.h>

QStringList queryPlan(const QString &source)
{
    auto db = Connection::main();
    if (!db)
        return {QStringLiteral("no database open")};
    const QByteArray sql = "EXPLAIN QUERY PLAN " + db->statement(source).sql;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db->handle(), sql.constData(), -1, &st, nullptr) != SQLITE_OK)
        return {QStringLiteral("not planned: ") + QString::fromUtf8(sqlite3_errmsg(db->handle()))};
    QStringList steps;
    while (sqlite3_step(st) == SQLITE_ROW)
        steps << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 3)));
    sqlite3_finalize(st);
    return steps;
}
