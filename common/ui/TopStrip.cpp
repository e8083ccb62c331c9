#include "TopStrip.h"
#include "Ui.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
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
    m_title->setStyleSheet(QStringLiteral("color: white;"));
    row->addWidget(m_title);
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
    link->setObjectName(objectName.isEmpty() ? caption : objectName);
    link->setIcon(Ui::icon(iconName));
    link->setIconSize({16, 16});
    link->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    link->setAutoRaise(true);
    link->setFocusPolicy(Qt::StrongFocus);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(QStringLiteral("QToolButton { color: white; border: none; padding: 2px; font-weight: bold; }"
                                       "QToolButton:hover, QToolButton:focus { text-decoration: underline; }"));
    m_links->addWidget(link);
    return link;
}

void TopStrip::addGap(int twips)
{
    m_links->addSpacing(Ui::twips(twips));
}

void TopStrip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(52, 78, 112));
    g.setColorAt(1, QColor(24, 38, 60));
    p.fillRect(rect(), g);
    p.setPen(QColor(90, 120, 160));
    p.drawLine(0, height() - 1, width(), height() - 1);
}
