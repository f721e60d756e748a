#pragma once

#include <QColor>

// What the panel that holds the notification area looks like, read from the
// X server: the panel of the XEmbed tray host that owns the tray selection,
// or, where none does, the dock window of the StatusNotifierItem host.
namespace TrayBackground {

// The panel's dominant colour as drawn on screen, or as its desktop fixes it
// where it cannot be read; invalid when neither is known (Wayland or
// offscreen with a panel of any other desktop).
QColor panelColour();

// The panel of the tray selection's owner: the owner itself when shown, else
// the largest shown window of the same X client, top-level or inside the
// frames of a window manager.
QColor trayOwnerPanelColour(quint32 owner);

// The panel's colour where its desktop fixes it and it cannot be read, by
// the program that hosts StatusNotifierItems ("gnome-shell"); invalid for
// hosts whose colour follows a theme of the user's.
QColor hostPanelColour(const QString& hostProgram);

// The largest shown dock window of the process (any process when it has
// none or pid is 0).
QColor dockPanelColour(qint64 pid);

// The tray image set that stands out on a panel of that colour: 1 ("White
// Standard") on a dark panel, 0 ("Black Standard") on a light one.
int contrastingIconSet(const QColor& panel);

// The dominant colour of 32-bit BGRX pixels (the X server's usual ZPixmap
// layout), counted in buckets of 16 levels per channel.
QColor dominantColour(const uchar* pixels, int count);

} // namespace TrayBackground
