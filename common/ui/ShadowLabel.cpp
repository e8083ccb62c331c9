/*
 * Paints a one-line caption twice, first with the palette's shadow pen and then with its on-navy
 * pen one pixel right and down, and sizes itself so both copies fit.
 */
#include "ShadowLabel.h"
#include "Palette.h"

#include <QPainter>

ShadowLabel::ShadowLabel(const QString &text, QWidget *parent) : QWidget(parent), m_text(text)
{
    setAccessibleName(text);
}

void ShadowLabel::setText(const QString &text)
{
    // Leaving on an unchanged text skips the relayout and repaint that follow.
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void ShadowLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

QSize ShadowLabel::sizeHint() const
{
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(m_text) + 3, fm.height() + 2};
}

void ShadowLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font());
    // Two pixels are kept free at the right and bottom so the copy moved by one still fits;
    // sizeHint's +3 and +2 give the matching room.
    const QRect r = rect().adjusted(0, 0, -2, -2);
    p.setPen(Palette::captionShadow());
    p.drawText(r, int(m_alignment), m_text);
    p.setPen(Palette::onNavy());
    p.drawText(r.translated(1, 1), int(m_alignment), m_text);
}
