#include "FotoSel.h"
#include "Start.h"
#include "Ui.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    const QString program = QStringLiteral("fotosel");
    // "--version" and a start without a screen are answered here; the chooser reads its own arguments
    // (help, the starting folder or file) and says a bad one with status 2, apart from a cancel's 1.
    if (const auto status = Start::beforeWindows(argc, argv, program))
        return *status;
    QApplication app(argc, argv);
    Ui::setupApplication(app, QStringLiteral("Ferlano"));
    return FotoSel::main(app.arguments());
}
