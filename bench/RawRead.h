#pragma once

#include "Bench.h"
#include "Connection.h"
#include "QueriesAgenda.h"
#include "QueriesBills.h"
#include "QueriesContacts.h"
#include "QueriesLedger.h"
#include "DateText.h"

#include <QDate>

#include <QString>
#include <QStringList>
#include <sqlite3.h>

// The raw baseline of a read: the statement our dialect makes of a record source, stepped with
// plain sqlite3 calls, every column of every row read as text. Returns the number of rows.
inline long long rawRead(Connection &db, const QString &source, const QStringList &params = {})
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db.handle(), db.statement(source).sql.constData(), -1, &st, nullptr) != SQLITE_OK)
        return 0;
    QList<QByteArray> bound;
    for (int i = 0; i < params.size(); ++i) {
        bound.append(params[i].toUtf8());
        sqlite3_bind_text(st, i + 1, bound.last().constData(), int(bound.last().size()), SQLITE_STATIC);
    }
    long long bytes = 0, rows = 0;
    const int columns = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            sqlite3_column_text(st, c);
            bytes += sqlite3_column_bytes(st, c);
        }
        ++rows;
    }
    sqlite3_finalize(st);
    benchKeep(bytes);
    return rows;
}

// The reads behind the dashboard's Atualiza for a day, as raw loops.
inline void rawHoje(Connection &db, const QDate &dia)
{
    rawRead(db, Queries::Bills::DoDashboard(QStringLiteral("Pagar")));
    rawRead(db, Queries::Bills::DoDashboard(QStringLiteral("Receber")));
    rawRead(db, Queries::Ledger::Codigos);
    rawRead(db, Queries::Ledger::TodasAsSomas);
    rawRead(db, Queries::Agenda::DeTodosNoDia, {DateText::format(dia)});
    rawRead(db, Queries::Contacts::Aniversarios);
}
