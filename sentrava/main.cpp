/*
 * Starts the tray watcher. Help and version are handled before any GUI object exists, unknown
 * arguments are refused once the application is up, a second instance stops at once, and then the
 * program watches bdados.mdb in the current folder until the event loop ends.
 */
#include "Sentinela.h"
#include "Start.h"
#include "UmaSo.h"
#include "Ui.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    const QString program = QStringLiteral("Sentrava");
    const QString help = QStringLiteral(
        "Uso: Sentrava [--help] [--version]\n"
        "Ferlano - Sentrava: fica na bandeja do sistema e avisa das contas e dos compromissos do dia,\n"
        "lendo o arquivo de dados bdados.mdb da pasta atual.\n"
        "  -h, --help     mostra esta ajuda e termina\n"
        "  -v, --version  mostra a versão e termina\n");
    // A returned status ends the program with that code before QApplication is built, so help and
    // version need no display.
    if (const auto status = Start::beforeWindows(argc, argv, program, help))
        return *status;
    QApplication app(argc, argv);
    // Arguments are checked against QApplication's own list, only after it exists.
    if (const auto status = Start::unknownArguments(QApplication::arguments(), program))
        return *status;
    Ui::setupApplication(app, program);
    // The watcher lives in the tray: closing a window of it (there is none) never ends it.
    QApplication::setQuitOnLastWindowClosed(false);

    UmaSo umaSo;
    // When this is not the first instance, it leaves with status 0 rather than an error.
    if (!umaSo.primeira())
        return 0;

    Sentinela sentinela(QDir::current().filePath(QStringLiteral("bdados.mdb")), QDir::currentPath());
    // A watcher that does not start also ends with status 0, and the event loop never runs.
    if (!sentinela.inicia())
        return 0;
    return app.exec();
}
