/*
 * Shows a frameless 500×250 splash that stays on top and is painted in code, centred on the
 * primary screen, and drives the start-up steps from a single-shot timer. The first paint queues
 * the mostrado signal, once. When the 750 ms timer fires, the splash hides and, if the Iniciado
 * value is empty, runs the first-start steps. It then asks for the login when a password is set.
 * It ends Rejected when that login is not accepted, and Accepted otherwise.
 */
#include "frmSplash.h"
#include "Password.h"
#include "Settings.h"
#include "frmLogin.h"
#include "frmTutorial.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>

frmSplash::frmSplash(QWidget *parent) : QDialog(parent), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAccessibleName(QStringLiteral("Ferlano"));
    setFixedSize(500, 250);
    // With no primary screen, the splash keeps whatever position the window system gives it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setSingleShot(true);
    // The count starts here in the constructor, so the 750 ms run from construction and not from
    // the first paint.
    m_timer->setInterval(750);
    connect(m_timer, &QTimer::timeout, this, &frmSplash::Timer1_Timer);
    m_timer->start();
}

void frmSplash::Timer1_Timer()
{
    hide();
    // An empty Iniciado value marks a first start. It is set to "1", the stored password is
    // removed, and the tutorial runs modally before the password check.
    if (Settings::get(Keys::Iniciado).isEmpty()) {
        Settings::save(Keys::Iniciado, QStringLiteral("1"));
        Settings::remove(Keys::Senha);
        frmTutorial tutorial;
        tutorial.exec();
    }
    // This check comes after the first-start steps, so it already sees the password removal.
    if (Password::isSet()) {
        frmLogin login;
        // Any result other than Accepted, Cancelar included, rejects the splash.
        if (login.exec() != QDialog::Accepted) {
            reject();
            return;
        }
    }
    accept();
}

void frmSplash::paintEvent(QPaintEvent *)
{
    // m_mostrado makes this happen on the first paint only. singleShot with 0 ms posts the signal
    // to the event loop, so it is emitted after this paint has returned.
    if (!m_mostrado) {
        m_mostrado = true;
        // After this paint has reached the screen.
        QTimer::singleShot(0, this, &frmSplash::mostrado);
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, QColor(0x2a, 0x64, 0x9a));
    sky.setColorAt(1, QColor(0x14, 0x33, 0x52));
    p.fillRect(rect(), sky);

    // A rising line of coins: the balance going the right way.
    p.setPen(QPen(QColor(0xf2, 0xb2, 0x33), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath trend;
    trend.moveTo(300, 200);
    trend.lineTo(350, 170);
    trend.lineTo(390, 182);
    trend.lineTo(470, 110);
    p.drawPath(trend);
    p.setBrush(QColor(0xf2, 0xb2, 0x33));
    for (const QPointF c : {QPointF(300, 200), QPointF(350, 170), QPointF(390, 182), QPointF(470, 110)})
        p.drawEllipse(c, 6, 6);

    QRectF logo(36, 56, 64, 64);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(logo, 14, 14);
    p.setPen(QPen(QColor(0x1f, 0x4e, 0x79), 9, Qt::SolidLine, Qt::RoundCap));
    // Three thick round-capped strokes on the white square: one vertical and two horizontal.
    p.drawLine(QPointF(56, 104), QPointF(56, 72));
    p.drawLine(QPointF(56, 72), QPointF(82, 72));
    p.drawLine(QPointF(56, 88), QPointF(76, 88));

    p.setPen(Qt::white);
    QFont title(QStringLiteral("Arial"), 34, QFont::Bold);
    p.setFont(title);
    p.drawText(QRectF(116, 50, 360, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Ferlano"));
    p.setFont(QFont(QStringLiteral("Arial"), 12));
    p.drawText(QRectF(118, 98, 360, 26), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Finanças pessoais e agenda"));
    p.setFont(QFont(QStringLiteral("Arial"), 9));
    p.setPen(QColor(220, 230, 240));
    p.drawText(QRectF(36, 212, 250, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Carregando..."));
    p.drawText(QRectF(36, 228, 250, 18), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Versão 1.0"));
}
