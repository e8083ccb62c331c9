#pragma once

#include <QLineEdit>
#include <QTest>

// Types any text key by key, accents and all (QTest::keyClicks takes only ASCII).
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Replaces what a box holds with text, typed key by key.
inline void retype(QLineEdit *edit, const QString &text)
{
    edit->clear();
    typeText(edit, text);
}
