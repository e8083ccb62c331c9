#include "Schema.h"
#include "Connection.h"
#include "SqlDialect.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <iterator>
#include <span>
#include <sqlite3.h>

namespace Schema {

namespace {

QByteArray script(const QString &name, QString *error)
{
    QFile file(QStringLiteral(":/schema/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("esquema %1 não encontrado").arg(name);
        return {};
    }
    return SqlDialect::expandSchema(file.readAll());
}

bool create(const QString &path, const QStringList &scripts, QString *error)
{
    if (QFileInfo::exists(path)) {
        if (error)
            *error = QStringLiteral("%1 já existe").arg(path);
        return false;
    }
    auto db = Connection::open(path, Connection::Mode::Create, error);
    if (!db)
        return false;
    for (const QString &name : scripts) {
        const QByteArray sql = script(name, error);
        if (sql.isEmpty() || !db->execScript(sql, error))
            return false;
    }
    return true;
}

QStringList strings(sqlite3 *db, const QByteArray &sql, int column = 0)
{
    QStringList out;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, column)));
    sqlite3_finalize(st);
    return out;
}

int userVersion(sqlite3 *db)
{
    const QStringList v = strings(db, "PRAGMA user_version");
    return v.isEmpty() ? 0 : v.first().toInt();
}

QString quotedList(const QStringList &names)
{
    QStringList q;
    for (const QString &n : names)
        q << SqlDialect::quoted(n);
    return q.join(QLatin1Char(','));
}

// Version 0 declared collations that only our programs know. Every table of ours is made again from
// the schema and its rows copied over; columns the schema does not know are kept too.
bool fromVersion0(Connection &db, const QByteArray &schema, QString *error)
{
    sqlite3 *h = db.handle();
    auto run = [&](const QString &sql) {
        char *msg = nullptr;
        if (sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &msg) == SQLITE_OK)
            return true;
        if (error)
            *error = QString::fromUtf8(msg ? msg : sqlite3_errmsg(h));
        sqlite3_free(msg);
        return false;
    };
    // The tables the schema makes, in the order it makes them.
    sqlite3 *blank = nullptr;
    sqlite3_open(":memory:", &blank);
    sqlite3_exec(blank, schema.constData(), nullptr, nullptr, nullptr);
    const QStringList ours = strings(blank, "SELECT name FROM sqlite_master WHERE type = 'table'");
    sqlite3_close(blank);

    const QStringList present = strings(h, "SELECT name FROM sqlite_master WHERE type = 'table'");
    for (const QString &view : strings(h, "SELECT name FROM sqlite_master WHERE type = 'view'"))
        if (!run(QStringLiteral("DROP VIEW %1").arg(SqlDialect::quoted(view))))
            return false;
    QStringList moved;
    for (const QString &table : ours) {
        if (!present.contains(table))
            continue;
        for (const QString &index : strings(h, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' "
                                                              "AND sql IS NOT NULL AND tbl_name = '%1'")
                                                   .arg(QString(table).replace(QLatin1Char('\''), QLatin1String("''")))
                                                   .toUtf8()))
            if (!run(QStringLiteral("DROP INDEX %1").arg(SqlDialect::quoted(index))))
                return false;
        if (!run(QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                     .arg(SqlDialect::quoted(table), SqlDialect::quoted(table + QStringLiteral("__v0")))))
            return false;
        moved << table;
    }
    if (!run(QString::fromUtf8(schema)))
        return false;
    for (const QString &table : moved) {
        const QString old = table + QStringLiteral("__v0");
        const QStringList columns = strings(h, "PRAGMA table_info(" + SqlDialect::quoted(old).toUtf8() + ")", 1);
        const QStringList known = strings(h, "PRAGMA table_info(" + SqlDialect::quoted(table).toUtf8() + ")", 1);
        for (const QString &c : columns)
            if (!known.contains(c) &&
                !run(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(SqlDialect::quoted(table), SqlDialect::quoted(c))))
                return false;
        if (!run(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY rowid")
                     .arg(SqlDialect::quoted(table), quotedList(columns), SqlDialect::quoted(old))) ||
            !run(QStringLiteral("DROP TABLE %1").arg(SqlDialect::quoted(old))))
            return false;
    }
    return true;
}

// Runs a script of the upgrade; false with *error on the first failure.
bool exec(Connection &db, const QByteArray &sql, QString *error)
{
    char *msg = nullptr;
    if (sqlite3_exec(db.handle(), SqlDialect::expandSchema(sql).constData(), nullptr, nullptr, &msg) == SQLITE_OK)
        return true;
    if (error)
        *error = QString::fromUtf8(msg ? msg : sqlite3_errmsg(db.handle()));
    sqlite3_free(msg);
    return false;
}

bool hasColumn(Connection &db, const char *table, const QString &column)
{
    return strings(db.handle(), QByteArray("SELECT name FROM pragma_table_info('") + table + "')").contains(column);
}

// Version 2: bills keep the boleto or PIX code they were entered from; the bank statements' lines imported
// into an account are recorded. (A file coming from version 0 already has both: it was made from the
// current schema.)
bool mainVersion2(Connection &db, QString *error)
{
    for (const char *table : {"Pagar", "Receber"})
        if (!hasColumn(db, table, QStringLiteral("Código de Pagamento")) &&
            !exec(db, QByteArray("ALTER TABLE \"") + table + "\" ADD COLUMN \"Código de Pagamento\" TEXT", error))
            return false;
    return exec(db,
                "CREATE TABLE IF NOT EXISTS \"Extratos Importados\" (\"Caixa\" TEXT, \"FITID\" TEXT, \"Data\" TEXT, "
                "\"Valor\" TEXT, \"Histórico\" TEXT);\n"
                "CREATE INDEX IF NOT EXISTS \"Extratos_Importados_caixa\" ON \"Extratos Importados\" "
                "({fold:\"Caixa\"} COLLATE NOCASE);\n",
                error);
}

// Version 2 of the scratch file: its rows hold one run at a time, and an index on their run tag only slowed
// the writes.
bool scratchVersion2(Connection &db, QString *error)
{
    return exec(db, "DROP INDEX IF EXISTS \"TMPCAIXA_tempo\"", error);
}

// Version 3: the text search's index, its triggers, and the index filled from the rows already there. Any
// index of a file that claims an older version is made again, so the step always leaves one whole index.
bool mainVersion3(Connection &db, QString *error)
{
    QByteArray sql;
    for (const char *table : {"Caixa", "Pagar", "Receber", "Contatos", "Agenda"})
        sql += QStringLiteral("DROP TRIGGER IF EXISTS \"%1_busca_insert\"; DROP TRIGGER IF EXISTS \"%1_busca_update\"; "
                              "DROP TRIGGER IF EXISTS \"%1_busca_delete\"; DROP TABLE IF EXISTS \"Busca_%1\";\n")
                   .arg(QLatin1String(table))
                   .toUtf8();
    const QByteArray busca = script(QStringLiteral("busca.sql"), error);
    return !busca.isEmpty() && exec(db, sql + busca, error);
}

bool scratchVersion3(Connection &, QString *)
{
    return true; // nothing of the scratch file changed; it keeps the main file's number
}

// Version 4: the register of local holidays the bank calendar closes the days of.
bool mainVersion4(Connection &db, QString *error)
{
    return exec(db,
                "CREATE TABLE IF NOT EXISTS \"Feriados Locais\" (\"Data\" TEXT, \"Descrição\" TEXT, "
                "\"Todo Ano\" TEXT);\n",
                error);
}

bool scratchVersion4(Connection &, QString *)
{
    return true; // the scratch file did not change
}

// The steps that take a file from the version before to theirs, in order. A new version of the schema is
// its change in bdados.sql (or tmp.sql), one step here, and Version raised to it.
struct Step
{
    int version;
    bool (*run)(Connection &, QString *);
};
constexpr Step MainSteps[] = {{2, mainVersion2}, {3, mainVersion3}, {4, mainVersion4}};
constexpr Step ScratchSteps[] = {{2, scratchVersion2}, {3, scratchVersion3}, {4, scratchVersion4}};
static_assert(std::end(MainSteps)[-1].version == Version && std::end(ScratchSteps)[-1].version == Version);

} // namespace

bool checkMain(const QString &path, QString *why)
{
    const auto fail = [why](const QString &text) {
        if (why)
            *why = text;
        return false;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.read(16) != QByteArray("SQLite format 3\0", 16))
        return fail(QStringLiteral("não é um banco de dados do Ferlano"));
    file.close();
    // SQLite's own header, and yet it does not open: its first pages are spoilt.
    QString error;
    const auto db = Connection::open(path, Connection::Mode::ReadOnly, &error);
    if (!db)
        return fail(QStringLiteral("está danificado (%1)").arg(error));
    sqlite3 *h = db->handle();

    // Every problem it finds, one a row, "ok" alone when there is none; a file cut short may also stop
    // the check itself with an error.
    QStringList problems;
    sqlite3_stmt *st = nullptr;
    int rc = sqlite3_prepare_v2(h, "PRAGMA integrity_check(5)", -1, &st, nullptr);
    if (rc == SQLITE_OK)
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            problems << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE && rc != SQLITE_OK)
        return fail(QStringLiteral("está danificado (%1)").arg(QString::fromUtf8(sqlite3_errmsg(h))));
    if (problems != QStringList{QStringLiteral("ok")})
        return fail(QStringLiteral("está danificado (%1)").arg(problems.join(QStringLiteral("; "))));

    const int version = userVersion(h);
    if (version > Version)
        return fail(QStringLiteral("foi gravado por uma versão mais nova do Ferlano (versão %1 dos dados; esta "
                                   "versão do programa lê até a %2)")
                        .arg(version)
                        .arg(Version));

    // The tables every version of the file has had; names compare as the programs address them.
    static const QStringList needed = {QStringLiteral("Caixas"),   QStringLiteral("Caixa"),
                                       QStringLiteral("Pagar"),    QStringLiteral("Receber"),
                                       QStringLiteral("Tipos de Lançamentos"), QStringLiteral("Agendas"),
                                       QStringLiteral("Agenda"),   QStringLiteral("Contatos")};
    QStringList present;
    for (const QString &t : strings(h, "SELECT name FROM sqlite_master WHERE type = 'table'"))
        present << t.toLower();
    QStringList missing;
    for (const QString &t : needed)
        if (!present.contains(t.toLower()))
            missing << t;
    if (!missing.isEmpty())
        return fail(QStringLiteral("não é um banco de dados do Ferlano (faltam as tabelas %1)")
                        .arg(missing.join(QStringLiteral(", "))));
    return true;
}

bool createMain(const QString &path, QString *error)
{
    return create(path, {QStringLiteral("bdados.sql"), QStringLiteral("busca.sql"), QStringLiteral("defaults.sql")},
                  error);
}

bool createScratch(const QString &path, QString *error)
{
    return create(path, {QStringLiteral("tmp.sql")}, error);
}

Upgrade upgrade(Connection &db, Kind kind, QString *error)
{
    sqlite3 *h = db.handle();
    const int version = userVersion(h);
    if (version == Version)
        return Upgrade::Current;
    if (version > Version)
        return Upgrade::Newer;
    const QByteArray schema = kind == Kind::Main ? script(QStringLiteral("bdados.sql"), error) + '\n' +
                                                       script(QStringLiteral("busca.sql"), error)
                                                 : script(QStringLiteral("tmp.sql"), error);
    if (schema.isEmpty())
        return Upgrade::Failed;
    if (sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        if (error)
            *error = db.failureText(sqlite3_errcode(h));
        return Upgrade::Failed;
    }
    // A file of the first version is made again whole from the current schema; any other takes the steps
    // after its own version.
    bool ok = true;
    if (version < 1) {
        ok = fromVersion0(db, schema, error);
    } else {
        for (const Step &step : kind == Kind::Main ? std::span<const Step>(MainSteps) : std::span<const Step>(ScratchSteps))
            if (ok && version < step.version)
                ok = step.run(db, error);
    }
    if (ok)
        ok = sqlite3_exec(h, QStringLiteral("PRAGMA user_version = %1").arg(Version).toUtf8().constData(), nullptr,
                          nullptr, nullptr) == SQLITE_OK;
    if (ok && sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        db.reloadCatalogue();
        return Upgrade::Upgraded;
    }
    if (error && error->isEmpty())
        *error = db.failureText(sqlite3_errcode(h));
    sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    db.reloadCatalogue();
    return Upgrade::Failed;
}

} // namespace Schema
