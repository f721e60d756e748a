#pragma once

#include <QImage>
#include <QString>

// A picture the program ships as PNG, read by Qt's own PNG decoder alone. A
// reader left to find the format asks every image plugin installed (SVG,
// JPEG, GIF, ICO) first, loading each one: at start that was a tenth of the
// time to the tray icons. A file named "...@2x.png" gets a pixel ratio of 2.
QImage readPng(const QString& fileName);
