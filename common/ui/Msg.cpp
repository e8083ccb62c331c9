/*
 * Shows the program's message and input boxes as Qt dialogs. While a test script is on, it shows
 * nothing and answers each box from a queue. box, confirmNo and input each build an Asked record
 * with the title already resolved. When isScripted holds, nextAnswer records that question and
 * takes the next answer; otherwise a QMessageBox or QInputDialog runs modally. The script and the
 * default title are function-local statics shared by every call, so script must run before the
 * questions it is meant to answer.
 */
#include "Msg.h"

#include <QApplication>
#include <QDebug>
#include <QInputDialog>

namespace Msg {

namespace {

// answers is consumed from the front, one per question. asked keeps every question in the order it
// came. unscripted is called when a real question finds the queue empty.
struct Script
{
    bool on = false;
    QList<QVariant> answers;
    QList<Asked> asked;
    std::function<void(const Asked &)> unscripted;
};

QString &programTitle()
{
    // A function-local static, so setTitle changes the title of every box shown after it.
    static QString title = QStringLiteral("Ferlano");
    return title;
}

Script &scriptState()
{
    static Script s;
    return s;
}

QString titleOr(const QString &title)
{
    // An empty title means the caller named none, so the program's title is used; any other title
    // is kept as given.
    return title.isEmpty() ? programTitle() : title;
}

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QVariant nextAnswer(const Asked &question)
{
    // Every question is recorded in asked, whether it gets an answer or not.
    Script &s = scriptState();
    s.asked.append(question);
    if (s.answers.isEmpty()) {
        // A box whose buttons are exactly Ok needs no answer and passes silently. Any other set of
        // buttons is reported to the handler, or logged as a warning when there is none. Either
        // way an invalid QVariant is returned, which box reads as NoButton, confirmNo as No and
        // input as Cancel.
        if (question.buttons != QMessageBox::Ok) {
            if (s.unscripted)
                s.unscripted(question);
            else
                qWarning().noquote() << "unscripted question:" << question.text;
        }
        return {};
    }
    return s.answers.takeFirst();
}

} // namespace

QMessageBox::StandardButton box(QWidget *parent, const QString &text, QMessageBox::StandardButtons buttons, Icon icon,
                                const QString &title)
{
    const Asked question{text, titleOr(title), icon, buttons};
    if (isScripted()) {
        const QVariant answer = nextAnswer(question);
        // The scripted answer's toInt() is taken as the button pressed, so a queued
        // QMessageBox::Yes makes this return Yes.
        return answer.isValid() ? QMessageBox::StandardButton(answer.toInt()) : QMessageBox::NoButton;
    }
    // A text kept with CR LF between its lines shows them as line breaks, not as a stray mark.
    QString shown = text;
    // CR LF is replaced before a lone CR, so each pair gives one line break, not two: "a\r\nb\rc"
    // becomes "a\nb\nc".
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox mb(qtIcon(icon), question.title, shown, buttons, parent);
    return QMessageBox::StandardButton(mb.exec());
}

void error(QWidget *parent, const QString &text, const QString &title)
{
    box(parent, text, QMessageBox::Ok, Icon::Critical, title);
}

void warning(QWidget *parent, const QString &text, const QString &title)
{
    box(parent, text, QMessageBox::Ok, Icon::Exclamation, title);
}

bool confirmNo(QWidget *parent, const QString &text, const QString &title)
{
    // The record matches a plain confirm except that its defaultButton is No, so tests reading
    // asked() can tell a destructive question from an ordinary one.
    const Asked question{text, titleOr(title), Icon::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No};
    if (isScripted()) {
        const QVariant answer = nextAnswer(question);
        // Only an explicit Yes confirms; an empty queue or any other button counts as No.
        return answer.isValid() && QMessageBox::StandardButton(answer.toInt()) == QMessageBox::Yes;
    }
    QMessageBox mb(QMessageBox::Question, question.title, text, question.buttons, parent);
    // With both Enter and Escape mapped to No, only a deliberate choice of Yes lets the step go
    // ahead.
    mb.setDefaultButton(QMessageBox::No);
    mb.setEscapeButton(QMessageBox::No);
    return mb.exec() == QMessageBox::Yes;
}

bool confirm(QWidget *parent, const QString &text, const QString &title)
{
    return box(parent, text, QMessageBox::Yes | QMessageBox::No, Icon::Question, title) == QMessageBox::Yes;
}

std::optional<QString> input(QWidget *parent, const QString &prompt, const QString &title, const QString &initial)
{
    // Ok and Cancel are recorded as the buttons, so an input box with no scripted answer is
    // reported as a real question.
    const Asked question{prompt, titleOr(title), Icon::None, QMessageBox::Ok | QMessageBox::Cancel};
    if (isScripted()) {
        const QVariant answer = nextAnswer(question);
        if (!answer.isValid())
            return std::nullopt;
        // Any valid answer is converted with toString and returned as the typed text.
        return answer.toString();
    }
    QInputDialog dialog(parent);
    dialog.setWindowTitle(question.title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(initial);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Cancelar"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

void script(const QList<QVariant> &answers)
{
    Script &s = scriptState();
    s.on = true;
    // Earlier answers are replaced, but asked is left alone, so questions from before the call
    // stay listed until clearAsked.
    s.answers = answers;
}

void stopScript()
{
    // The handler is moved out before the reset and put back afterwards. That way, stopping turns
    // scripting off and drops the answers and the record of questions, while a handler set once
    // keeps working for later scripts.
    auto handler = std::move(scriptState().unscripted);
    scriptState() = Script();
    scriptState().unscripted = std::move(handler);
}

void onUnscripted(std::function<void(const Asked &)> handler)
{
    scriptState().unscripted = std::move(handler);
}

void setTitle(const QString &title)
{
    programTitle() = title;
}

bool isScripted()
{
    return scriptState().on;
}

QList<Asked> asked()
{
    // Returns a copy, so clearing the record afterwards does not change a list already taken.
    return scriptState().asked;
}

void clearAsked()
{
    scriptState().asked.clear();
}

} // namespace Msg
