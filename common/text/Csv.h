#pragma once

#include <QChar>
#include <QList>
#include <QStringList>

// Comma-separated values as spreadsheets and banks write them: fields between separators, a field in
// double quotes may hold the separator, line breaks and doubled quotes (""), lines end in CR LF, LF or CR.
namespace Csv {

struct Record
{
    QStringList fields;
    int line = 0; // the line of the text it starts on, counted from 1
};

// Every record of the text. A quote inside an unquoted field is kept as it is; a quoted field left open
// at the end of the text takes the rest of it. An empty line is a record of one empty field.
QList<Record> records(QStringView text, QChar separator);

// The separator the text is written with: of ';', ',', tab and '|', the one that gives the most of its
// first lines one same number of fields (more than one); ';' when none does.
QChar separator(QStringView text);

} // namespace Csv
