/*
 * Reads and writes the stored day-first date text: read turns loose typed forms into a QDate
 * within the years earliest and latest span, format writes dd/MM/yyyy, normalize chains the two,
 * and storedKey turns the exact stored form into an integer that sorts like the date.
 */
#include "DateText.h"

#include <QRegularExpression>

namespace DateText {

namespace {
constexpr int FirstYear = 1900;
constexpr int LastYear = 2199;
} // namespace

QDate earliest()
{
    return QDate(FirstYear, 1, 1);
}

QDate latest()
{
    return QDate(LastYear, 12, 31);
}

QDate read(QStringView text)
{
    static const QRegularExpression form(QStringLiteral(R"(^\s*(\d{1,2})[/.-](\d{1,2})(?:[/.-](\d{1,4}))?\s*$)"));
    const auto m = form.match(text);
    if (!m.hasMatch())
        return {};
    const int day = m.capturedView(1).toInt();
    const int month = m.capturedView(2).toInt();
    int year = QDate::currentDate().year();
    if (m.hasCaptured(3)) {
        const QStringView y = m.capturedView(3);
        year = y.toInt();
        // One or two digits get a century (below 30 means 20xx, so 29 reads as 2029 and 30 as
        // 1930); three digits are refused and four are kept.
        if (y.size() <= 2)
            year += year < 30 ? 2000 : 1900;
        else if (y.size() == 3)
            return {};
    }
    // A year a money record can carry; 0009 or 9999 is a slip of the finger, not a date.
    if (year < FirstYear || year > LastYear)
        return {};
    // A day or month out of range gives an invalid QDate, which callers take as no date.
    return QDate(year, month, day);
}

int storedKey(const char *p, int size)
{
    if (size != 10 || p[2] != '/' || p[5] != '/')
        return 0;
    int v[8], k = 0;
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9}) {
        if (p[i] < '0' || p[i] > '9')
            return 0;
        v[k++] = p[i] - '0';
    }
    const int year = v[4] * 1000 + v[5] * 100 + v[6] * 10 + v[7];
    // Packs the date as yyyy*10000 + mm*100 + dd, so "12/34/5678" gives 56783412; day and month
    // are not range-checked.
    return year * 10000 + (v[2] * 10 + v[3]) * 100 + v[0] * 10 + v[1];
}

QString format(const QDate &date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QString normalize(const QString &typed)
{
    const QDate d = read(typed);
    return d.isValid() ? format(d) : typed;
}

} // namespace DateText
