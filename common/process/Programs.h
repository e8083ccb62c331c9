#pragma once

#include <QString>

// The programs of the system lie in one folder and start one another by bare file name.
namespace Programs {

// The folder of the running program, where its siblings, the databases and the help pages lie.
QString folder();

// A program's file: the one in the programs' folder when it is there, else the bare name for the PATH.
QString path(const QString &fileName);

// Starts a program of the programs' folder without arguments and without waiting; it inherits the
// working directory. False when it could not be started (the callers show nothing).
bool start(const QString &fileName);

// Opens a page shipped in the programs' folder (rede.htm, contato.htm, corvanta.htm) in the
// desktop's browser; the empty name opens the start page.
bool openPage(const QString &fileName);

// The main program's single-instance lock of a programs' folder and the local socket beside it, in the
// user's runtime folder, named by a hash of the folder's canonical path so that two spellings of one
// folder meet. Backup takes the same lock while it copies, so neither runs over the other.
QString lockPath(const QString &folder);
QString socketName(const QString &folder);

} // namespace Programs

namespace Module1 {

inline const QString NotDetermined = QStringLiteral(
    "This program could not determine whether the process started.Please watch the program and check it completes.");
inline const QString TimedOut = QStringLiteral("The process has timed out.");

// Starts a program and waits for it to end, keeping the windows alive (events every 100 ms).
// True when it ended within timeoutMs, with its exit status in *exitCode (a program that crashed
// counts as -1); otherwise false with *message set.
bool runAndWait(const QString &command, int windowState, qint64 timeoutMs, QString *message, int *exitCode = nullptr);

} // namespace Module1
