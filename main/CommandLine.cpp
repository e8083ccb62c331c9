/*
 * Decides from the raw arguments whether ferlano answers on the command line. If it does, it
 * builds a QCoreApplication set to Brazilian Portuguese, parses the options and prints one report.
 * Help and version are answered first, and then exactly one of the four report options must be
 * present. --dia-util and the totals/forecast path change to the programs' folder and install a
 * Connection reporter that keeps only the first message; --codigo uses no database. Every output
 * goes through print, whose false result becomes status 1, and std::nullopt tells the caller to
 * open the windows instead.
 */
#include "CommandLine.h"
#include "CalendarioBancario.h"
#include "Connection.h"
#include "DateText.h"
#include "PaymentCode.h"
#include "Programs.h"
#include "Start.h"
#include "Totals.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstring>

namespace CommandLine {

namespace {

// Only these options take the command-line path; anything else (Qt's own -platform, say) starts the
// windows as before.
bool asksForUs(int argc, char **argv)
{
    // The raw argv is scanned before any application object exists. A value given in the next
    // argument ("--previsao 31/03/2009") matches the exact name, while the "=" form matches by
    // prefix. The prefix lengths count the characters, for example "--previsao=" is 11 and
    // "--codigo=" is 9.
    for (int i = 1; i < argc; ++i) {
        const char *a = argv[i];
        if (std::strcmp(a, "-h") == 0 || std::strcmp(a, "--help") == 0 || std::strcmp(a, "--version") == 0 ||
            std::strcmp(a, "-v") == 0 || std::strcmp(a, "--totalizadores") == 0 ||
            std::strcmp(a, "--previsao") == 0 || std::strncmp(a, "--previsao=", 11) == 0 ||
            std::strcmp(a, "--codigo") == 0 || std::strncmp(a, "--codigo=", 9) == 0 ||
            std::strcmp(a, "--dia-util") == 0 || std::strncmp(a, "--dia-util=", 11) == 0)
            return true;
    }
    return false;
}

// False when the text could not be written whole (a full disk, a closed pipe).
bool print(FILE *to, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // The write counts as complete only when fwrite took every byte. fflush is still called after
    // a short write, and its failure also gives false.
    const bool written = std::fwrite(utf8.constData(), 1, size_t(utf8.size()), to) == size_t(utf8.size());
    return std::fflush(to) == 0 && written;
}

int fail(const QString &message)
{
    // Whether the error text could be written is not checked; the status is always 1.
    print(stderr, QStringLiteral("ferlano: ") + message + QLatin1Char('\n'));
    return 1;
}

} // namespace

std::optional<int> run(int &argc, char **argv)
{
    if (!asksForUs(argc, argv))
        return std::nullopt;

    // The application object lives only inside this function, so it is gone before the caller can
    // build the windows' application.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ferlano"));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QTranslator qtStrings;
    // Looks up the Qt translation for pt_BR in Qt's translations folder. When it is not found,
    // Qt's messages such as parser errors stay in English.
    if (qtStrings.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtStrings);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Ferlano: finanças pessoais.\n"
        "Sem opções, abre o programa. Com uma das opções abaixo, imprime o relatório pedido dos dados do arquivo\n"
        "bdados.mdb da pasta do programa e termina, sem abrir janelas nem pedir a senha."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Mostra esta ajuda e termina."));
    const QCommandLineOption totals(QStringLiteral("totalizadores"),
                                    QStringLiteral("Imprime os totais de hoje: o saldo de cada caixa, o total em "
                                                   "caixas, as contas a pagar e a receber em aberto e o total geral."));
    const QCommandLineOption forecast(QStringLiteral("previsao"),
                                      QStringLiteral("Imprime a previsão de saldo para a data DD/MM/AAAA: os saldos "
                                                     "de hoje e as contas em aberto que vencem até essa data."),
                                      QStringLiteral("DD/MM/AAAA"));
    const QCommandLineOption code(QStringLiteral("codigo"),
                                  QStringLiteral("Confere a linha digitável ou o código de barras de um boleto, ou um "
                                                 "PIX copia e cola, e imprime o que ele diz, um campo por linha "
                                                 "(não usa o arquivo de dados)."),
                                  QStringLiteral("CODIGO"));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Mostra a versão do programa e termina."));
    const QCommandLineOption businessDay(QStringLiteral("dia-util"),
                                         QStringLiteral("Imprime o próximo dia útil bancário a partir da data "
                                                        "DD/MM/AAAA (ela mesma, se for dia útil) e o motivo de cada "
                                                        "dia pulado, com os feriados locais do arquivo de dados."),
                                         QStringLiteral("DD/MM/AAAA"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(totals);
    parser.addOption(forecast);
    parser.addOption(code);
    parser.addOption(businessDay);

    // Parse errors, such as an unknown option or a missing DD/MM/AAAA value, end with status 1 and
    // a pointer to --help.
    if (!parser.parse(QCoreApplication::arguments()))
        return fail(parser.errorText() + QStringLiteral("\nUse ferlano --help para ver as opções."));
    // Help, and likewise the version, returns 0 only when the text was written whole.
    if (parser.isSet(help))
        return print(stdout, parser.helpText()) ? 0 : 1;
    if (parser.isSet(version))
        return print(stdout, Start::versionLine(QStringLiteral("ferlano")) + QLatin1Char('\n')) ? 0 : 1;
    // Any loose argument is refused, and only the first one is named in the message.
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("argumento não reconhecido: %1\nUse ferlano --help para ver as opções.")
                        .arg(parser.positionalArguments().constFirst()));
    // Each set option counts 1, so, for example, --totalizadores with --codigo sums to 2 and is
    // refused, as is a sum of 0.
    if (int(parser.isSet(totals)) + int(parser.isSet(forecast)) + int(parser.isSet(code)) +
            int(parser.isSet(businessDay)) != 1)
        return fail(QStringLiteral("use só uma das opções --totalizadores, --previsao, --codigo e --dia-util."));

    if (parser.isSet(businessDay)) {
        const QString typed = parser.value(businessDay);
        // DateText::read gives an invalid QDate for text it does not accept, and that ends with
        // status 1.
        const QDate dia = DateText::read(typed);
        if (!dia.isValid())
            return fail(QStringLiteral("\"%1\" não é uma data válida. Escreva a data como DD/MM/AAAA, por exemplo "
                                       "14/02/2026.")
                            .arg(typed));
        // The local holidays come from bdados.mdb; without it the national calendar still answers, and
        // the user is told which one it was.
        QDir::setCurrent(Programs::folder());
        // The reporter keeps only the first message, because later ones tend to follow from it.
        // problem is captured by reference.
        QString problem;
        Connection::setReporter([&problem](const QString &message) {
            if (problem.isEmpty())
                problem = message;
        });
        QString unread;
        // carregar fills unread when the local holidays cannot be read; the calendar it returns
        // still knows the national ones.
        const CalendarioBancario cal = CalendarioBancario::carregar(Connection::main(), &unread);
        // The warning does not change the status. It names the reporter's first paragraph when
        // there is one, and otherwise carregar's own text.
        if (!unread.isEmpty())
            print(stderr, QStringLiteral("ferlano: aviso: %1; só os feriados nacionais foram considerados.\n")
                              .arg(problem.isEmpty() ? unread : problem.section(QStringLiteral("\n\n"), 0, 0)));
        QString out;
        // Each skipped day is listed with its weekday and reason, and then the next business day
        // is printed. That day is the given date itself when it is already a business day.
        for (const auto &p : cal.pulados(dia))
            out += QStringLiteral("%1 (%2) não é dia útil: %3\n")
                       .arg(DateText::format(p.dia), CalendarioBancario::nomeDoDia(p.dia), p.motivo);
        const QDate util = cal.proximoDiaUtil(dia);
        out += QStringLiteral("Próximo dia útil: %1 (%2)\n").arg(DateText::format(util), CalendarioBancario::nomeDoDia(util));
        return print(stdout, out) ? 0 : 1;
    }

    if (parser.isSet(code)) {
        // Today's date is passed in, so the reading can measure the code against it. A code that
        // does not read ends with its error text and status 1.
        const PaymentCode::Reading r = PaymentCode::read(parser.value(code), QDate::currentDate());
        if (!r.ok)
            return fail(r.error);
        return print(stdout, PaymentCode::describe(r).join(QLatin1Char('\n')) + QLatin1Char('\n')) ? 0 : 1;
    }

    // limite stays invalid for --totalizadores, so relatorio gets nullptr and reports only today's
    // totals. With --previsao it gets the typed date.
    QDate limite;
    if (parser.isSet(forecast)) {
        const QString typed = parser.value(forecast);
        limite = DateText::read(typed);
        if (!limite.isValid())
            return fail(QStringLiteral("\"%1\" não é uma data válida. Escreva a data como DD/MM/AAAA, por exemplo "
                                       "31/03/2009.")
                            .arg(typed));
    }

    // The programs' folder, where bdados.mdb lies, wherever the command was typed.
    QDir::setCurrent(Programs::folder());
    // Same first-message reporter as the business-day path, installed before the database is
    // opened so that opening problems are caught.
    QString problem;
    Connection::setReporter([&problem](const QString &message) {
        if (problem.isEmpty())
            problem = message;
    });
    const auto db = Connection::main();
    // The first paragraph says what is wrong; the rest speaks of the screens.
    if (!db)
        return fail(problem.isEmpty() ? QStringLiteral("o arquivo de dados bdados.mdb não pôde ser aberto.")
                                      : problem.section(QStringLiteral("\n\n"), 0, 0));
    bool lido = true;
    // "\n" is the line separator for the report. lido comes back false when a table could not be
    // read.
    const QString report = Totals::relatorio(limite.isValid() ? &limite : nullptr, u"\n", QDate::currentDate(), &lido);
    // A table that could not be read would come out as zeros and wrong totals: no report then.
    if (!lido || !problem.isEmpty())
        return fail(problem.isEmpty() ? QStringLiteral("não foi possível ler o arquivo de dados bdados.mdb; nenhum "
                                                       "total foi calculado.")
                                      : problem.section(QStringLiteral("\n\n"), 0, 0) +
                                            QStringLiteral(" Nenhum total foi calculado."));
    // A failed write of the report gets its own message, unlike help and version, which only
    // return 1.
    if (!print(stdout, report + QLatin1Char('\n')))
        return fail(QStringLiteral("não foi possível escrever o relatório na saída padrão."));
    return 0;
}

} // namespace CommandLine
