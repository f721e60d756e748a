#pragma once

#include <QColor>

// What the panel that holds the notification area looks like, read from the
// X server where an XEmbed tray host owns the tray selection.
namespace TrayBackground {

// The panel's dominant colour as drawn on screen; invalid when there is no
// X11 tray host or its panel cannot be read (StatusNotifierItem hosts,
// Wayland, offscreen).
QColor panelColour();

// The tray image set that stands out on a panel of that colour: 1 ("White
// Standard") on a dark panel, 0 ("Black Standard") on a light one.
int contrastingIconSet(const QColor& panel);

// The dominant colour of 32-bit BGRX pixels (the X server's usual ZPixmap
// layout), counted in buckets of 16 levels per channel.
QColor dominantColour(const uchar* pixels, int count);

} // namespace TrayBackground
