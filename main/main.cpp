#include "MDIForm1.h"
#include "SummaryCommandLine.h"
#include "Ui.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // ferlano --totalizadores / --previsao DD/MM/AAAA / --help: printed, no window, no password.
    if (const auto status = SummaryCommandLine::run(argc, argv))
        return *status;

    QApplication app(argc, argv);
    Ui::setupApplication(app, QStringLiteral("Ferlano"));
    MDIForm1 window;
    if (!window.load())
        return 0;
    window.showMaximized();
    return app.exec();
}
