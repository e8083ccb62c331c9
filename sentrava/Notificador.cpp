#include "Notificador.h"

#ifdef FERLANO_DBUS
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QVariantMap>
#endif

namespace Notificador {

#ifdef FERLANO_DBUS
namespace {
const QString Servico = QStringLiteral("org.freedesktop.Notifications");
const QString Caminho = QStringLiteral("/org/freedesktop/Notifications");
constexpr int EsperaMs = 3000;
} // namespace

bool disponivel()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    // A service may be started on demand by the bus, so being activatable counts.
    if (bus.interface()->isServiceRegistered(Servico).value())
        return true;
    const QDBusReply<QStringList> ativaveis = bus.interface()->call(QStringLiteral("ListActivatableNames"));
    return ativaveis.isValid() && ativaveis.value().contains(Servico);
}

uint mostra(const QString &titulo, const QString &texto)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return 0;
    QDBusMessage m = QDBusMessage::createMethodCall(Servico, Caminho, Servico, QStringLiteral("Notify"));
    QVariantMap dicas;
    dicas.insert(QStringLiteral("desktop-entry"), QStringLiteral("ferlano"));
    // The body goes escaped, so that "<" and "&" of a description show as typed: the services in use read
    // markup in it, some (dunst) even without saying so among their capabilities, and drop what looks like
    // a tag.
    const QString corpo = texto.toHtmlEscaped();
    m << QStringLiteral("Sentrava") << uint(0) << QStringLiteral("ferlano") << titulo << corpo << QStringList()
      << dicas << int(-1);
    const QDBusReply<uint> id = bus.call(m, QDBus::Block, EsperaMs);
    return id.isValid() ? id.value() : 0;
}
#else
bool disponivel()
{
    return false;
}
uint mostra(const QString &, const QString &)
{
    return 0;
}
#endif

} // namespace Notificador
