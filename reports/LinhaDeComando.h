#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

// Quadrix from the command line: the statement or a bills list written to PDF (and CSV) without a window,
// through the same routines the dialogs run. Answers in Portuguese; 0 on success, 1 with a message on
// standard error otherwise.
namespace LinhaDeComando {

// args as QCoreApplication::arguments(); callerFolder resolves relative file names the user typed.
int run(const QStringList &args, const QString &callerFolder, QTextStream &out, QTextStream &err);

QString help();

} // namespace LinhaDeComando
