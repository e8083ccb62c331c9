/*
 * Shows a borderless grey window that fills the screen's available area, with the 800x600 slide
 * area centred in it and a soft shadow drawn around it. The slide area paints nothing itself: an
 * event filter draws a cached pixmap that showPicture renders from TutorialArt. The filter renders
 * it again when the device pixel ratio has changed. Navigation uses click areas placed at fixed
 * page coordinates over the picture. The welcome page shows contact, site, program and tutorial;
 * the slides show back and forward, and close is always shown. m_slide holds the position, and
 * mostraSlide maps it to a picture or closes the window once it passes the last slide.
 */
#include "frmTutorial.h"
#include "ClickArea.h"
#include "Palette.h"
#include "Programs.h"
#include "TutorialArt.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcut>

frmTutorial::frmTutorial(QWidget *parent)
    : QDialog(parent, (parent ? Qt::Dialog : Qt::Tool) | Qt::FramelessWindowHint), m_area(new QWidget(this))
{
    // An owned dialog (or a tool window when it has no owner) keeps the tutorial out of the task bar.
    setWindowTitle(QStringLiteral("Tutorial do Ferlano"));
    setAttribute(Qt::WA_QuitOnClose, false);
    // The Window colour together with autoFillBackground fills the whole window with the tutorial
    // grey behind the slide area.
    QPalette grey = palette();
    grey.setColor(QPalette::Window, Palette::tutorialGround());
    setPalette(grey);
    setAutoFillBackground(true);

    m_area->setObjectName(QStringLiteral("slideArea"));
    m_area->setFixedSize(TutorialArt::PageSize);
    // The filter draws a page-sized pixmap over the whole area, so Qt need not erase its
    // background first.
    m_area->setAttribute(Qt::WA_OpaquePaintEvent);
    // Sends the area's paint events to eventFilter, where the cached pixmap is drawn.
    m_area->installEventFilter(this);

    // Geometries are in page pixels relative to m_area, so the areas stay over their places in the
    // picture when the area is recentred.
    auto area = [this](const QString &name, const QString &objectName, const QRect &geometry) {
        auto *a = new ClickArea(name, objectName, m_area);
        a->setGeometry(geometry);
        return a;
    };
    m_fechar = area(QStringLiteral("Fechar"), QStringLiteral("fechar"), {772, 6, 25, 23});
    m_contato = area(QStringLiteral("Entre em contato"), QStringLiteral("contato"), {18, 258, 233, 23});
    m_site = area(QStringLiteral("Página do Ferlano"), QStringLiteral("site"), {524, 192, 167, 19});
    m_programa = area(QStringLiteral("Ir para o programa"), QStringLiteral("programa"), {168, 382, 213, 83});
    m_tutorial = area(QStringLiteral("Ver o tutorial"), QStringLiteral("tutorial"), {420, 382, 213, 83});
    m_voltar = area(QStringLiteral("Voltar"), QStringLiteral("voltar"), {580, 558, 89, 29});
    m_avancar = area(QStringLiteral("Avançar"), QStringLiteral("avancar"), {684, 556, 101, 31});

    // The close mark is the one area that shows: an "x" in the background grey, over the dark banner.
    m_fechar->setText(QStringLiteral("x"));
    QFont mark(QStringLiteral("Arial"));
    mark.setPointSizeF(9.75);
    mark.setBold(true);
    m_fechar->setFont(mark);
    QPalette markColour = m_fechar->palette();
    markColour.setColor(QPalette::ButtonText, Palette::tutorialGround());
    m_fechar->setPalette(markColour);

    // Tab order runs through the welcome areas first, then the slide buttons, and ends on the
    // close mark; hidden areas are skipped.
    setTabOrder(m_tutorial, m_programa);
    setTabOrder(m_programa, m_site);
    setTabOrder(m_site, m_contato);
    setTabOrder(m_contato, m_avancar);
    setTabOrder(m_avancar, m_voltar);
    setTabOrder(m_voltar, m_fechar);

    connect(m_fechar, &ClickArea::clicked, this, &QDialog::close);
    // "Go to the program" simply closes the tutorial, as the close mark does.
    connect(m_programa, &ClickArea::clicked, this, &QDialog::close);
    connect(m_contato, &ClickArea::clicked, this, [] { Programs::openPage(QStringLiteral("contato.htm")); });
    connect(m_site, &ClickArea::clicked, this, [] { Programs::openPage(QString()); });
    connect(m_tutorial, &ClickArea::clicked, this, &frmTutorial::verTutorial);
    connect(m_voltar, &ClickArea::clicked, this, &frmTutorial::voltar);
    connect(m_avancar, &ClickArea::clicked, this, &frmTutorial::avancar);

    // The arrow keys turn the pages too; on the welcome page "forward" opens the tutorial.
    connect(new QShortcut(Qt::Key_Left, this), &QShortcut::activated, this, [this] {
        // On the welcome page the back area is hidden, so Left does nothing there.
        if (m_voltar->isVisible())
            voltar();
    });
    connect(new QShortcut(Qt::Key_Right, this), &QShortcut::activated, this, [this] {
        if (m_avancar->isVisible())
            avancar();
        else
            verTutorial();
    });

    showPicture(0);
    showWelcomeAreas(true);

    const QScreen *screen = parent ? parent->screen() : QApplication::primaryScreen();
    // The window takes the whole available area before it is maximised; with no screen, only the
    // maximise applies.
    if (screen)
        setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);
}

void frmTutorial::mostraSlide()
{
    // For example, forward from slide 14 makes m_slide 15, which closes the window; 0 or 16 leave
    // the picture as it is and do not bring back the welcome areas.
    if (m_slide >= 1 && m_slide <= TutorialArt::SlideCount)
        showPicture(m_slide);
    else if (m_slide == TutorialArt::SlideCount + 1)
        close();
}

void frmTutorial::verTutorial()
{
    // The welcome areas are hidden before the slide is shown, so focus moves to the forward area.
    showWelcomeAreas(false);
    m_slide = 1;
    mostraSlide();
}

void frmTutorial::voltar()
{
    // Going back from slide 1 returns to the welcome page, with m_slide reset to 0 and the welcome
    // areas shown again.
    if (m_slide <= 1) {
        m_slide = 0;
        showPicture(0);
        showWelcomeAreas(true);
    } else {
        --m_slide;
        mostraSlide();
    }
}

void frmTutorial::avancar()
{
    // There is no upper bound here; mostraSlide turns the step past the last slide into a close.
    ++m_slide;
    mostraSlide();
}

void frmTutorial::showPicture(int number)
{
    m_picture = number;
    // The pixmap is rendered at the dialog's current ratio; the paint filter checks it again
    // against the area's own ratio.
    m_pixmap = TutorialArt::page(number, devicePixelRatioF());
    // The name and description change with the page, so screen readers announce the new page.
    m_area->setAccessibleName(TutorialArt::pageTitle(number));
    m_area->setAccessibleDescription(TutorialArt::pageText(number));
    m_area->update();
}

void frmTutorial::showWelcomeAreas(bool welcome)
{
    // The focus goes on to the first area of the new set; its ring shows if the keyboard brought it here.
    const auto *focused = qobject_cast<ClickArea *>(focusWidget());
    // This is read before the loop, because hiding the focused area moves the focus elsewhere.
    const bool keyboard = focused && focused->showsFocus();
    for (ClickArea *a : {m_contato, m_site, m_programa, m_tutorial})
        a->setVisible(welcome);
    m_voltar->setVisible(!welcome);
    m_avancar->setVisible(!welcome);
    (welcome ? m_tutorial : m_avancar)->setFocus(keyboard ? Qt::TabFocusReason : Qt::OtherFocusReason);
}

void frmTutorial::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Keeps the slide area centred; for example, a 1920x1040 window puts it at (560, 220).
    m_area->move((width() - m_area->width()) / 2, (height() - m_area->height()) / 2);
}

void frmTutorial::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    // A soft shadow lifts the slide area off the grey.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Six rounded rectangles, each grown by i on every side, shifted 2 pixels down, and given
    // radius i. The translucent fills overlap most near the edge, so the shadow darkens towards
    // the area. The opaque slide area covers the rectangles' middle.
    const QRectF page = m_area->geometry();
    for (int i = 1; i <= 6; ++i) {
        p.setBrush(Palette::liftShadow());
        p.drawRoundedRect(page.adjusted(-i, -i + 2, i, i + 2), i, i);
    }
}

bool frmTutorial::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_area && event->type() == QEvent::Paint) {
        // The ratio changes when the window moves to a screen with a different pixel density, and
        // the page is then rendered again for sharpness.
        if (!qFuzzyCompare(m_pixmap.devicePixelRatio(), m_area->devicePixelRatioF()))
            m_pixmap = TutorialArt::page(m_picture, m_area->devicePixelRatioF());
        QPainter p(m_area);
        p.drawPixmap(0, 0, m_pixmap);
        // Returning true marks the paint as handled, so the area's own paint handler does not run.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
