#pragma once

#include <QList>
#include <QWidget>
#include <utility>

class ShadowLabel;

// The bottom panel of the list windows: a title and a line under it at the left, caption-and-value
// pairs at the right, every text with its shadow over a dark background stretched to the width.
class SummaryPanel : public QWidget
{
    Q_OBJECT

public:
    explicit SummaryPanel(const QString &title, const QString &line, QWidget *parent = nullptr);

    ShadowLabel *title() const { return m_title; }
    ShadowLabel *line() const { return m_line; }
    // A pair under the ones already there; the value's object name lets tests find it.
    ShadowLabel *addPair(const QString &caption, const QString &value, const QString &valueName,
                         const QString &captionName = {});
    ShadowLabel *caption(int pair) const { return m_pairs.at(pair).first; }

protected:
    void resizeEvent(QResizeEvent *) override;
    void paintEvent(QPaintEvent *) override;

private:
    void place();

    ShadowLabel *m_title;
    ShadowLabel *m_line;
    QList<std::pair<ShadowLabel *, ShadowLabel *>> m_pairs;
};
