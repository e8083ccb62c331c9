#include "FotoSel.h"
#include "Ui.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Ui::setupApplication(app, QStringLiteral("Ferlano"));
    return FotoSel::main(app.arguments());
}
