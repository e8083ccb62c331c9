// One keystroke in the contacts window's search over the whole book, in the column where it costs
// the most: every contact's e-mail ends in ".br", so the letter typed is found near the end of each
// one and every row is listed, in entry order, and counted. The baseline reads the same rows through
// the same statement.
#include "Bench.h"
#include "Connection.h"
#include "QueryView.h"
#include "frmContatos.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTreeView>
#include <memory>
#include <sqlite3.h>

static BenchRegistration registration({"contatos_busca", [] {
    auto window = std::make_shared<frmContatos>();
    window->resize(1200, 800);
    window->show();
    window->Combo1()->setCurrentText(QStringLiteral("E-mail1"));
    window->Text1()->setText(QStringLiteral("b"));
    auto ours = [window] {
        window->Pesquisar();
        benchKeep(window->Lista()->model()->rowCount());
    };
    window->Pesquisar();
    auto db = Connection::main();
    const QByteArray sql = db->statement(window->view()->source()).sql;
    auto base = [db, sql] {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db->handle(), sql.constData(), -1, &st, nullptr);
        const QByteArray pattern = QueryView::contains(QStringLiteral("b")).toUtf8();
        sqlite3_bind_text(st, 1, pattern.constData(), -1, SQLITE_TRANSIENT);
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
        benchKeep(bytes + rows);
    };
    return std::pair<BenchCase::Step, BenchCase::Step>(ours, base);
}});
