#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <memory>

class Connection;
struct sqlite3_stmt;

// The rows a report writes to its scratch file (tmp.mdb): the statement's thousands of TMPCAIXA rows and
// the bills copied to PAGAR. A report writes them in one go inside a Transaction over the scratch file,
// through one prepared statement with every value bound, rather than a view's row-by-row saves (which
// prepare a statement per row and cost a hundred times more). Failures are reported like any write:
// one message, and the Transaction leaves nothing of the group behind.
class ScratchTable
{
public:
    ScratchTable(std::shared_ptr<Connection> db, const QString &table, const QStringList &columns);
    ~ScratchTable();
    ScratchTable(const ScratchTable &) = delete;
    ScratchTable &operator=(const ScratchTable &) = delete;

    // Empties the table: a single statement, so it ends whether or not the rows can be deleted.
    bool clear();
    // One row, its values in the order of the columns given (UTF-8).
    bool append(std::initializer_list<QByteArrayView> values);
    bool append(const QList<QByteArray> &values);

private:
    bool step(sqlite3_stmt *statement);
    bool failed(int code);

    std::shared_ptr<Connection> m_db;
    QString m_table;
    sqlite3_stmt *m_insert = nullptr;
    bool m_broken = false;
};
