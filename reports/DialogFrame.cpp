/*
 * Shared setup for the dialogs. fixed sets the dialog's frame flags and size, then attaches a
 * Centring filter that acts once, on the first Show. selectAllOnFocus attaches a SelectAll filter
 * to a line edit. Each filter is parented to the widget it watches, so it is destroyed with that
 * widget.
 */
#include "DialogFrame.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>

namespace DialogFrame {

namespace {

class Centring : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Centring waits for Show, when the frame geometry is known. The filter then removes and
        // deletes itself, so later shows leave the window wherever the user moved it.
        if (event->type() == QEvent::Show) {
            centre(static_cast<QWidget *>(watched));
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

class SelectAll : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Returning false lets the line edit handle the focus itself. The single-shot timer runs
        // selectAll on the next turn of the event loop.
        if (event->type() == QEvent::FocusIn)
            if (auto *edit = qobject_cast<QLineEdit *>(watched))
                QTimer::singleShot(0, edit, &QLineEdit::selectAll); // after the click has placed the cursor
        return false;
    }
};

} // namespace

void fixed(QDialog *dialog, int width, int height)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    dialog->setFixedSize(width, height);
    dialog->installEventFilter(new Centring(dialog));
}

void centre(QWidget *window)
{
    // A window not yet on a screen falls back to the primary screen. With no screen at all, the
    // window is left where it is.
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

QFont arial(double points, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

void selectAllOnFocus(QWidget *edit)
{
    edit->installEventFilter(new SelectAll(edit));
}

} // namespace DialogFrame
