// A bill to pay entered with 600 monthly repetitions (fifty years, the most the dialog takes) into a table
// that already holds the dataset's bills: the rule that writes the 601 rows in one transaction, against the
// raw-SQLite loop that inserts the same rows with one prepared statement in one transaction.
#include "Bench.h"
#include "Bills.h"
#include "Connection.h"
#include "DateText.h"

#include <QDate>
#include <memory>
#include <sqlite3.h>

namespace {

// Passed to both sides: Bills::lanca takes it as the repetition count, and Bills::vencimentos
// turns it into the due dates that the baseline inserts.
constexpr int Repeticoes = 600;
// This description is also the marker that undo deletes by, so any dataset row with the same text
// would be deleted too. The accents and the apostrophe make both sides handle non-ASCII text and
// quote characters.
const char *const Marca = "Mensalidade da escola São José d'Arc (bench)";

// Shared by prepare, both steps and undo; undo reads it, so prepare must have run first.
std::shared_ptr<Connection> db;

std::pair<BenchCase::Step, BenchCase::Step> prepare()
{
    db = Connection::main();
    Bills::Conta conta;
    conta.vencimento = QDate(2025, 1, 31);
    // The result of Money::read is dereferenced without a check, relying on this fixed text
    // parsing.
    conta.valor = *Money::read(QStringLiteral("1.234,56"));
    conta.fornecedor = QStringLiteral("Escola São José");
    conta.historico = QString::fromUtf8(Marca);
    conta.banco = QStringLiteral("Banco do Brasil 1234-5");
    conta.cheque = QStringLiteral("000850");
    conta.tipo = QStringLiteral("Custo Fixo");
    conta.observacao = QStringLiteral("débito automático");
    // The lambda holds its own copy of conta, so every run inserts the same bill.
    auto ours = [conta] { benchKeep(Bills::lanca(db, Bills::Lado::Pagar, conta, Repeticoes)); };
    auto base = [conta] {
        sqlite3 *h = db->handle();
        // BEGIN IMMEDIATE takes the write lock before the first insert, and every row is committed
        // together at the end.
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(h,
                           "INSERT INTO \"Pagar\" (\"Data de Vencimento\", \"Valor\", \"Fornecedor\", \"Histórico\", "
                           "\"Banco\", \"Tipo\", \"Observação\", \"Valor Pago\") VALUES (?, ?, ?, ?, ?, ?, ?, 'N')",
                           -1, &st, nullptr);
        // Texts that are the same on every row are converted to UTF-8 once, outside the loop; when
        // conta.valor holds nothing, the null array binds SQL NULL.
        const QByteArray valor = conta.valor ? conta.valor->utf8() : QByteArray(), fornecedor = conta.fornecedor.toUtf8(),
                         historico = conta.historico.toUtf8(), tipo = conta.tipo.toUtf8(),
                         observacao = conta.observacao.toUtf8();
        for (const QDate &d : Bills::vencimentos(conta.vencimento, Repeticoes)) {
            const QByteArray data = DateText::format(d).toUtf8();
            // Banco differs on each row: the bank text, " / ", and 850 plus the days since the
            // first due date. The first row gets "... / 850", and a due date 28 days later gets
            // "... / 878".
            const QByteArray banco = (conta.banco + QStringLiteral(" / ") +
                                      QString::number(850 + conta.vencimento.daysTo(d)))
                                         .toUtf8();
            sqlite3_bind_text(st, 1, data.constData(), int(data.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, valor.constData(), int(valor.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 3, fornecedor.constData(), int(fornecedor.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 4, historico.constData(), int(historico.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 5, banco.constData(), int(banco.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 6, tipo.constData(), int(tipo.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 7, observacao.constData(), int(observacao.size()), SQLITE_TRANSIENT);
            sqlite3_step(st);
            // Reset rewinds the statement for the next row, and the next binds replace the old
            // values.
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    };
    return {ours, base};
}

// Each run starts from the same table.
void undo()
{
    sqlite3_stmt *st = nullptr;
    // Deletes every row that carries the marker description, which are the rows that either side
    // inserted.
    sqlite3_prepare_v2(db->handle(), "DELETE FROM \"Pagar\" WHERE \"Histórico\" = ?", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, Marca, -1, SQLITE_STATIC);
    sqlite3_step(st);
    sqlite3_finalize(st);
}

// The third member is the after hook: main calls undo after every ours and base call, so each run
// inserts into the same table.
BenchRegistration registration({"repeticoes_600", prepare, undo});

} // namespace
