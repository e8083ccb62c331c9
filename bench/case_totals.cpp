// The whole totals report: every account's movements summed, then the open bills of both sides.
#include "Bench.h"
#include "Connection.h"
#include "SqlDialect.h"
#include "Totals.h"

#include <sqlite3.h>

static BenchRegistration registration(
    {"totals", [] {
         // The report's length goes to benchKeep, so building the report stays inside the timed
         // step.
         auto ours = [] { benchKeep(Totals::relatorio(nullptr).size()); };
         auto db = Connection::main();
         auto base = [db] {
             // The same rows through the same indexes, each amount cell read as text.
             long long bytes = 0;
             // Steps a statement to its end, reading every column as text; the caller resets or
             // finalizes the statement afterwards.
             auto readAll = [&bytes](sqlite3_stmt *st, int columns) {
                 while (sqlite3_step(st) == SQLITE_ROW)
                     for (int c = 0; c < columns; ++c) {
                         sqlite3_column_text(st, c);
                         bytes += sqlite3_column_bytes(st, c);
                     }
             };
             sqlite3 *h = db->handle();
             sqlite3_stmt *accounts = nullptr, *movements = nullptr;
             // The accounts are walked in code order, and each code is bound into one reused
             // movements statement, which gives one query per account.
             sqlite3_prepare_v2(h, "SELECT \"Código\" FROM Caixas ORDER BY \"Código\"", -1, &accounts, nullptr);
             const QByteArray byAccount =
                 QStringLiteral("SELECT \"Débito\", \"Crédito\" FROM Caixa WHERE %1 = ? COLLATE "
                                "NOCASE")
                     .arg(SqlDialect::foldExpr(QStringLiteral("Caixa")))
                     .toUtf8();
             sqlite3_prepare_v2(h, byAccount.constData(), -1, &movements, nullptr);
             while (sqlite3_step(accounts) == SQLITE_ROW) {
                 // SQLITE_TRANSIENT makes SQLite copy the code, because the text of the accounts
                 // row is valid only until the next step of accounts.
                 sqlite3_bind_text(movements, 1, reinterpret_cast<const char *>(sqlite3_column_text(accounts, 0)),
                                   sqlite3_column_bytes(accounts, 0), SQLITE_TRANSIENT);
                 readAll(movements, 2);
                 // Reset lets the same prepared statement be bound again for the next account.
                 sqlite3_reset(movements);
             }
             sqlite3_finalize(movements);
             sqlite3_finalize(accounts);
             // Each bill table gets its own statement for its open rows, where the folded "Valor
             // Pago" equals 'N' with case ignored.
             for (const char *table : {"Pagar", "Receber"}) {
                 sqlite3_stmt *bills = nullptr;
                 const QByteArray sql =
                     QStringLiteral("SELECT Valor FROM %1 WHERE %2 = 'N' COLLATE NOCASE")
                         .arg(QString::fromLatin1(table), SqlDialect::foldExpr(QStringLiteral("\"Valor Pago\"")))
                         .toUtf8();
                 sqlite3_prepare_v2(h, sql.constData(), -1, &bills, nullptr);
                 readAll(bills, 1);
                 sqlite3_finalize(bills);
             }
             benchKeep(bytes);
         };
         return std::pair<BenchCase::Step, BenchCase::Step>(ours, base);
     }});
