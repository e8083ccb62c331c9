// Opening "Contas a Pagar" on the generated bills: the window made, its categories filled and every open
// bill listed and summed, against a raw loop reading every column of the same rows in due-date order.
#include "Bench.h"
#include "Connection.h"
#include "SqlDialect.h"
#include "frmPagar.h"

#include <memory>
#include <sqlite3.h>

namespace {

std::pair<BenchCase::Step, BenchCase::Step> prepare()
{
    auto ours = [] {
        frmPagar window(BillSide::pagar());
        window.resize(1200, 800);
        window.show();
        benchKeep(window.view()->count());
    };
    auto db = Connection::main();
    auto base = [db] {
        const QByteArray sql = QStringLiteral("SELECT * FROM Pagar WHERE %1 = 'N' COLLATE NOCASE ORDER BY %2")
                                   .arg(SqlDialect::foldExpr(QStringLiteral("\"Valor Pago\"")),
                                        SqlDialect::dateKey(QStringLiteral("\"Data de Vencimento\"")))
                                   .toUtf8();
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db->handle(), sql.constData(), -1, &st, nullptr);
        long long bytes = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                sqlite3_column_text(st, c);
                bytes += sqlite3_column_bytes(st, c);
            }
        sqlite3_finalize(st);
        benchKeep(bytes);
    };
    return {ours, base};
}

} // namespace

static BenchRegistration registration({"abrir_pagar", prepare});
