#pragma once

#include <QMessageBox>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class QWidget;

// Every message box and input box of the programs goes through here: the program's title unless a
// screen names another, Portuguese buttons, the icon conventions (errors: critical; questions: Yes/No
// with the question icon; warnings: exclamation). Tests script the answers and read what was asked.
namespace Msg {

enum class Icon { None, Information, Question, Exclamation, Critical };

struct Asked
{
    QString text;
    QString title;
    Icon icon = Icon::None;
    QMessageBox::StandardButtons buttons;
    // The button Enter presses; NoButton: the toolkit's choice (the accepting one).
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

QMessageBox::StandardButton box(QWidget *parent, const QString &text,
                                QMessageBox::StandardButtons buttons = QMessageBox::Ok, Icon icon = Icon::None,
                                const QString &title = {});

// Shorthands for the conventions.
void error(QWidget *parent, const QString &text, const QString &title = {});
void warning(QWidget *parent, const QString &text, const QString &title = {});
bool confirm(QWidget *parent, const QString &text, const QString &title = {}); // Yes/No, true on Yes
// The same for a step that cannot be taken back (a deletion): Enter answers "Não".
bool confirmNo(QWidget *parent, const QString &text, const QString &title = {});

// An input box with OK and Cancel; no value on Cancel.
std::optional<QString> input(QWidget *parent, const QString &prompt, const QString &title = {},
                             const QString &initial = {});

// The title of every box that names no other: the program's own name. Kept here rather than as Qt's
// application display name, which the desktop would append to every window caption.
void setTitle(const QString &title);

// Test script: while scripted, no box is shown; each question takes the next answer
// (a QMessageBox::StandardButton for boxes, a QString or an invalid QVariant (Cancel) for input boxes).
// A box with only OK needs no answer; a real question without one goes to the unscripted handler.
void script(const QList<QVariant> &answers);
void onUnscripted(std::function<void(const Asked &)> handler);
void stopScript();
bool isScripted();
QList<Asked> asked();
void clearAsked();

} // namespace Msg
