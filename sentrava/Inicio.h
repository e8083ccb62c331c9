#pragma once

#include <QString>

// Starting the tray watcher with the desktop session: an XDG autostart entry in the user's own config
// folder, and the switch "Inicia" / "Inicia" that the dashboard reads, written together.
namespace Inicio {

// ${XDG_CONFIG_HOME:-~/.config}/autostart/ferlano-sentrava.desktop
QString entrada();
bool ativo();
// Writes (or removes) the entry for the program at `programa`, started in `pasta`, and the switch.
// False when either could not be written; then the switch keeps its value.
bool define(bool ligar, const QString &programa, const QString &pasta);

// An Exec value running the program at an absolute path with no arguments: one quoted argument.
QString exec(const QString &programa);

} // namespace Inicio
