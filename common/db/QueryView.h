#pragma once

#include "Connection.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <string>
#include <vector>

struct sqlite3_stmt;

// The live result of one record source (a table name, the saved query vCaixas, or a SELECT) with
// a current row. Rows are kept as the UTF-8 that SQLite hands over; a cell becomes a QString only
// when it is read. Writes go to the current row and are stored by save().
//
// Values a user typed are never spliced into the statement: write "?" where the value goes and
// pass it in params.
class QueryView : public QObject
{
    Q_OBJECT

public:
    explicit QueryView(std::shared_ptr<Connection> connection = {}, QObject *parent = nullptr);
    ~QueryView() override;

    // Sets the record source and runs it. Pending changes of the current row are stored first;
    // if that fails nothing is re-run and false is returned. A failing statement leaves an empty result.
    bool open(const QString &source, const QVariantList &params = {});
    bool requery();
    // Drops what is pending and reads the source again.
    void reload();
    // Plain rows of one table: they can be changed, added and deleted.
    bool isWritable() const { return writable(); }
    QString source() const { return m_source; }

    // The LIKE pattern for "contains this typed text": the text's own % and _ match themselves.
    static QString contains(const QString &typed);
    QString lastError() const { return m_lastError; }
    // The last read of the source failed: the empty result is no empty list, and no count is known.
    bool readFailed() const { return m_readFailed; }
    // A read that fails is told to the user once (until one works again), unless the view is quiet.
    void setQuiet(bool quiet) { m_quiet = quiet; }

    // A list that shows its rows as the user scrolls: reads `rows` at a time (0, the default: every row
    // at once). count() is then the rows read so far; fetchMore() reads the next ones.
    void setPageSize(int rows) { m_pageSize = rows; }
    bool canFetchMore() const { return m_more && m_addedRowids.empty() && !m_adding; }
    bool fetchMore();
    // Reads the rows a paged view has not read yet; false when a read failed.
    bool fetchAll();

    // Shows the rows in another order: new position i shows the row now at positions[i] (each position
    // once). The current row stays current. The source's own order comes back with the next requery.
    bool arrange(const std::vector<int> &positions);
    // Where a row stands in the source's own order (rows added since the read come after the others).
    int sourceIndex(int position) const { return m_order[size_t(position)]; }

    int count() const { return int(m_order.size()); }
    int position() const { return m_pos; }
    bool eof() const { return m_pos >= count() && !m_adding; }
    bool bof() const { return m_pos < 0; }
    bool moveFirst() { return moveTo(0); }
    bool moveLast() { return moveTo(count() - 1); }
    bool moveNext() { return moveTo(m_pos + 1); }
    bool movePrevious() { return moveTo(m_pos - 1); }
    // Moving off a changed row stores it first; when that fails the view stays where it is.
    bool moveTo(int position);

    // The hidden identity of the current row, by which the rules find it again; -1 when there is none.
    qint64 currentId() const;
    // The hidden identity of the row at a position; -1 when there is none.
    qint64 idAt(int position) const;

    QStringList columns() const { return m_columns; }
    int columnIndex(const QString &name) const; // -1 when the result has no such column

    // The current row's column as text; an empty or absent value reads "".
    QString value(const QString &column) const;
    bool isNull(const QString &column) const;

    // Any row by position and column index, for grids and sums.
    QString cell(int position, int column) const;
    QByteArrayView rawCell(int position, int column) const;
    bool cellIsNull(int position, int column) const;

    void addNew();
    bool setValue(const QString &column, const QString &text);
    // By column index (columnIndex()), for writing many rows.
    bool setValue(int column, const QString &text);
    bool isDirty() const { return m_adding || !m_pending.isEmpty(); }
    bool isAdding() const { return m_adding; }
    // Stores the pending changes of the current row; a failure is reported and the changes kept.
    bool save();
    // What the failure message of save() says happened to the input, when the screen does not keep what
    // was typed (by default: "O que você digitou não foi perdido.").
    void setSaveFailureNote(const QString &note) { m_saveFailureNote = note; }
    void cancel();
    // Deletes the current row; false (and nothing done) when there is none or the delete fails.
    bool remove();

signals:
    void aboutToReset();
    void reset();
    void rowChanged(int position);
    // Rows first..last are about to come in at the end, read by fetchMore().
    void aboutToAppend(int first, int last);
    void appended();

private:
    bool run();
    // Reads the next page of the result (every row when not paged) after `offset` rows; false on failure.
    bool read(int offset);
    bool writable() const;
    qint64 cellKey(int phys, int column) const { return qint64(phys) * m_columns.size() + column; }
    QByteArrayView stored(int phys, int column, bool *isNull) const;
    bool fail(int code, const QString &what, const QString &outcome);

    std::shared_ptr<Connection> m_db;
    QString m_source;
    QVariantList m_params;
    SqlDialect::Statement m_statement;
    QString m_lastError;

    QStringList m_columns;
    QHash<QString, int> m_columnIndex; // case-folded name -> index

    // Result as fetched. Each row is one record in a block of memory: its identity, the end of each
    // cell (NullMark set for a NULL cell), then the cells' UTF-8. Blocks are never moved or grown, so a
    // large result costs one write of every byte and no copies.
    static constexpr quint32 NullMark = 0x80000000u;
    static constexpr size_t BlockSize = 1 << 20;
    static constexpr size_t PoolBlocks = 48;
    static std::vector<std::unique_ptr<char[]>> &blockPool();
    char *place(size_t bytes);
    void releaseBlocks();
    qint64 rowid(int phys) const;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    size_t m_blockUsed = 0, m_blockSize = 0;
    std::vector<const char *> m_rows;
    std::vector<qint64> m_addedRowids; // rows added since the fetch
    int m_fetchedRows = 0;
    int m_pageSize = 0;
    bool m_more = false;       // the last page was full: there may be more rows
    int m_removedFetched = 0;  // read rows deleted since, no longer in the file's result
    QList<int> m_shown;        // result column of each of m_columns
    int m_ridColumn = -1;
    // Cells changed or rows added since the fetch; a null QByteArray is a NULL cell.
    QHash<qint64, QByteArray> m_overlay;
    std::vector<int> m_order; // position -> physical row

    int m_pos = 0;
    bool m_adding = false;
    bool m_quiet = false;
    bool m_readFailed = false;
    QString m_saveFailureNote;
    QHash<int, QString> m_pending; // column -> text, for the current row
    // The last write statement, kept prepared: rows added one after another (an import) reuse it.
    sqlite3_stmt *m_writeSt = nullptr;
    QByteArray m_writeSql;
    bool m_writeInsert = false;
    QList<int> m_writeColumns;
    QString m_writeTarget;
};
