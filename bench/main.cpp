// Runs the benchmark cases named on the command line (all when none) over the generated dataset
// and prints one line per case: <case> ours_ms=<median> base_ms=<median> ratio=<ours/base> rss_mb=<peak>.
#include "Bench.h"
#include "Dataset.h"
#include "Ui.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>
#include <sys/resource.h>

// A function-local static, so that registrations in other files, whose static initializers run in
// an unspecified order before main, always find the vector already constructed.
std::vector<BenchCase> &benchCases()
{
    static std::vector<BenchCase> cases;
    return cases;
}

// Every case result is added to this volatile sink, so the compiler cannot discard work whose
// result is otherwise unused.
static volatile long long sink;
void benchKeep(long long value)
{
    sink = sink + value;
}

// Takes the upper middle element of the sorted copy; with the default 11 runs that is index 5. An
// empty vector would index past its end, and runs is never below 1.
static double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

int main(int argc, char *argv[])
{
    // Unless a platform is already set, widgets are drawn offscreen, so cases that show windows
    // run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Ui::setupApplication(app, QStringLiteral("Ferlano"), false);
    QTextStream out(stdout);

    QStringList wanted = app.arguments().mid(1);
    // --movimentos N: the dataset with N movements (the rest as usual), in a folder of its own.
    Dataset::Size size;
    QString sizeSuffix;
    const qsizetype sizeArg = wanted.indexOf(QStringLiteral("--movimentos"));
    if (sizeArg >= 0) {
        // A missing or non-numeric value reads as 0 and is refused with exit code 2.
        size.movements = sizeArg + 1 < wanted.size() ? wanted.at(sizeArg + 1).toInt() : 0;
        if (size.movements <= 0) {
            out << "--movimentos pede um número de movimentos" << Qt::endl;
            return 2;
        }
        // Removes the flag and its number, so they are not taken as case names.
        wanted.remove(sizeArg, qMin<qsizetype>(2, wanted.size() - sizeArg));
        // Only a size other than the default gets its own folder; with BENCH_DIR unset,
        // "--movimentos 5000" uses bench-data-5000 when 5000 is not the default.
        if (size.movements != Dataset::Size{}.movements)
            sizeSuffix = QLatin1Char('-') + QString::number(size.movements);
    }
    const int runs = qEnvironmentVariableIntValue("BENCH_RUNS") > 0 ? qEnvironmentVariableIntValue("BENCH_RUNS") : 11;
    const QString folder =
        qEnvironmentVariable("BENCH_DIR", QDir::current().filePath(QStringLiteral("bench-data"))) + sizeSuffix;
    QDir().mkpath(folder);
    // The dataset folder becomes the current folder, where the cases open bdados.mdb by a relative
    // name, and XDG_CONFIG_HOME is pointed into it as well.
    QDir::setCurrent(folder);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(QDir(folder).filePath(QStringLiteral("config"))));

    QElapsedTimer made;
    made.start();
    QString error;
    if (!Dataset::ensure(QDir(folder).filePath(QStringLiteral("bdados.mdb")), size, &error)) {
        out << "dataset: " << error << Qt::endl;
        return 1;
    }
    if (made.elapsed() > 1000)
        out << "# dataset made in " << made.elapsed() / 1000 << " s at " << folder << Qt::endl;

    int ran = 0;
    for (const BenchCase &c : benchCases()) {
        if (!wanted.isEmpty() && !wanted.contains(QString::fromLatin1(c.name)))
            continue;
        ++ran;
        // Prepare builds both steps once, and its setup time is never measured.
        auto [ours, base] = c.prepare();
        auto after = [&c] {
            if (c.after)
                c.after();
        };
        // Each step runs once untimed first. After runs following every call, so each step starts
        // from the same state.
        ours(); // warm the page cache and the code once
        after();
        base();
        after();
        std::vector<double> oursMs, baseMs;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer t;
            t.start();
            ours();
            // When the case supplies outsideMs, it is subtracted from our time only.
            oursMs.push_back(t.nsecsElapsed() / 1e6 - (c.outsideMs ? c.outsideMs() : 0.0));
            after();
            t.restart();
            base();
            baseMs.push_back(t.nsecsElapsed() / 1e6);
            after();
        }
        // ru_maxrss is the peak of the whole process so far, in kilobytes on Linux, so a later
        // case reports at least the peak of the earlier cases.
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const double o = median(oursMs), b = median(baseMs);
        out << c.name << " ours_ms=" << QString::number(o, 'f', 2) << " base_ms=" << QString::number(b, 'f', 2)
            << " ratio=" << QString::number(o / b, 'f', 2) << " rss_mb=" << QString::number(usage.ru_maxrss / 1024.0, 'f', 1)
            << Qt::endl;
    }
    // When no case matched, the registered names are listed and the program exits with code 2.
    if (ran == 0) {
        out << "no such case; cases:";
        for (const BenchCase &c : benchCases())
            out << ' ' << c.name;
        out << Qt::endl;
        return 2;
    }
    return 0;
}
