#pragma once

#include <QString>

// What the programs read from the agenda books (Agendas) and their appointments (Agenda).
namespace Queries::Agenda {

inline const QString Livros = QStringLiteral("SELECT * FROM AGENDAS ORDER BY NOME");
// One read for the whole day of a book: each slot shows the first of its appointments, the rest are
// listed below the slots.
inline const QString DoDia = QStringLiteral("SELECT * FROM AGENDA WHERE DATA = ? and funcionário = ?");
// Today's appointments of every book, by time: the dashboard.
inline const QString DeTodosNoDia =
    QStringLiteral("SELECT Hora, Compromisso, Funcionário FROM AGENDA WHERE DATA = ? order by HORA");
// One appointment by its row identity, whatever its time.
inline const QString PorId = QStringLiteral("SELECT * FROM AGENDA WHERE rowid = ?");
// The days of a month that have appointments in a book: the book's own "?" and one "?" per day.
inline QString DiasOcupados(int days)
{
    QString marks;
    for (int d = 0; d < days; ++d)
        marks += d ? QStringLiteral(",?") : QStringLiteral("?");
    return QStringLiteral("SELECT Data FROM AGENDA WHERE funcionário = ? AND Data IN (%1)").arg(marks);
}

} // namespace Queries::Agenda
