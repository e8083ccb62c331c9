#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

// The SQL the screens are written in, as SQLite can run it: bracketed names, accented names in any
// letter case, the double-quoted literal, a bare table or saved-query name as a whole statement.
//
// The stored schema uses nothing but stock SQLite, so any SQLite tool can read and write the file.
// The Brazilian comparisons are added here, at query time:
// - "column = value" and "<>" ignore letter case, accented letters included, through foldExpr(), an
//   expression of built-in functions that the schema's indexes repeat word for word;
// - ORDER BY a date column sorts by calendar date (dateKey(), also repeated by the indexes); a list
//   ordered first by a text column follows the collation "ptbr" our connection registers (accent- and
//   case-blind, digit runs as numbers); further text columns only break ties, as stored.
// Plain single-table selects also return a hidden row identity ("__rid") that finds the row again
// for writes; grouped, distinct, joined or computed results are read-only.
class SqlDialect
{
public:
    struct Object
    {
        QString name;     // canonical spelling
        bool isView = false;
        QString identity; // "rowid" for a table, the view's "rid" column, empty when not writable
        QString base;     // the table a writable view's rows land in
    };

    struct Statement
    {
        QByteArray sql;
        QString target;   // canonical name of the table written to (a view's base table)
        bool writable = false;
    };

    // Names are looked up by their case-folded spelling.
    void addObject(const Object &object);
    void addColumn(const QString &name);
    const Object *object(const QString &name) const;
    QString canonical(const QString &name) const;

    Statement translate(const QString &source) const;

    static QString quoted(const QString &identifier);
    static bool isDateColumn(const QString &name);
    // The expressions the statements and the indexes share; operand is SQL (a quoted name or "?").
    static QString foldExpr(const QString &operand);
    static QString dateKey(const QString &operand);
    // The text with the accents of Latin letters taken off ("Açúcar" -> "Acucar"), as SQL over built-in
    // functions (the search index's triggers) and in C++ (the typed text): the two give the same text.
    static QString unaccentExpr(const QString &operand);
    static QString unaccent(QStringView text);
    static char32_t unaccent(char32_t letter);
    // A schema script with {fold:X}, {date:X} and {unaccent:X} written out.
    static QByteArray expandSchema(const QByteArray &script);

private:
    QHash<QString, Object> m_objects;
    QHash<QString, QString> m_names;
    QHash<QString, QString> m_columns;
};
