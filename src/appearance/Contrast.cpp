/*
 * Measures how far two colours differ in brightness and shifts one until it stands out from the
 * other. WithContrast consults ContrastRatio before each step, which compares the
 * RelativeLuminance of both colours. No state is kept between calls.
 */
#include "Contrast.h"

#include <algorithm>
#include <cmath>

namespace {

double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

double RelativeLuminance(const QColor& colour)
{
    const QColor c = colour.toRgb();
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // The brighter colour goes on top, so argument order does not matter: black and white give
    // 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor WithContrast(const QColor& colour, const QColor& background, double minimum)
{
    if (ContrastRatio(colour, background) >= minimum)
        return colour;
    // White or black stands out from any background by 4.58:1 or more, so
    // walking the lightness towards the far end always gets there.
    const bool lighter = RelativeLuminance(background) < 0.18;
    const QColor hsl = colour.toHsl();
    const float hue = hsl.hslHueF();
    const float saturation = hsl.hslSaturationF();
    float lightness = hsl.lightnessF();
    QColor candidate = colour;
    // A hundred steps of 0.01 span the whole lightness range, so the loop ends even if minimum is
    // out of reach.
    for (int step = 0; step < 100 && ContrastRatio(candidate, background) < minimum; ++step) {
        lightness = std::clamp(lightness + (lighter ? 0.01f : -0.01f), 0.0f, 1.0f);
        candidate = QColor::fromHslF(hue, saturation, lightness).toRgb();
    }
    return candidate;
}
