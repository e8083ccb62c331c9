#include "Connection.h"
#include "LinhaDeComando.h"
#include "Start.h"
#include "Ui.h"
#include "frmQuadrix.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>
#include <cstdio>

int main(int argc, char *argv[])
{
    // A report waits for the Ferlano (or another Quadrix) to end a write rather than failing: it has no
    // typing to keep responsive, and one that fails must be asked for again.
    Connection::setBusyTimeout(20000);
    // With arguments Quadrix writes a report and ends without a window, even where there is no screen.
    const bool commandLine = argc > 1;
    if (commandLine && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString program = QStringLiteral("Quadrix");
    if (const auto status = Start::beforeWindows(argc, argv, program))
        return *status;
    const QString caller = QDir::currentPath();
    QApplication app(argc, argv);
    Start::unknownArguments({}, program); // the command line below answers for its own options
    Ui::setupApplication(app, QStringLiteral("Quadrix"));
    if (commandLine) {
        QTextStream out(stdout), err(stderr);
        return LinhaDeComando::run(app.arguments(), caller, out, err);
    }
    frmQuadrix menu;
    menu.show();
    return app.exec();
}
