#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

class QPainter;

// The pictures of the tutorial and of the about box, painted by us from a table of texts.
namespace TutorialArt {

inline constexpr int SlideCount = 14;
inline constexpr QSize PageSize{800, 600};
inline constexpr QSize AboutBannerSize{447, 106};

// Page 0 is the welcome page, 1 to SlideCount the slides; every length is in pixels of the page.
void paintPage(QPainter &p, int page);
void paintAboutBanner(QPainter &p);

// The same, as pixmaps sharp at the given device pixel ratio.
QPixmap page(int page, qreal dpr = 1.0);
QPixmap aboutBanner(qreal dpr = 1.0);

// What a page says, as plain text for screen readers.
QString pageTitle(int page);
QString pageText(int page);

} // namespace TutorialArt
