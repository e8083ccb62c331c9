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
    // ReadOnly: a file that is only looked at (a backup before it is restored, the tray watcher's checks);
    // it is never written.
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

    // How long a statement waits for another program's write to end before it fails as busy, for the
    // connections opened from then on. The main program keeps its windows responsive with a few
    // seconds; the reports program waits longer, since a report that waits beats one that fails.
    static void setBusyTimeout(int ms);
    static int busyTimeout();

    // While it lives, statements on the connection wait at most `ms` for a busy file: for reads that
    // must not hold up a window (the dashboard), which show a part as unavailable instead.
    class ShortWait
    {
    public:
        ShortWait(const std::shared_ptr<Connection> &db, int ms);
        ~ShortWait();
        ShortWait(const ShortWait &) = delete;
        ShortWait &operator=(const ShortWait &) = delete;

    private:
        std::shared_ptr<Connection> m_db;
    };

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

    // A user-facing explanation of the last failure on this connection, worded for what was being done.
    enum class Access { Read, Write };
    QString failureText(int code, Access access = Access::Write) const;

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

    void waitForBusy(int ms);

    sqlite3 *m_db = nullptr;
    QString m_path;
    int m_busyMs = 0;
    SqlDialect m_dialect;
    QHash<QString, SqlDialect::Statement> m_statements;
    struct Touched
    {
        QPointer<QObject> view;
        std::function<void()> reread;
    };
    std::vector<std::vector<Touched>> m_groups;
};
