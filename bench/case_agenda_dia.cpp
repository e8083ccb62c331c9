// The calendar's rebuild of the day's slots for the busiest day of a book, as it runs on every day
// click, book change and action: the day's appointments of the book and the 32 slot texts.
#include "AgendaSlots.h"
#include "Bench.h"
#include "Connection.h"
#include "DateText.h"
#include "QueryView.h"
#include "frmCalend.h"

#include <QCalendarWidget>
#include <memory>
#include <sqlite3.h>

static BenchRegistration registration({"agenda_dia", [] {
    const QByteArray livro = "Trabalho";
    auto db = Connection::main();
    QString busiest;
    {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db->handle(),
                           "SELECT Data FROM Agenda WHERE \"Funcionário\" = ? GROUP BY Data ORDER BY count(*) DESC, "
                           "Data LIMIT 1",
                           -1, &st, nullptr);
        sqlite3_bind_text(st, 1, livro.constData(), -1, SQLITE_STATIC);
        if (sqlite3_step(st) == SQLITE_ROW)
            busiest = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    auto calendar = std::make_shared<frmCalend>();
    calendar->resize(1200, 800);
    calendar->show();
    calendar->Cal()->setSelectedDate(DateText::read(busiest));
    auto ours = [calendar] {
        calendar->Atualiza();
        benchKeep(calendar->horarios()->isBooked(0));
    };
    auto base = [db, busiest, livro] {
        sqlite3_stmt *st = nullptr;
        // The same rows through the same index: the book compared as the calendar compares it.
        const QByteArray sql = QStringLiteral("SELECT \"Funcionário\", Data, Hora, Compromisso FROM Agenda "
                                              "WHERE Data = ? AND %1 = %2 COLLATE NOCASE")
                                   .arg(SqlDialect::foldExpr(QStringLiteral("\"Funcionário\"")),
                                        SqlDialect::foldExpr(QStringLiteral("?")))
                                   .toUtf8();
        sqlite3_prepare_v2(db->handle(), sql.constData(), -1, &st, nullptr);
        const QByteArray day = busiest.toUtf8();
        sqlite3_bind_text(st, 1, day.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, livro.constData(), -1, SQLITE_TRANSIENT);
        long long bytes = 0, rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < 4; ++c) {
                sqlite3_column_text(st, c);
                bytes += sqlite3_column_bytes(st, c);
            }
            ++rows;
        }
        sqlite3_finalize(st);
        benchKeep(bytes + rows);
    };
    return std::pair<BenchCase::Step, BenchCase::Step>(ours, base);
}});
