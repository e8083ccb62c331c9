#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// The SQL the screens are written in, as SQLite can run it: bracketed names, accented names in any
// letter case, the double-quoted literal, a bare table or saved-query name as a whole statement.
// Every SELECT also returns a hidden row identity ("__rid") that finds the row again for writes.
class SqlDialect
{
public:
    struct Object
    {
        QString name;     // canonical spelling
        bool isView = false;
        QString identity; // "rowid" for a table, the view's "rid" column, empty when not writable
    };

    struct Statement
    {
        QByteArray sql;
        QString target;      // canonical name of the table or view after FROM
        QString identity;    // how the target names a row; empty: rows cannot be written
        bool isView = false;
    };

    // Names are looked up by their case-folded spelling.
    void addObject(const Object &object);
    void addColumn(const QString &name);
    const Object *object(const QString &name) const;
    QString canonical(const QString &name) const;

    Statement translate(const QString &source) const;

    static QString quoted(const QString &identifier);

private:
    QHash<QString, Object> m_objects;
    QHash<QString, QString> m_names;
};
