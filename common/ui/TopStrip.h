#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QToolButton;

// The dark strip across the top of the register windows: the window's title at the left and
// right-aligned links, each a focusable button with its icon at its left.
class TopStrip : public QWidget
{
    Q_OBJECT

public:
    explicit TopStrip(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const;
    // Links are laid out left to right in the order they are added; "Fechar" is added last.
    QToolButton *addLink(const QString &caption, const QString &iconName, const QString &objectName = {});
    // Room before the next link, on top of the usual 120 twips between links.
    void addGap(int twips);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QLabel *m_title;
    QHBoxLayout *m_links;
};
