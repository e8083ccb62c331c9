// The tray watcher on a desktop with a tray and a notification service (tests/sentrava/desktop.sh starts
// them): its icon docks in the tray with the mark and the tooltip, and its notices reach the service,
// read here off the session bus as the service receives them.
#include "Fixture.h"
#include "Notificador.h"
#include "Sentinela.h"

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTest>

namespace {

const QDate Dia(2009, 3, 5);

struct Notice
{
    QString titulo;
    QString texto;
};

// Every Notify call dbus-monitor has printed so far: app name, id, icon, summary, body.
QList<Notice> notices(const QByteArray &monitor)
{
    QList<Notice> out;
    static const QRegularExpression string(QStringLiteral("^\\s*string \"([^\"]*)\""),
                                           QRegularExpression::MultilineOption);
    const QString text = QString::fromUtf8(monitor);
    const QStringList calls = text.split(QStringLiteral("method call "), Qt::SkipEmptyParts);
    for (const QString &call : calls) {
        if (!call.contains(QStringLiteral("member=Notify")))
            continue;
        QStringList strings;
        for (auto it = string.globalMatch(call); it.hasNext();)
            strings << it.next().captured(1);
        if (strings.size() >= 4)
            out.append({strings[2], strings[3]});
    }
    return out;
}

} // namespace

class SentravaDesktopTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> m_fixture;
    QProcess m_monitor;
    QByteArray m_lido;

    static bool semBandeja() { return qEnvironmentVariableIntValue("SENTRAVA_SEM_BANDEJA") == 1; }

    QList<Notice> recebidos()
    {
        m_lido += m_monitor.readAllStandardOutput();
        return notices(m_lido);
    }
    int quantos(const QString &titulo)
    {
        int n = 0;
        for (const Notice &a : recebidos())
            n += a.titulo == titulo;
        return n;
    }

private slots:
    void initTestCase()
    {
        if (const QByteArray porque = qgetenv("SENTRAVA_SEM_DESKTOP"); !porque.isEmpty())
            QSKIP(porque.constData());
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        // The tray and the service were started by the script; give them the time they take to come up.
        QTRY_VERIFY_WITH_TIMEOUT(Notificador::disponivel(), 20000);
        if (!semBandeja())
            QTRY_VERIFY_WITH_TIMEOUT(QSystemTrayIcon::isSystemTrayAvailable(), 20000);

        m_monitor.start(QStringLiteral("dbus-monitor"),
                        {QStringLiteral("--session"),
                         QStringLiteral("type='method_call',interface='org.freedesktop.Notifications',member='Notify'")});
        QVERIFY(m_monitor.waitForStarted());
        // The monitor is listening once a notice sent now comes back through it.
        QTRY_VERIFY_WITH_TIMEOUT(
            [this] {
                Notificador::mostra(QStringLiteral("sonda"), QStringLiteral("sonda"));
                QTest::qWait(200);
                return quantos(QStringLiteral("sonda")) > 0;
            }(),
            20000);
        QProcess::execute(QStringLiteral("dunstctl"), {QStringLiteral("close-all")});
    }
    void cleanupTestCase()
    {
        m_monitor.kill();
        m_monitor.waitForFinished();
    }
    void init() { m_fixture = std::make_unique<Fixture>(); }
    void cleanup() { m_fixture.reset(); }

    // Bills due today show in the tooltip and in the notice at the start; an appointment ten minutes
    // ahead is announced once, however often the watcher checks.
    void dueTodayAndAppointment()
    {
        if (semBandeja())
            QSKIP("este desktop não tem bandeja");
        m_fixture->exec(QStringLiteral(
            "INSERT INTO Pagar ([Data de Vencimento], Valor, Histórico, [Valor Pago]) VALUES "
            "('05/03/2009', '1.000,00', 'Aluguel', 'N'), ('5/3/2009', '234,56', 'Luz', 'N'), "
            "('01/03/2009', '80,00', 'Água', 'N'), ('', '5,00', 'Sem data', 'N');"
            "INSERT INTO Receber ([Data de Vencimento], Valor, Histórico, [Valor Pago]) VALUES "
            "('05/03/2009', '300,00', 'Consulta & <retorno>', 'N');"
            "INSERT INTO Agenda (Funcionário, Data, Hora, Compromisso) VALUES ('Ana', '05/03/2009', '09:00', 'Dentista')"));
        Sentinela sentinela(m_fixture->path(QStringLiteral("bdados.mdb")), m_fixture->folder());
        QDateTime agora(Dia, QTime(8, 50));
        sentinela.setRelogio([&agora] { return agora; });
        const int antes = recebidos().size();
        QVERIFY(sentinela.inicia());

        QVERIFY(sentinela.icone());
        QVERIFY(sentinela.icone()->isVisible());
        // Docked: the tray gave the icon its place on the screen.
        QTRY_VERIFY_WITH_TIMEOUT(sentinela.icone()->geometry().isValid(), 10000);
        QVERIFY(sentinela.marcado());
        QCOMPARE(sentinela.icone()->toolTip(),
                 QStringLiteral("Sentrava\n"
                                "A pagar: 2 contas vencem hoje (R$ 1.234,56), 1 vencida (R$ 80,00)\n"
                                "A receber: 1 conta vence hoje (R$ 300,00)\n"
                                "1 compromisso hoje"));

        const QString resumo = QStringLiteral("Ferlano — contas de 05/03/2009");
        const QString lembrete = QStringLiteral("Compromisso às 09:00 (em 10 min)");
        QTRY_COMPARE(recebidos().size(), antes + 2);
        const QList<Notice> vistos = recebidos().mid(antes);
        QCOMPARE(vistos[0].titulo, resumo);
        QCOMPARE(vistos[0].texto, QStringLiteral("A pagar hoje: 2 contas, R$ 1.234,56\n"
                                                 "  • Luz — 234,56\n"
                                                 "  • Aluguel — 1.000,00\n"
                                                 "A pagar vencidas: 1 conta, R$ 80,00\n"
                                                 "  • Água — 80,00\n"
                                                 "A receber hoje: 1 conta, R$ 300,00\n"
                                                 // escaped, or the service would drop "<retorno>" as a tag
                                                 "  • Consulta &amp; &lt;retorno&gt; — 300,00\n"
                                                 "1 compromisso na agenda hoje."));
        QCOMPARE(vistos[1].titulo, lembrete);
        QCOMPARE(vistos[1].texto, QStringLiteral("Dentista"));

        // Later checks, and "Verificar agora" from the menu: nothing announced again.
        agora = agora.addSecs(60);
        sentinela.verifica();
        sentinela.acaoVerificar()->trigger();
        agora = agora.addSecs(9 * 60);
        sentinela.verifica();
        // A notice sent after them marks where the bus has got to.
        Notificador::mostra(QStringLiteral("marca"), QString());
        QTRY_COMPARE(quantos(QStringLiteral("marca")), 1);
        QCOMPARE(quantos(lembrete), 1);
        QCOMPARE(quantos(resumo), 1);

        // The service shows them (and pictures of them, and of the menu, for looking at).
        QProcess count;
        count.start(QStringLiteral("dunstctl"), {QStringLiteral("count"), QStringLiteral("displayed")});
        QVERIFY(count.waitForFinished());
        QVERIFY2(count.readAll().trimmed().toInt() >= 1, "dunst shows none of the notices");
        if (const QString pasta = qEnvironmentVariable("SENTRAVA_FOTOS"); !pasta.isEmpty()) {
            QDir().mkpath(pasta);
            // The summary and the reminder alone on the screen, as the user sees them at 08:50.
            QProcess::execute(QStringLiteral("dunstctl"), {QStringLiteral("close-all")});
            const auto resumoDoDia = Verificacao::resumo(*sentinela.situacao(), QStringLiteral("R$"));
            Notificador::mostra(resumoDoDia.titulo, resumoDoDia.texto);
            Notificador::mostra(lembrete, QStringLiteral("Dentista"));
            QTest::qWait(1000); // only for the picture: dunst draws on its own time
            QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(pasta).filePath(QStringLiteral("desktop.png")));
            sentinela.menu()->popup(QPoint(860, 26));
            QTRY_VERIFY(sentinela.menu()->isVisible());
            QTest::qWait(500);
            sentinela.menu()->grab().save(QDir(pasta).filePath(QStringLiteral("menu.png")));
            QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(pasta).filePath(QStringLiteral("desktop-menu.png")));
            sentinela.menu()->hide();
        }
        QProcess::execute(QStringLiteral("dunstctl"), {QStringLiteral("close-all")});
    }

    // A desktop without a tray: the summary still comes as a notice, and no icon is made.
    void withoutTray()
    {
        if (!semBandeja())
            QSKIP("este desktop tem bandeja");
        QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
        m_fixture->exec(QStringLiteral("INSERT INTO Pagar ([Data de Vencimento], Valor, Histórico, [Valor Pago]) "
                                       "VALUES ('05/03/2009', '10,00', 'Luz', 'N')"));
        Sentinela sentinela(m_fixture->path(QStringLiteral("bdados.mdb")), m_fixture->folder());
        sentinela.setRelogio([] { return QDateTime(Dia, QTime(7, 0)); });
        const int antes = recebidos().size();
        QVERIFY(sentinela.inicia());
        QVERIFY(!sentinela.icone());
        QTRY_COMPARE(recebidos().size(), antes + 1);
        QCOMPARE(recebidos().last().titulo, QStringLiteral("Ferlano — contas de 05/03/2009"));
        QCOMPARE(recebidos().last().texto, QStringLiteral("A pagar hoje: 1 conta, R$ 10,00\n  • Luz — 10,00"));
        QProcess::execute(QStringLiteral("dunstctl"), {QStringLiteral("close-all")});

        // The panel comes up after the watcher (a session start): the next check puts the icon in it.
        QProcess bandeja;
        bandeja.start(QStringLiteral("trayer"), {QStringLiteral("--edge"), QStringLiteral("top"),
                                                 QStringLiteral("--widthtype"), QStringLiteral("request"),
                                                 QStringLiteral("--height"), QStringLiteral("24")});
        QVERIFY(bandeja.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QSystemTrayIcon::isSystemTrayAvailable(), 20000);
        sentinela.verifica();
        QVERIFY(sentinela.icone());
        QTRY_VERIFY_WITH_TIMEOUT(sentinela.icone()->geometry().isValid(), 10000);
        QVERIFY(sentinela.marcado());
        bandeja.kill();
        bandeja.waitForFinished();
    }
};

QTEST_MAIN(SentravaDesktopTest)
#include "tst_sentrava_desktop.moc"
