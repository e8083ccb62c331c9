#pragma once

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QMainWindow>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

// The control of type T named name under parent. A test that reaches for a control the screen lacks
// ends there, naming it, instead of clicking nothing.
template <typename T> T *childNamed(const QObject *parent, const QString &name)
{
    T *found = parent->findChild<T *>(name);
    if (!found)
        qFatal("no %s named %s", T::staticMetaObject.className(), qPrintable(name));
    return found;
}

inline void clickButton(const QObject *parent, const QString &name)
{
    QTest::mouseClick(childNamed<QAbstractButton>(parent, name), Qt::LeftButton);
}

// A link of a window's top strip: a tool button named after its key; null when the window has none.
inline QToolButton *link(const QWidget *window, const QString &name)
{
    return window->findChild<QToolButton *>(name);
}

inline void clickLink(const QWidget *window, const QString &name)
{
    QTest::mouseClick(link(window, name), Qt::LeftButton);
}

// The button of the main window's toolbar that shows action; null when the toolbar does not show it.
inline QWidget *toolbarButton(const QMainWindow *window, QAction *action)
{
    return window->findChild<QToolBar *>(QStringLiteral("Toolbar1"))->widgetForAction(action);
}

// The texts of one column of a grid or list, top to bottom.
inline QStringList columnTexts(const QAbstractItemModel *model, int column)
{
    QStringList texts;
    for (int r = 0; r < model->rowCount(); ++r)
        texts << model->index(r, column).data().toString();
    return texts;
}
