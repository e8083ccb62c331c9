/*
 * Shows a contact's photo in a fixed-size frame or, when no path is set, a link button that asks
 * for one. setPath reads the picture at the size it will fill, stores the centred rectangle and
 * switches between the empty and filled states. paintEvent draws either the empty outline or the
 * matte, the picture and a focus ring. Both states report activation through the one clicked
 * signal: from the link when empty, and from a mouse release or Space, Return or Enter on the
 * frame itself when a path is set.
 */
#include "PhotoFrame.h"
#include "Palette.h"
#include "Picture.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

PhotoFrame::PhotoFrame(QWidget *parent) : QWidget(parent)
{
    auto *link = new QPushButton(this);
    m_link = link;
    setObjectName(QStringLiteral("Picture1"));
    setFixedSize(FrameWidth, FrameHeight);
    setAccessibleName(QStringLiteral("Foto do contato"));

    // The link's caption wraps inside the frame; the button under it takes the click and the keyboard.
    const QString caption = QStringLiteral("Clique aqui para selecionar uma foto do contato.");
    m_link->setObjectName(QStringLiteral("lblFoto"));
    m_link->setAccessibleName(caption);
    m_link->setCursor(Qt::PointingHandCursor);
    link->setFlat(true);
    m_link->setStyleSheet(Palette::photoLinkStyle());
    auto *text = new QLabel(caption, link);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    // The label lets clicks through, so the button under it receives them.
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    f.setUnderline(true);
    text->setFont(f);
    text->setStyleSheet(Palette::photoLinkTextStyle());
    auto *inside = new QVBoxLayout(link);
    inside->setContentsMargins(4, 4, 4, 4);
    inside->addWidget(text);
    // The link is 60 pixels high, centred vertically, with 12 pixels of margin on each side.
    m_link->setGeometry(12, FrameHeight / 2 - 30, FrameWidth - 24, 60);
    connect(link, &QPushButton::clicked, this, &PhotoFrame::clicked);
    // Starting with an empty path sets up the empty state: link shown, frame unfocusable, arrow
    // cursor.
    setPath(QString());
}

QRectF PhotoFrame::placement(QSizeF picture)
{
    // An empty or zero-sized picture gets a null rectangle.
    if (picture.isEmpty())
        return {};
    QSizeF shown;
    // A wider picture fills the frame's width and a taller or square one fills its height: a
    // picture twice as wide as tall is FrameWidth wide and FrameWidth/2 high, centred vertically.
    if (picture.width() > picture.height())
        shown = {qreal(FrameWidth), picture.height() * FrameWidth / picture.width()};
    else
        shown = {picture.width() * FrameHeight / picture.height(), qreal(FrameHeight)};
    return {(FrameWidth - shown.width()) / 2, (FrameHeight - shown.height()) / 2, shown.width(), shown.height()};
}

void PhotoFrame::setPath(const QString &path)
{
    m_path = path;
    m_image = QImage();
    m_rect = QRectF();
    if (!path.isEmpty()) {
        // Whatever the file holds, a failure here only leaves the frame empty. The picture is read at
        // the size it shows, so a camera's largest picture opens at once.
        const qreal scale = devicePixelRatioF();
        const Picture::Read read =
            Picture::read(path, [scale](QSizeF natural) { return placement(natural).size() * scale; });
        m_image = read.image;
        if (!m_image.isNull())
            m_rect = placement(QSizeF(read.natural));
    }
    m_link->setVisible(path.isEmpty());
    // Only a frame with a photo takes focus, which the keyboard handler needs.
    setFocusPolicy(path.isEmpty() ? Qt::NoFocus : Qt::StrongFocus);
    setCursor(path.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    update();
}

void PhotoFrame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_path.isEmpty()) {
        p.fillRect(rect(), palette().window());
        p.setPen(Palette::emptyFrameLine());
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        return;
    }
    p.fillRect(rect(), Palette::photoMatte());
    if (!m_image.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The clip keeps any part of the placed picture that reaches past the frame inside it.
        p.setClipRect(rect());
        p.drawImage(m_rect, m_image);
    }
    if (hasFocus()) {
        p.setPen(QPen(Palette::photoLink(), 2));
        p.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}

void PhotoFrame::mouseReleaseEvent(QMouseEvent *event)
{
    // The release must fall inside the frame, so pressing and dragging off does not emit clicked.
    if (event->button() == Qt::LeftButton && !m_path.isEmpty() && rect().contains(event->position().toPoint()))
        emit clicked();
}

void PhotoFrame::keyPressEvent(QKeyEvent *event)
{
    if (!m_path.isEmpty() &&
        (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        emit clicked();
        return;
    }
    // Other keys, and every key when there is no photo, go to the base handler.
    QWidget::keyPressEvent(event);
}
