/*
 * Starts the Backup program: command-line options are handled before any window exists, then the
 * Qt application is set up and the backup dialog runs on the programs' folder until it is closed.
 */
#include "Programs.h"
#include "Start.h"
#include "Ui.h"
#include "frmBackup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    const QString program = QStringLiteral("Backup");
    const QString help = QStringLiteral(
        "Uso: Backup [--help] [--version]\n"
        "Ferlano - Backup: copia o arquivo de dados bdados.mdb da pasta dos programas para um lugar que você\n"
        "escolhe, e traz uma cópia de volta. Abre uma janela; feche o Ferlano antes de usá-lo.\n"
        "  -h, --help     mostra esta ajuda e termina\n"
        "  -v, --version  mostra a versão e termina\n");
    // A status handed back here, before QApplication exists, ends the program with that status.
    if (const auto status = Start::beforeWindows(argc, argv, program, help))
        return *status;
    QApplication app(argc, argv);
    if (const auto status = Start::unknownArguments(QApplication::arguments(), program))
        return *status;
    Ui::setupApplication(app, program);
    // The dialog opens on the programs' folder, where bdados.mdb is looked for.
    frmBackup window(Programs::folder());
    window.show();
    return app.exec();
}
