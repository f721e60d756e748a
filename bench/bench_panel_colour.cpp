// The time the automatic icon set takes to read the panel's colour
// (TrayBackground::panelColour), on the desktop DISPLAY shows: median and
// slowest of 51 reads, and the colour read.
#include "platform/TrayBackground.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    std::vector<qint64> times;
    QColor colour;
    for (int i = 0; i < 51; ++i) {
        QElapsedTimer t;
        t.start();
        colour = TrayBackground::panelColour();
        times.push_back(t.nsecsElapsed());
    }
    std::sort(times.begin(), times.end());
    std::printf("panel colour %s: median %.2f ms, slowest %.2f ms\n",
                colour.isValid() ? qPrintable(colour.name()) : "unknown", times[times.size() / 2] / 1e6,
                times.back() / 1e6);
    return 0;
}
