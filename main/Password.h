#pragma once

#include <QString>

// The log-in password, kept in the settings ("Senhas" / "Entrar") as a salted, slow hash.
namespace Password {

bool isSet();

} // namespace Password
