/*
 * Holds the result of one SQL statement as packed text records and lets a screen move through it,
 * edit the current row, and add or delete rows. open and run clear all state and read the first
 * page; read appends records, each laid out as an 8-byte rowid, one end offset per shown column,
 * then the column texts back to back, placed in blocks that are pooled across views. Display
 * positions map to physical records through m_order, which arrange can permute. Edits gather in
 * m_pending until save writes an INSERT or an UPDATE by rowid; afterwards the written text sits in
 * m_overlay, keyed by cell, so nothing is re-read.
 */
#include "QueryView.h"
#include "Fold.h"

#include <QDebug>
#include <cstring>
#include <sqlite3.h>

namespace {

// Finalizes on scope exit, whichever way the prepare and step went.
struct Statement
{
    sqlite3_stmt *st = nullptr;
    ~Statement() { sqlite3_finalize(st); }
};

// SQLite parameters are numbered from 1; each non-null value is bound by its string form, and
// SQLITE_TRANSIENT makes SQLite copy the bytes because `text` dies at the end of each iteration.
void bindAll(sqlite3_stmt *st, const QVariantList &params)
{
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &v = params.at(i);
        if (v.isNull()) {
            sqlite3_bind_null(st, i + 1);
        } else {
            const QByteArray text = v.toString().toUtf8();
            sqlite3_bind_text(st, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
    }
}

} // namespace

// A null connection falls back to the main file; if that is also unavailable, run tries again.
QueryView::QueryView(std::shared_ptr<Connection> connection, QObject *parent)
    : QObject(parent), m_db(connection ? std::move(connection) : Connection::main())
{
}

QueryView::~QueryView()
{
    releaseBlocks();
    sqlite3_finalize(m_writeSt);
}

// Pending edits are saved before switching; if that fails, the old query and the typed text stay.
bool QueryView::open(const QString &source, const QVariantList &params)
{
    if (isDirty() && !save())
        return false;
    m_source = source;
    m_params = params;
    return run();
}

// Backslash is escaped first so the escapes added for % and _ are not doubled; "a_b" becomes
// "%a\_b%", for a LIKE that uses backslash as its escape character.
QString QueryView::contains(const QString &typed)
{
    QString escaped = typed;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('%'), QLatin1String("\\%"));
    escaped.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

bool QueryView::requery()
{
    return open(m_source, m_params);
}

bool QueryView::run()
{
    // Sent before anything is cleared so attached models stop reading records that are about to
    // go.
    emit aboutToReset();
    m_columns.clear();
    m_columnIndex.clear();
    // The records in m_rows point into these blocks, so they must not be read once the blocks are
    // released; zero sizes make place() start a new block.
    releaseBlocks();
    m_blockUsed = m_blockSize = 0;
    m_rows.clear();
    m_addedRowids.clear();
    m_overlay.clear();
    m_order.clear();
    m_fetchedRows = 0;
    m_pos = 0;
    m_adding = false;
    m_pending.clear();
    m_lastError.clear();

    m_more = false;
    m_removedFetched = 0;
    // Emptied so read(0) rebuilds the column list from the statement.
    m_shown.clear();
    m_ridColumn = -1;

    bool ok = false;
    if (!m_db)
        m_db = Connection::main();
    if (m_db) {
        m_statement = m_db->statement(m_source);
        ok = read(0);
        // read() has already set m_readFailed, so the check below stays silent here; only
        // m_lastError is reworded for a read.
        if (!ok) {
            const int code = sqlite3_errcode(m_db->handle());
            m_lastError = m_db->failureText(code, Connection::Access::Read);
            qWarning().noquote() << "query failed:" << m_source << "-" << sqlite3_errmsg(m_db->handle());
            // Said once until a read works again: an unreadable list is no empty list.
            if (!m_quiet && !m_readFailed)
                Connection::report(QStringLiteral("Não foi possível ler os dados: %1").arg(m_lastError));
            m_readFailed = true;
            // Rows of a partly read result are dropped, so a failed read shows no rows at all.
            releaseBlocks();
            m_rows.clear();
            m_fetchedRows = 0;
            m_more = false;
        }
    }
    if (ok)
        m_readFailed = false;
    // Identity order: display position i shows physical record i.
    m_order.resize(m_fetchedRows);
    for (int i = 0; i < m_fetchedRows; ++i)
        m_order[i] = i;
    emit reset();
    return ok;
}

bool QueryView::read(int offset)
{
    sqlite3 *db = m_db->handle();
    QByteArray sql = m_statement.sql;
    // Any occurrence of LIMIT anywhere in the text turns paging off. With a page size of 200 and
    // offset 400, the query gets " LIMIT 200 OFFSET 400".
    const bool paged = m_pageSize > 0 && !sql.toUpper().contains("LIMIT");
    if (paged)
        sql += " LIMIT " + QByteArray::number(m_pageSize) + " OFFSET " + QByteArray::number(offset);
    Statement q;
    bool ok = false;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &q.st, nullptr) == SQLITE_OK) {
        bindAll(q.st, m_params);
        // The column layout is taken only on the first read of a run; later pages reuse it.
        if (offset == 0 && m_shown.isEmpty()) {
            const int total = sqlite3_column_count(q.st);
            for (int i = 0; i < total; ++i) {
                const QString name = QString::fromUtf8(sqlite3_column_name(q.st, i));
                // A column named __rid carries the rowid and is not shown; without it every
                // record's id is -1, and updates and deletes by rowid find no row.
                if (name == u"__rid") {
                    m_ridColumn = i;
                    continue;
                }
                m_shown.append(i);
                m_columnIndex.insert(Fold::key(name), int(m_columns.size()));
                m_columns.append(name);
            }
        }
        // The header is the id plus one end offset per column: 3 columns give 8 + 12 = 20 bytes.
        const size_t n = size_t(m_shown.size());
        const size_t head = sizeof(qint64) + n * sizeof(quint32);
        std::vector<const char *> texts(n);
        std::vector<quint32> sizes(n);
        const size_t before = m_rows.size();
        int rc;
        while ((rc = sqlite3_step(q.st)) == SQLITE_ROW) {
            size_t bytes = 0;
            // First pass sizes the record; the text pointers stay valid until the next step.
            for (size_t c = 0; c < n; ++c) {
                // A NULL value comes back as a null pointer; its end offset carries the mark.
                texts[c] = reinterpret_cast<const char *>(sqlite3_column_text(q.st, m_shown[c]));
                sizes[c] = quint32(sqlite3_column_bytes(q.st, m_shown[c]));
                bytes += sizes[c];
            }
            char *rec = place(head + bytes);
            const qint64 id = m_ridColumn >= 0 ? sqlite3_column_int64(q.st, m_ridColumn) : -1;
            memcpy(rec, &id, sizeof id);
            auto *ends = reinterpret_cast<quint32 *>(rec + sizeof(qint64));
            char *data = rec + head;
            quint32 end = 0;
            for (size_t c = 0; c < n; ++c) {
                memcpy(data + end, texts[c], sizes[c]);
                end += sizes[c];
                // Ends are cumulative and a NULL adds no bytes: "ab", NULL, "xyz" give ends 2,
                // 2|NullMark, 5.
                ends[c] = end | (texts[c] ? 0 : NullMark);
            }
            m_rows.push_back(rec);
        }
        ok = rc == SQLITE_DONE;
        // Only a full page means more may follow: with a page size of 200, 200 new rows keep
        // paging on and 150 end it.
        m_more = ok && paged && m_rows.size() - before == size_t(m_pageSize);
        // Rows of a failed read are dropped; their bytes stay in the block until it is released.
        if (!ok)
            m_rows.resize(before);
    }
    if (!ok) {
        const int code = sqlite3_errcode(db);
        m_lastError = m_db->failureText(code);
        qWarning().noquote() << "query failed:" << m_source << "-" << sqlite3_errmsg(db);
        // Said once until a read works again: an unreadable list is no empty list.
        if (!m_quiet && !m_readFailed)
            Connection::report(QStringLiteral("Não foi possível ler os dados: %1").arg(m_lastError));
        m_readFailed = true;
        m_more = false;
        return false;
    }
    // Rows added since the last read are kept apart (see rowid()); paging stops while there are any.
    if (m_addedRowids.empty())
        m_fetchedRows = int(m_rows.size());
    return true;
}

bool QueryView::fetchAll()
{
    // Stops at the first failure; the rows read so far stay.
    while (canFetchMore())
        if (!fetchMore())
            return false;
    return true;
}

// positions[i] is the display position whose record moves to position i; it must be a permutation.
// Order {5,3,8} with positions {2,0,1} becomes {8,5,3}, and the current row follows its record.
bool QueryView::arrange(const std::vector<int> &positions)
{
    if (m_adding || positions.size() != m_order.size())
        return false;
    std::vector<int> order(m_order.size());
    std::vector<bool> seen(m_order.size(), false);
    int current = m_pos;
    for (size_t i = 0; i < positions.size(); ++i) {
        const int from = positions[i];
        if (from < 0 || size_t(from) >= m_order.size() || seen[size_t(from)])
            return false;
        seen[size_t(from)] = true;
        order[i] = m_order[size_t(from)];
        if (from == m_pos)
            current = int(i);
    }
    emit aboutToReset();
    m_order = std::move(order);
    m_pos = current;
    emit reset();
    return true;
}

bool QueryView::fetchMore()
{
    if (!canFetchMore() || !m_db)
        return false;
    const int first = count();
    const size_t before = m_rows.size();
    // Deleted fetched rows no longer occupy places in the file's result: 200 fetched with 3
    // deleted gives OFFSET 197.
    if (!read(m_fetchedRows - m_removedFetched))
        return false;
    const int added = int(m_rows.size() - before);
    if (added == 0)
        return true;
    emit aboutToAppend(first, first + added - 1);
    // New records go to the end of the display order, whatever arrange did before.
    for (int i = 0; i < added; ++i)
        m_order.push_back(int(before) + i);
    emit appended();
    return true;
}

char *QueryView::place(size_t bytes)
{
    // Rounded up to a multiple of 8: 21 bytes take 24.
    bytes = (bytes + 7) & ~size_t(7); // records stay aligned for their identity and offsets
    if (m_blocks.empty() || m_blockUsed + bytes > m_blockSize) {
        // A record larger than BlockSize gets a block of exactly its size; only standard blocks
        // come from the pool. The rest of the previous block is left unused.
        m_blockSize = std::max(BlockSize, bytes);
        auto &pool = blockPool();
        if (m_blockSize == BlockSize && !pool.empty()) {
            m_blocks.push_back(std::move(pool.back()));
            pool.pop_back();
        } else {
            m_blocks.emplace_back(new char[m_blockSize]);
        }
        m_blockUsed = 0;
    }
    char *at = m_blocks.back().get() + m_blockUsed;
    m_blockUsed += bytes;
    return at;
}

std::vector<std::unique_ptr<char[]>> &QueryView::blockPool()
{
    // Shared by every QueryView in the process.
    static std::vector<std::unique_ptr<char[]>> pool;
    return pool;
}

void QueryView::releaseBlocks()
{
    // Blocks go back to a small pool: the next result (a keystroke's re-run of the ledger, say) reuses
    // memory already in the process instead of asking the system for fresh pages.
    auto &pool = blockPool();
    // Blocks beyond PoolBlocks are freed when m_blocks is cleared.
    for (auto &block : m_blocks)
        if (pool.size() < PoolBlocks)
            pool.push_back(std::move(block)); // every block holds at least BlockSize

    m_blocks.clear();
}

qint64 QueryView::rowid(int phys) const
{
    if (phys < m_fetchedRows) {
        qint64 id;
        // memcpy reads the id without assuming its alignment.
        memcpy(&id, m_rows[size_t(phys)], sizeof id);
        return id;
    }
    // Rows saved through addNew follow the read records, in the order they were added.
    return m_addedRowids[size_t(phys - m_fetchedRows)];
}

qint64 QueryView::currentId() const
{
    if (m_adding || m_pos < 0 || m_pos >= count())
        return -1;
    return rowid(m_order[size_t(m_pos)]);
}

qint64 QueryView::idAt(int position) const
{
    // Non-writable results report -1 for every position.
    if (position < 0 || position >= count() || !m_statement.writable)
        return -1;
    return rowid(m_order[size_t(position)]);
}

bool QueryView::moveTo(int position)
{
    // Clamped to -1..count; both ends mean no current row. With 10 rows, moveTo(99) goes to 10.
    const int target = qBound(-1, position, count());
    if (target == m_pos && !m_adding)
        return true;
    // Leaving a row stores its edits; if that fails, the position stays where it was.
    if (isDirty() && !save())
        return false;
    m_pos = target;
    return true;
}

int QueryView::columnIndex(const QString &name) const
{
    return m_columnIndex.value(Fold::key(name), -1);
}

QByteArrayView QueryView::stored(int phys, int column, bool *isNull) const
{
    // Saved values come first; for added rows, an unset column holds a null QByteArray and so
    // reads as NULL.
    if (!m_overlay.isEmpty()) {
        const auto it = m_overlay.constFind(cellKey(phys, column));
        if (it != m_overlay.cend()) {
            *isNull = it->isNull();
            return QByteArrayView(*it);
        }
    }
    if (phys >= m_fetchedRows) {
        *isNull = true;
        return {};
    }
    const char *rec = m_rows[size_t(phys)];
    const auto *ends = reinterpret_cast<const quint32 *>(rec + sizeof(qint64));
    // A column starts where the previous one ended, without its mark: with ends 2, 2|NullMark, 5,
    // column 2 spans bytes 2 to 5.
    const quint32 begin = column ? ends[column - 1] & ~NullMark : 0, end = ends[column];
    *isNull = end & NullMark;
    const char *data = rec + sizeof(qint64) + m_columns.size() * sizeof(quint32);
    return QByteArrayView(data + begin, (end & ~NullMark) - begin);
}

QByteArrayView QueryView::rawCell(int position, int column) const
{
    if (position < 0 || position >= count() || column < 0 || column >= m_columns.size())
        return {};
    bool null;
    return stored(m_order[position], column, &null);
}

bool QueryView::cellIsNull(int position, int column) const
{
    if (position < 0 || position >= count() || column < 0 || column >= m_columns.size())
        return true;
    bool null;
    stored(m_order[position], column, &null);
    return null;
}

QString QueryView::cell(int position, int column) const
{
    // Text typed into the current row shows before it is saved.
    if (position == m_pos && m_pending.contains(column))
        return m_pending.value(column);
    const QByteArrayView raw = rawCell(position, column);
    return QString::fromUtf8(raw.data(), raw.size());
}

QString QueryView::value(const QString &column) const
{
    const int c = columnIndex(column);
    if (c < 0)
        return {};
    // A new row has only its typed values; every other column reads as empty.
    if (m_adding)
        return m_pending.value(c);
    return cell(m_pos, c);
}

bool QueryView::isNull(const QString &column) const
{
    const int c = columnIndex(column);
    if (c < 0)
        return true;
    // Any pending value, even empty text, counts as not null; a new row's other columns are null.
    if (m_pending.contains(c))
        return false;
    return m_adding || cellIsNull(m_pos, c);
}

void QueryView::addNew()
{
    // A second addNew drops the unsaved new row; otherwise pending edits are saved first, and
    // nothing changes if that save fails.
    if (m_adding)
        cancel();
    else if (isDirty() && !save())
        return;
    m_adding = true;
    m_pending.clear();
}

bool QueryView::setValue(const QString &column, const QString &text)
{
    return setValue(columnIndex(column), text);
}

bool QueryView::setValue(int c, const QString &text)
{
    // A column must exist, and outside adding there must be a current row.
    if (c < 0 || c >= m_columns.size() || (!m_adding && (m_pos < 0 || m_pos >= count()))) {
        qWarning().noquote() << "no column or no current row for" << c << "in" << m_source;
        return false;
    }
    m_pending.insert(c, text);
    return true;
}

void QueryView::reload()
{
    cancel();
    run();
}

void QueryView::cancel()
{
    m_adding = false;
    m_pending.clear();
}

bool QueryView::writable() const
{
    return m_db && m_statement.writable;
}

bool QueryView::fail(int code, const QString &what, const QString &outcome)
{
    m_lastError = m_db->failureText(code);
    Connection::report(QStringLiteral("Não foi possível %1: %2\n\n%3").arg(what, m_lastError, outcome));
    return false;
}

bool QueryView::save()
{
    if (!isDirty())
        return true;
    if (!writable()) {
        m_lastError = QStringLiteral("esta consulta não permite gravar");
        Connection::report(QStringLiteral("Não foi possível gravar: %1.").arg(m_lastError));
        return false;
    }
    const QString target = SqlDialect::quoted(m_statement.target);
    QString sql;
    QList<int> cols = m_pending.keys();
    // Sorted so the column order is stable and can be compared with the prepared insert's columns.
    std::sort(cols.begin(), cols.end());
    QVariantList params;
    // Rows added one after another with the same columns use the statement prepared for the first.
    const bool sameInsert = m_adding && m_writeSt && m_writeInsert && m_writeColumns == cols &&
                            m_writeTarget == m_statement.target;
    if (sameInsert) {
        for (int c : cols)
            params << m_pending.value(c);
    } else if (m_adding) {
        QStringList names, marks;
        for (int c : cols) {
            names << SqlDialect::quoted(m_columns[c]);
            marks << QStringLiteral("?");
            params << m_pending.value(c);
        }
        // With no columns typed, the row takes the table's defaults.
        sql = names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(target)
                              : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(target, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    } else {
        QStringList sets;
        for (int c : cols) {
            sets << SqlDialect::quoted(m_columns[c]) + QStringLiteral(" = ?");
            params << m_pending.value(c);
        }
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(target, sets.join(QLatin1Char(',')));
        // The rowid fills the final placeholder, after the SET values.
        params << rowid(m_order[m_pos]);
    }

    sqlite3 *db = m_db->handle();
    const QByteArray utf8 = sameInsert ? m_writeSql : sql.toUtf8();
    int rc = SQLITE_OK;
    // The prepared statement is reused only for identical SQL; its old bindings are cleared first.
    if (!m_writeSt || utf8 != m_writeSql) {
        sqlite3_finalize(m_writeSt);
        m_writeSt = nullptr;
        m_writeSql.clear();
        rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &m_writeSt, nullptr);
        if (rc == SQLITE_OK) {
            m_writeSql = utf8;
            m_writeInsert = m_adding;
            m_writeColumns = cols;
            m_writeTarget = m_statement.target;
        }
    } else {
        sqlite3_clear_bindings(m_writeSt);
    }
    if (rc == SQLITE_OK) {
        bindAll(m_writeSt, params);
        rc = sqlite3_step(m_writeSt);
    }
    // m_pending and m_adding are left untouched, so the typed text survives the failure.
    if (rc != SQLITE_DONE) {
        const bool failed = fail(rc, QStringLiteral("gravar"),
                                 m_saveFailureNote.isEmpty() ? QStringLiteral("O que você digitou não foi perdido.")
                                                             : m_saveFailureNote);
        // Reset so the kept statement can run again.
        sqlite3_reset(m_writeSt);
        return failed;
    }
    sqlite3_reset(m_writeSt);
    // Lets a rolled-back group re-read this view, so it never shows rows that were not stored.
    m_db->touched(this, [this] { reload(); });
    // An update that changed no row means the row was deleted elsewhere; the edits stay pending.
    if (!m_adding && sqlite3_changes(db) == 0) {
        m_lastError = QStringLiteral("o registro não existe mais no arquivo de dados.");
        Connection::report(QStringLiteral("Não foi possível gravar: %1").arg(m_lastError));
        return false;
    }

    int phys;
    if (m_adding) {
        const qint64 added = sqlite3_last_insert_rowid(db);
        // The new row takes the next physical index: 200 fetched plus 2 added gives 202.
        phys = m_fetchedRows + int(m_addedRowids.size());
        m_addedRowids.push_back(added);
        for (int c = 0; c < m_columns.size(); ++c)
            if (!m_pending.contains(c))
                m_overlay.insert(cellKey(phys, c), QByteArray());
        emit aboutToReset();
        m_order.push_back(phys);
        m_pos = count() - 1;
    } else {
        phys = m_order[m_pos];
    }
    for (int c : cols) {
        const QByteArray text = m_pending.value(c).toUtf8();
        // A null text is stored as empty, non-null bytes, so the cell reads as empty text that is
        // not NULL.
        m_overlay.insert(cellKey(phys, c), text.isNull() ? QByteArray("") : text);
    }
    const bool added = m_adding;
    m_adding = false;
    m_pending.clear();
    // An added row changes the row count, so models reset; an update only repaints its row.
    if (added)
        emit reset();
    else
        emit rowChanged(m_pos);
    return true;
}

bool QueryView::remove()
{
    // Removing while adding only drops the unsaved row.
    if (m_adding) {
        cancel();
        return false;
    }
    if (m_pos < 0 || m_pos >= count() || !writable())
        return false;
    m_pending.clear();
    const QByteArray sql =
        QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(SqlDialect::quoted(m_statement.target)).toUtf8();
    Statement q;
    int rc = sqlite3_prepare_v2(m_db->handle(), sql.constData(), -1, &q.st, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_int64(q.st, 1, rowid(m_order[m_pos]));
        rc = sqlite3_step(q.st);
    }
    if (rc != SQLITE_DONE)
        return fail(rc, QStringLiteral("excluir"), QStringLiteral("Nada foi excluído."));
    m_db->touched(this, [this] { reload(); });
    emit aboutToReset();
    // Lowers the next page's OFFSET by one, since the file's result has one row fewer.
    if (m_order[m_pos] < m_fetchedRows)
        ++m_removedFetched;
    // The record stays in m_rows; it is only dropped from the display order.
    m_order.erase(m_order.begin() + m_pos);
    emit reset();
    return true;
}
