/*
 * Runs the tray watcher. The constructor builds the menu and a one-minute timer; inicia() checks
 * that some channel to the user exists, runs a first check and starts the timer. Each verifica()
 * reads the situation from the database file for the clock's day, and the result drives the icon
 * mark, the tooltip, the daily summary and the appointment reminders. Every notice goes through
 * avisa(), which tries the notification service first and the tray balloon second. m_situacao,
 * m_marcado and m_falhou carry state between checks.
 */
#include "Sentinela.h"
#include "Inicio.h"
#include "Keys.h"
#include "Notificador.h"
#include "Palette.h"
#include "Programs.h"
#include "Settings.h"
#include "Ui.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QMenu>
#include <QPainter>
#include <QSystemTrayIcon>
#include <QTimer>

namespace {

// VeryCoarseTimer keeps only whole-second accuracy, which suits a once-a-minute check.
constexpr int IntervaloMs = 60 * 1000;

QString moeda()
{
    return Settings::get(Keys::Moeda).trimmed();
}

} // namespace

Sentinela::Sentinela(const QString &arquivo, const QString &pasta, QObject *parent)
    : QObject(parent), m_arquivo(arquivo), m_pasta(pasta), m_relogio([] { return QDateTime::currentDateTime(); })
{
    // The menu has no parent; the destructor deletes it after the icon that shows it.
    m_menu = new QMenu;
    m_menu->setObjectName(QStringLiteral("menuSentrava"));
    m_abrir = m_menu->addAction(QStringLiteral("Abrir o Ferlano"));
    m_verificar = m_menu->addAction(QStringLiteral("Verificar agora"));
    m_iniciar = m_menu->addAction(QStringLiteral("Iniciar com o sistema"));
    m_iniciar->setCheckable(true);
    m_iniciar->setChecked(Inicio::ativo());
    m_menu->addSeparator();
    m_sair = m_menu->addAction(QStringLiteral("Sair"));

    // The main program of the programs' folder is started; one already running on that folder takes the
    // start as a call to come to the front, and the new one ends.
    connect(m_abrir, &QAction::triggered, this, [this] {
        const QString programa = QDir(m_pasta).filePath(QStringLiteral("ferlano"));
        if (QFileInfo::exists(programa))
            QProcess::startDetached(programa, {}, m_pasta);
        else
            Programs::start(QStringLiteral("ferlano"));
    });
    connect(m_verificar, &QAction::triggered, this, &Sentinela::verifica);
    connect(m_iniciar, &QAction::triggered, this, &Sentinela::alternaInicio);
    connect(m_sair, &QAction::triggered, qApp, &QCoreApplication::quit);

    m_timer = new QTimer(this);
    m_timer->setInterval(IntervaloMs);
    m_timer->setTimerType(Qt::VeryCoarseTimer);
    connect(m_timer, &QTimer::timeout, this, &Sentinela::verifica);
}

Sentinela::~Sentinela()
{
    delete m_icone;
    delete m_menu;
}

void Sentinela::setRelogio(std::function<QDateTime()> relogio)
{
    m_relogio = std::move(relogio);
}

QIcon Sentinela::desenho(bool marca)
{
    const QIcon base = Ui::icon(QStringLiteral("ferlano"));
    if (!marca)
        return base;
    QIcon out;
    for (const int lado : {16, 22, 24, 32, 48, 64}) {
        QPixmap p = base.pixmap(lado, lado);
        QPainter pintor(&p);
        pintor.setRenderHint(QPainter::Antialiasing);
        // The mark fills the lower right quarter: for a 32 pixel side d is 16 and the circle spans
        // 16 to 32 on both axes. It is shrunk by half a pixel so the pen stays inside the pixmap.
        const qreal d = lado * 0.5;
        const QRectF ponto(lado - d, lado - d, d, d);
        pintor.setPen(QPen(Palette::trayMarkEdge(), std::max(1.0, lado / 16.0)));
        pintor.setBrush(Palette::trayMark());
        pintor.drawEllipse(ponto.adjusted(0.5, 0.5, -0.5, -0.5));
        pintor.end();
        out.addPixmap(p);
    }
    return out;
}

bool Sentinela::inicia()
{
    m_notificacoes = Notificador::disponivel();
    // A tray or a notification service is enough; with neither, false comes back before any check
    // runs or the timer starts.
    if (!mostraIcone() && !m_notificacoes)
        return false;
    verifica();
    m_timer->start();
    return true;
}

bool Sentinela::mostraIcone()
{
    if (m_icone)
        return true;
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return false;
    m_icone = new QSystemTrayIcon(desenho(m_marcado));
    m_icone->setContextMenu(m_menu);
    m_icone->setToolTip(QStringLiteral("Sentrava"));
    connect(m_icone, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
        if (r == QSystemTrayIcon::Trigger || r == QSystemTrayIcon::DoubleClick)
            verifica();
    });
    m_icone->show();
    return true;
}

QString Sentinela::dica() const
{
    if (!m_situacao)
        return Verificacao::semBanco(m_arquivo).texto;
    return Verificacao::dica(*m_situacao, moeda());
}

void Sentinela::verifica()
{
    const QDateTime agora = m_relogio();
    // Started with the session before the panel: the icon goes in as soon as a tray is there.
    if (m_timer->isActive())
        mostraIcone();
    m_situacao = Verificacao::verifica(m_arquivo, agora.date());
    if (!m_situacao) {
        // A failed read clears the mark, so the icon never shows pending items from an older
        // situation.
        m_marcado = false;
        if (m_icone) {
            m_icone->setIcon(desenho(false));
            m_icone->setToolTip(QStringLiteral("Sentrava\n") + dica());
        }
        if (!m_falhou)
            avisa(Verificacao::semBanco(m_arquivo));
        m_falhou = true;
        return;
    }
    m_falhou = false;
    const QString texto = dica();
    m_marcado = Verificacao::temPendencias(*m_situacao);
    if (m_icone) {
        m_icone->setIcon(desenho(m_marcado));
        m_icone->setToolTip(texto);
    }
    if (m_resumos.devido(agora, Settings::get(Keys::SentravaResumo)))
        avisa(Verificacao::resumo(*m_situacao, moeda()));
    bool ok = false;
    int minutos = Settings::get(Keys::SentravaMinutos).trimmed().toInt(&ok);
    // An unreadable or negative minutes setting, such as "abc" or "-5", falls back to the key's
    // default text.
    if (!ok || minutos < 0)
        minutos = QString(Keys::SentravaMinutos.fallback).toInt();
    for (const Verificacao::Aviso &a : m_lembretes.devidos(*m_situacao, agora, minutos))
        avisa(a);
}

void Sentinela::avisa(const Verificacao::Aviso &aviso)
{
    // The balloon appears only when the service is absent or returned id 0, and only if a tray
    // icon exists. The signal is emitted either way, even when neither channel showed the notice.
    if (!(m_notificacoes && Notificador::mostra(aviso.titulo, aviso.texto)) && m_icone)
        m_icone->showMessage(aviso.titulo, aviso.texto, desenho(m_marcado));
    emit avisou(aviso.titulo, aviso.texto);
}

void Sentinela::alternaInicio(bool ligar)
{
    // The session starts this very program, in the folder it works in.
    if (!Inicio::define(ligar, QCoreApplication::applicationFilePath(), m_pasta))
        avisa({QStringLiteral("Sentrava"), ligar ? QStringLiteral("Não foi possível incluir o Sentrava no início da sessão.")
                                                 : QStringLiteral("Não foi possível tirar o Sentrava do início da sessão.")});
    // The check mark is reread from the entry file rather than taken from ligar, so after a
    // failure it shows the real state.
    m_iniciar->setChecked(Inicio::ativo());
}
