#include "Csv.h"

#include <QHash>

namespace Csv {

namespace {

// Reads one record from text[*at], leaving *at at the start of the next one; *lines counts the line
// breaks it went over.
QStringList record(QStringView text, QChar separator, qsizetype *at, int *lines)
{
    QStringList fields;
    QString field;
    qsizetype i = *at;
    const qsizetype n = text.size();
    bool quoted = false, wasQuoted = false;
    auto lineEnd = [&](qsizetype k) { return text[k] == u'\n' || text[k] == u'\r'; };
    auto skipLineEnd = [&](qsizetype k) {
        if (text[k] == u'\r' && k + 1 < n && text[k + 1] == u'\n')
            ++k;
        ++*lines;
        return k + 1;
    };
    while (i < n) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < n && text[i + 1] == u'"') {
                    field += u'"';
                    i += 2;
                    continue;
                }
                quoted = false;
                ++i;
                continue;
            }
            if (lineEnd(i)) {
                // A break inside quotes belongs to the field, written as a plain line feed.
                field += u'\n';
                i = skipLineEnd(i);
                continue;
            }
            field += c;
            ++i;
            continue;
        }
        if (c == separator) {
            fields << field;
            field.clear();
            wasQuoted = false;
            ++i;
            continue;
        }
        if (lineEnd(i)) {
            i = skipLineEnd(i);
            *at = i;
            fields << field;
            return fields;
        }
        // A quote opens a quoted field only at the field's start (blanks before it allowed); elsewhere it is
        // a character like any other.
        if (c == u'"' && !wasQuoted && field.trimmed().isEmpty()) {
            field.clear();
            quoted = wasQuoted = true;
            ++i;
            continue;
        }
        field += c;
        ++i;
    }
    *at = n;
    fields << field;
    return fields;
}

} // namespace

QList<Record> records(QStringView text, QChar separator)
{
    QList<Record> out;
    qsizetype at = 0;
    int line = 1;
    while (at < text.size()) {
        Record r;
        r.line = line;
        r.fields = record(text, separator, &at, &line);
        out << std::move(r);
    }
    return out;
}

QChar separator(QStringView text)
{
    // The first lines are enough to tell, and keep a large file quick.
    constexpr int Sample = 40;
    const QChar candidates[] = {u';', u',', u'\t', u'|'};
    QChar best = u';';
    int bestAgree = 0, bestFields = 0;
    for (const QChar sep : candidates) {
        QHash<int, int> byCount;
        qsizetype at = 0;
        int line = 1;
        for (int k = 0; k < Sample && at < text.size(); ++k) {
            const QStringList fields = record(text, sep, &at, &line);
            if (fields.size() > 1)
                ++byCount[int(fields.size())];
        }
        for (auto it = byCount.cbegin(); it != byCount.cend(); ++it)
            if (it.value() > bestAgree || (it.value() == bestAgree && it.key() > bestFields)) {
                best = sep;
                bestAgree = it.value();
                bestFields = it.key();
            }
    }
    return best;
}

} // namespace Csv
