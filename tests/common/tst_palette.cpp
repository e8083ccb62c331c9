// Colours and style sheets live in common/ui/Palette: the screens name a role, so the navy or a dark
// desktop theme is dealt with in one place.
#include "Palette.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

namespace {

// The one file every rule below exempts. The style-sheet rule exempts nothing else, so any literal
// style sheet has to be built here. Entries are paths relative to the source root with forward
// slashes, the same form sources() returns, so a plain string comparison finds them.
const QString Home = QStringLiteral("common/ui/Palette.cpp");
// Pictures drawn in code and the printed page keep their own colours.
const QStringList Pictures = {QStringLiteral("main/tutorial/TutorialArt.cpp"), QStringLiteral("main/frmSplash.cpp"),
                              QStringLiteral("main/frmLogin.cpp"), QStringLiteral("reports/PageInk.h")};

// The sources of every program and library: all but the tests, the benchmarks and any build tree.
QStringList sources()
{
    // FERLANO_SOURCE_DIR is a preprocessor macro, fixed when this file is compiled, so the scan
    // reads the source tree and not the directory the test runs in.
    const QDir root(QStringLiteral(FERLANO_SOURCE_DIR));
    QStringList files;
    // Only names ending in .cpp or .h are walked, recursively; a source with any other extension
    // is never scanned.
    QDirIterator it(root.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // Paths are made relative, e.g. main/frmLogin.cpp, so they match the allowed lists and
        // keep the failure report short.
        const QString path = root.relativeFilePath(it.next());
        const QString top = path.section(u'/', 0, 0);
        // Skipping tests keeps this very file out, since it writes raw colours for its dark theme.
        // A top-level directory holding CMakeCache.txt is taken as a build tree, so generated
        // sources there are not reported; only the first path segment is tested for that.
        if (top == u"tests" || top == u"bench" || top.startsWith(u'.') ||
            QFileInfo::exists(root.filePath(top + QStringLiteral("/CMakeCache.txt"))))
            continue;
        files << path;
    }
    // Files come back in directory-walk order, unsorted, and the failures are listed in that
    // order.
    return files;
}

} // namespace

// Two checks: a textual scan that keeps literal colours and style sheets out of every source but
// the exempt ones, and a run-time check that Palette's roles stand apart from the window colour in
// a light and a dark theme.
class tst_Palette : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a pattern, matched against one line at a time, with the files that may
    // contain it.
    void screensNameTheirColours_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("allowed");
        const QStringList onlyHome{Home};
        // Pictures may hold raw colours but not literal style sheets, which is why the last row
        // uses onlyHome.
        const QStringList homeAndPictures = QStringList{Home} + Pictures;
        // Catches a QColor built, with or without a variable name, from a digit, a string, a Qt::
        // constant, a QColor::from... call with a leading digit, and any qRgb or qRgba call.
        // QColor c(0x35, 0x35, 0x35) matches through \d, while QColor c(base) passes.
        QTest::newRow("colour made of numbers or a name")
            << QStringLiteral("QColor\\s*\\w*\\s*[({]\\s*(\\d|u?\"|QStringLiteral|QLatin1String|Qt::)|"
                              "QColor::from\\w+\\s*\\(\\s*\\d|qRgba?\\s*\\(")
            << homeAndPictures;
        // The trailing \b ends the match at whole names; Qt::transparent and other Qt colour
        // constants outside this list pass.
        QTest::newRow("Qt's named colours")
            << QStringLiteral("Qt::(white|black|red|green|blue|cyan|magenta|yellow|(dark|light)?[Gg]ray|"
                              "dark(Red|Green|Blue|Cyan|Magenta|Yellow))\\b")
            << homeAndPictures;
        // A quote must come earlier on the line, so an #include directive, whose # precedes its
        // quote, does not match. The \b also keeps a word such as #define inside a string from
        // counting as a hex colour.
        QTest::newRow("colour in a text")
            << QStringLiteral("\"[^\"]*(#[0-9a-fA-F]{3,8}\\b|rgba?\\s*\\(|hs[lv]a?\\s*\\()") << homeAndPictures;
        // Matches setStyleSheet called on a literal, or a string holding a property name and its
        // colon, as in "color: red"; setStyleSheet(Palette::noteStyle()) passes.
        QTest::newRow("style sheet in a text")
            << QStringLiteral(
                   "setStyleSheet\\s*\\(\\s*(u?\"|QStringLiteral|QLatin1String)|\"[^\"]*\\b(color|background|"
                   "border|padding|margin|font-\\w+|text-decoration|lineedit-password-character)\\s*:")
            << onlyHome;
    }

    void screensNameTheirColours()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, allowed);
        const QRegularExpression rule(pattern);
        // A pattern that failed to compile would match nothing and let every row pass, so validity
        // is checked first.
        QVERIFY(rule.isValid());
        const QDir root(QStringLiteral(FERLANO_SOURCE_DIR));
        // Each exemption must still name a real file; a renamed one fails here under its own name
        // instead of leaving a stale entry.
        for (const QString &file : allowed)
            QVERIFY2(QFileInfo::exists(root.filePath(file)), qPrintable(file + QStringLiteral(" is gone")));
        QStringList found;
        for (const QString &file : sources()) {
            if (allowed.contains(file))
                continue;
            QFile f(root.filePath(file));
            QVERIFY(f.open(QIODevice::ReadOnly));
            // Matching is per line on text split at \n, so a literal spread over two lines is not
            // caught. The \r at the end of CRLF lines is removed by trimmed(), and only in the
            // report.
            const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
            for (qsizetype i = 0; i < lines.size(); ++i)
                if (rule.match(lines[i]).hasMatch())
                    found << QStringLiteral("%1:%2: %3").arg(file).arg(i + 1).arg(lines[i].trimmed());
        }
        // Every offending line is gathered before failing, so one run lists them all.
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("take it from Palette:\n") + found.join(u'\n')));
    }

    void textOnTheWindowFollowsTheTheme_data()
    {
        QTest::addColumn<QPalette>("theme");
        // The light row is whatever palette QApplication holds when the data is built, so it
        // follows the desktop the test runs on.
        QTest::newRow("light") << QApplication::palette();
        // Only the four roles set here differ from a default QPalette.
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
        dark.setColor(QPalette::WindowText, Qt::white);
        dark.setColor(QPalette::Base, QColor(0x23, 0x23, 0x23));
        dark.setColor(QPalette::Text, Qt::white);
        QTest::newRow("dark") << dark;
    }

    void textOnTheWindowFollowsTheTheme()
    {
        QFETCH(QPalette, theme);
        // The guard puts the application palette back on every exit, a failed QVERIFY included, so
        // the next row starts from the original palette.
        const auto restore = qScopeGuard([before = QApplication::palette()] { QApplication::setPalette(before); });
        QApplication::setPalette(theme);
        const QColor window = theme.color(QPalette::Window);
        // Takes the first "color:" declaration with six lower-case hex digits. Because '-' is not
        // in the prefix set, background-color: is skipped. A style written in upper case, with
        // three digits or with rgb() gives no capture.
        const QRegularExpression color(QStringLiteral(R"((?:^|[ {;])color: (#[0-9a-f]{6}))"));
        // With no capture the colour name is empty, and QColor built from an empty name is
        // invalid, which the isValid check below reports under the role's name.
        const auto styled = [&](const QString &style) { return QColor(color.match(style).captured(1)); };
        const struct
        {
            const char *role;
            QColor colour;
        } roles[] = {
            {"headingText", Palette::headingText()},
            {"dimmedText", Palette::dimmedText()},
            {"emptyFrameLine", Palette::emptyFrameLine()},
            {"photoLink", Palette::photoLink()},
            {"linkStyle", styled(Palette::linkStyle())},
            {"noteStyle", styled(Palette::noteStyle())},
            {"errorNoteStyle", styled(Palette::errorNoteStyle())},
            {"checkedNoteStyle", styled(Palette::checkedNoteStyle())},
            {"warningNoteStyle", styled(Palette::warningNoteStyle())},
        };
        for (const auto &r : roles) {
            QVERIFY2(r.colour.isValid(), r.role);
            // A quarter of the lightness range apart from the ground keeps a text readable.
            QVERIFY2(std::abs(r.colour.lightness() - window.lightness()) >= 64, r.role);
        }
        // The sheet colour must equal the theme's Base exactly, 0x232323 in the dark row.
        QCOMPARE(Palette::sheet(), theme.color(QPalette::Base));
    }
};

// With QApplication included, QTEST_MAIN creates a QApplication, which setPalette and
// QApplication::palette need.
QTEST_MAIN(tst_Palette)
#include "tst_palette.moc"
