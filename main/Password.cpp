#include "Password.h"
#include "Settings.h"

namespace Password {

bool isSet()
{
    return !Settings::get(Settings::App, QStringLiteral("Senhas"), QStringLiteral("Entrar")).isEmpty();
}

} // namespace Password
