// The account statement of the busiest account for one year, as "OK" runs it: the movements read with
// the running balance from the first one, the year's rows written to the scratch file, every page laid
// out and written to a PDF file.
#include "Bench.h"
#include "Connection.h"
#include "Dataset.h"
#include "Ledger.h"
#include "QueriesLedger.h"
#include "QueryView.h"
#include "Relatorio.h"
#include "Schema.h"
#include "SqlDialect.h"
#include "frmRelCaixa.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTextStream>
#include <memory>
#include <sqlite3.h>

// Once, untimed: the statement of every account over its whole history ends on the account's balance,
// to the cent. A difference is printed and fails the run.
static void checkClosingBalances()
{
    auto db = Connection::main();
    QueryView contas(db);
    contas.open(Queries::Ledger::ContasPorCodigo);
    QTextStream out(stdout);
    int checked = 0;
    for (int row = 0; row < contas.count(); ++row) {
        const QString conta = contas.cell(row, contas.columnIndex(QStringLiteral("Código")));
        Money last;
        Ledger::extrato(db, conta, QString(), [&](const QueryView &, int, Money saldo) {
            last = saldo;
            return true;
        });
        const Money balance = Ledger::saldo(db, conta).value_or(Money());
        if (last != balance) {
            out << "extrato: conta " << conta << " termina em " << last.text() << ", saldo " << balance.text()
                << Qt::endl;
            std::exit(1);
        }
        ++checked;
    }
    out << "# extrato: " << checked << " contas, cada extrato termina no saldo da conta" << Qt::endl;
}

static BenchRegistration registration({"extrato", [] {
    checkClosingBalances();
    if (!QFileInfo::exists(QStringLiteral("tmp.mdb")))
        Schema::createScratch(QDir::current().filePath(QStringLiteral("tmp.mdb")));
    auto dialog = std::make_shared<frmRelCaixa>();
    dialog->Text1()->setText(QStringLiteral("01/01/2020"));
    dialog->Text2()->setText(QStringLiteral("31/12/2020"));
    const QString pdf = QDir::current().filePath(QStringLiteral("extrato.pdf"));
    auto ours = [dialog, pdf] {
        auto report = dialog->gerar();
        report->writePdf(pdf);
        benchKeep(report->document().pageCount());
    };
    auto db = Connection::main();
    auto base = [db] {
        sqlite3_stmt *st = nullptr;
        // Every movement of the account in the statement's order, through the same index, with the
        // columns the statement reads.
        const QByteArray sql =
            QStringLiteral("SELECT Caixa, Data, \"Histórico\", \"Débito\", \"Crédito\", Tipo FROM Caixa "
                           "WHERE %1 = ? COLLATE NOCASE ORDER BY %2, \"Histórico\"")
                .arg(SqlDialect::foldExpr(QStringLiteral("Caixa")), SqlDialect::dateKey(QStringLiteral("Data")))
                .toUtf8();
        sqlite3_prepare_v2(db->handle(), sql.constData(), -1, &st, nullptr);
        sqlite3_bind_text(st, 1, "01", -1, SQLITE_STATIC);
        long long bytes = 0, rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < 6; ++c) {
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
