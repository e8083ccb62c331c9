#pragma once

#include <QDate>
#include <QString>

// Dates as stored: "dd/mm/yyyy", read day first.
namespace DateText {

// Lenient day-first reading: 5/3/2009, 5/3/09, 05-03-2009 and 5/3 (this year) all read;
// 31/02/2009, month 14, a year outside 1900-2199 and anything else is no date (an invalid QDate).
QDate read(QStringView text);

// The first and last days a date text can hold (the years read accepts): every date picker keeps to
// them, so a day that can be picked is a day that reads back.
QDate earliest();
QDate latest();

// The exact stored form dd/mm/yyyy as yyyymmdd, 0 for any other text; cheap enough to run inside a sort.
int storedKey(const char *utf8, int size);

QString format(const QDate &date);

// A typed date as it will be stored: reformatted when it reads, otherwise as typed.
QString normalize(const QString &typed);

} // namespace DateText
