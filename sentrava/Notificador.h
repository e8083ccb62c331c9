#pragma once

#include <QString>

// Desktop notifications through the freedesktop notification service on the session bus
// (org.freedesktop.Notifications). Each notice replaces none; the service decides how long it stays.
namespace Notificador {

// True when a notification service answers on the session bus.
bool disponivel();
// Sends one notice; its id from the service, or 0 when it was not delivered.
uint mostra(const QString &titulo, const QString &texto);

} // namespace Notificador
