#include "Ui.h"
#include "AccessibleCombo.h"
#include "QueriesCategories.h"
#include "Connection.h"
#include "Msg.h"
#include "Palette.h"
#include "Programs.h"
#include "QueryView.h"
#include "Settings.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QTranslator>

namespace Ui {

namespace {

// The menu entry (scripts/desktop-entries.sh) each program belongs to, so the desktop shows its windows with
// that entry's name and icon. fotosel is part of the main program.
QString desktopEntry()
{
    const QString program = QCoreApplication::applicationName();
    if (program == QLatin1String("Quadrix"))
        return QStringLiteral("ferlano-relatorios");
    if (program == QLatin1String("Backup"))
        return QStringLiteral("ferlano-backup");
    return QStringLiteral("ferlano");
}

} // namespace

void setupApplication(QApplication &app, const QString &displayName, bool enterProgramsFolder)
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    auto *qtStrings = new QTranslator(&app);
    if (qtStrings->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qtStrings);
    Msg::setTitle(displayName);
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << QStringLiteral(":/icons"));
    QIcon::setThemeName(QStringLiteral("ferlano"));
    QApplication::setWindowIcon(icon(QStringLiteral("ferlano")));
    QGuiApplication::setDesktopFileName(desktopEntry());
    QFont font(QStringLiteral("Arial"), 9);
    font.setStyleHint(QFont::SansSerif);
    QApplication::setFont(font);
    if (enterProgramsFolder)
        QDir::setCurrent(Programs::folder());
    installDatabaseReporter();
    installSettingsReporter();
    AccessibleCombo::install();
}

void installDatabaseReporter()
{
    Connection::setReporter([](const QString &message) { Msg::error(QApplication::activeWindow(), message); });
}

void installSettingsReporter()
{
    Settings::setReporter([](const QString &message) { Msg::warning(QApplication::activeWindow(), message); });
}

QIcon icon(const QString &name)
{
    return QIcon::fromTheme(name, QIcon(QStringLiteral(":/icons/ferlano/scalable/%1.svg").arg(name)));
}

QPushButton *linkButton(const QString &caption, const QString &objectName, QWidget *parent)
{
    auto *link = new QPushButton(caption, parent);
    link->setObjectName(objectName);
    link->setAccessibleName(caption);
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setFocusPolicy(Qt::StrongFocus);
    link->setStyleSheet(Palette::linkStyle());
    return link;
}

QString plainCaption(const QString &caption)
{
    QString plain;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i; // "&&" stands for one ampersand, "&C" for C
        plain += caption[i];
    }
    if (plain.endsWith(u':'))
        plain.chop(1);
    return plain.trimmed();
}

void typedList(QComboBox *box)
{
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
}

void fillList(QComboBox *box, const QString &source, const QString &column)
{
    QueryView rows;
    rows.open(source);
    const int c = rows.columnIndex(column);
    for (int i = 0; i < rows.count(); ++i)
        box->addItem(rows.cell(i, c));
}

void fillCategories(QComboBox *box)
{
    fillList(box, Queries::Categories::Lista, Queries::Categories::Coluna);
}

int twips(double t)
{
    const QScreen *screen = QApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    return qRound(t / 15.0 * dpi / 96.0);
}

} // namespace Ui
