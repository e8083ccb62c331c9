#pragma once

#include <QList>
#include <QMdiSubWindow>
#include <QWidget>

class QMenu;

// A window that lives inside the main window's frame. While it is active its own menus
// (if it has any) take the place of the main menu bar.
class ChildWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ChildWindow(QWidget *parent = nullptr) : QWidget(parent) {}
    virtual QList<QMenu *> menus() const { return {}; }

    // Closes the window the way its close box does, frame and all; its closing steps may still refuse.
    bool closeWindow()
    {
        if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
            return frame->close();
        return close();
    }
};
