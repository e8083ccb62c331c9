/*
 * Supplies the screens' colours, gradients and Qt style sheet strings. Band colours are returned
 * as constants that never change. Colours for text and marks drawn on the window go through
 * onWindow, which reads the application palette at each call, so a sheet built after a palette
 * change follows the new palette. css writes a QColor in style sheet syntax, and the style
 * functions splice it into their templates with QString::arg.
 */
#include "Palette.h"

#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

namespace {

// The navy the dashboard's header starts from; section titles are written in it.
const QColor HeadingNavy(0x27, 0x40, 0x6b);

// A colour chosen for the light window: kept under a light palette; under a dark one its lightness is
// mirrored, so it keeps its hue and its contrast with the ground.
QColor onWindow(const QColor &light)
{
    // The palette is read afresh on every call and not kept, so each result matches the palette in
    // force at that moment.
    const QPalette p = QGuiApplication::palette();
    // A palette counts as light when its window ground is at least as light as its window text; in
    // that case the colour is returned unchanged.
    if (p.color(QPalette::Window).lightness() >= p.color(QPalette::WindowText).lightness())
        return light;
    // Hue, saturation and alpha stay the same and only lightness is mirrored: lightness 0.3 comes
    // back as 0.7. Dark text meant for a light ground therefore turns light on a dark ground, with
    // about the same contrast.
    return QColor::fromHslF(light.hslHueF(), light.hslSaturationF(), 1.0f - light.lightnessF(), light.alphaF());
}

QString css(const QColor &c)
{
    // An opaque colour is written as #rrggbb. A translucent one becomes rgba with alpha as an
    // integer from 0 to 255: white at alpha 40 gives rgba(255,255,255,40).
    if (c.alpha() == 255)
        return c.name();
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

QString colorStyle(const QColor &c)
{
    return QStringLiteral("color: %1;").arg(css(c));
}

// Takes the colour by value, so the caller's colour keeps its alpha.
QColor withAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

} // namespace

namespace Palette {

QColor navy()
{
    return {0x1f, 0x3a, 0x5f};
}

QColor brandBlue()
{
    return {0x1f, 0x4e, 0x79};
}

QColor gold()
{
    return {0xf2, 0xb2, 0x33};
}

QColor onNavy()
{
    return Qt::white;
}

QColor captionShadow()
{
    return Qt::black;
}

QLinearGradient topStrip(int height)
{
    // The gradient runs vertically from y 0 to the height passed in, so the caller must give the
    // height of the area it paints, or the end colour lands in the wrong place.
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, QColor(52, 78, 112));
    g.setColorAt(1, QColor(24, 38, 60));
    return g;
}

QColor topStripEdge()
{
    return {90, 120, 160};
}

QLinearGradient bottomPanel(int height)
{
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0, QColor(0x3a, 0x5f, 0x8c));
    g.setColorAt(1, QColor(0x16, 0x2a, 0x45));
    return g;
}

QLinearGradient contactsFoot(int width, int height)
{
    // Runs diagonally from the top-left corner to (width, height), with a middle stop at 60% of
    // the way.
    QLinearGradient g(0, 0, width, height);
    g.setColorAt(0, QColor(0, 0, 150));
    g.setColorAt(0.6, QColor(40, 70, 170));
    g.setColorAt(1, QColor(110, 150, 220));
    return g;
}

QColor contactsFootEdge()
{
    // Derived from onNavy, so the edge always matches the band text, only translucent.
    return withAlpha(onNavy(), 90);
}

QLinearGradient dashboardBanner(int width, int height)
{
    QLinearGradient g(0, 0, width, height);
    g.setColorAt(0, HeadingNavy);
    g.setColorAt(1, QColor(0x3f, 0x7c, 0xc4));
    return g;
}

QColor photoMatte()
{
    return Qt::black;
}

QColor tutorialGround()
{
    return {224, 224, 224};
}

QColor liftShadow()
{
    // Alpha 7 out of 255: one ring alone barely shows, so the shadow comes from drawing several
    // rings.
    return {0, 0, 0, 7};
}

QColor sheet()
{
    // Follows the Base role of the current palette, the ground of input fields, so it turns dark
    // under a dark palette.
    return QGuiApplication::palette().color(QPalette::Base);
}

void makeSheet(QWidget *window)
{
    // Without autofill the background role set next would not be painted. Because roles are set
    // rather than colours, a later palette change repaints ground and text together.
    window->setAutoFillBackground(true);
    window->setBackgroundRole(QPalette::Base);
    window->setForegroundRole(QPalette::Text);
}

QColor headingText()
{
    // The heading uses the same navy as the start of the dashboard banner, mirrored under a dark
    // palette.
    return onWindow(HeadingNavy);
}

QColor holidayText()
{
    return onWindow(QColor(0x7b, 0x1f, 0xa2)); // purple: the calendar already paints weekends red
}

QColor dimmedText()
{
    return onWindow(QColor(0x7a, 0x7a, 0x7a));
}

QColor emptyFrameLine()
{
    return onWindow(QColor(128, 128, 128));
}

QColor photoLink()
{
    return onWindow(QColor(0, 0, 192));
}

QColor trayMark()
{
    return QColor(0xd3, 0x2f, 0x2f);
}

QColor trayMarkEdge()
{
    return QColor(Qt::white);
}

QString flatToolbarStyle()
{
    // Only the hover rule draws a border, and its colour follows the window palette; at rest the
    // buttons have no frame.
    return QStringLiteral("QToolButton { border: none; padding: 3px 6px; }"
                          "QToolButton:hover { border: 1px solid %1; border-radius: 3px; }")
        .arg(css(onWindow(QColor(0x99, 0xaa, 0xbb))));
}

QString stripTitleStyle()
{
    return colorStyle(onNavy());
}

QString stripLinkStyle()
{
    return QStringLiteral("QToolButton { color: %1; border: none; padding: 2px; font-weight: bold; }"
                          "QToolButton:hover, QToolButton:focus { text-decoration: underline; }")
        .arg(css(onNavy()));
}

QString underlinedStripLinkStyle()
{
    // %1 is the text colour and %2 a faint tint of it. The tint marks focus, because the underline
    // is already shown at all times.
    return QStringLiteral("QToolButton { color: %1; border: none; padding: 2px;"
                          " font-weight: bold; text-decoration: underline; }"
                          "QToolButton:focus { background: %2; }")
        .arg(css(onNavy()), css(withAlpha(onNavy(), 40)));
}

QString bandLinkStyle()
{
    // The band keeps its fixed colours whatever the palette, so nothing here goes through
    // onWindow.
    return QStringLiteral("QPushButton { border: none; color: %1; text-decoration: underline;"
                          " padding: 2px 3px; background: transparent; }"
                          "QPushButton:focus { background: %2; }")
        .arg(css(onNavy()), css(QColor(0x4d, 0x7c, 0xb8)));
}

QString captionBandStyle()
{
    return QStringLiteral("QLabel { background: %1; color: %2; padding: 3px 6px; }")
        .arg(css(brandBlue()), css(onNavy()));
}

QString linkStyle()
{
    // The three arguments fill the normal colour, the hover colour and the focus background, in
    // that order, each adjusted to the window palette.
    return QStringLiteral("QPushButton { border: none; color: %1; text-decoration: underline;"
                          " padding: 2px 3px; text-align: left; background: transparent; }"
                          "QPushButton:hover { color: %2; }"
                          "QPushButton:focus { background: %3; }")
        .arg(css(onWindow(QColor(0x1a, 0x4f, 0x9c))), css(onWindow(QColor(0x2f, 0x6f, 0xd0))),
             css(onWindow(QColor(0xdd, 0xe8, 0xf7))));
}

QString boldLinkStyle()
{
    // The added rule has the same selector and comes after linkStyle's rules, so it adds bold and
    // leaves the colours unchanged.
    return linkStyle() + QStringLiteral("QPushButton { font-weight: bold; }");
}

QString titleLinkStyle()
{
    return linkStyle() + QStringLiteral("QPushButton { font-size: 13pt; font-weight: bold; }");
}

QString bareButtonStyle()
{
    return QStringLiteral("QPushButton { border: none; background: transparent; }");
}

QString photoLinkStyle()
{
    // The focus tint is the photo link colour at alpha 24, so it follows that colour under a dark
    // palette.
    return bareButtonStyle() +
           QStringLiteral("QPushButton:focus { background: %1; }").arg(css(withAlpha(photoLink(), 24)));
}

QString photoLinkTextStyle()
{
    return colorStyle(photoLink());
}

QString headingStyle()
{
    return colorStyle(headingText());
}

QString boldHeadingStyle()
{
    return QStringLiteral("font-weight: bold; ") + headingStyle();
}

QString dashboardHeadingStyle()
{
    return QStringLiteral("font-size: 12pt; font-weight: bold; ") + headingStyle();
}

QString sectionRuleStyle()
{
    return colorStyle(onWindow(QColor(0x9f, 0xb3, 0xcc)));
}

QString noteStyle()
{
    return colorStyle(onWindow(QColor(0x55, 0x55, 0x55)));
}

QString errorNoteStyle()
{
    return colorStyle(onWindow(QColor(0xa6, 0x1b, 0x1b)));
}

QString checkedNoteStyle()
{
    return colorStyle(onWindow(QColor(0x1d, 0x6b, 0x2c)));
}

QString warningNoteStyle()
{
    return colorStyle(onWindow(QColor(0x8a, 0x4b, 0x00)));
}

QString placeholderStyle()
{
    // Pairs with typingStyle: a screen swaps one sheet for the other on the same QLineEdit as
    // typing starts or the box is left empty.
    return QStringLiteral("QLineEdit { color: %1; font-style: italic; }").arg(css(onWindow(QColor(192, 192, 192))));
}

QString typingStyle()
{
    // palette(text) is resolved by Qt at render time, so typed text always follows the palette in
    // force.
    return QStringLiteral("QLineEdit { color: palette(text); font-style: normal; }");
}

QString passwordStyle()
{
    // This property applies only to a QLineEdit in password echo mode.
    return QStringLiteral("lineedit-password-character: 42;");
}

QString dashboardHeaderStyle(const QString &objectName)
{
    // objectName must be the widget's object name, given without the '#'. QString::arg fills every
    // %1, so both the band rule and the label rule name it. The gradient runs horizontally across
    // the band.
    return QStringLiteral("#%1 { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %2, stop:1 %3); }"
                          "#%1 QLabel { color: %4; }")
        .arg(objectName, css(HeadingNavy), css(QColor(0x3f, 0x6e, 0xa8)), css(onNavy()));
}

QString dashboardNameStyle()
{
    return QStringLiteral("font-size: 17pt; font-weight: bold;");
}

QString dashboardLinesStyle()
{
    return QStringLiteral("font-size: 10pt; padding-left: 6px;");
}

QString iconChipStyle()
{
    return QStringLiteral("background: %1; border-radius: 3px; padding: 1px;").arg(css(onNavy()));
}

QString sidePanelStyle(const QString &objectName)
{
    // Lighter than a plain window, mirrored under a dark palette like the other window colours.
    return QStringLiteral("#%1 { background: %2; }").arg(objectName, css(onWindow(QColor(0xee, 0xf2, 0xf8))));
}

QString searchPanelStyle(const QString &objectName)
{
    return QStringLiteral("#%1 { background: %2; border: 1px solid %3; }")
        .arg(objectName, css(onWindow(QColor(0xf7, 0xf9, 0xfc))), css(onWindow(QColor(0x8f, 0xa3, 0xbf))));
}

QString previewStyle()
{
    // The preview box keeps fixed dark colours and never follows the palette.
    return QStringLiteral("QLabel { background: #202020; color: #d0d0d0; border: 1px solid #808080; }");
}

} // namespace Palette
