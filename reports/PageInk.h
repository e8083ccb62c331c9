#pragma once

#include "Palette.h"

#include <QColor>

// The colours of the printed page and of the chart drawn like one: ink on white paper, whatever the
// desktop theme. Our mark keeps the program's own blue and gold.
namespace PageInk {

inline const QColor Paper = Qt::white;
inline const QColor Ink = Qt::black;
inline const QColor HeaderBand = QColor(192, 192, 255); // behind the column captions of the listings
inline const QColor MarkBlue = Palette::brandBlue();
inline const QColor MarkGold = Palette::gold();
inline const QColor MarkTagline = QColor(90, 90, 90); // "finanças pessoais" under the mark
// The chart's slices in turn, starting over after the eighth.
inline const QColor ChartSlices[8] = {QColor(0, 0, 255),   QColor(0, 255, 0),    QColor(255, 0, 0),
                                      QColor(255, 255, 0), QColor(0, 100, 155),  QColor(0, 0, 0),
                                      QColor(255, 0, 255), QColor(255, 255, 255)};

} // namespace PageInk
