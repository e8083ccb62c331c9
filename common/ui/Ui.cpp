/*
 * Gathers the start-up settings the programs share and small widget helpers. setupApplication sets
 * locale, Qt's translation, icon theme, desktop entry, font and working folder, then installs the
 * reporters and key handling. The list helpers read rows through a temporary QueryView; account
 * choosers keep a label as item text and the code as item data, which accountCode and setAccount
 * read back. twips turns layout sizes into pixels from the primary screen's logical dpi.
 */
#include "Ui.h"
#include "AccessibleCombo.h"
#include "DialogKeys.h"
#include "QueriesCategories.h"
#include "Connection.h"
#include "Fold.h"
#include "QueriesLedger.h"
#include "Msg.h"
#include "Palette.h"
#include "Programs.h"
#include "QueryView.h"
#include "Settings.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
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
    // Any application name other than the two checked falls to the main entry.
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
    // The translator is installed only when the catalogue loads; otherwise Qt's own strings stay
    // untranslated. The application owns it.
    if (qtStrings->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qtStrings);
    Msg::setTitle(displayName);
    // The resource folder is appended so the theme named next is found among the built-in icons.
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
    installDialogKeys();
}

void installDatabaseReporter()
{
    // The message box is parented to the active window, which can be null when no window has
    // focus.
    Connection::setReporter([](const QString &message) { Msg::error(QApplication::activeWindow(), message); });
}

void installSettingsReporter()
{
    Settings::setReporter([](const QString &message) { Msg::warning(QApplication::activeWindow(), message); });
}

QIcon icon(const QString &name)
{
    // When the theme has no such icon, the scalable SVG of the same name in the resources is used.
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
    // "&Salvar:" gives "Salvar" and "A && B" gives "A & B"; a lone "&" at the very end is kept
    // because no character follows it.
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

QString accountLabel(const QString &code, const QString &description)
{
    // A blank description leaves just the code, with no dash.
    return description.trimmed().isEmpty() ? code : code + QStringLiteral(" \u2013 ") + description.trimmed();
}

QString accountLabel(const QString &code)
{
    QueryView account;
    account.setQuiet(true); // a name that cannot be read leaves the code; the screen reports its own reads
    // An empty code returns before any query is opened.
    if (code.isEmpty() || !account.open(Queries::Ledger::ContaPorCodigo, {code}) || account.count() == 0)
        return code;
    return accountLabel(code, account.value(QStringLiteral("Descrição")));
}

void fillAccounts(QComboBox *box, const QString &source)
{
    QueryView rows;
    rows.open(source.isEmpty() ? Queries::Ledger::Contas : source);
    const int code = rows.columnIndex(QStringLiteral("Código"));
    const int description = rows.columnIndex(QStringLiteral("Descrição"));
    for (int i = 0; i < rows.count(); ++i)
        box->addItem(accountLabel(rows.cell(i, code), rows.cell(i, description)), rows.cell(i, code));
    if (box->isEditable()) {
        // Part of a code or of a name drops the accounts that contain it, to pick one.
        auto *completer = new QCompleter(box->model(), box);
        completer->setCompletionMode(QCompleter::PopupCompletion);
        completer->setFilterMode(Qt::MatchContains);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        box->setCompleter(completer);
    }
}

QString accountCode(const QComboBox *box)
{
    const QString text = box->currentText().trimmed();
    if (text.isEmpty())
        return {};
    for (int i = 0; i < box->count(); ++i) {
        const QString code = box->itemData(i).toString();
        // A typed text matches either a whole label, ignoring case, or the code, compared by
        // Fold::sameText.
        if (box->itemText(i).compare(text, Qt::CaseInsensitive) == 0 || Fold::sameText(code, text))
            return code;
    }
    // A label of an account renamed since the list was filled still names its code.
    const qsizetype dash = text.indexOf(QStringLiteral(" \u2013 "));
    // "02 – Banco X" gives "02"; a text starting with the dash (index 0) or without one comes back
    // whole.
    return dash > 0 ? text.left(dash) : text;
}

void setAccount(QComboBox *box, const QString &code)
{
    for (int i = 0; i < box->count(); ++i)
        if (box->itemData(i).toString() == code) {
            box->setCurrentIndex(i);
            if (box->isEditable())
                box->setEditText(box->itemText(i));
            return;
        }
    // A code not in the list is shown as typed in an editable chooser; a fixed one is left with no
    // item selected.
    if (box->isEditable())
        box->setCurrentText(code);
    else
        box->setCurrentIndex(-1);
}

int twips(double t)
{
    const QScreen *screen = QApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    // 600 twips give 40 pixels at 96 dpi and 60 at 144 dpi; without a screen 96 dpi is assumed.
    return qRound(t / 15.0 * dpi / 96.0);
}

} // namespace Ui
