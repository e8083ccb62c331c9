#include "Programs.h"
#include "Ui.h"
#include "frmBackup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Ui::setupApplication(app, QStringLiteral("Backup"));
    frmBackup window(Programs::folder());
    window.show();
    return app.exec();
}
