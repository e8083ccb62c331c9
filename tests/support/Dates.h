#pragma once

#include <QDate>
#include <QString>

// Today as the screens write a date: dd/mm/yyyy.
inline QString today()
{
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}
