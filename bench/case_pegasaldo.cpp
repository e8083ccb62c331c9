// The ledger's summary step over the busiest account, as the window runs it on every keystroke:
// the filtered query, both sums, the count, the last date and the grid reset.
#include "Bench.h"
#include "Connection.h"
#include "Dataset.h"
#include "QueryView.h"
#include "Settings.h"
#include "frmCaixa.h"

#include <QComboBox>
#include <QLineEdit>
#include <memory>
#include <sqlite3.h>

static BenchRegistration registration({"pegasaldo", [] {
    Settings::save(Keys::ContaLembrada, QStringLiteral("01"));
    auto ledger = std::make_shared<frmCaixa>();
    ledger->resize(1200, 800);
    ledger->show();
    ledger->Combo2()->setCurrentText(QStringLiteral("* Mostrar todos"));
    ledger->Text1()->setText(Dataset::HalfMatch);
    auto ours = [ledger] {
        ledger->PegaSaldo();
        benchKeep(ledger->view()->count());
    };
    auto db = Connection::main();
    auto base = [db] {
        sqlite3_stmt *st = nullptr;
        // The same rows through the same index: the account compared as the ledger compares it.
        const QByteArray sql = QStringLiteral("SELECT \"Débito\", \"Crédito\", Data FROM Caixa WHERE %1 = ? "
                                              "COLLATE NOCASE AND \"Histórico\" LIKE ? ORDER BY %2, Documento")
                                   .arg(SqlDialect::foldExpr(QStringLiteral("Caixa")),
                                        SqlDialect::dateKey(QStringLiteral("Data")))
                                   .toUtf8();
        sqlite3_prepare_v2(db->handle(), sql.constData(), -1, &st, nullptr);
        sqlite3_bind_text(st, 1, "01", -1, SQLITE_STATIC);
        const QByteArray pattern = QueryView::contains(Dataset::HalfMatch).toUtf8();
        sqlite3_bind_text(st, 2, pattern.constData(), -1, SQLITE_TRANSIENT);
        long long bytes = 0, rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < 3; ++c) {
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
