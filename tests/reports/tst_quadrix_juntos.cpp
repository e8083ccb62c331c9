// The reports program run three at once on one folder while another program writes to the database:
// each run waits for the write to end instead of failing with "database is locked".
#include "Files.h"
#include "Fixture.h"

#include <QDir>
#include <QProcess>
#include <QTest>

#include <memory>
#include <sqlite3.h>

class QuadrixJuntosTest : public QObject
{
    Q_OBJECT

    // Whether the process has the file open (SQLite opens it before its first statement).
    static bool abriu(const QProcess &p, const QString &arquivo)
    {
        const QDir fds(QStringLiteral("/proc/%1/fd").arg(p.processId()));
        for (const QFileInfo &fd : fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
            if (fd.symLinkTarget() == arquivo)
                return true;
        return false;
    }

private slots:
    void threeReportsWaitOutAWriter_data()
    {
        QTest::addColumn<QStringList>("relatorio");
        QTest::newRow("extrato") << QStringList{"--extrato", "01", "01/01/2000", "31/12/2030"};
        QTest::newRow("contas a pagar") << QStringList{"--contas", "pagar"};
    }

    void threeReportsWaitOutAWriter()
    {
        QFETCH(QStringList, relatorio);
        Fixture fixture;
        fixture.exec(QStringLiteral("INSERT INTO Caixa (Data, Caixa, Histórico, Tipo, Débito, Crédito) "
                                    "VALUES ('05/03/2009', '01', 'Padaria d''Ajuda', 'Alimentação', '12,50', '0,00')"));
        fixture.exec(QStringLiteral("INSERT INTO Pagar (\"Data de Vencimento\", Valor, Histórico, Tipo, \"Valor Pago\") "
                                    "VALUES ('10/03/2009', '80,00', 'Luz', 'Contas de Luz', 'N')"));
        const QString banco = QFileInfo(fixture.path("bdados.mdb")).canonicalFilePath();

        // Another program in the middle of a write: it holds the database until its transaction ends.
        sqlite3 *escritor = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(banco).constData(), &escritor), SQLITE_OK);
        QCOMPARE(sqlite3_exec(escritor, "BEGIN EXCLUSIVE; INSERT INTO Caixas (\"Código\", \"Descrição\") "
                                        "VALUES ('02', 'Poupança')",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);

        std::vector<std::unique_ptr<QProcess>> quadrix;
        for (int i = 0; i < 3; ++i) {
            auto p = std::make_unique<QProcess>();
            p->setProcessChannelMode(QProcess::SeparateChannels);
            p->start(QStringLiteral(QUADRIX_BIN),
                     QStringList{"--pasta", fixture.folder(), "--csv", fixture.path(QStringLiteral("r%1.csv").arg(i))} +
                         relatorio);
            QVERIFY(p->waitForStarted());
            quadrix.push_back(std::move(p));
        }
        // Each one has come to the database while it is held: the write ends only then.
        for (const auto &p : quadrix)
            QTRY_VERIFY_WITH_TIMEOUT(abriu(*p, banco) || p->state() == QProcess::NotRunning, 20000);
        QTest::qWait(300); // (not needed for the check: it gives a run that does not wait the time to fail)
        QCOMPARE(sqlite3_exec(escritor, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(escritor);

        for (int i = 0; i < 3; ++i) {
            QProcess &p = *quadrix[size_t(i)];
            QTRY_VERIFY_WITH_TIMEOUT(p.state() == QProcess::NotRunning, 60000);
            const QByteArray erro = p.readAllStandardError();
            QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, erro.constData());
            QVERIFY2(!erro.contains("locked"), erro.constData());
            QVERIFY(readFile(fixture.path(QStringLiteral("r%1.csv").arg(i))).size() > 0);
        }
    }
};

QTEST_MAIN(QuadrixJuntosTest)
#include "tst_quadrix_juntos.moc"
