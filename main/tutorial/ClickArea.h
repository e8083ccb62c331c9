#pragma once

#include <QAbstractButton>

// An invisible click area over a picture: a focusable button with a hand cursor that paints nothing
// but its text, if it has one, and a focus ring while it was reached with the keyboard.
class ClickArea : public QAbstractButton
{
    Q_OBJECT

public:
    ClickArea(const QString &accessibleName, const QString &objectName, QWidget *parent = nullptr);

    // Whether the focus ring shows, that is, whether the focus came from the keyboard.
    bool showsFocus() const { return m_showFocus && hasFocus(); }

protected:
    void paintEvent(QPaintEvent *) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_showFocus = false;
};
