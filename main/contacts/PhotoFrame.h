#pragma once

#include <QImage>
#include <QWidget>

class QAbstractButton;

// The contact's photo on the card: a 213 x 231 frame. Without a photo it offers the link that picks
// one; with a photo it shows the picture on black, scaled to the frame keeping its proportions and
// centred (what falls outside is cut off). A file that cannot be read leaves the frame black and
// empty, still clickable to pick another picture. The picture is read at the size it is shown.
class PhotoFrame : public QWidget
{
    Q_OBJECT

public:
    static constexpr int FrameWidth = 213;
    static constexpr int FrameHeight = 231;

    explicit PhotoFrame(QWidget *parent = nullptr);

    void setPath(const QString &path);
    QString path() const { return m_path; }
    bool hasPicture() const { return !m_image.isNull(); }
    // Where the picture lies in the frame's coordinates (it may reach past the frame's edges).
    QRectF pictureRect() const { return m_rect; }
    QAbstractButton *link() const { return m_link; }

    // The picture's place for a picture of this size: scaled to the frame's width when it is wider
    // than high, to the frame's height otherwise, and centred.
    static QRectF placement(QSizeF picture);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_path;
    QImage m_image;
    QRectF m_rect;
    QAbstractButton *m_link;
};
