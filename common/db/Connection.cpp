#include "Connection.h"
#include "DateText.h"
#include "Fold.h"
#include "Schema.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <sqlite3.h>
#include <string>

namespace {

int &defaultBusyMs()
{
    static int ms = 3000;
    return ms;
}

std::function<void(const QString &)> &reporter()
{
    static std::function<void(const QString &)> r;
    return r;
}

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
    const int ka = DateText::storedKey(ca, na), kb = DateText::storedKey(cb, nb);
    if (ka != kb)
        return ka < kb ? -1 : 1;
    return Fold::collate(ca, na, cb, nb);
}

void likeFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return; // NULL: a column with no value never matches
    char32_t escape = '\\';
    if (argc == 3) {
        const char *e = reinterpret_cast<const char *>(sqlite3_value_text(argv[2]));
        const int ne = sqlite3_value_bytes(argv[2]);
        escape = ne > 0 ? Fold::decode(e, e + ne) : 0;
    }
    const char *pattern = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const int np = sqlite3_value_bytes(argv[0]);
    const char *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[1]));
    const int nt = sqlite3_value_bytes(argv[1]);
    sqlite3_result_int(ctx, Fold::like(pattern, np, text, nt, escape) ? 1 : 0);
}

// The search's comparison without its index: contem(text, piece) is 1 when the text contains the piece,
// accents (those the index's copies leave out) and letter case ignored. NULL never contains anything.
// It runs on every row of a scan: the folded piece is kept with the statement, and the text is folded
// into a buffer reused from row to row.
char32_t foldForSearch(char32_t c)
{
    return c < 0x80 ? ((c >= 'A' && c <= 'Z') ? c + 32 : c) : Fold::caseFold(SqlDialect::unaccent(c));
}

struct Piece
{
    std::u32string folded;
    std::string ascii; // the same, when every folded letter is ASCII
    bool isAscii = true;
};

void containsFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return;
    auto *piece = static_cast<Piece *>(sqlite3_get_auxdata(ctx, 1));
    if (!piece) {
        piece = new Piece;
        const char *p = reinterpret_cast<const char *>(sqlite3_value_text(argv[1]));
        const char *end = p + sqlite3_value_bytes(argv[1]);
        while (p < end) {
            const char32_t c = foldForSearch(Fold::decode(p, end));
            piece->folded.push_back(c);
            piece->isAscii = piece->isAscii && c < 0x80;
            piece->ascii.push_back(char(c));
        }
        sqlite3_set_auxdata(ctx, 1, piece, [](void *d) { delete static_cast<Piece *>(d); });
        piece = static_cast<Piece *>(sqlite3_get_auxdata(ctx, 1));
        if (!piece)
            return sqlite3_result_error_nomem(ctx);
    }
    const char *p = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const int n = sqlite3_value_bytes(argv[0]);
    // Most texts are plain ASCII: compared byte by byte, letter case set aside.
    thread_local std::string lower;
    lower.resize(size_t(n));
    bool ascii = true;
    for (int i = 0; i < n && ascii; ++i) {
        const auto c = static_cast<unsigned char>(p[i]);
        ascii = c < 0x80;
        lower[size_t(i)] = char((c >= 'A' && c <= 'Z') ? c + 32 : c);
    }
    if (ascii) {
        sqlite3_result_int(ctx, piece->isAscii && std::string_view(lower).find(piece->ascii) != std::string_view::npos);
        return;
    }
    thread_local std::u32string text;
    text.clear();
    const char *end = p + n;
    while (p < end)
        text.push_back(foldForSearch(Fold::decode(p, end)));
    sqlite3_result_int(ctx, std::u32string_view(text).find(piece->folded) != std::u32string_view::npos ? 1 : 0);
}

void registerFunctions(sqlite3 *db)
{
    sqlite3_create_collation_v2(db, "ptbr", SQLITE_UTF8, nullptr, ptbrCollation, nullptr);
    sqlite3_create_collation_v2(db, "data_br", SQLITE_UTF8, nullptr, dateCollation, nullptr);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(db, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "contem", 2, flags, nullptr, containsFunction, nullptr, nullptr, nullptr);
}

} // namespace

Connection::Connection(sqlite3 *db, const QString &path) : m_db(db), m_path(path), m_busyMs(defaultBusyMs())
{
    registerFunctions(m_db);
    // A page cache of up to 64 MB instead of SQLite's 2 MB: a ledger, a search or the totals read again on the
    // next keystroke find their pages here instead of copying them from the kernel once more. (Measured
    // against mapping the file into memory and temporary tables in memory, which did not help as much.)
    sqlite3_exec(m_db, "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
    reloadCatalogue();
}

Connection::~Connection()
{
    sqlite3_close_v2(m_db);
}

std::shared_ptr<Connection> Connection::open(const QString &path, Mode mode, QString *error)
{
    sqlite3 *db = nullptr;
    // Each connection is used by the one thread that opened it; SQLite's own locking is not needed.
    int flags = (mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    if (mode == Mode::Create)
        flags |= SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        if (error)
            *error = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        return {};
    }
    // Before the first statement: another program writing at this moment is waited out, not taken
    // for a file that cannot be opened.
    sqlite3_busy_timeout(db, defaultBusyMs());
    // Failures keep their detail (a read that failed, a file replaced under us) for failureText.
    sqlite3_extended_result_codes(db, 1);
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

std::shared_ptr<Connection> Connection::shared(const QString &fileName, std::weak_ptr<Connection> &slot)
{
    if (auto existing = slot.lock())
        return existing;
    static QSet<QString> reported;
    const QString folder = QDir::toNativeSeparators(QDir::currentPath());
    const QString path = QDir::current().filePath(fileName);
    QString why;
    std::shared_ptr<Connection> c;
    if (QFileInfo::exists(path)) {
        c = open(path, Mode::Existing, &why);
        const bool isMain = fileName == u"bdados.mdb";
        if (c && isMain && !c->m_dialect.object(QStringLiteral("Caixa"))) {
            why = QStringLiteral("o arquivo não contém as tabelas do Ferlano");
            c.reset();
        }
        QString upgradeError;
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
        if (upgrade == Schema::Upgrade::Failed && !reported.contains(path)) {
            // The older layout still reads and writes correctly here; it is tried again at the next start.
            reported.insert(path);
            report(QStringLiteral("O arquivo de dados %1 da pasta %2 não pôde ser atualizado para esta versão (%3). "
                                  "Os dados continuam como estavam.")
                       .arg(fileName, folder, upgradeError));
        }
    }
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
    slot = c;
    return c;
}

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

void Connection::setBusyTimeout(int ms)
{
    defaultBusyMs() = ms;
}

int Connection::busyTimeout()
{
    return defaultBusyMs();
}

void Connection::waitForBusy(int ms)
{
    sqlite3_busy_timeout(m_db, ms);
}

Connection::ShortWait::ShortWait(const std::shared_ptr<Connection> &db, int ms) : m_db(db)
{
    if (m_db)
        m_db->waitForBusy(std::min(ms, m_db->m_busyMs));
}

Connection::ShortWait::~ShortWait()
{
    if (m_db)
        m_db->waitForBusy(m_db->m_busyMs);
}

void Connection::setReporter(std::function<void(const QString &)> r)
{
    reporter() = std::move(r);
}

void Connection::report(const QString &message)
{
    if (reporter())
        reporter()(message);
    else
        qWarning().noquote() << message;
}

void Connection::reloadCatalogue()
{
    m_dialect = SqlDialect();
    m_statements.clear();
    sqlite3_stmt *st = nullptr;
    // The search index and the tables SQLite keeps it in are no record sources: their columns would only
    // shadow the spelling of ours.
    if (sqlite3_prepare_v2(m_db,
                           "SELECT name, type, sql FROM sqlite_master WHERE type IN ('table','view') AND name NOT IN "
                           "(SELECT name FROM pragma_table_list WHERE schema = 'main' AND type IN ('virtual','shadow'))",
                           -1, &st, nullptr) != SQLITE_OK)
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
    reloadCatalogue();
    return rc == SQLITE_OK;
}

int Connection::exec(const char *sql)
{
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
}

bool Connection::inTransaction() const
{
    return !sqlite3_get_autocommit(m_db);
}

void Connection::beginGroup()
{
    m_groups.emplace_back();
}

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

void Connection::touched(QObject *view, std::function<void()> reread)
{
    if (m_groups.empty() || !view)
        return;
    for (const Touched &t : m_groups.back())
        if (t.view == view)
            return;
    m_groups.back().push_back({view, std::move(reread)});
}

QString Connection::failureText(int code, Access access) const
{
    // The extended code says more than the primary one (a read that failed, a file replaced under us);
    // it is the connection's own when it matches the code we were given.
    const int extended = (sqlite3_extended_errcode(m_db) & 0xFF) == (code & 0xFF) ? sqlite3_extended_errcode(m_db)
                                                                                    : code;
    const QString detail = QString::fromUtf8(sqlite3_errmsg(m_db));
    switch (extended) {
    case SQLITE_READONLY_DBMOVED:
        return QStringLiteral("o arquivo de dados foi substituído ou apagado por outro programa depois que este "
                              "programa o abriu. Feche o programa e abra-o de novo para ver o arquivo atual.");
    case SQLITE_IOERR_READ:
    case SQLITE_IOERR_SHORT_READ:
        return QStringLiteral("houve um erro ao ler o arquivo de dados (%1).").arg(detail);
    default:
        break;
    }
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
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("o arquivo de dados está danificado (%1).").arg(detail);
    case SQLITE_CANTOPEN:
        return QStringLiteral("o arquivo de dados não pôde ser aberto (%1).").arg(detail);
    case SQLITE_IOERR:
        return access == Access::Read ? QStringLiteral("houve um erro ao ler o arquivo de dados (%1).").arg(detail)
                                      : QStringLiteral("houve um erro ao gravar no arquivo de dados (%1).").arg(detail);
    default:
        return detail;
    }
}
