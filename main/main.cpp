#include "CommandLine.h"
#include "Instancia.h"
#include "MDIForm1.h"
#include "Msg.h"
#include "Programs.h"
#include "Start.h"
#include "Ui.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

namespace {

// Brings the program to the front: the dialog it waits on (splash, log-in, tutorial) or the main window.
void toFront(QWidget *window)
{
    QWidget *w = QApplication::activeModalWidget();
    if (!w)
        w = window;
    if (w->isMinimized())
        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->raise();
    w->activateWindow();
}

} // namespace

int main(int argc, char *argv[])
{
    // ferlano --totalizadores / --previsao DD/MM/AAAA / --codigo CODIGO / --help / --version: printed, no window,
    // no password.
    if (const auto status = CommandLine::run(argc, argv))
        return *status;
    const QString program = QStringLiteral("ferlano");
    if (const auto status = Start::beforeWindows(argc, argv, program))
        return *status;

    QApplication app(argc, argv);
    if (const auto status = Start::unknownArguments(QApplication::arguments(), program))
        return *status;
    Ui::setupApplication(app, QStringLiteral("Ferlano"));

    // Two ferlano on one folder would undo each other's changes: a second start hands over to the first.
    Instancia instancia(Programs::folder());
    switch (instancia.start()) {
    case Instancia::Resultado::Primeira:
        break;
    case Instancia::Resultado::Entregue:
        return 0;
    case Instancia::Resultado::Aberta:
        Msg::warning(nullptr, QStringLiteral("O Ferlano já está aberto nesta pasta (%1).")
                                  .arg(QDir::toNativeSeparators(Programs::folder())));
        return 0;
    }

    MDIForm1 window;
    QObject::connect(&instancia, &Instancia::chamada, &window, [&window] { toFront(&window); });
    if (!window.load())
        return 0;
    window.showMaximized();
    // FERLANO_INICIO_SAIR=1 ends the program as soon as the main window is on screen with the
    // dashboard filled: the start-up benchmark times a whole start this way.
    if (qEnvironmentVariableIntValue("FERLANO_INICIO_SAIR") == 1)
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
