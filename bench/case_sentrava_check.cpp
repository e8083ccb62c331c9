// One check of the tray watcher over the generated dataset: the database opened read-only, today's and
// the overdue bills of both sides, the day's appointments of every book (and the birthdays the day's
// agenda reads), the tooltip, the summary and the reminders worked out, the file closed again.
#include "Bench.h"
#include "Connection.h"
#include "QueriesAgenda.h"
#include "QueriesBills.h"
#include "QueriesContacts.h"
#include "Verificacao.h"

#include <QDir>
#include <sqlite3.h>

// A day of the dataset with open bills and appointments.
static const QDate Dia(2024, 12, 20);

static BenchRegistration registration({"sentrava_check", [] {
    const QString arquivo = QDir::current().filePath(QStringLiteral("bdados.mdb"));
    auto ours = [arquivo] {
        static Verificacao::Lembretes lembretes;
        const auto s = Verificacao::verifica(arquivo, Dia);
        if (!s)
            qFatal("sentrava_check: the dataset could not be read");
        long long n = Verificacao::dica(*s, QStringLiteral("R$")).size();
        n += Verificacao::resumo(*s, QStringLiteral("R$")).texto.size();
        n += lembretes.devidos(*s, QDateTime(Dia, QTime(8, 50)), 10).size();
        benchKeep(n);
    };
    // The same statements as our dialect makes them, stepped raw on a file opened and closed each time.
    QList<std::pair<QByteArray, QByteArray>> fontes; // statement, its one text parameter (or none)
    {
        auto db = Connection::open(arquivo, Connection::Mode::ReadOnly);
        fontes.append({db->statement(Queries::Bills::DoDashboard(QStringLiteral("Pagar"))).sql, {}});
        fontes.append({db->statement(Queries::Bills::DoDashboard(QStringLiteral("Receber"))).sql, {}});
        fontes.append({db->statement(Queries::Agenda::DeTodosNoDia).sql, Dia.toString(QStringLiteral("dd/MM/yyyy")).toUtf8()});
        fontes.append({db->statement(Queries::Contacts::Aniversarios).sql, {}});
    }
    auto base = [arquivo, fontes] {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        long long bytes = 0;
        for (const auto &[sql, param] : fontes) {
            sqlite3_stmt *st = nullptr;
            if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
                continue;
            if (!param.isNull())
                sqlite3_bind_text(st, 1, param.constData(), int(param.size()), SQLITE_STATIC);
            const int columns = sqlite3_column_count(st);
            while (sqlite3_step(st) == SQLITE_ROW)
                for (int c = 0; c < columns; ++c) {
                    sqlite3_column_text(st, c);
                    bytes += sqlite3_column_bytes(st, c);
                }
            sqlite3_finalize(st);
        }
        sqlite3_close_v2(db);
        benchKeep(bytes);
    };
    return std::pair<BenchCase::Step, BenchCase::Step>(ours, base);
}});
