#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What every program checks around the start of its windows, so that each answers alike: "--version"
// names the version (the one set in the top CMakeLists.txt), an option it does not know ends it with a
// message in Portuguese and status 1 instead of opening a window, and so does a start without a graphical
// screen (instead of the toolkit's own abort in English).
namespace Start {

// "1.0": the version of this build.
QString version();
// "ferlano 1.0", as "--version" prints it.
QString versionLine(const QString &program);

// Before the application object: "--version" (and "--help" with the given text, when the program has no
// options of its own to explain) answered on the standard output; no screen to show windows on refused.
// Gives the exit status when the program ends here.
std::optional<int> beforeWindows(int argc, char **argv, const QString &program, const QString &help = {});

// After the application object has taken the toolkit's own options (-platform, -style...): anything left
// is an option the program does not know. Gives the exit status when the program ends here.
std::optional<int> unknownArguments(const QStringList &arguments, const QString &program);

// Writes a line to the standard error as "program: message".
void complain(const QString &program, const QString &message);

} // namespace Start
