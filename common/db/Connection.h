#pragma once

#include "SqlDialect.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3;

// One open database file. The screens' query views share one connection per file while any of
// them is open, so a program lets go of the file as soon as its screens close.
class Connection
{
public:
    enum class Mode { Existing, Create, ReadOnly };

    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Never creates a missing file in Existing or ReadOnly mode (a ReadOnly connection cannot write at
    // all); *error tells why it could not be opened.
    static std::shared_ptr<Connection> open(const QString &path, Mode mode, QString *error = nullptr);

    // bdados.mdb (or tmp.mdb) in the working directory, the programs' folder. A missing or unreadable
    // file is reported once, naming the folder, and null is returned.
    static std::shared_ptr<Connection> main();
    static std::shared_ptr<Connection> scratch();

    // Where failed opens and writes are told to the user; without one they go to the debug log.
    static void setReporter(std::function<void(const QString &)> reporter);
    static void report(const QString &message);

    sqlite3 *handle() const { return m_db; }
    QString path() const { return m_path; }

    const SqlDialect::Statement &statement(const QString &source);
    const SqlDialect &dialect() const { return m_dialect; }

    // Runs a script of statements (schema creation); false with *error on the first failure.
    bool execScript(const QByteArray &sql, QString *error = nullptr);
    void reloadCatalogue();

    // A user-facing explanation of the last failure on this connection.
    QString failureText(int code) const;

    // One statement without results; the SQLite result code.
    int exec(const char *sql);
    bool inTransaction() const;

    // Groups of writes (see Transaction): a view that wrote inside a group is re-read if the group is
    // rolled back, so it never shows rows that were not stored.
    void beginGroup();
    void endGroup(bool committed);
    void touched(QObject *view, std::function<void()> reread);

private:
    Connection(sqlite3 *db, const QString &path);
    static std::shared_ptr<Connection> shared(const QString &fileName, std::weak_ptr<Connection> &slot);

    sqlite3 *m_db = nullptr;
    QString m_path;
    SqlDialect m_dialect;
    QHash<QString, SqlDialect::Statement> m_statements;
    struct Touched
    {
        QPointer<QObject> view;
        std::function<void()> reread;
    };
    std::vector<std::vector<Touched>> m_groups;
};
