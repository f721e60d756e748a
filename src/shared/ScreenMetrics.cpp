/*
 * Converts twips to pixels with the logical DPI of the primary screen, which is asked for again on
 * every call. With no screen, 96 DPI and 1024 by 768 pixels stand in.
 */
#include "ScreenMetrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace {

double dpi(bool horizontal)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 96.0;
    const double v = horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
    return v > 0 ? v : 96.0;
}

} // namespace

namespace ScreenMetrics {

double twipsPerPixelX() { return 1440.0 / dpi(true); }
double twipsPerPixelY() { return 1440.0 / dpi(false); }
// Rounds to the nearest pixel: at 96 DPI, 100 twips / 15 = 6.67 gives 7.
int twipsToPixelsX(double twips) { return int(std::lround(twips / twipsPerPixelX())); }
int twipsToPixelsY(double twips) { return int(std::lround(twips / twipsPerPixelY())); }

QSize screenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

} // namespace ScreenMetrics
