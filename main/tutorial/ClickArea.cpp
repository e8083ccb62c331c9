/*
 * Implements the invisible click area. It paints only its centred text and a dashed gold focus
 * ring. It remembers whether the focus arrived by Tab or Shift+Tab, so focus given by the mouse
 * draws no ring. Return and Enter become an animated click, as the space bar is.
 */
#include "ClickArea.h"
#include "Palette.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>

ClickArea::ClickArea(const QString &accessibleName, const QString &objectName, QWidget *parent)
    : QAbstractButton(parent)
{
    setObjectName(objectName);
    setAccessibleName(accessibleName);
    setToolTip(accessibleName);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void ClickArea::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!text().isEmpty()) {
        p.setFont(font());
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(rect(), Qt::AlignCenter, text());
    }
    if (showsFocus()) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Palette::gold(), 2, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }
}

void ClickArea::focusInEvent(QFocusEvent *event)
{
    // Recomputed on every focus gain, so a mouse click clears the flag again and the ring appears
    // only after keyboard navigation.
    m_showFocus = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QAbstractButton::focusInEvent(event);
}

void ClickArea::keyPressEvent(QKeyEvent *event)
{
    // Enter works on an area as on any button of the system, not only the space bar.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        animateClick();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
