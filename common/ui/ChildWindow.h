#pragma once

#include <QList>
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
};
