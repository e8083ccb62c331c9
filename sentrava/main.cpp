#include "Sentinela.h"
#include "UmaSo.h"
#include "Ui.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Ui::setupApplication(app, QStringLiteral("Sentrava"));
    // The watcher lives in the tray: closing a window of it (there is none) never ends it.
    QApplication::setQuitOnLastWindowClosed(false);

    UmaSo umaSo;
    if (!umaSo.primeira())
        return 0;

    Sentinela sentinela(QDir::current().filePath(QStringLiteral("bdados.mdb")), QDir::currentPath());
    if (!sentinela.inicia())
        return 0;
    return app.exec();
}
