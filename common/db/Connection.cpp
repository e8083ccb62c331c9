/*
 * Wraps one SQLite handle with what the program's SQL relies on: a "ptbr" collation, a "data_br"
 * collation that orders date texts by their date key, and a replacement like() for two and three
 * arguments, all registered before the catalogue is first read. open() makes a connection and
 * checks that the file really is a database, while shared() hands out one connection per file name
 * through a weak slot, upgrading its schema and reporting each problem once per path. The tables,
 * views and columns read from sqlite_master feed a SqlDialect that translates statement sources,
 * and the translations are cached until the catalogue is reloaded. beginGroup, touched and
 * endGroup collect the views to re-read when a grouped change ends uncommitted.
 */
#include "Connection.h"
#include "DateText.h"
#include "Fold.h"
#include "Schema.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <sqlite3.h>

namespace {

// A function-local static, so the reporter exists whenever report is called; it stays empty until
// setReporter stores one.
std::function<void(const QString &)> &reporter()
{
    static std::function<void(const QString &)> r;
    return r;
}

// SQLite passes collation texts with byte lengths and no terminating zero, so both lengths go to
// Fold::collate.
int ptbrCollation(void *, int na, const void *a, int nb, const void *b)
{
    return Fold::collate(static_cast<const char *>(a), na, static_cast<const char *>(b), nb);
}

// Date texts in calendar order; anything that is not a stored date sorts before every date,
// so "the last movement" is always the latest real date.
int dateCollation(void *, int na, const void *a, int nb, const void *b)
{
    const auto *ca = static_cast<const char *>(a);
    const auto *cb = static_cast<const char *>(b);
    // Equal keys fall back to the ptbr comparison, so two different texts with the same key still
    // keep a fixed order.
    const int ka = DateText::storedKey(ca, na), kb = DateText::storedKey(cb, nb);
    if (ka != kb)
        return ka < kb ? -1 : 1;
    return Fold::collate(ca, na, cb, nb);
}

void likeFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // Returning without setting a result makes the call yield SQL NULL, which a WHERE clause
    // treats as no match.
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return; // NULL: a column with no value never matches
    char32_t escape = '\\';
    // With an ESCAPE argument, its text is decoded by Fold::decode; an empty ESCAPE text gives 0,
    // and without the argument a backslash is used.
    if (argc == 3) {
        const char *e = reinterpret_cast<const char *>(sqlite3_value_text(argv[2]));
        const int ne = sqlite3_value_bytes(argv[2]);
        escape = ne > 0 ? Fold::decode(e, e + ne) : 0;
    }
    // The argument order follows SQLite's like(): the pattern comes first and then the text, so "x
    // LIKE p" arrives here as like(p, x).
    const char *pattern = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const int np = sqlite3_value_bytes(argv[0]);
    const char *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[1]));
    const int nt = sqlite3_value_bytes(argv[1]);
    sqlite3_result_int(ctx, Fold::like(pattern, np, text, nt, escape) ? 1 : 0);
}

// Defining like with both arities replaces SQLite's built-in LIKE operator on this connection,
// with and without ESCAPE.
void registerFunctions(sqlite3 *db)
{
    sqlite3_create_collation_v2(db, "ptbr", SQLITE_UTF8, nullptr, ptbrCollation, nullptr);
    sqlite3_create_collation_v2(db, "data_br", SQLITE_UTF8, nullptr, dateCollation, nullptr);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(db, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr, nullptr);
}

} // namespace

// The functions are registered before reloadCatalogue runs, and the busy timeout makes a locked
// file wait up to three seconds before SQLITE_BUSY is returned.
Connection::Connection(sqlite3 *db, const QString &path) : m_db(db), m_path(path)
{
    registerFunctions(m_db);
    sqlite3_busy_timeout(m_db, 3000);
    reloadCatalogue();
}

Connection::~Connection()
{
    // close_v2 defers the close while statements are still unfinalized, instead of failing.
    sqlite3_close_v2(m_db);
}

std::shared_ptr<Connection> Connection::open(const QString &path, Mode mode, QString *error)
{
    sqlite3 *db = nullptr;
    // Each connection is used by the one thread that opened it; SQLite's own locking is not needed.
    int flags = (mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    // Only Mode::Create may make a new file; with Existing or ReadOnly, a missing path fails.
    if (mode == Mode::Create)
        flags |= SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        if (error)
            *error = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        return {};
    }
    // Opening is lazy in SQLite: read the schema now so that a file that is no database fails here.
    char *msg = nullptr;
    if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &msg) != SQLITE_OK) {
        if (error)
            *error = QString::fromUtf8(msg ? msg : "?");
        sqlite3_free(msg);
        sqlite3_close_v2(db);
        return {};
    }
    return std::shared_ptr<Connection>(new Connection(db, path));
}

// A live connection in the slot is reused. Otherwise the file is opened fresh, and the slot keeps
// only a weak reference, so the connection closes once its last owner drops it.
std::shared_ptr<Connection> Connection::shared(const QString &fileName, std::weak_ptr<Connection> &slot)
{
    if (auto existing = slot.lock())
        return existing;
    // Paths already reported are kept for the whole process, so each message appears once per
    // path, however often shared is called.
    static QSet<QString> reported;
    const QString folder = QDir::toNativeSeparators(QDir::currentPath());
    const QString path = QDir::current().filePath(fileName);
    QString why;
    std::shared_ptr<Connection> c;
    if (QFileInfo::exists(path)) {
        c = open(path, Mode::Existing, &why);
        // Only bdados.mdb must contain the Caixa table; any other file name is upgraded as
        // Scratch.
        const bool isMain = fileName == u"bdados.mdb";
        if (c && isMain && !c->m_dialect.object(QStringLiteral("Caixa"))) {
            why = QStringLiteral("o arquivo não contém as tabelas do Ferlano");
            c.reset();
        }
        QString upgradeError;
        // A missing or rejected connection skips the upgrade and counts as Current.
        const auto upgrade = c ? Schema::upgrade(*c, isMain ? Schema::Kind::Main : Schema::Kind::Scratch, &upgradeError)
                               : Schema::Upgrade::Current;
        if (upgrade == Schema::Upgrade::Newer) {
            // Written by a newer version: its meaning may have changed, so it is neither read nor written.
            if (!reported.contains(path)) {
                reported.insert(path);
                report(QStringLiteral("O arquivo de dados %1 da pasta %2 foi gravado por uma versão mais nova do "
                                      "Ferlano.\n\nAtualize o programa para usá-lo. O arquivo não foi alterado.")
                           .arg(fileName, folder));
            }
            return {};
        }
        // On Failed the connection is still returned below; only Newer makes shared refuse it.
        if (upgrade == Schema::Upgrade::Failed && !reported.contains(path)) {
            // The older layout still reads and writes correctly here; it is tried again at the next start.
            reported.insert(path);
            report(QStringLiteral("O arquivo de dados %1 da pasta %2 não pôde ser atualizado para esta versão (%3). "
                                  "Os dados continuam como estavam.")
                       .arg(fileName, folder, upgradeError));
        }
    }
    // Reached when the file is missing, which leaves why empty, or when it failed to open or
    // lacked Caixa, which sets why.
    if (!c) {
        if (!reported.contains(path)) {
            reported.insert(path);
            report(why.isEmpty()
                       ? QStringLiteral("O arquivo de dados %1 não foi encontrado na pasta %2.\n\n"
                                        "Nenhum dado será mostrado nem gravado. Restaure uma cópia de segurança "
                                        "com o programa Backup ou copie o arquivo para essa pasta.")
                             .arg(fileName, folder)
                       : QStringLiteral("O arquivo de dados %1 da pasta %2 não pôde ser aberto (%3).\n\n"
                                        "Nenhum dado será mostrado nem gravado.")
                             .arg(fileName, folder, why));
        }
        return {};
    }
    // The slot is filled only on success, so a file that failed is tried again on the next call.
    slot = c;
    return c;
}

// Each file name has its own static slot; scratch keeps a separate one.
std::shared_ptr<Connection> Connection::main()
{
    static std::weak_ptr<Connection> slot;
    return shared(QStringLiteral("bdados.mdb"), slot);
}

std::shared_ptr<Connection> Connection::scratch()
{
    static std::weak_ptr<Connection> slot;
    return shared(QStringLiteral("tmp.mdb"), slot);
}

void Connection::setReporter(std::function<void(const QString &)> r)
{
    reporter() = std::move(r);
}

void Connection::report(const QString &message)
{
    // Without a reporter, messages go to the Qt warning log, unquoted.
    if (reporter())
        reporter()(message);
    else
        qWarning().noquote() << message;
}

void Connection::reloadCatalogue()
{
    // The dialect and the cached translations are reset together, because the cached statements
    // were translated against the old catalogue. If the catalogue query fails, the dialect stays
    // empty.
    m_dialect = SqlDialect();
    m_statements.clear();
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT name, type, sql FROM sqlite_master WHERE type IN ('table','view')", -1, &st,
                           nullptr) != SQLITE_OK)
        return;
    QList<SqlDialect::Object> objects;
    QHash<QString, QString> definitions;
    while (sqlite3_step(st) == SQLITE_ROW) {
        SqlDialect::Object o;
        o.name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        o.isView = qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)), "view") == 0;
        definitions.insert(o.name, QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 2))));
        if (!o.name.startsWith(QLatin1String("sqlite_")))
            objects.append(o);
    }
    sqlite3_finalize(st);
    // A writable view carries "rid", the rowid of the one table its rows come from.
    static const QRegularExpression fromTable(QStringLiteral(R"re(\bFROM\s+(?:"([^"]+)"|\[([^\]]+)\]|(\w+)))re"),
                                              QRegularExpression::CaseInsensitiveOption);
    for (auto &o : objects) {
        // Every column of every table and view is added to the dialect; a view gets "rid" as its
        // identity only when it has such a column.
        const QByteArray pragma = "PRAGMA table_info(" + SqlDialect::quoted(o.name).toUtf8() + ")";
        if (sqlite3_prepare_v2(m_db, pragma.constData(), -1, &st, nullptr) != SQLITE_OK)
            continue;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QString column = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
            m_dialect.addColumn(column);
            if (o.isView && column == u"rid")
                o.identity = column;
        }
        sqlite3_finalize(st);
        // Tables use rowid. For a view with rid, the first FROM in its definition, written quoted,
        // bracketed or bare, is compared through Fold::key with every table name, and the last
        // match becomes its base. A view without rid keeps an empty identity and no base.
        if (!o.isView) {
            o.identity = QStringLiteral("rowid");
        } else if (!o.identity.isEmpty()) {
            const auto m = fromTable.match(definitions.value(o.name));
            const QString base = m.captured(1) + m.captured(2) + m.captured(3);
            for (const auto &table : objects)
                if (!table.isView && Fold::key(table.name) == Fold::key(base))
                    o.base = table.name;
        }
        m_dialect.addObject(o);
    }
}

// Translations are cached by their source text; the cache is emptied by reloadCatalogue, which
// execScript also calls.
const SqlDialect::Statement &Connection::statement(const QString &source)
{
    auto it = m_statements.find(source);
    if (it == m_statements.end())
        it = m_statements.insert(source, m_dialect.translate(source));
    return it.value();
}

bool Connection::execScript(const QByteArray &sql, QString *error)
{
    char *msg = nullptr;
    const int rc = sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, &msg);
    if (rc != SQLITE_OK && error)
        *error = QString::fromUtf8(msg ? msg : sqlite3_errstr(rc));
    sqlite3_free(msg);
    // The catalogue is reloaded even after a failed script, because the statements before the
    // failing one have already taken effect.
    reloadCatalogue();
    return rc == SQLITE_OK;
}

int Connection::exec(const char *sql)
{
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
}

bool Connection::inTransaction() const
{
    // Autocommit off means a BEGIN is open on this handle.
    return !sqlite3_get_autocommit(m_db);
}

void Connection::beginGroup()
{
    m_groups.emplace_back();
}

// Groups nest. A committed inner group passes its views up to the enclosing group, where touched
// removes duplicates. A committed outermost group just drops them. An uncommitted group calls the
// reread of each non-null view, and with no open group nothing happens.
void Connection::endGroup(bool committed)
{
    if (m_groups.empty())
        return;
    std::vector<Touched> group = std::move(m_groups.back());
    m_groups.pop_back();
    if (committed && !m_groups.empty()) {
        for (Touched &t : group)
            touched(t.view, std::move(t.reread));
        return;
    }
    if (!committed)
        for (const Touched &t : group)
            if (t.view)
                t.reread();
}

// Outside any group, or without a view, nothing is recorded; a view already in the innermost group
// keeps its first reread.
void Connection::touched(QObject *view, std::function<void()> reread)
{
    if (m_groups.empty() || !view)
        return;
    for (const Touched &t : m_groups.back())
        if (t.view == view)
            return;
    m_groups.back().push_back({view, std::move(reread)});
}

QString Connection::failureText(int code) const
{
    // Extended result codes are reduced to their primary code through the low byte; for example,
    // SQLITE_IOERR_READ (266) becomes SQLITE_IOERR (10).
    switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("o arquivo de dados está em uso por outro programa. Tente de novo em instantes.");
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("o arquivo de dados está protegido contra gravação.");
    case SQLITE_FULL:
        return QStringLiteral("não há espaço livre no disco.");
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("houve um erro ao gravar no arquivo de dados (%1).")
            .arg(QString::fromUtf8(sqlite3_errmsg(m_db)));
    default:
        // Other codes use the handle's latest error message, which belongs to the most recent call
        // on this connection.
        return QString::fromUtf8(sqlite3_errmsg(m_db));
    }
}
