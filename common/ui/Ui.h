#pragma once

#include <QIcon>
#include <QString>

class QApplication;
class QComboBox;
class QPushButton;
class QWidget;

namespace Ui {

// What every program does first: Brazilian Portuguese (locale and Qt's own strings), "Arial",
// our icon theme, the working directory set to the programs' folder, and database failures shown
// in a message box.
void setupApplication(QApplication &app, const QString &displayName, bool enterProgramsFolder = true);

// Database failures shown to the user through the message facade.
void installDatabaseReporter();

// What the settings store has to tell (a damaged file kept aside) shown through the message facade.
void installSettingsReporter();

QIcon icon(const QString &name);

// A link inside a dialog: a flat, focusable button drawn as underlined text, named by its caption.
QPushButton *linkButton(const QString &caption, const QString &objectName, QWidget *parent = nullptr);

// A caption as a screen reader reads it: without the mnemonic marker and the closing colon.
QString plainCaption(const QString &caption);

// A drop-down list that also takes typing, where what is typed is what counts: no completion.
void typedList(QComboBox *box);

// Fills a list with one column of every row of a record source, in its order.
void fillList(QComboBox *box, const QString &source, const QString &column);
// Fills a list with the categories, in name order.
void fillCategories(QComboBox *box);

// Accounts as lists and choosers show them, "02 – Banco do Brasil"; what is stored stays the code.
QString accountLabel(const QString &code, const QString &description);
// The label of the account with this code, read from the accounts; the code alone when there is none.
QString accountLabel(const QString &code);
// Fills an account chooser with the accounts of source (every account when empty), each item its label with
// the code as its data. Typing a code, or part of a name and picking from the list that drops, chooses one.
void fillAccounts(QComboBox *box, const QString &source = {});
// The code of the account chosen or typed in an account chooser (what was typed when no account matches).
QString accountCode(const QComboBox *box);
// Shows an account in its chooser by code.
void setAccount(QComboBox *box, const QString &code);

// Screen positions are given in twips: 15 twips to a pixel at 96 dpi.
int twips(double t);

} // namespace Ui
