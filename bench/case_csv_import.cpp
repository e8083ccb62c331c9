// A bank statement of 10 000 lines in CSV brought into the busiest account: reading the file (encoding,
// separator, quoted fields), the columns recognised from a remembered mapping, the amounts and dates, the
// duplicate marking, the categories and the import in one transaction, against the raw-SQLite loop that
// inserts the same movements and records in one transaction.
#include "Bench.h"
#include "Connection.h"
#include "Import.h"
#include "ImportCsv.h"
#include "AmountText.h"
#include "DateText.h"

#include <QDate>
#include <QFile>
#include <memory>
#include <sqlite3.h>

namespace {

// Every 50th line is a balance line, so 200 of the 10 000 lines carry no amount and 9 800 are
// movements.
constexpr int Lines = 10000;

// Windows-1252 with ';' and decimal commas as most banks send it: the bank's notes above the titles, quoted
// descriptions, a document number per line, balance lines among the movements.
QString writeStatement()
{
    const QString path = QStringLiteral("extrato-10000.csv");
    static const QStringList histories = {
        QStringLiteral("Supermercado Bom Preço"), QStringLiteral("Mercado Central"), QStringLiteral("Tarifa Pacote Serviços"),
        QStringLiteral("PIX enviado José D'Ávila"), QStringLiteral("\"Padaria Pão; Açúcar\""),
        QStringLiteral("Farmácia São João"), QStringLiteral("Posto Ipiranga"), QStringLiteral("Salário"),
        QStringLiteral("Conta de luz"), QStringLiteral("Restaurante Sabor & Arte")};
    // Two lines of bank notes and a blank line come before the titles, so the reader has to find
    // the header row instead of taking the first line.
    QString text = QStringLiteral("Banco Exemplo S.A.\r\nAgência: 0999;Conta: 12345-6\r\n\r\n"
                                  "Data;Histórico;Documento;Valor;Saldo\r\n");
    const QDate start(2020, 1, 1);
    // The fixed seed makes every run write the same file; next() returns 20 bits taken from above
    // the low 8 of the new seed.
    quint32 seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFFF; };
    for (int i = 0; i < Lines; ++i) {
        // Six lines share a day, so the last line (i = 9999) falls 1 666 days after the start.
        const QDate day = start.addDays(i / 6);
        const bool saldo = i % 50 == 49;
        const QString history = saldo ? QStringLiteral("SALDO DO DIA") : histories[next() % histories.size()];
        // Amounts run from 1 to 300 000 cents and are positive only for "Salário"; for example,
        // next() % 300000 = 4999 gives -5000 cents on any other history.
        const qint64 cents = saldo ? 0 : (history == QStringLiteral("Salário") ? 1 : -1) * qint64(next() % 300000 + 1);
        text += QStringLiteral("%1;%2;%3;%4;%5\r\n")
                    .arg(day.toString(QStringLiteral("dd/MM/yyyy")), history,
                         saldo ? QString() : QStringLiteral("2024%1").arg(i, 8, 10, QLatin1Char('0')),
                         saldo ? QString() : AmountText::formatCents(cents), AmountText::formatCents(100000));
    }
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text.toLatin1());
    return path;
}

// coalesce turns an empty table into 0, so the watermark is defined before the first row exists.
qint64 maxRowid(sqlite3 *db, const char *table)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, QByteArray("SELECT coalesce(max(rowid), 0) FROM \"") + table + "\"", -1, &st, nullptr);
    qint64 out = 0;
    if (sqlite3_step(st) == SQLITE_ROW)
        out = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return out;
}

// Shared by the preparation, both steps and the reset, because the steps and the reset are
// separate lambdas that capture nothing.
struct State
{
    std::shared_ptr<Connection> db;
    QString path;
    QString lembrados; // the mapping the settings keep for this bank's titles
    qint64 lastMov = 0, lastRecord = 0;
    // Balance lines are left out, so the raw loop inserts only the movements the import would
    // write.
    QList<LancamentoExtrato> lines; // what the raw loop inserts: the same rows
};

std::shared_ptr<State> state;

} // namespace

static BenchRegistration registration({"csv_import",
    [] {
        state = std::make_shared<State>();
        state->db = Connection::main();
        state->path = writeStatement();
        // The watermarks are taken before any step runs, so the reset removes only rows that a
        // step added.
        state->lastMov = maxRowid(state->db->handle(), "Caixa");
        state->lastRecord = maxRowid(state->db->handle(), "Extratos Importados");
        // One untimed parse guesses the mapping and stores it as remembered; the timed step then
        // recognises it from those settings, as a repeat import from the same bank would.
        ExtratoCsv once;
        once.ler(state->path);
        const MapeamentoCsv m = once.adivinha();
        state->lembrados = ExtratoCsv::lembra(QString(), once.titulos(m.cabecalho), m);
        for (const LancamentoExtrato &l : once.lancamentos(m, nullptr))
            if (!l.saldo)
                state->lines << l;
        auto ours = [] {
            ExtratoCsv extrato;
            extrato.ler(state->path);
            const MapeamentoCsv m = *extrato.reconhece(state->lembrados);
            QStringList avisos;
            int written = 0;
            // prepara runs before grava because grava writes what prepara returns (duplicate
            // marking and categories) into account "01".
            Importacao::grava(state->db, QStringLiteral("01"),
                              Importacao::prepara(state->db, QStringLiteral("01"), extrato.lancamentos(m, &avisos)),
                              &written);
            benchKeep(written);
        };
        auto base = [] {
            sqlite3 *h = state->db->handle();
            // A single transaction around all the inserts matches the import's own single
            // transaction.
            sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
            sqlite3_stmt *mov = nullptr, *rec = nullptr;
            sqlite3_prepare_v2(h, "INSERT INTO Caixa (Data, Caixa, Documento, \"Histórico\", Tipo, \"Débito\", \"Crédito\") "
                                  "VALUES (?, '01', ?, ?, '', ?, ?)", -1, &mov, nullptr);
            sqlite3_prepare_v2(h, "INSERT INTO \"Extratos Importados\" (Caixa, FITID, Data, Valor, \"Histórico\") "
                                  "VALUES ('01', ?, ?, ?, ?)", -1, &rec, nullptr);
            auto text = [](sqlite3_stmt *st, int i, const QString &s) {
                const QByteArray u = s.toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, which is required because u is
                // destroyed when the lambda returns.
                sqlite3_bind_text(st, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
            };
            const QString zero = QStringLiteral("0,00");
            for (const LancamentoExtrato &l : std::as_const(state->lines)) {
                // The unsigned amount goes to one side and "0,00" to the other; for example,
                // -50,00 becomes Débito "50,00" and Crédito "0,00".
                const QString data = DateText::format(l.data), valor = l.valor.abs().text();
                text(mov, 1, data);
                text(mov, 2, l.documento);
                text(mov, 3, l.descricao);
                text(mov, 4, l.valor.isNegative() ? valor : zero);
                text(mov, 5, l.valor.isNegative() ? zero : valor);
                sqlite3_step(mov);
                // Resetting lets the one prepared statement run again with the next line's
                // bindings.
                sqlite3_reset(mov);
                text(rec, 1, l.fitid);
                text(rec, 2, data);
                // The imported-record row keeps the signed amount, unlike the movement row.
                text(rec, 3, l.valor.text());
                text(rec, 4, l.descricao);
                sqlite3_step(rec);
                sqlite3_reset(rec);
            }
            sqlite3_finalize(mov);
            sqlite3_finalize(rec);
            sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
            benchKeep(state->lines.size());
        };
        return std::pair<BenchCase::Step, BenchCase::Step>(ours, base);
    },
    [] {
        // Each run starts from the same account: the rows a step added go again, untimed.
        sqlite3 *h = state->db->handle();
        // sqlite3_exec runs both statements in order, which restores both tables to the
        // watermarks.
        const QByteArray sql = QStringLiteral("DELETE FROM Caixa WHERE rowid > %1; DELETE FROM \"Extratos Importados\" "
                                              "WHERE rowid > %2")
                                   .arg(state->lastMov)
                                   .arg(state->lastRecord)
                                   .toUtf8();
        sqlite3_exec(h, sql.constData(), nullptr, nullptr, nullptr);
    }});
