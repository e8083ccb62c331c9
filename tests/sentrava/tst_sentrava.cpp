// The tray watcher's checks over a real database file: what is due, the texts it shows, the reminders,
// the daily summary, and that it holds the file only while it reads.
#include "Fixture.h"
#include "Inicio.h"
#include "Instancia.h"
#include "Keys.h"
#include "Sentinela.h"
#include "Settings.h"
#include "SettingsFault.h"
#include "UmaSo.h"
#include "Verificacao.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

namespace {

// Thursday, 5 March 2009.
const QDate Dia(2009, 3, 5);

QDateTime em(const QString &hhmm, const QDate &dia = Dia)
{
    return QDateTime(dia, QTime::fromString(hhmm, QStringLiteral("hh:mm")));
}

QStringList historicos(const Today::ContasDoDia &c)
{
    QStringList out;
    for (const auto &conta : c.contas)
        out << conta.historico;
    return out;
}

// The descriptors this process holds on a file.
int abertos(const QString &arquivo)
{
    const QString alvo = QFileInfo(arquivo).canonicalFilePath();
    int n = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString &fd : fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        if (QFileInfo(fds.filePath(fd)).symLinkTarget() == alvo)
            ++n;
    return n;
}

} // namespace

class SentravaTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> m_fixture;

    QString banco() const { return m_fixture->path(QStringLiteral("bdados.mdb")); }

    void conta(const char *lado, const QString &vencimento, const QString &valor, const QString &historico,
               const QString &pago = QStringLiteral("N"))
    {
        m_fixture->exec(QStringLiteral("INSERT INTO %1 ([Data de Vencimento], Valor, Histórico, [Valor Pago]) "
                                       "VALUES ('%2', '%3', '%4', '%5')")
                            .arg(QLatin1StringView(lado), vencimento, valor, historico, pago));
    }
    void compromisso(const QString &hora, const QString &texto, const QString &data = QStringLiteral("05/03/2009"))
    {
        m_fixture->exec(QStringLiteral("INSERT INTO Agenda (Funcionário, Data, Hora, Compromisso) "
                                       "VALUES ('Ana', '%1', '%2', '%3')")
                            .arg(data, hora, texto));
    }

private slots:
    void init() { m_fixture = std::make_unique<Fixture>(); }
    void cleanup() { m_fixture.reset(); }

    // Each stored due date lands in today's list, the overdue list or neither, on both sides.
    void whatIsDue_data()
    {
        QTest::addColumn<QString>("vencimento");
        QTest::addColumn<QString>("pago");
        QTest::addColumn<QString>("lista"); // hoje, vencida or nenhuma
        QTest::newRow("today") << "05/03/2009" << "N" << "hoje";
        QTest::newRow("today typed short") << "5/3/2009" << "N" << "hoje";
        QTest::newRow("today with spaces") << " 05/03/2009 " << "N" << "hoje";
        QTest::newRow("yesterday") << "04/03/2009" << "N" << "vencida";
        QTest::newRow("last year") << "31/12/2008" << "N" << "vencida";
        QTest::newRow("short, overdue") << "1/3/2009" << "N" << "vencida";
        QTest::newRow("tomorrow") << "06/03/2009" << "N" << "nenhuma";
        QTest::newRow("next year, earlier day") << "01/01/2010" << "N" << "nenhuma";
        QTest::newRow("empty") << "" << "N" << "nenhuma";
        QTest::newRow("garbage") << "amanhã" << "N" << "nenhuma";
        QTest::newRow("no such day") << "31/02/2009" << "N" << "nenhuma";
        QTest::newRow("settled today") << "05/03/2009" << "S" << "nenhuma";
        QTest::newRow("settled, overdue") << "01/03/2009" << "S" << "nenhuma";
    }
    void whatIsDue()
    {
        QFETCH(QString, vencimento);
        QFETCH(QString, pago);
        QFETCH(QString, lista);
        for (const char *lado : {"Pagar", "Receber"})
            conta(lado, vencimento, QStringLiteral("10,00"), QString::fromLatin1(lado), pago);
        const auto s = Verificacao::verifica(banco(), Dia);
        QVERIFY(s);
        for (const auto &[lado, p] : {std::pair{"Pagar", s->pagar}, std::pair{"Receber", s->receber}}) {
            const QStringList um{QString::fromLatin1(lado)};
            QCOMPARE(historicos(p.hoje), lista == u"hoje" ? um : QStringList());
            QCOMPARE(historicos(p.vencidas), lista == u"vencida" ? um : QStringList());
        }
        QCOMPARE(Verificacao::temPendencias(*s), lista != u"nenhuma");
    }

    // The tooltip and the daily summary, counted and summed per side, in due-date order.
    void texts()
    {
        conta("Pagar", QStringLiteral("05/03/2009"), QStringLiteral("1.000,00"), QStringLiteral("Aluguel"));
        conta("Pagar", QStringLiteral("5/3/2009"), QStringLiteral("234,56"), QStringLiteral("Luz"));
        conta("Pagar", QStringLiteral("02/03/2009"), QStringLiteral("80,00"), QStringLiteral("Água"));
        conta("Pagar", QStringLiteral("06/03/2009"), QStringLiteral("999,00"), QStringLiteral("Amanhã"));
        conta("Receber", QStringLiteral("01/02/2009"), QStringLiteral("50"), QStringLiteral("Consulta"));
        conta("Receber", QStringLiteral("03/02/2009"), QStringLiteral("abc"), QString());
        compromisso(QStringLiteral("09:00"), QStringLiteral("Dentista"));
        m_fixture->exec(QStringLiteral("INSERT INTO Contatos (Nome, [Data de Nascimento]) VALUES ('Bia', '05/03/1990')"));
        const auto s = Verificacao::verifica(banco(), Dia);
        QVERIFY(s);
        QCOMPARE(Verificacao::dica(*s, QStringLiteral("R$")),
                 QStringLiteral("Sentrava\n"
                                "A pagar: 2 contas vencem hoje (R$ 1.234,56), 1 vencida (R$ 80,00)\n"
                                "A receber: 2 vencidas (R$ 50,00)\n"
                                "1 compromisso hoje"));
        const Verificacao::Aviso resumo = Verificacao::resumo(*s, QStringLiteral("R$"));
        QCOMPARE(resumo.titulo, QStringLiteral("Ferlano — contas de 05/03/2009"));
        QCOMPARE(resumo.texto, QStringLiteral("A pagar hoje: 2 contas, R$ 1.234,56\n"
                                              "  • Luz — 234,56\n"
                                              "  • Aluguel — 1.000,00\n"
                                              "A pagar vencidas: 1 conta, R$ 80,00\n"
                                              "  • Água — 80,00\n"
                                              "A receber vencidas: 2 contas, R$ 50,00\n"
                                              "  • Consulta — 50,00\n"
                                              "  • (sem histórico) — abc\n"
                                              "1 compromisso na agenda hoje."));

        // Nothing due, and a long list cut after five.
        m_fixture->exec(QStringLiteral("DELETE FROM Pagar; DELETE FROM Receber; DELETE FROM Agenda"));
        auto vazio = Verificacao::verifica(banco(), Dia);
        QVERIFY(vazio);
        QCOMPARE(Verificacao::dica(*vazio, QStringLiteral("R$")), QStringLiteral("Sentrava\nNenhuma conta vence hoje."));
        QCOMPARE(Verificacao::resumo(*vazio, QStringLiteral("R$")).texto,
                 QStringLiteral("Nenhuma conta a pagar ou a receber vence hoje, e nenhuma está vencida."));
        for (int i = 1; i <= 7; ++i)
            conta("Receber", QStringLiteral("05/03/2009"), QStringLiteral("1,00"), QStringLiteral("Aula %1").arg(i));
        const auto muitas = Verificacao::verifica(banco(), Dia);
        QCOMPARE(Verificacao::linhaDoLado(muitas->receber, QStringLiteral("R$")),
                 QStringLiteral("7 contas vencem hoje (R$ 7,00)"));
        QVERIFY(Verificacao::resumo(*muitas, QStringLiteral("R$")).texto.endsWith(QStringLiteral("  • Aula 5 — 1,00\n  e mais 2")));
    }

    // The watcher itself, its clock stepped a minute at a time: an appointment ten minutes ahead is announced
    // once and only once; the summary comes at the start and at the first check after its time each day.
    void remindersAndSummary()
    {
        compromisso(QStringLiteral("09:00"), QStringLiteral("Dentista"));
        compromisso(QStringLiteral("09:00"), QStringLiteral("Dentista"));   // booked twice: two notices
        compromisso(QStringLiteral("9:30"), QStringLiteral("Banco"));
        compromisso(QStringLiteral("manhã"), QStringLiteral("Sem hora"));   // never announced
        compromisso(QStringLiteral("09:05"), QStringLiteral("Ontem"), QStringLiteral("04/03/2009"));
        Settings::save(Keys::SentravaResumo, QStringLiteral("08:30"));

        Sentinela sentinela(banco(), m_fixture->folder());
        QDateTime agora = em(QStringLiteral("08:40"));
        sentinela.setRelogio([&agora] { return agora; });
        QSignalSpy avisos(&sentinela, &Sentinela::avisou);
        QStringList vistos;
        const auto passo = [&](const QDateTime &t) {
            agora = t;
            avisos.clear();
            sentinela.verifica();
            QStringList out;
            for (const auto &a : avisos)
                out << a.at(0).toString() + QLatin1Char('|') + a.at(1).toString();
            return out;
        };
        const QString resumo = QStringLiteral("Ferlano — contas de 05/03/2009|Nenhuma conta a pagar ou a receber vence hoje, "
                                              "e nenhuma está vencida.\n4 compromissos na agenda hoje.");
        QCOMPARE(passo(em(QStringLiteral("08:40"))), QStringList{resumo});
        QCOMPARE(passo(em(QStringLiteral("08:49"))), QStringList());
        const QStringList dentista{QStringLiteral("Compromisso às 09:00 (em 10 min)|Dentista"),
                                   QStringLiteral("Compromisso às 09:00 (em 10 min)|Dentista")};
        QCOMPARE(passo(em(QStringLiteral("08:50"))), dentista);
        QCOMPARE(passo(em(QStringLiteral("08:51"))), QStringList());
        sentinela.acaoVerificar()->trigger(); // "Verificar agora" announces nothing twice either
        QCOMPARE(avisos.size(), 0);
        QCOMPARE(passo(em(QStringLiteral("09:00"))), QStringList());
        // A check missed (the machine asleep) still announces what has not begun.
        QCOMPARE(passo(em(QStringLiteral("09:29"))), QStringList{QStringLiteral("Compromisso às 09:30 (em 1 min)|Banco")});
        QCOMPARE(passo(em(QStringLiteral("09:30"))), QStringList());
        QCOMPARE(passo(em(QStringLiteral("23:59"))), QStringList());

        // The next day: the summary waits for its time, then comes once; the appointments are that day's.
        compromisso(QStringLiteral("09:00"), QStringLiteral("Dentista"), QStringLiteral("06/03/2009"));
        const QDate amanha = Dia.addDays(1);
        QCOMPARE(passo(em(QStringLiteral("08:00"), amanha)), QStringList());
        QCOMPARE(passo(em(QStringLiteral("08:30"), amanha)),
                 QStringList{QStringLiteral("Ferlano — contas de 06/03/2009|Nenhuma conta a pagar ou a receber vence "
                                            "hoje, e nenhuma está vencida.\n1 compromisso na agenda hoje.")});
        QCOMPARE(passo(em(QStringLiteral("08:55"), amanha)),
                 QStringList{QStringLiteral("Compromisso às 09:00 (em 5 min)|Dentista")});
        QCOMPARE(passo(em(QStringLiteral("08:56"), amanha)), QStringList());
    }

    // The minutes before an appointment come from the watcher's own settings; garbage reads as 10.
    void reminderMinutes_data()
    {
        QTest::addColumn<QString>("minutos");
        QTest::addColumn<QString>("primeiro"); // the first check (minute by minute from 08:30) that announces
        QTest::newRow("default") << QString() << "08:50";
        QTest::newRow("thirty") << "30" << "08:30";
        QTest::newRow("zero: at the time") << "0" << "09:00";
        QTest::newRow("garbage") << "dez" << "08:50";
        QTest::newRow("negative") << "-5" << "08:50";
    }
    void reminderMinutes()
    {
        QFETCH(QString, minutos);
        QFETCH(QString, primeiro);
        compromisso(QStringLiteral("09:00"), QStringLiteral("Reunião"));
        if (!minutos.isNull())
            Settings::save(Keys::SentravaMinutos, minutos);
        Sentinela sentinela(banco(), m_fixture->folder());
        QDateTime agora = em(QStringLiteral("08:29"));
        sentinela.setRelogio([&agora] { return agora; });
        sentinela.verifica(); // the start's summary
        QSignalSpy avisos(&sentinela, &Sentinela::avisou);
        QStringList quando;
        for (QDateTime t = em(QStringLiteral("08:30")); t <= em(QStringLiteral("09:10")); t = t.addSecs(60)) {
            agora = t;
            const qsizetype antes = avisos.size();
            sentinela.verifica();
            if (avisos.size() > antes)
                quando << t.toString(QStringLiteral("hh:mm"));
        }
        QCOMPARE(quando, QStringList{primeiro});
    }

    // Between checks the file is not held; the watcher reads a file it may not write; it never changes it.
    void databaseClosedBetweenChecks()
    {
        conta("Pagar", QStringLiteral("05/03/2009"), QStringLiteral("10,00"), QStringLiteral("Luz"));
        QFile::setPermissions(banco(), QFile::ReadOwner);
        const QByteArray antes = [&] { QFile f(banco()); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        Sentinela sentinela(banco(), m_fixture->folder());
        sentinela.setRelogio([] { return em(QStringLiteral("10:00")); });
        QCOMPARE(abertos(banco()), 0);
        for (int i = 0; i < 3; ++i) {
            sentinela.verifica();
            QVERIFY(sentinela.marcado());
            QCOMPARE(abertos(banco()), 0);
        }
        QFile f(banco());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), antes);
        QVERIFY(!QFile::exists(banco() + QStringLiteral("-journal")));
        QFile::setPermissions(banco(), QFile::ReadOwner | QFile::WriteOwner);

        // While a backup moves the file away and puts it back, the check in between finds nothing and
        // says so once; the next one reads again.
        QSignalSpy avisos(&sentinela, &Sentinela::avisou);
        QVERIFY(QFile::rename(banco(), banco() + QStringLiteral(".copia")));
        sentinela.verifica();
        sentinela.verifica();
        QCOMPARE(avisos.size(), 1);
        QVERIFY(avisos.at(0).at(1).toString().startsWith(QStringLiteral("Não foi possível ler ")));
        QVERIFY(!sentinela.marcado());
        QVERIFY(QFile::rename(banco() + QStringLiteral(".copia"), banco()));
        sentinela.verifica();
        QVERIFY(sentinela.marcado());
    }

    // A damaged file, or one another program holds locked, is a check that found nothing, not a crash.
    void unreadableDatabase()
    {
        {
            sqlite3 *db = nullptr;
            QCOMPARE(sqlite3_open(QFile::encodeName(banco()).constData(), &db), SQLITE_OK);
            QCOMPARE(sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
            QVERIFY(!Verificacao::verifica(banco(), Dia));
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
        QVERIFY(Verificacao::verifica(banco(), Dia));
        QFile f(banco());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'x'));
        f.close();
        QVERIFY(!Verificacao::verifica(banco(), Dia));
        QVERIFY(!Verificacao::verifica(m_fixture->path(QStringLiteral("nada.mdb")), Dia));
        QVERIFY(!QFile::exists(m_fixture->path(QStringLiteral("nada.mdb"))));
    }

    // "Iniciar com o sistema" writes the autostart entry and the switch the dashboard reads, and takes
    // both away again; a folder with quotes and a dollar sign stays one argument.
    void startWithTheSession()
    {
        const QString pasta = m_fixture->path(QStringLiteral("Meus \"programas\" $HOME"));
        QVERIFY(QDir().mkpath(pasta));
        Sentinela sentinela(banco(), pasta);
        QVERIFY(!sentinela.acaoIniciar()->isChecked());
        sentinela.acaoIniciar()->trigger();
        QVERIFY(sentinela.acaoIniciar()->isChecked());
        QVERIFY(QFile::exists(Inicio::entrada()));
        QVERIFY(Inicio::entrada().startsWith(m_fixture->path(QStringLiteral("config/autostart/"))));
        QCOMPARE(Settings::get(Keys::SentravaInicia), QStringLiteral("1"));
        QFile entrada(Inicio::entrada());
        QVERIFY(entrada.open(QIODevice::ReadOnly));
        const QStringList linhas = QString::fromUtf8(entrada.readAll()).split(QLatin1Char('\n'));
        QVERIFY(linhas.contains(QStringLiteral("Path=") + pasta));
        QVERIFY(linhas.contains(QStringLiteral("Exec=") + Inicio::exec(QCoreApplication::applicationFilePath())));
        if (const QString validar = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
            !validar.isEmpty()) {
            QProcess p;
            p.start(validar, {Inicio::entrada()});
            QVERIFY(p.waitForFinished());
            QCOMPARE(p.readAll(), QByteArray());
            QCOMPARE(p.exitCode(), 0);
        }
        QCOMPARE(Inicio::exec(QStringLiteral("/a/b \"c\" $d`e`%f\\g")),
                 QStringLiteral("\"/a/b \\\\\"c\\\\\" \\\\$d\\\\`e\\\\`%%f\\\\\\\\g\""));

        sentinela.acaoIniciar()->trigger();
        QVERIFY(!sentinela.acaoIniciar()->isChecked());
        QVERIFY(!QFile::exists(Inicio::entrada()));
        QCOMPARE(Settings::get(Keys::SentravaInicia), QStringLiteral("0"));
    }

    // "Abrir o Ferlano" starts the main program of the programs' folder; with one already running there,
    // the new start hands over to it (which comes to the front) instead of opening a second one.
    void openTheMainProgram()
    {
        const QString programa = m_fixture->path(QStringLiteral("ferlano"));
        QVERIFY(QFile::copy(QStringLiteral(FERLANO_BINARY), programa));
        QVERIFY(QFile::setPermissions(programa, QFile::ReadOwner | QFile::ExeOwner));
        Instancia aberta(m_fixture->folder());
        QCOMPARE(aberta.start(), Instancia::Resultado::Primeira);
        QSignalSpy chamada(&aberta, &Instancia::chamada);
        Sentinela sentinela(banco(), m_fixture->folder());
        sentinela.acaoAbrir()->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(chamada.size(), 1, 20000);
    }

    // When the switch cannot be saved, no entry is left behind that the switch would contradict, and the
    // user is told.
    void startWithTheSessionUnsaved()
    {
        QVERIFY(breakSettings(QStringLiteral("folder is a file")));
        Sentinela sentinela(banco(), m_fixture->folder());
        QSignalSpy avisos(&sentinela, &Sentinela::avisou);
        sentinela.acaoIniciar()->trigger();
        QVERIFY(!sentinela.acaoIniciar()->isChecked());
        QVERIFY(!QFile::exists(Inicio::entrada()));
        QCOMPARE(avisos.size(), 1);
        QCOMPARE(avisos.at(0).at(1).toString(), QStringLiteral("Não foi possível incluir o Sentrava no início da sessão."));
    }

    // A second start ends at once, quietly, while the first one holds the user's lock.
    void secondStartEndsQuietly()
    {
        QTemporaryDir runtime;
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        UmaSo primeira;
        QVERIFY(primeira.primeira());
        QVERIFY(!UmaSo().primeira());

        QProcess segunda;
        segunda.start(QStringLiteral(SENTRAVA_BINARY), {});
        QVERIFY(segunda.waitForFinished(30000));
        QCOMPARE(segunda.exitStatus(), QProcess::NormalExit);
        QCOMPARE(segunda.exitCode(), 0);
        QCOMPARE(segunda.readAllStandardError(), QByteArray());
        QCOMPARE(segunda.readAllStandardOutput(), QByteArray());
        qunsetenv("XDG_RUNTIME_DIR");
    }

    // With no tray and no notification service there is no one to tell: the program ends at once, quietly,
    // and lets go of its lock.
    void noTrayNoServiceEnds()
    {
        QTemporaryDir runtime;
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + runtime.filePath(QStringLiteral("nada")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(SENTRAVA_BINARY), {});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(p.readAllStandardError(), QByteArray());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        QVERIFY(UmaSo().primeira());
        qunsetenv("XDG_RUNTIME_DIR");
    }
};

QTEST_MAIN(SentravaTest)
#include "tst_sentrava.moc"
