// The text search over the search index: the same rows as reading every text, accents and letter case
// ignored; the index kept by the file itself, for rows any SQLite program writes; files of the version
// before the index get it with every row kept.
#include "Connection.h"
#include "Fixture.h"
#include "Msg.h"
#include "QueriesSearch.h"
#include "QueryView.h"
#include "Schema.h"
#include "SqlDialect.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTest>
#include <set>
#include <sqlite3.h>

namespace {

std::set<qint64> rowids(const QString &sql, const QVariantList &params)
{
    QueryView v;
    v.setQuiet(true);
    if (!v.open(sql, params))
        qWarning() << v.lastError() << sql;
    std::set<qint64> out;
    for (v.moveFirst(); !v.eof(); v.moveNext())
        out.insert(v.currentId());
    return out;
}

// What a reader would call "contains": accents and letter case set aside.
QString chave(const QString &text)
{
    return SqlDialect::unaccent(text).toCaseFolded();
}

} // namespace

class SearchTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> m_fixture;

private slots:
    void init() { m_fixture = std::make_unique<Fixture>(); }
    void cleanup()
    {
        m_fixture.reset();
        QVERIFY(Msg::asked().isEmpty());
    }

    // Random texts of accented and plain letters, wildcards, quotes and digits; random pieces of them with
    // their accents and case shuffled, and texts found nowhere. Every search of the index gives exactly the
    // rows whose texts contain the piece.
    void indexedSearchEqualsReadingEveryText()
    {
        const QString letras = QStringLiteral("aáÁAcçÇoõÕeéÉèÈ %_'\"10iíuüUÜnñÑ");
        QRandomGenerator random(20091205);
        auto texto = [&](int max) {
            QString t;
            const int n = random.bounded(max + 1);
            for (int i = 0; i < n; ++i)
                t += letras[random.bounded(int(letras.size()))];
            return t;
        };
        struct Linha
        {
            qint64 rowid;
            QStringList textos; // Histórico, Tipo, Caixa; a null one is NULL
        };
        std::vector<Linha> linhas;
        {
            auto db = Connection::main();
            QVERIFY(db);
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(db->handle(),
                               "INSERT INTO Caixa (\"Histórico\", Tipo, Caixa) VALUES (?, ?, ?)", -1, &st, nullptr);
            for (int i = 0; i < 600; ++i) {
                Linha l;
                for (int c = 0; c < 3; ++c) {
                    const QString t = random.bounded(8) == 0 ? QString() : texto(c == 2 ? 3 : 14);
                    l.textos << t;
                    const QByteArray u = t.toUtf8();
                    if (t.isNull())
                        sqlite3_bind_null(st, c + 1);
                    else
                        sqlite3_bind_text(st, c + 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
                }
                QCOMPARE(sqlite3_step(st), SQLITE_DONE);
                sqlite3_reset(st);
                l.rowid = sqlite3_last_insert_rowid(db->handle());
                linhas.push_back(l);
            }
            sqlite3_finalize(st);
            // Some rows changed and some deleted afterwards: the index follows.
            QCOMPARE(db->exec("UPDATE Caixa SET Tipo = 'Ação' WHERE rowid % 7 = 0"), SQLITE_OK);
            QCOMPARE(db->exec("DELETE FROM Caixa WHERE rowid % 11 = 0"), SQLITE_OK);
        }
        std::erase_if(linhas, [](const Linha &l) { return l.rowid % 11 == 0; });
        for (Linha &l : linhas)
            if (l.rowid % 7 == 0)
                l.textos[1] = QStringLiteral("Ação");

        QStringList buscas = {QStringLiteral("acao"), QStringLiteral("ÇÃO"), QStringLiteral("%"),
                              QStringLiteral("_"),    QStringLiteral("'"),   QStringLiteral("\""),
                              QStringLiteral("\"\""), QStringLiteral("a%"),  QStringLiteral("zzz"),
                              QStringLiteral("   ")};
        while (buscas.size() < 160) {
            const Linha &l = linhas[size_t(random.bounded(int(linhas.size())))];
            const QString fonte = l.textos[random.bounded(3)];
            if (fonte.size() < 1)
                continue;
            const int n = 1 + random.bounded(qMin(5, int(fonte.size())));
            QString pedaco = fonte.mid(random.bounded(int(fonte.size()) - n + 1), n);
            // The same piece as another reader may type it: other case, other accents.
            if (random.bounded(2))
                pedaco = pedaco.toUpper();
            if (random.bounded(2))
                pedaco = SqlDialect::unaccent(pedaco);
            buscas << pedaco;
        }
        for (const QString &busca : buscas) {
            std::set<qint64> esperadas;
            for (const Linha &l : linhas)
                for (const QString &t : l.textos)
                    if (!t.isNull() && chave(t).contains(chave(busca)))
                        esperadas.insert(l.rowid);
            const auto c = Queries::Search::secao(0, busca);
            QVERIFY2(rowids(c.sql, c.params) == esperadas, qPrintable(QStringLiteral("busca «%1»").arg(busca)));
            const auto n = Queries::Search::contagem(0, busca);
            QueryView contagem;
            QVERIFY(contagem.open(n.sql, n.params));
            QCOMPARE(contagem.cell(0, 0).toInt(), int(esperadas.size()));
        }
    }

    // A file of the version before the index: upgraded on open, every row kept, every row found.
    void version2FileGetsTheIndexKeepingEveryRow()
    {
        m_fixture->exec(QStringLiteral(
            "INSERT INTO Caixa (Data, Caixa, \"Histórico\", Tipo, \"Débito\", \"Crédito\") VALUES "
            "('01/03/2009','01','Padaria Pão de Açúcar','Casa','10,00','0,00'),"
            "('02/03/2009','02',NULL,'Açougue','5,00','0,00');"
            "INSERT INTO Pagar (Fornecedor, \"Histórico\", \"Valor Pago\") VALUES ('João','Luz','N');"
            "INSERT INTO Receber (Fornecedor, \"Histórico\", \"Valor Pago\") VALUES ('Cliente','Conceição','N');"
            "INSERT INTO Contatos (Nome, Cidade) VALUES ('Íris','São Paulo');"
            "INSERT INTO Agenda (Data, Compromisso) VALUES ('05/03/2009','Reunião');"));
        QString drop;
        for (const char *t : {"Caixa", "Pagar", "Receber", "Contatos", "Agenda"})
            drop += QStringLiteral("DROP TRIGGER %1_busca_insert; DROP TRIGGER %1_busca_update; "
                                   "DROP TRIGGER %1_busca_delete; DROP TABLE Busca_%1;")
                        .arg(QLatin1String(t));
        m_fixture->exec(drop + QStringLiteral("PRAGMA user_version = 2;"));
        const QString dump = QStringLiteral(
            "SELECT (SELECT group_concat(quote(Data)||quote(Caixa)||quote(\"Histórico\")||quote(Tipo), '|') FROM Caixa)"
            "||(SELECT group_concat(quote(Fornecedor), '|') FROM Pagar)||(SELECT group_concat(quote(Nome)) FROM Contatos)"
            "||(SELECT group_concat(quote(Compromisso)) FROM Agenda)||(SELECT group_concat(quote(\"Histórico\")) "
            "FROM Receber)");
        const QString antes = m_fixture->scalar(dump);
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name LIKE 'Busca%'")),
                 QStringLiteral("0"));

        const struct
        {
            int secao;
            const char *texto;
        } casos[] = {{0, "acucar"}, {0, "ACOUGUE"}, {1, "joao"}, {2, "conceicao"}, {3, "iris"}, {3, "sao"},
                     {4, "reuniao"}};
        for (const auto &c : casos) {
            const auto q = Queries::Search::secao(c.secao, QString::fromUtf8(c.texto));
            QCOMPARE(rowids(q.sql, q.params).size(), size_t(1));
        }
        QCOMPARE(m_fixture->scalar(QStringLiteral("PRAGMA user_version")), QString::number(Schema::Version));
        QCOMPARE(m_fixture->scalar(dump), antes);
        QCOMPARE(m_fixture->scalar(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    }

    // The sqlite3 shell checks the file, writes a row and finds it in the index; our search finds it too.
    void theSqliteShellReadsChecksAndWritesTheFile()
    {
        const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
        QVERIFY2(!shell.isEmpty(), "the sqlite3 shell is installed by scripts/deps.sh");
        QProcess p;
        p.start(shell, {m_fixture->path(QStringLiteral("bdados.mdb")),
                        QStringLiteral("PRAGMA integrity_check; "
                                       "INSERT INTO Contatos (Nome, Cidade) VALUES ('Zé do Açúcar', 'Maceió'); "
                                       "INSERT INTO Busca_Contatos (Busca_Contatos) VALUES ('integrity-check'); "
                                       "SELECT count(*) FROM Busca_Contatos WHERE Busca_Contatos MATCH 'acucar';")});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 QStringList({"ok", "1"}));
        const auto q = Queries::Search::secao(3, QStringLiteral("MACEIO"));
        QCOMPARE(rowids(q.sql, q.params).size(), size_t(1));
    }
};

QTEST_MAIN(SearchTest)
#include "tst_search.moc"
