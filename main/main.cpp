#include "MDIForm1.h"
#include "Ui.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Ui::setupApplication(app, QStringLiteral("Ferlano"));
    MDIForm1 window;
    if (!window.load())
        return 0;
    window.showMaximized();
    return app.exec();
}
