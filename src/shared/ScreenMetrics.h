#pragma once

#include <QSize>

// Lengths designed in twips (1/1440 inch) become pixels here, and only here.
namespace ScreenMetrics {

// 1440 / logical DPI of the primary screen: 15 at 96 DPI.
double twipsPerPixelX();
double twipsPerPixelY();
int twipsToPixelsX(double twips);
int twipsToPixelsY(double twips);
// Size of the primary screen in pixels.
QSize screenSize();

} // namespace ScreenMetrics
