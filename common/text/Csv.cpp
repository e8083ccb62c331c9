#include "Csv.h"

#include <QHash>

namespace Csv {

namespace {

// Reads one record from text[*at], leaving *at at the start of the next one; *lines counts the line
// breaks it went over. Runs of plain characters are taken whole, so a large file reads quickly.
QStringList record(QStringView text, QChar separator, qsizetype *at, int *lines)
{
    QStringList fields;
    qsizetype i = *at;
    const qsizetype n = text.size();
    auto endOfLine = [&](qsizetype k) { return text[k] == u'\n' || text[k] == u'\r'; };
    // Past the line break at k (CR LF, LF or CR).
    auto pastBreak = [&](qsizetype k) {
        ++*lines;
        return text[k] == u'\r' && k + 1 < n && text[k + 1] == u'\n' ? k + 2 : k + 1;
    };
    for (;;) {
        QString field;
        // A quote opens a quoted field only at the field's start, blanks before it allowed; elsewhere it is a
        // character like any other.
        qsizetype k = i;
        while (k < n && text[k] == u' ')
            ++k;
        if (k < n && text[k] == u'"') {
            i = k + 1;
            while (i < n) {
                qsizetype j = i;
                while (j < n && text[j] != u'"' && !endOfLine(j))
                    ++j;
                field += text.sliced(i, j - i);
                if (j >= n) {
                    i = n;
                    break;
                }
                if (endOfLine(j)) {
                    // A break inside quotes belongs to the field, written as a plain line feed.
                    field += u'\n';
                    i = pastBreak(j);
                    continue;
                }
                if (j + 1 < n && text[j + 1] == u'"') {
                    field += u'"';
                    i = j + 2;
                    continue;
                }
                i = j + 1; // the closing quote
                break;
            }
        }
        // Plain characters up to the separator or the end of the line (after a quoted part, kept with it).
        qsizetype j = i;
        while (j < n && text[j] != separator && !endOfLine(j))
            ++j;
        if (field.isEmpty())
            field = text.sliced(i, j - i).toString();
        else
            field += text.sliced(i, j - i);
        fields << field;
        if (j >= n) {
            *at = n;
            return fields;
        }
        if (text[j] == separator) {
            i = j + 1;
            continue;
        }
        *at = pastBreak(j);
        return fields;
    }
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
