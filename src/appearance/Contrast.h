#pragma once

#include <QColor>

// Colour contrast as the WCAG define it: relative luminance 0 (black) to 1
// (white), and the ratio of two colours, 1:1 to 21:1.
double RelativeLuminance(const QColor& colour);
double ContrastRatio(const QColor& a, const QColor& b);
// `colour`, made lighter or darker in its own hue until it stands out from
// `background` by at least `minimum`; unchanged when it already does.
QColor WithContrast(const QColor& colour, const QColor& background, double minimum);
