#pragma once

#include <QColor>
#include <QPalette>

// Colours are stored as Windows writes them: 0x00BBGGRR for a plain colour, or
// 0x80000000 + n for system colour n, which follows the desktop's palette.
namespace OleColor {

constexpr qint32 system(int index) { return qint32(0x80000000u + unsigned(index)); }
bool isSystem(qint32 value);
QColor toColor(qint32 value, const QPalette& palette);
qint32 fromColor(const QColor& color);

} // namespace OleColor
