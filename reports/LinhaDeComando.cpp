/*
 * Runs one report from the command line. run parses the options and requires exactly one report
 * and at least one output. It resolves the output paths, moves to the data folder and checks the
 * data files. It then validates the account or bill kind and the dates, fills the scratch table
 * with Extrato::gerar or Contas::gerar, renders the layout, and writes the PDF, the CSV or both.
 * Every failure returns 1, most of them after a line on err.
 */
#include "LinhaDeComando.h"
#include "QueriesLedger.h"
#include "Connection.h"
#include "Contas.h"
#include "DateText.h"
#include "Extrato.h"
#include "QueryView.h"
#include "Readings.h"
#include "Relatorio.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace LinhaDeComando {

QString help()
{
    // The usage text printed for --help. It is not derived from the options declared in run, so
    // the two must be changed together.
    return QStringLiteral(
        "Uso: Quadrix [--pasta PASTA] (--pdf ARQUIVO.pdf | --csv ARQUIVO.csv) --extrato CONTA DE ATE [--tipo TEXTO]\n"
        "     Quadrix [--pasta PASTA] (--pdf ARQUIVO.pdf | --csv ARQUIVO.csv) --contas pagar|receber|pagas|recebidas\n"
        "             [--tipo TEXTO] [DE ATE]\n"
        "\n"
        "Sem argumentos, abre o menu de relatórios.\n"
        "\n"
        "Opções:\n"
        "  --pdf ARQUIVO.pdf    grava as páginas do relatório em PDF\n"
        "  --csv ARQUIVO.csv    grava as linhas do relatório para planilha (separador ';', UTF-8)\n"
        "  --extrato CONTA      extrato da conta CONTA (código, como 01) de DE até ATE (dd/mm/aaaa)\n"
        "  --contas TIPO        contas a pagar, a receber, pagas ou recebidas, com vencimento de DE até ATE\n"
        "                       quando as datas forem dadas\n"
        "  --tipo TEXTO         somente lançamentos ou contas cuja categoria contém TEXTO\n"
        "  --pasta PASTA        pasta de bdados.mdb e tmp.mdb (padrão: a pasta do programa)\n"
        "  -h, --help           mostra esta ajuda\n"
        "  -v, --version        mostra a versão do programa\n"
        "\n"
        "Sai com 0 quando o relatório foi gravado e com 1 (e a mensagem de erro) quando não foi.\n");
}

namespace {

int fail(QTextStream &err, const QString &message)
{
    // Every error line starts with the program's name. Returning 1 lets callers write return
    // fail(...).
    err << "Quadrix: " << message << Qt::endl;
    return 1;
}

} // namespace

int run(const QStringList &args, const QString &callerFolder, QTextStream &out, QTextStream &err)
{
    QCommandLineParser parser;
    // Single-dash words are taken as long options, so -pdf works like --pdf, and -h still matches
    // helpOption's "h".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("ajuda")},
                                        QStringLiteral("mostra esta ajuda"));
    const QCommandLineOption pdf(QStringLiteral("pdf"), QStringLiteral("PDF"), QStringLiteral("ARQUIVO.pdf"));
    const QCommandLineOption csv(QStringLiteral("csv"), QStringLiteral("CSV"), QStringLiteral("ARQUIVO.csv"));
    const QCommandLineOption extrato(QStringLiteral("extrato"), QStringLiteral("extrato"), QStringLiteral("CONTA"));
    const QCommandLineOption contas(QStringLiteral("contas"), QStringLiteral("contas"), QStringLiteral("TIPO"));
    const QCommandLineOption tipo(QStringLiteral("tipo"), QStringLiteral("categoria"), QStringLiteral("TEXTO"));
    const QCommandLineOption pasta(QStringLiteral("pasta"), QStringLiteral("pasta"), QStringLiteral("PASTA"));
    parser.addOptions({helpOption, pdf, csv, extrato, contas, tipo, pasta});
    // parse rather than process, so an error comes back here instead of Qt printing a message and
    // exiting.
    if (!parser.parse(args)) {
        // An unknown option is named in our own words, as every program does: Qt's text is in Portuguese only
        // where its translations are installed.
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return fail(err, QStringLiteral("opção não reconhecida: %1%2 (veja Quadrix --help)")
                                 .arg(unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--"),
                                      unknown.first()));
        return fail(err, parser.errorText() + QStringLiteral(" (veja Quadrix --help)"));
    }
    if (parser.isSet(helpOption)) {
        out << help();
        out.flush();
        return 0;
    }
    const QDir caller(callerFolder);
    // The output is checked before the report, so a run that gives neither is told about the
    // output first.
    if (!parser.isSet(pdf) && !parser.isSet(csv))
        return fail(err, QStringLiteral("diga onde gravar o relatório com --pdf ARQUIVO.pdf ou --csv ARQUIVO.csv "
                                        "(veja Quadrix --help)"));
    // Both set or neither set fails: each run makes exactly one report.
    if (parser.isSet(extrato) == parser.isSet(contas))
        return fail(err, QStringLiteral("escolha um relatório: --extrato CONTA DE ATE ou --contas pagar|receber "
                                        "(veja Quadrix --help)"));
    // Output paths are made absolute against the caller's folder here, before --pasta may change
    // the current directory below.
    const QString pdfPath = parser.isSet(pdf) ? caller.absoluteFilePath(parser.value(pdf)) : QString();
    const QString csvPath = parser.isSet(csv) ? caller.absoluteFilePath(parser.value(csv)) : QString();
    if (parser.isSet(pasta)) {
        const QString folder = caller.absoluteFilePath(parser.value(pasta));
        // The working directory changes for the rest of the process, and the data files are then
        // found by their relative names in it.
        if (!QDir::setCurrent(folder))
            return fail(err, QStringLiteral("a pasta %1 não existe").arg(QDir::toNativeSeparators(folder)));
    }
    // Both data files must exist in the current folder before any connection is opened.
    for (const QString file : {QStringLiteral("bdados.mdb"), QStringLiteral("tmp.mdb")})
        if (!QFileInfo::exists(file))
            return fail(err, QStringLiteral("o arquivo de dados %1 não foi encontrado na pasta %2")
                                 .arg(file, QDir::toNativeSeparators(QDir::currentPath())));

    // Failures of the data files go to standard error, and the run ends with 1.
    bool dataFailed = false;
    // The reporter only raises a flag and prints. Each step below checks dataFailed as well as its
    // own result, so a reported failure ends the run with 1 even when the step itself returned
    // normally.
    Connection::setReporter([&](const QString &message) {
        dataFailed = true;
        // A blank line between paragraphs becomes a single space, keeping most messages on one
        // line.
        err << "Quadrix: " << QString(message).replace(QLatin1String("\n\n"), QLatin1String(" ")) << Qt::endl;
    });
    const QStringList positional = parser.positionalArguments();
    const auto readDate = [](const QString &text) { return DateText::read(text); };
    std::unique_ptr<Relatorio> report;
    QString what;
    if (parser.isSet(extrato)) {
        // --extrato carries the account, and the two positional arguments are the start and end
        // dates.
        if (positional.size() != 2)
            return fail(err, QStringLiteral("--extrato pede a conta e as datas inicial e final: "
                                            "--extrato 01 01/01/2009 31/12/2009"));
        Extrato::Pedido p;
        // The trimmed text goes through Readings::accountCode, and that result is used both for
        // the lookup and in the report's name.
        p.conta = Readings::accountCode(parser.value(extrato).trimmed());
        p.tipo = parser.value(tipo);
        p.inicio = readDate(positional[0]);
        p.fim = readDate(positional[1]);
        if (!p.inicio.isValid())
            return fail(err, QStringLiteral("a data inicial \"%1\" não é uma data (use dd/mm/aaaa)").arg(positional[0]));
        if (!p.fim.isValid())
            return fail(err, QStringLiteral("a data final \"%1\" não é uma data (use dd/mm/aaaa)").arg(positional[1]));
        auto db = Connection::main();
        // Returns 1 without a line of its own.
        if (!db)
            return 1;
        QueryView conta(db);
        conta.open(Queries::Ledger::ContaPorCodigo, {p.conta});
        // An account with no row in ContaPorCodigo is refused before anything is written to the
        // scratch file. The message quotes the text as typed, not the converted code.
        if (conta.count() == 0)
            return fail(err, QStringLiteral("a conta \"%1\" não existe").arg(parser.value(extrato)));
        const Extrato::Resultado r = Extrato::gerar(p);
        // dataFailed also ends the run when gerar returned ok but a data message was printed along
        // the way.
        if (!r.ok || dataFailed)
            return 1;
        // The statement uses the FCaixa layout with the run's title put in.
        ReportLayout layout = Layouts::FCaixa();
        layout.title = r.titulo;
        report = Relatorio::make(layout);
        what = QStringLiteral("Extrato da conta %1").arg(p.conta);
    } else {
        // The kind is matched without regard to case, so "PAGAR" and "pagar" both select "Pagar".
        // name keeps the spelling from Contas::kinds().
        const QString kind = parser.value(contas).trimmed().toLower();
        QString name;
        for (const QString &k : Contas::kinds())
            if (k.toLower() == kind)
                name = k;
        if (name.isEmpty())
            return fail(err, QStringLiteral("--contas aceita pagar, receber, pagas ou recebidas, não \"%1\"")
                                 .arg(parser.value(contas)));
        Contas::Pedido p;
        p.kind = name;
        p.tipo = parser.value(tipo);
        // For bills the dates are optional but come in pairs, so a single positional argument is
        // refused.
        if (positional.size() != 0 && positional.size() != 2)
            return fail(err, QStringLiteral("--contas aceita nenhuma data ou as duas: DE ATE"));
        if (positional.size() == 2) {
            p.inicio = readDate(positional[0]);
            p.fim = readDate(positional[1]);
            if (!p.inicio.isValid())
                return fail(err, QStringLiteral("a data inicial \"%1\" não é uma data (use dd/mm/aaaa)").arg(positional[0]));
            if (!p.fim.isValid())
                return fail(err, QStringLiteral("a data final \"%1\" não é uma data (use dd/mm/aaaa)").arg(positional[1]));
        }
        const Contas::Resultado r = Contas::gerar(p);
        if (!r.ok || dataFailed)
            return 1;
        ReportLayout layout = Layouts::bills(name);
        // The footer shows the total that gerar summed over the copied bills.
        layout.total = r.total.text();
        report = Relatorio::make(layout);
        what = layout.title;
    }
    // make runs the layout's data source, which can also raise dataFailed.
    if (dataFailed)
        return 1;
    QString error;
    // The PDF is written before the CSV, and a failed PDF stops the run before the CSV is tried.
    // Each success prints one line on out with the page or row count.
    if (!pdfPath.isEmpty()) {
        if (!report->writePdf(pdfPath, &error))
            return fail(err, QStringLiteral("não foi possível gravar %1: %2").arg(QDir::toNativeSeparators(pdfPath), error));
        out << what << ": " << report->document().pageCount() << " página(s) gravada(s) em "
            << QDir::toNativeSeparators(pdfPath) << Qt::endl;
    }
    if (!csvPath.isEmpty()) {
        if (!report->writeCsv(csvPath, &error))
            return fail(err, QStringLiteral("não foi possível gravar %1: %2").arg(QDir::toNativeSeparators(csvPath), error));
        out << what << ": " << report->rows().count() << " linha(s) gravada(s) em "
            << QDir::toNativeSeparators(csvPath) << Qt::endl;
    }
    return 0;
}

} // namespace LinhaDeComando
