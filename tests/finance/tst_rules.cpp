// The core's rules called directly, over a real database file: bills and their repetitions, settling a
// bill, the instalment plan, balances and the statement's running balance.
#include "Bills.h"
#include "Connection.h"
#include "Dataset.h"
#include "Fixture.h"
#include "Ledger.h"
#include "Msg.h"
#include "QueriesLedger.h"
#include "QueryView.h"

#include <QTest>
#include <memory>

namespace {

QString rows(const Fixture &f, const QString &select)
{
    // Wraps the given SELECT as a subquery and joins its column `x` with " | " into one text, so
    // every query passed here must name its output column `x`, and rows come out in the order the
    // inner query gives.
    return f.scalar(QStringLiteral("SELECT group_concat(x, ' | ') FROM (%1)").arg(select));
}

Money money(const char *text)
{
    // The optional from `Money::read` is dereferenced directly, so callers pass only literals it
    // reads, such as "1.234,50" or "100,00".
    return *Money::read(QString::fromUtf8(text));
}

} // namespace

// Each test runs on its own `Fixture`, made in `init` and dropped in `cleanup`, so rows, triggers
// and messages from one test never reach the next.
class RulesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> m_fixture;

    // Every bill built here has the value 1.234,50, the supplier "Luz d'Água" (its apostrophe must
    // survive quoting) and the code 836200000; only the due date, bank and cheque vary between
    // calls.
    Bills::Conta conta(const QDate &vencimento, const QString &banco = {}, const QString &cheque = {})
    {
        return {vencimento, money("1.234,50"), QStringLiteral("Luz d'Água"), QStringLiteral("Conta de luz"),
                banco,      cheque,            QStringLiteral("Custo Fixo"), QString(), QStringLiteral("836200000")};
    }

    // A bill to pay, open, and its identity.
    qint64 openBill(const QString &valor = QStringLiteral("1.234,56"))
    {
        // The value is pasted into the SQL text, so callers pass plain literals; `[Valor Pago]`
        // 'N' is what the tests below read as an open bill.
        m_fixture->exec(QStringLiteral("INSERT INTO Pagar ([Data de Vencimento], Valor, Histórico, Tipo, [Valor Pago]) "
                                       "VALUES ('10/03/2025', '%1', 'Aluguel', 'Moradia', 'N')")
                            .arg(valor));
        // The highest rowid is the row just inserted, since nothing else writes to `Pagar` in
        // these tests.
        return m_fixture->scalar(QStringLiteral("SELECT max(rowid) FROM Pagar")).toLongLong();
    }

    // The movement written when a bill is settled; the settling test expects it stored in `Caixa`
    // as a debit of 1.234,56 with credit 0,00, dated 10/03/2025 whatever paid date `baixa` gets.
    static Ledger::Movimento pagamento()
    {
        return {QStringLiteral("10/03/2025"), QStringLiteral("01"), QString(), QStringLiteral("Aluguel"),
                QStringLiteral("Moradia"),    money("1.234,56"),    false};
    }

private slots:
    void init() { m_fixture = std::make_unique<Fixture>(); }
    void cleanup() { m_fixture.reset(); }

    void repetitions_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<int>("repeat");
        QTest::addColumn<QString>("banco");
        QTest::addColumn<QString>("cheque");
        QTest::addColumn<QString>("stored");
        // Each date comes from the first, not from the one before: 31/01 gives 29/02 in the leap
        // year, then back to 31/03 and 30/04; the code 836200000 is stored on the first bill only.
        QTest::newRow("end of month") << QDate(2024, 1, 31) << 3 << "" << ""
                                      << "31/01/2024##836200000 | 29/02/2024## | 31/03/2024## | "
                                         "30/04/2024##";
        QTest::newRow("into the next year") << QDate(2024, 11, 15) << 2 << "BB" << ""
                                            << "15/11/2024#BB#836200000 | 15/12/2024#BB# | 15/01/2025#BB#";
        // The cheque "000123" is stored without its leading zeros after the bank and " / ", and
        // counts up by one per repetition: 123, 124, 125.
        QTest::newRow("cheques counted up") << QDate(2025, 3, 5) << 2 << "Caixa 0042" << "000123"
                                            << "05/03/2025#Caixa 0042 / 123#836200000 | "
                                               "05/04/2025#Caixa 0042 / 124# | 05/05/2025#Caixa 0042 / 125#";
        // A repeat of 0 stores the single bill.
        QTest::newRow("no repetition") << QDate(2025, 3, 5) << 0 << "" << "" << "05/03/2025##836200000";
        // With no bank the cheque part starts at "/ " with nothing before it.
        QTest::newRow("a cheque, no bank") << QDate(2025, 3, 5) << 1 << "" << "7"
                                           << "05/03/2025#/ 7#836200000 | 05/04/2025#/ 8#";
    }
    void repetitions()
    {
        QFETCH(QDate, first);
        QFETCH(int, repeat);
        QFETCH(QString, banco);
        QFETCH(QString, cheque);
        QFETCH(QString, stored);
        // `lanca` stores `repeat + 1` bills: the first and its repetitions.
        QVERIFY(Bills::lanca(Connection::main(), Bills::Lado::Pagar, conta(first, banco, cheque), repeat));
        QCOMPARE(rows(*m_fixture, QStringLiteral("SELECT [Data de Vencimento] || '#' || Banco || '#' || "
                                                 "ifnull([Código de Pagamento], '') AS x FROM Pagar ORDER BY rowid")),
                 stored);
        // Every bill, repetitions included, carries the value, the open mark and the supplier; the
        // apostrophe is doubled inside the SQL literal.
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT count(*) FROM Pagar WHERE Valor = '1.234,50' AND "
                                                  "[Valor Pago] = 'N' AND Fornecedor = 'Luz d''Água'")),
                 QString::number(repeat + 1));
    }

    // One bill that cannot be stored takes the others back; the largest entry goes in whole.
    void aBillAndItsRepetitionsLandTogether()
    {
        // The trigger aborts the third insert and any after it, so a bill with 3 repetitions (4
        // rows) fails partway through.
        m_fixture->exec(QStringLiteral("CREATE TRIGGER full BEFORE INSERT ON Receber WHEN "
                                       "(SELECT count(*) FROM Receber) >= 2 BEGIN SELECT RAISE(ABORT, 'cheio'); END"));
        // Answers Ok to the one message box the failed store is expected to raise.
        Msg::script({QMessageBox::Ok});
        QVERIFY(!Bills::lanca(Connection::main(), Bills::Lado::Receber, conta(QDate(2025, 1, 1)), 3));
        // A count of 0 shows the two rows already inserted were taken back with the failing one.
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT count(*) FROM Receber")), QStringLiteral("0"));
        m_fixture->exec(QStringLiteral("DROP TRIGGER full"));
        // 601 rows means `MaxRepeticoes` is 600: 600 months after 31/01/2025 is 31/01/2075, the
        // last due date.
        QVERIFY(Bills::lanca(Connection::main(), Bills::Lado::Receber, conta(QDate(2025, 1, 31)),
                             Bills::MaxRepeticoes));
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT count(*) FROM Receber")), QStringLiteral("601"));
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT [Data de Vencimento] FROM Receber ORDER BY rowid DESC")),
                 QStringLiteral("31/01/2075"));
        QVERIFY(!Bills::lanca(Connection::main(), Bills::Lado::Receber, conta(QDate(2025, 1, 31)),
                              Bills::MaxRepeticoes + 1));
    }

    void settlingWritesTheBillAndTheMovementTogether()
    {
        const qint64 bill = openBill();
        // The paid date and amount are stored as the texts given ("5/3/2025", "1.000,00"), while
        // `Valor` keeps the bill's own 1.234,56.
        QCOMPARE(Bills::baixa(Connection::main(), Bills::Lado::Pagar, bill, QStringLiteral("5/3/2025"),
                              QStringLiteral("1.000,00"), pagamento()),
                 Bills::Baixa::Feita);
        QCOMPARE(rows(*m_fixture, QStringLiteral("SELECT Valor || ' ' || [Valor Pago] || ' ' || [Data Paga] AS x "
                                                 "FROM Pagar")),
                 QStringLiteral("1.234,56 1.000,00 5/3/2025"));
        QCOMPARE(rows(*m_fixture, QStringLiteral("SELECT Data || ' ' || Caixa || ' ' || Débito || ' ' || Crédito || ' ' "
                                                 "|| Histórico AS x FROM Caixa")),
                 QStringLiteral("10/03/2025 01 1.234,56 0,00 Aluguel"));
        // `baixa` must leave no transaction open on the shared connection, whether it commits or
        // rolls back.
        QVERIFY(!Connection::main()->inTransaction());
    }

    // Two windows (or two programs) settling the same bill: one movement, never two.
    void aBillSettledMeanwhileIsNotSettledTwice()
    {
        const qint64 bill = openBill();
        auto db = Connection::main();
        QCOMPARE(Bills::baixa(db, Bills::Lado::Pagar, bill, QStringLiteral("10/03/2025"), QStringLiteral("1.234,56"),
                              pagamento()),
                 Bills::Baixa::Feita);
        // The bill is no longer 'N', so the second call writes nothing: still one `Caixa` row and
        // the first paid date.
        QCOMPARE(Bills::baixa(db, Bills::Lado::Pagar, bill, QStringLiteral("11/03/2025"), QStringLiteral("1.234,56"),
                              pagamento()),
                 Bills::Baixa::JaBaixada);
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT count(*) FROM Caixa")), QStringLiteral("1"));
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT [Data Paga] FROM Pagar")), QStringLiteral("10/03/2025"));
        // A bill that no longer exists is reported the same way, even with no movement to write.
        m_fixture->exec(QStringLiteral("DELETE FROM Pagar"));
        QCOMPARE(Bills::baixa(db, Bills::Lado::Pagar, bill, QStringLiteral("10/03/2025"), QStringLiteral("1,00"),
                              std::nullopt),
                 Bills::Baixa::JaBaixada);
    }

    // A movement that cannot be stored leaves the bill open: nothing of the settlement is kept.
    void aFailedMovementLeavesTheBillOpen()
    {
        const qint64 bill = openBill();
        // The trigger refuses every `Caixa` insert, so the movement half of the settlement fails
        // and the bill's update must be rolled back with it.
        m_fixture->exec(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON Caixa BEGIN "
                                       "SELECT RAISE(ABORT, 'recusado'); END"));
        Msg::script({QMessageBox::Ok});
        QCOMPARE(Bills::baixa(Connection::main(), Bills::Lado::Pagar, bill, QStringLiteral("10/03/2025"),
                              QStringLiteral("1.234,56"), pagamento()),
                 Bills::Baixa::Falhou);
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT [Valor Pago] FROM Pagar")), QStringLiteral("N"));
        QCOMPARE(Msg::asked().size(), 1);
    }

    void instalments_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("parts");
        QTest::addColumn<double>("percent");
        QTest::addColumn<QString>("expected");
        // 100,00 with a third down: the down payment and the second part are 33,33, and the
        // leftover cent goes to the last part, 33,34.
        QTest::newRow("100,00 in 3 parts") << "100,00" << 3 << 100.0 / 3 << "33,33 33,33 33,34";
        QTest::newRow("1.000,00 in 3 parts") << "1.000,00" << 3 << 100.0 / 3 << "333,33 333,33 333,34";
        QTest::newRow("1.000,00 in 4 parts") << "1.000,00" << 4 << 25.0 << "250,00 250,00 250,00 250,00";
        // 40% down takes 400,00; the remaining 600,00 splits into two parts of 300,00.
        QTest::newRow("40% down") << "1.000,00" << 3 << 40.0 << "400,00 300,00 300,00";
        // With one part the whole value is the down payment, whatever the percentage.
        QTest::newRow("one part is the whole value") << "1.000,00" << 1 << 40.0 << "1.000,00";
        // One cent in 600 parts: 599 parts of 0,00 and the cent on the last, 600 texts in all.
        QTest::newRow("a cent in 600 parts") << "0,01" << 600 << 100.0 / 600 << "0,00 " + QString("0,00 ").repeated(598) + "0,01";
        QTest::newRow("negative") << "-90" << 3 << 100.0 / 3 << "-30,00 -30,00 -30,00";
    }
    void instalments()
    {
        QFETCH(QString, value);
        QFETCH(int, parts);
        QFETCH(double, percent);
        QFETCH(QString, expected);
        // `partes` gives an empty optional for 0 parts or more than `MaxParcelas`, as the last
        // checks below expect.
        const auto p = Parcelamento::partes(*Money::read(value), parts, percent);
        QVERIFY(p);
        QStringList texts{p->entrada.text()};
        Money sum = p->entrada;
        for (const Money &m : p->parcelas) {
            texts << m.text();
            sum += m;
        }
        QCOMPARE(texts.join(QLatin1Char(' ')), expected);
        // However it rounds, the down payment plus the parts must add up to the value exactly.
        QCOMPARE(sum, *Money::read(value));
        QVERIFY(!Parcelamento::partes(*Money::read(value), 0, percent));
        QVERIFY(!Parcelamento::partes(*Money::read(value), Parcelamento::MaxParcelas + 1, percent));
    }

    // The plan as stored: a first part due today is paid from the account, the others are bills; the
    // stored parts add up to the value.
    void aPlanIsStoredWhole()
    {
        const QDate hoje(2025, 3, 10);
        // Due dates step 30 days from the first: 10/03/2025, then 09/04 and 09/05.
        Parcelamento::Plano plano{*Parcelamento::partes(money("100,00"), 3, 100.0 / 3),
                                  hoje,
                                  30,
                                  QStringLiteral("01"),
                                  QStringLiteral("Geladeira"),
                                  QStringLiteral("NF 7"),
                                  QStringLiteral("Loja d'Ouro"),
                                  QStringLiteral("Casa")};
        // The part due today becomes a `Caixa` debit of 33,33 carrying the document; the other two
        // become bills named "- Parc. 2" and "- Parc. 3".
        QVERIFY(Parcelamento::grava(Connection::main(), plano, hoje));
        QCOMPARE(rows(*m_fixture, QStringLiteral("SELECT Data || ' ' || Débito || ' ' || Documento AS x FROM Caixa")),
                 QStringLiteral("10/03/2025 33,33 NF 7"));
        QCOMPARE(rows(*m_fixture, QStringLiteral("SELECT [Data de Vencimento] || ' ' || Valor || ' ' || Histórico AS x "
                                                 "FROM Pagar ORDER BY rowid")),
                 QStringLiteral("09/04/2025 33,33 Geladeira - Parc. 2 | 09/05/2025 33,34 Geladeira - Parc. 3"));
        // With the first part due tomorrow none is paid now: all three go to `Pagar`, beside the
        // two from before, five in all.
        plano.primeira = hoje.addDays(1);
        QVERIFY(Parcelamento::grava(Connection::main(), plano, hoje));
        QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT count(*) FROM Pagar")), QStringLiteral("5"));
    }

    // The figures under a list, and an account's balance, from the cells as they are stored: empty and
    // unreadable amounts add nothing.
    void balances()
    {
        // Account 01: debits 100,00 + 1.000,00 + empty + "abc" = 1.100,00; credits 250,50 + 10,00
        // = 260,50; balance −839,50 over 5 rows, the last dated 09/03/2009. The account 02 row
        // counts for neither.
        m_fixture->exec(QStringLiteral(
            "INSERT INTO Caixa (Data, Caixa, Histórico, Tipo, Débito, Crédito) VALUES "
            "('05/03/2009','01','Luz','Contas','100,00','0,00'),('06/03/2009','01','Salário','Renda','0,00','250,50'),"
            "('07/03/2009','01','Aluguel','Casa','1.000,00','0,00'),('08/03/2009','01','Vazio','Casa','',''),"
            "('09/03/2009','01','Ilegível','Casa','abc','10,00'),('09/03/2009','02','Outra','Casa','5,00','0,00')"));
        QueryView view;
        QVERIFY(view.open(Queries::Ledger::DaConta, {QStringLiteral("01")}));
        const Ledger::Resumo r = Ledger::resume(view);
        QCOMPARE(r.saldo.text(), QStringLiteral("-839,50"));
        QCOMPARE(r.numero, 5);
        QCOMPARE(r.ultima, QStringLiteral("09/03/2009"));
        QCOMPARE(Ledger::saldo(Connection::main(), QStringLiteral("01"))->text(), QStringLiteral("-839,50"));
        // An account with no movements has a balance of 0,00.
        QCOMPARE(Ledger::saldo(Connection::main(), QStringLiteral("99"))->text(), QStringLiteral("0,00"));
    }

    // A decade of movements: every account's statement ends on its balance, to the cent.
    void theStatementEndsOnTheBalance()
    {
        Dataset::Size size;
        size.accounts = 8;
        size.movements = 30000;
        size.billsPerSide = 10;
        size.contacts = 10;
        size.appointments = 10;
        QString error;
        const QString path = m_fixture->path(QStringLiteral("decada.mdb"));
        QVERIFY2(Dataset::ensure(path, size, &error), qPrintable(error));
        auto db = Connection::open(path, Connection::Mode::Existing);
        QVERIFY(db);
        QueryView contas(db);
        QVERIFY(contas.open(Queries::Ledger::ContasPorCodigo));
        QCOMPARE(contas.count(), size.accounts);
        // For each account the callback keeps the last running balance and counts lines; that last
        // balance must equal what `Ledger::saldo` computes separately.
        for (int row = 0; row < contas.count(); ++row) {
            const QString conta = contas.cell(row, contas.columnIndex(QStringLiteral("Código")));
            Money last;
            int lines = 0;
            QVERIFY(Ledger::extrato(db, conta, QString(), [&](const QueryView &, int, Money saldo) {
                last = saldo;
                ++lines;
                return true;
            }));
            QVERIFY(lines > 0);
            QCOMPARE(last, *Ledger::saldo(db, conta));
        }
    }
};

QTEST_MAIN(RulesTest)
#include "tst_rules.moc"
