/*
 * Builds the strip as one horizontal row: the bold title, a stretch, then a nested row that links
 * and gaps are appended to. paintEvent fills the background from the palette according to the
 * height and draws an edge line along the bottom pixel.
 */
#include "TopStrip.h"
#include "Palette.h"
#include "Ui.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

TopStrip::TopStrip(QWidget *parent) : QWidget(parent), m_title(new QLabel(this)), m_links(new QHBoxLayout)
{
    setObjectName(QStringLiteral("TopStrip"));
    setFixedHeight(Ui::twips(600));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(Ui::twips(180), 0, Ui::twips(60), 0);
    QFont f = m_title->font();
    f.setPointSizeF(14);
    f.setBold(true);
    m_title->setFont(f);
    m_title->setStyleSheet(Palette::stripTitleStyle());
    row->addWidget(m_title);
    // The stretch takes the free width, which pushes the links to the right end.
    row->addStretch(1);
    m_links->setSpacing(Ui::twips(120));
    row->addLayout(m_links);
}

void TopStrip::setTitle(const QString &title)
{
    m_title->setText(title);
}

QString TopStrip::title() const
{
    return m_title->text();
}

QToolButton *TopStrip::addLink(const QString &caption, const QString &iconName, const QString &objectName)
{
    auto *link = new QToolButton(this);
    link->setText(caption);
    link->setAccessibleName(caption);
    // Without an object name the caption serves as one.
    link->setObjectName(objectName.isEmpty() ? caption : objectName);
    link->setIcon(Ui::icon(iconName));
    link->setIconSize({16, 16});
    link->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    link->setAutoRaise(true);
    link->setFocusPolicy(Qt::StrongFocus);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(Palette::stripLinkStyle());
    m_links->addWidget(link);
    return link;
}

void TopStrip::addGap(int twips)
{
    // This spacing adds to the 120-twip spacing the links row already puts between items.
    m_links->addSpacing(Ui::twips(twips));
}

void TopStrip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Palette::topStrip(height()));
    p.setPen(Palette::topStripEdge());
    // height() - 1 is the last row of pixels inside the widget.
    p.drawLine(0, height() - 1, width(), height() - 1);
}
