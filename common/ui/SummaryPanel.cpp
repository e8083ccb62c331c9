/*
 * Lays out a title, a line under it and a growing column of caption-value pairs as shadowed labels
 * over a panel painted from the palette. Every added pair and every resize reruns place, which
 * sets all the label geometries again from the current width, so nothing about positions is stored
 * between calls.
 */
#include "SummaryPanel.h"
#include "Palette.h"
#include "ShadowLabel.h"
#include "Ui.h"

#include <QPainter>

namespace {

constexpr int RowTwips = 330;
constexpr int TopTwips = 150;
constexpr int LeftTwips = 180;
constexpr int CaptionTwips = 3400;
constexpr int GapTwips = 60;

} // namespace

SummaryPanel::SummaryPanel(const QString &title, const QString &line, QWidget *parent)
    : QWidget(parent), m_title(new ShadowLabel(title, this)), m_line(new ShadowLabel(line, this))
{
    setObjectName(QStringLiteral("Panel"));
    // 1300 twips is about 87 pixels at 96 dpi; the height does not grow with the number of pairs.
    setFixedHeight(Ui::twips(1300));
    QFont big = font();
    big.setPointSizeF(15);
    big.setBold(true);
    m_title->setFont(big);
    QFont bold = font();
    bold.setPointSizeF(10);
    bold.setBold(true);
    m_line->setFont(bold);
    m_title->setObjectName(QStringLiteral("lblTitulo"));
    m_line->setObjectName(QStringLiteral("lblConta"));
}

ShadowLabel *SummaryPanel::addPair(const QString &caption, const QString &value, const QString &valueName,
                                   const QString &captionName)
{
    auto *cap = new ShadowLabel(caption, this);
    auto *val = new ShadowLabel(value, this);
    for (ShadowLabel *l : {cap, val})
        l->setFont(m_line->font());
    cap->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cap->setObjectName(captionName);
    val->setObjectName(valueName);
    m_pairs.append(std::pair{cap, val});
    // Placing right away gives a pair added after the panel is shown its position without waiting
    // for a resize.
    place();
    return val;
}

void SummaryPanel::place()
{
    // Captions end at about three quarters of the width; values start just after them.
    const int rowH = Ui::twips(RowTwips);
    const int top = Ui::twips(TopTwips);
    // For a width of 900 pixels the captions end at 690, about three quarters across.
    const int captionsEnd = int(2.3 * (width() / 3.0));
    const int gap = Ui::twips(GapTwips);
    const int capW = Ui::twips(CaptionTwips);
    int y = top;
    for (auto [cap, val] : m_pairs) {
        // Captions are right-aligned in a box of fixed width ending at captionsEnd, and each pair
        // takes the next row down.
        cap->setGeometry(captionsEnd - capW, y, capW, rowH);
        val->setGeometry(captionsEnd + gap, y, width() - captionsEnd - gap, rowH);
        y += rowH;
    }
    const int left = Ui::twips(LeftTwips);
    // The title gets what lies between the left margin and the captions' left edge: width 900 at
    // 96 dpi gives 690 - 227 - 12 = 451; a narrow panel clamps it to 0.
    const int titleW = qMax(0, captionsEnd - capW - left);
    m_title->setGeometry(left, top, titleW, Ui::twips(450));
    m_line->setGeometry(left, top + Ui::twips(500), titleW, rowH);
}

void SummaryPanel::resizeEvent(QResizeEvent *)
{
    place();
}

void SummaryPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Palette::bottomPanel(height()));
    p.setPen(Palette::gold());
    p.drawLine(0, 0, width(), 0);
}
