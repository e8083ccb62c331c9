// Typing into the ledger's "Localizar" over the busiest account (half the movements): the last keystroke,
// with the list's first page, the count and "Total em Exibição". Against the plain LIKE scan of the account
// that reads every matching movement and sums it. localizar: "merc", half the account; localizar_rara: four
// letters of a payee's name, under 1 % of it. Both sides must give the same count and total.
#include "Bench.h"
#include "Connection.h"
#include "Dataset.h"
#include "Money.h"
#include "QueryView.h"
#include "Settings.h"
#include "SqlDialect.h"
#include "frmCaixa.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTextStream>
#include <memory>
#include <sqlite3.h>

namespace {

struct Scan
{
    long long rows = 0;
    Money total;
};

// Every movement of account 01 whose description contains the text, all its columns read, in ledger order.
Scan scan(Connection &db, const QString &texto)
{
    sqlite3_stmt *st = nullptr;
    const QByteArray sql = QStringLiteral("SELECT * FROM Caixa WHERE %1 = ? COLLATE NOCASE AND \"Histórico\" LIKE ? "
                                          "ORDER BY %2, Documento")
                               .arg(SqlDialect::foldExpr(QStringLiteral("Caixa")),
                                    SqlDialect::dateKey(QStringLiteral("Data")))
                               .toUtf8();
    sqlite3_prepare_v2(db.handle(), sql.constData(), -1, &st, nullptr);
    sqlite3_bind_text(st, 1, "01", -1, SQLITE_STATIC);
    const QByteArray pattern = QueryView::contains(texto).toUtf8();
    sqlite3_bind_text(st, 2, pattern.constData(), -1, SQLITE_TRANSIENT);
    Scan out;
    long long bytes = 0;
    const int columns = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            sqlite3_column_text(st, c);
            bytes += sqlite3_column_bytes(st, c);
        }
        const auto amount = [st](int c) {
            return Money::readOrZero(QByteArrayView(reinterpret_cast<const char *>(sqlite3_column_text(st, c)),
                                                    sqlite3_column_bytes(st, c)));
        };
        out.total += amount(6) - amount(5); // Crédito - Débito
        ++out.rows;
    }
    sqlite3_finalize(st);
    benchKeep(bytes);
    return out;
}

std::pair<BenchCase::Step, BenchCase::Step> prepare(const char *name, const QString &texto)
{
    Settings::save(Keys::ContaLembrada, QStringLiteral("01"));
    auto ledger = std::make_shared<frmCaixa>();
    ledger->resize(1200, 800);
    ledger->show();
    ledger->Combo2()->setCurrentText(QStringLiteral("* Mostrar todos"));
    auto ours = [ledger, texto] {
        // One character at a time; time only the last keystroke.
        ledger->Text1()->setText(texto);
        benchKeep(ledger->view()->count());
        const QSignalBlocker quiet(ledger->Text1());
        ledger->Text1()->setText(texto.left(texto.size() - 1));
    };
    auto db = Connection::main();

    ledger->Text1()->setText(texto);
    const Scan expected = scan(*db, texto);
    QTextStream out(stdout);
    out << "# " << name << ": \"" << texto << "\" " << ledger->numero() << " movements, total " << ledger->saldo();
    if (ledger->numero() != QString::number(expected.rows) || ledger->saldo() != expected.total.text())
        out << " DIFFERS from the scan: " << expected.rows << " movements, total " << expected.total.text();
    out << Qt::endl;
    // Each keystroke of the text typed from an empty box, once.
    out << "# " << name << ": keystrokes ms";
    ledger->Text1()->clear();
    for (qsizetype n = 1; n <= texto.size(); ++n) {
        QElapsedTimer t;
        t.start();
        ledger->Text1()->setText(texto.left(n));
        out << ' ' << QString::number(t.nsecsElapsed() / 1e6, 'f', 1);
    }
    out << Qt::endl;
    {
        const QSignalBlocker quiet(ledger->Text1());
        ledger->Text1()->setText(texto.left(texto.size() - 1));
    }
    auto base = [db, texto] { benchKeep(scan(*db, texto).rows); };
    return {ours, base};
}

} // namespace

static BenchRegistration localizar({"localizar", [] { return prepare("localizar", QStringLiteral("merc")); }});
static BenchRegistration localizarRara({"localizar_rara",
                                        [] { return prepare("localizar_rara", Dataset::RareName.left(4)); }});
