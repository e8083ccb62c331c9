// One keystroke in the dashboard's search box: the five searches over the whole dataset, the heading count
// and the sections laid out. Against the plain LIKE scans that find every match and read every matching row.
// busca: a three-letter text with about 9 000 matches; busca_rara: a payee's name, under 1 % of the rows.
#include "Bench.h"
#include "Connection.h"
#include "Dataset.h"
#include "QueriesSearch.h"
#include "PainelBusca.h"
#include "QueryView.h"
#include "RawRead.h"
#include "frmHoje.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTextStream>
#include <memory>
#include <sqlite3.h>

namespace {

// The rowids a statement gives, summed, and how many: the two sides must find the same rows.
std::pair<long long, long long> rowSet(Connection &db, const QString &sql, const QVariantList &params)
{
    const QByteArray translated = db.statement(sql).sql;
    sqlite3_stmt *st = nullptr;
    std::pair<long long, long long> out{0, 0};
    // The dialect puts the row identity first in a plain select.
    if (sqlite3_prepare_v2(db.handle(), translated.constData(), -1, &st, nullptr) != SQLITE_OK)
        return {-1, -1};
    QList<QByteArray> bound;
    for (int i = 0; i < params.size(); ++i) {
        bound.append(params[i].toString().toUtf8());
        sqlite3_bind_text(st, i + 1, bound.last().constData(), int(bound.last().size()), SQLITE_STATIC);
    }
    const int rid = QByteArray(sqlite3_column_name(st, 0)) == "__rid" ? 0 : -1;
    while (sqlite3_step(st) == SQLITE_ROW) {
        out.first += rid == 0 ? sqlite3_column_int64(st, 0) : 1;
        ++out.second;
    }
    sqlite3_finalize(st);
    return out;
}

BenchCase::Step oursTyping(const std::shared_ptr<frmHoje> &hoje, const QString &texto)
{
    return [hoje, texto] {
        // The text arrives one character at a time; time only the last keystroke.
        hoje->Text10()->setText(texto);
        benchKeep(hoje->picPainelBusca()->total(PainelBusca::Movimentacoes));
        const QSignalBlocker quiet(hoje->Text10());
        hoje->Text10()->setText(texto.left(texto.size() - 1));
    };
}

std::pair<BenchCase::Step, BenchCase::Step> prepare(const char *name, const QString &texto)
{
    auto hoje = std::make_shared<frmHoje>();
    hoje->resize(1200, 800);
    hoje->show();
    hoje->Text10()->setFocus();
    auto db = Connection::main();
    const QString padrao = QueryView::contains(texto);

    // Both sides find the same rows in every section.
    QTextStream out(stdout);
    long long matches = 0;
    for (int s = 0; s < PainelBusca::Secoes; ++s) {
        const QString plain = Queries::Search::Secao(s);
        const auto indexed = Queries::Search::secao(s, texto);
        const auto a = rowSet(*db, plain, QVariantList(plain.count(QLatin1Char('?')), padrao));
        const auto b = rowSet(*db, indexed.sql, indexed.params);
        matches += a.second;
        if (a != b)
            out << "# " << name << ": section " << s << " differs: scan " << a.second << " rows, index " << b.second
                << " rows" << Qt::endl;
    }
    out << "# " << name << ": \"" << texto << "\" matches " << matches << " rows" << Qt::endl;
    // Each keystroke of the text typed from an empty box, once (the short ones are read by a scan).
    out << "# " << name << ": keystrokes ms";
    hoje->Text10()->clear();
    for (qsizetype n = 1; n <= texto.size(); ++n) {
        QElapsedTimer t;
        t.start();
        hoje->Text10()->setText(texto.left(n));
        out << ' ' << QString::number(t.nsecsElapsed() / 1e6, 'f', 1);
    }
    out << Qt::endl;
    {
        const QSignalBlocker quiet(hoje->Text10());
        hoje->Text10()->setText(texto.left(texto.size() - 1));
    }

    auto base = [db, padrao] {
        for (int s = 0; s < PainelBusca::Secoes; ++s) {
            const QString sql = Queries::Search::Secao(s);
            rawRead(*db, sql, QStringList(sql.count(QLatin1Char('?')), padrao));
        }
    };
    return {oursTyping(hoje, texto), base};
}

} // namespace

static BenchRegistration busca({"busca", [] { return prepare("busca", QStringLiteral("dra")); }});
static BenchRegistration buscaRara({"busca_rara", [] { return prepare("busca_rara", Dataset::RareName.left(5)); }});
