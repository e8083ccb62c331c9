/*
 * Builds the benchmark database by creating the main schema and filling it in one transaction with
 * rows from a fixed-seed generator, so every machine gets the same data for a given Size. A stamp
 * file beside the database records the generator version and the movement count. ensure rebuilds
 * only when that stamp is missing or differs. Each table is filled through one reused prepared
 * statement, rebinding every column for each row.
 */
#include "Dataset.h"

#include "AmountText.h"
#include "Connection.h"
#include "DateText.h"
#include "Schema.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <sqlite3.h>

namespace Dataset {

namespace {

// Part of the stamp: raising it makes ensure rebuild every existing dataset, as "5 100000" no
// longer matches "6 100000".
constexpr int Version = 5;

// xorshift64*: the same sequence on every machine.
struct Random
{
    // Fixed starting state, so the sequence repeats; it must stay nonzero, as xorshift keeps zero
    // at zero forever.
    quint64 s = 0x9E3779B97F4A7C15ull;
    quint64 next()
    {
        s ^= s >> 12;
        s ^= s << 25;
        s ^= s >> 27;
        return s * 2685821657736338717ull;
    }
    // The remainder of the next value, in 0..n-1; n must be above zero.
    int below(int n) { return int(next() % quint64(n)); }
    // The list must not be empty.
    template <typename T> const T &pick(const QList<T> &list) { return list.at(below(int(list.size()))); }
};

const QStringList Histories = {
    QStringLiteral("Padaria Pão de Açúcar"), QStringLiteral("Conta de luz"), QStringLiteral("Água e esgoto"),
    QStringLiteral("Salário do mês"), QStringLiteral("Farmácia São João"), QStringLiteral("Posto d'Ajuda"),
    QStringLiteral("Aluguel do apartamento"), QStringLiteral("Restaurante O'Hara"), QStringLiteral("Escola das crianças"),
    QStringLiteral("Transferência para poupança"), QStringLiteral("Manutenção do carro"), QStringLiteral("Cinema"),
    QStringLiteral("Gás d'água"), QStringLiteral("Plano de saúde"), QStringLiteral("Presente de aniversário"),
    QStringLiteral("Venda de artesanato"), QStringLiteral("Dentista Dra. Conceição"), QStringLiteral("IPTU parcela")};
const QStringList Markets = {QStringLiteral("Supermercado Bom Preço"), QStringLiteral("Mercado Central"),
                             QStringLiteral("Hipermercado Extra"), QStringLiteral("Mercado do Zé")};
const QStringList Names = {QStringLiteral("João"),   QStringLiteral("Maria"),  QStringLiteral("José"),
                           QStringLiteral("Ana"),    QStringLiteral("Antônio"), QStringLiteral("Francisca"),
                           QStringLiteral("Conceição"), QStringLiteral("Luís"), QStringLiteral("Sebastião"),
                           QStringLiteral("Márcia"), QStringLiteral("Raimundo"), QStringLiteral("Íris")};
const QStringList Surnames = {QStringLiteral("Silva"),  QStringLiteral("Santos"),  QStringLiteral("D'Ávila"),
                              QStringLiteral("Oliveira"), QStringLiteral("Souza"), QStringLiteral("Pereira"),
                              QStringLiteral("Lima"),   QStringLiteral("Gonçalves"), QStringLiteral("Araújo"),
                              QStringLiteral("Conceição"), QStringLiteral("Assunção"), QStringLiteral("Brandão")};

// One prepared statement, finalized with the object; columns are bound with text and a row written
// with run.
struct Insert
{
    sqlite3_stmt *st = nullptr;
    Insert(sqlite3 *db, const char *sql) { sqlite3_prepare_v2(db, sql, -1, &st, nullptr); }
    ~Insert() { sqlite3_finalize(st); }
    // SQLITE_TRANSIENT makes SQLite keep its own copy, since the UTF-8 buffer u is freed when this
    // returns.
    Insert &text(int i, const QString &v)
    {
        const QByteArray u = v.toUtf8();
        sqlite3_bind_text(st, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // The reset readies the statement for the next row; bindings stay as they were, so each loop
    // binds every column again.
    bool run()
    {
        const bool ok = sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
        return ok;
    }
};

// At least two digits: 1 gives "01", 12 gives "12", 100 gives "100".
QString code(int i)
{
    return QString::number(i).rightJustified(2, QLatin1Char('0'));
}

// Between 100 and 200099 cents, handed to AmountText for its text form.
QString amount(Random &r)
{
    return AmountText::formatCents(r.below(200000) + 100);
}

// Draws from r happen in a fixed order, so adding or moving one draw changes every row after it.
bool fill(sqlite3 *db, const Size &size)
{
    Random r;
    const QDate start(2015, 1, 1);
    const int days = 3650;
    QStringList categories;
    // The first names take Histories' first word plus " e cia", as "Conta de luz" gives "Conta e
    // cia"; past its 18 entries they are "Categoria 18", "Categoria 19" and so on.
    for (int i = 0; i < size.categories; ++i)
        categories << (i < Histories.size() ? Histories[i].section(QLatin1Char(' '), 0, 0) + QStringLiteral(" e cia")
                                            : QStringLiteral("Categoria %1").arg(i));
    // Emptied first, so the categories and accounts are only the ones written below.
    sqlite3_exec(db, "DELETE FROM Caixas; DELETE FROM \"Tipos de Lançamentos\";", nullptr, nullptr, nullptr);
    Insert cat(db, "INSERT INTO \"Tipos de Lançamentos\" (\"Descrição\") VALUES (?)");
    for (const QString &c : categories)
        cat.text(1, c).run();
    Insert acc(db, "INSERT INTO Caixas (\"Código\", \"Descrição\") VALUES (?, ?)");
    for (int i = 1; i <= size.accounts; ++i)
        acc.text(1, code(i)).text(2, i == 1 ? QStringLiteral("Caixa") : QStringLiteral("Banco %1").arg(i)).run();

    Insert mov(db, "INSERT INTO Caixa (Data, Caixa, Documento, \"Histórico\", Tipo, \"Débito\", \"Crédito\") "
                   "VALUES (?, ?, ?, ?, ?, ?, ?)");
    for (int i = 0; i < size.movements; ++i) {
        // With a BusiestShare of 0.4, the values 0 to 399 of 1000 pass, so about two movements in
        // five go to account "01".
        const bool busiest = r.below(1000) < int(BusiestShare * 1000);
        const QString account = busiest ? code(1) : code(2 + r.below(size.accounts - 1));
        const QString history = r.below(2) ? r.pick(Markets) : r.pick(Histories);
        // One movement in four is a credit; the value goes in one column and "0,00" in the other.
        const bool credit = r.below(4) == 0;
        const QString value = amount(r);
        mov.text(1, DateText::format(start.addDays(r.below(days))))
            .text(2, account)
            .text(3, r.below(3) ? QString::number(r.below(99999)) : QString())
            .text(4, history)
            .text(5, r.pick(categories))
            .text(6, credit ? QStringLiteral("0,00") : value)
            .text(7, credit ? value : QStringLiteral("0,00"));
        if (!mov.run())
            return false;
    }

    for (const char *table : {"Pagar", "Receber"}) {
        const QByteArray sql = QByteArray("INSERT INTO ") + table +
                               " (\"Data de Vencimento\", Valor, Fornecedor, \"Histórico\", \"Observação\", Banco, "
                               "Tipo, \"Data Paga\", \"Valor Pago\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
        Insert bill(db, sql.constData());
        for (int i = 0; i < size.billsPerSide; ++i) {
            // Due dates run up to 4014 days after the start, a year beyond the movements' span.
            const QDate due = start.addDays(r.below(days + 365));
            // Only bills due before 2025 can be paid, nine in ten of them, up to four days late;
            // the others keep an empty paid date and "N" as paid value.
            const bool paid = due < QDate(2025, 1, 1) && r.below(10) < 9;
            const QString value = amount(r);
            bill.text(1, DateText::format(due))
                .text(2, value)
                .text(3, r.pick(Names) + QLatin1Char(' ') + r.pick(Surnames))
                .text(4, r.pick(Histories))
                .text(5, r.below(5) ? QString() : QStringLiteral("Observação nº %1").arg(i))
                .text(6, QStringLiteral("Banco do Brasil 1234-5 / %1").arg(850 + i))
                .text(7, r.pick(categories))
                .text(8, paid ? DateText::format(due.addDays(r.below(5))) : QString())
                .text(9, paid ? value : QStringLiteral("N"));
            if (!bill.run())
                return false;
        }
    }

    Insert contact(db, "INSERT INTO Contatos (Nome, Sobrenome, Empresa, Telefone1, \"Tipo Telefone1\", \"E-mail1\", "
                       "Cidade, Estado, \"Data de Nascimento\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (int i = 0; i < size.contacts; ++i) {
        const QString name = r.pick(Names) + QStringLiteral(" %1").arg(i);
        // The index in the first name keeps names distinct; birthdays fall from 1950 to 2004, on
        // days 1 to 28 so that every month allows them.
        contact.text(1, name)
            .text(2, r.pick(Surnames))
            .text(3, r.below(3) ? QString() : QStringLiteral("Comércio %1 Ltda.").arg(r.pick(Surnames)))
            .text(4, QStringLiteral("(31) 9%1-%2").arg(1000 + r.below(9000)).arg(1000 + r.below(9000)))
            .text(5, r.below(2) ? QStringLiteral("Celular") : QStringLiteral("Residencial"))
            .text(6, QStringLiteral("contato%1@exemplo.com.br").arg(i))
            .text(7, r.below(2) ? QStringLiteral("Belo Horizonte") : QStringLiteral("São Paulo"))
            .text(8, r.below(2) ? QStringLiteral("MG") : QStringLiteral("SP"))
            .text(9, DateText::format(QDate(1950 + r.below(55), 1 + r.below(12), 1 + r.below(28))));
        if (!contact.run())
            return false;
    }

    Insert book(db, "INSERT INTO Agendas (Nome) VALUES (?)");
    book.text(1, QStringLiteral("Trabalho")).run();
    Insert appointment(db, "INSERT INTO Agenda (\"Funcionário\", Data, Hora, Compromisso) VALUES (?, ?, ?, ?)");
    for (int i = 0; i < size.appointments; ++i) {
        // Half-hour slots 16 to 39: 16 gives "08:00", 33 gives "16:30", 39 gives "19:30".
        const int slot = 16 + r.below(24);
        appointment.text(1, r.below(2) ? QStringLiteral("Pessoal") : QStringLiteral("Trabalho"))
            .text(2, DateText::format(start.addDays(r.below(days))))
            .text(3, QStringLiteral("%1:%2").arg(slot / 2, 2, 10, QLatin1Char('0')).arg(slot % 2 ? "30" : "00"))
            .text(4, r.pick(Names) + QStringLiteral(" - reunião sobre ") + r.pick(Histories));
        if (!appointment.run())
            return false;
    }
    // A rare payee: one movement and one bill in RareShare carry the name, for the searches that find a few
    // rows among many. Written after the rest so the other rows are as the generator always made them.
    const QByteArray rare = QStringLiteral("UPDATE Caixa SET \"Histórico\" = \"Histórico\" || ' - %1' WHERE rowid % %2 = 0;"
                                           "UPDATE Pagar SET Fornecedor = '%1' WHERE rowid % %2 = 0;")
                                .arg(RareName)
                                .arg(RareShare)
                                .toUtf8();
    // With a RareShare of 500, rowids 500, 1000, 1500 and so on are marked: Caixa gets " - " and
    // the name appended, Pagar gets it as the whole payee.
    return sqlite3_exec(db, rare.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace

// Reuses the file when it exists and its stamp reads the version and movement count; otherwise
// deletes it and builds it again. Only those two values are compared, so a change in other Size
// fields alone does not cause a rebuild.
bool ensure(const QString &path, const Size &size, QString *error)
{
    const QString stamp = path + QStringLiteral(".version");
    QFile version(stamp);
    const QByteArray wanted = QByteArray::number(Version) + ' ' + QByteArray::number(size.movements);
    if (QFileInfo::exists(path) && version.open(QIODevice::ReadOnly) && version.readAll() == wanted)
        return true;
    // Closed so that the same QFile can be opened for writing once the build succeeds.
    version.close();
    QFile::remove(path);
    if (!Schema::createMain(path, error))
        return false;
    auto db = Connection::open(path, Connection::Mode::Existing, error);
    if (!db)
        return false;
    // One transaction speeds the many inserts and lets a failed fill roll back to the empty
    // schema.
    sqlite3_exec(db->handle(), "BEGIN", nullptr, nullptr, nullptr);
    const bool ok = fill(db->handle(), size);
    sqlite3_exec(db->handle(), ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
    if (!ok) {
        if (error)
            *error = QString::fromUtf8(sqlite3_errmsg(db->handle()));
        return false;
    }
    // Written last, so a build that fails or is cut short leaves no stamp and is redone next time.
    if (version.open(QIODevice::WriteOnly))
        version.write(wanted);
    return true;
}

} // namespace Dataset
