#include "Start.h"

#include <QByteArray>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Start {

namespace {

QString programName;

bool print(FILE *to, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    const bool written = std::fwrite(utf8.constData(), 1, size_t(utf8.size()), to) == size_t(utf8.size());
    return std::fflush(to) == 0 && written;
}

// Whether the toolkit will look for a desktop screen (X11 or Wayland) rather than draw offscreen.
bool wantsDesktop(int argc, char **argv)
{
    QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            platform = argv[i + 1];
    return platform.isEmpty() || platform.startsWith("xcb") || platform.startsWith("wayland");
}

// The toolkit ends the program when no platform plugin can start; say so in Portuguese and end with 1.
void platformFailure(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg) {
        complain(programName, QStringLiteral("não foi possível abrir a tela gráfica (%1).").arg(message.section(u'\n', 0, 0)));
        std::_Exit(1);
    }
    if (type != QtDebugMsg)
        print(stderr, message + QLatin1Char('\n'));
}

} // namespace

QString version()
{
    return QStringLiteral(FERLANO_VERSION);
}

QString versionLine(const QString &program)
{
    return program + QLatin1Char(' ') + version();
}

void complain(const QString &program, const QString &message)
{
    print(stderr, program + QStringLiteral(": ") + message + QLatin1Char('\n'));
}

std::optional<int> beforeWindows(int argc, char **argv, const QString &program, const QString &help)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0 || std::strcmp(argv[i], "-v") == 0)
            return print(stdout, versionLine(program) + QLatin1Char('\n')) ? 0 : 1;
        if (!help.isEmpty() && (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0))
            return print(stdout, help) ? 0 : 1;
    }
    if (wantsDesktop(argc, argv) && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        complain(program, QStringLiteral("não há tela gráfica disponível (nem DISPLAY nem WAYLAND_DISPLAY estão "
                                         "definidas). Abra o programa de dentro da área de trabalho."));
        return 1;
    }
    // A screen that is named but cannot be reached still makes the toolkit give up: in Portuguese, too.
    programName = program;
    qInstallMessageHandler(platformFailure);
    return std::nullopt;
}

std::optional<int> unknownArguments(const QStringList &arguments, const QString &program)
{
    // The toolkit could start: its own messages go back to their usual place.
    qInstallMessageHandler(nullptr);
    if (arguments.size() <= 1)
        return std::nullopt;
    complain(program, QStringLiteral("opção não reconhecida: %1\nUse %2 --help para ver as opções.")
                          .arg(arguments.at(1), program));
    return 1;
}

} // namespace Start
