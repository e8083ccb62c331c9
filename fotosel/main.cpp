#include "FotoSel.h"
#include "Start.h"
#include "Ui.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    const QString program = QStringLiteral("fotosel");
    const QString help = QStringLiteral(
        "Uso: fotosel [--help] [--version]\n"
        "Escolhe a foto de um contato do Ferlano; a ficha do contato o abre e lê a escolha.\n"
        "  -h, --help     mostra esta ajuda e termina\n"
        "  -v, --version  mostra a versão e termina\n");
    if (const auto status = Start::beforeWindows(argc, argv, program, help))
        return *status;
    QApplication app(argc, argv);
    if (const auto status = Start::unknownArguments(QApplication::arguments(), program))
        return *status;
    Ui::setupApplication(app, QStringLiteral("Ferlano"));
    return FotoSel::main(app.arguments());
}
