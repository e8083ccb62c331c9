#include "Ui.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Ui::setupApplication(app, QStringLiteral("Ferlano"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Ferlano"));
    window.showMaximized();
    return app.exec();
}
