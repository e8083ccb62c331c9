// The open-bills window's Totaliza over the generated bills to pay, as it runs on every keystroke in the
// filters: the filtered list in due-date order, the sum of the values, the count and the grid reset.
#include "Bench.h"
#include "Connection.h"
#include "QueryView.h"
#include "SqlDialect.h"
#include "frmPagar.h"

#include <QComboBox>
#include <QLineEdit>
#include <memory>
#include <sqlite3.h>

namespace {

// About a third of the open bills: the numbered categories, and "ão" in a description or a name.
const QString Category = QStringLiteral("Categoria");
const QString Search = QStringLiteral("ão");

std::pair<BenchCase::Step, BenchCase::Step> prepare()
{
    auto window = std::make_shared<frmPagar>(BillSide::pagar());
    window->resize(1200, 800);
    window->show();
    window->Combo1()->setCurrentText(Category);
    window->Text1()->setText(Search);
    auto ours = [window] {
        window->Totaliza();
        benchKeep(window->view()->count());
    };
    auto db = Connection::main();
    auto base = [db] {
        // The same rows through the same index, compared as the window compares them.
        const QByteArray sql = QStringLiteral("SELECT Valor FROM Pagar WHERE %1 = 'N' COLLATE NOCASE AND Tipo LIKE ? "
                                              "AND (\"Histórico\" LIKE ? OR Fornecedor LIKE ?) ORDER BY %2")
                                   .arg(SqlDialect::foldExpr(QStringLiteral("\"Valor Pago\"")),
                                        SqlDialect::dateKey(QStringLiteral("\"Data de Vencimento\"")))
                                   .toUtf8();
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db->handle(), sql.constData(), -1, &st, nullptr);
        const QByteArray category = QueryView::contains(Category).toUtf8();
        const QByteArray search = QueryView::contains(Search).toUtf8();
        sqlite3_bind_text(st, 1, category.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, search.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, search.constData(), -1, SQLITE_TRANSIENT);
        long long bytes = 0, rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            sqlite3_column_text(st, 0);
            bytes += sqlite3_column_bytes(st, 0);
            ++rows;
        }
        sqlite3_finalize(st);
        benchKeep(bytes + rows);
    };
    return {ours, base};
}

} // namespace

static BenchRegistration registration({"totaliza", prepare});
