// Opening a query view on every movement and reading all seven columns of every row.
#include "Bench.h"
#include "QueryView.h"

#include <sqlite3.h>

// The names are turned into indexes inside the timed step, once per run, while the baseline names
// the same seven columns in its SELECT instead.
static const char *const Columns[] = {"Data", "Caixa", "Documento", "Histórico", "Tipo", "Débito", "Crédito"};

static BenchRegistration registration({"queryview_read", [] {
    auto ours = [] {
        QueryView view;
        view.open(QStringLiteral("SELECT * FROM Caixa"));
        int cols[7];
        for (int c = 0; c < 7; ++c)
            cols[c] = view.columnIndex(QString::fromUtf8(Columns[c]));
        long long bytes = 0;
        // Each cell's raw size is summed and passed to benchKeep, so the reads count as used and
        // cannot be dropped.
        for (int row = 0; row < view.count(); ++row)
            for (int c : cols)
                bytes += view.rawCell(row, c).size();
        benchKeep(bytes + view.count());
    };
    auto base = [] {
        sqlite3 *db = nullptr;
        // The baseline opens its own handle on bdados.mdb in the current folder and closes it
        // again on every run, so its time includes both; no collations or functions are registered
        // on this handle.
        sqlite3_open_v2("bdados.mdb", &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT Data, Caixa, Documento, \"Histórico\", Tipo, \"Débito\", \"Crédito\" FROM Caixa",
                           -1, &st, nullptr);
        long long bytes = 0, rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < 7; ++c) {
                sqlite3_column_text(st, c);
                bytes += sqlite3_column_bytes(st, c);
            }
            ++rows;
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        benchKeep(bytes + rows);
    };
    return std::pair<BenchCase::Step, BenchCase::Step>(ours, base);
}});
