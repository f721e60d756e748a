#pragma once

#include <functional>

class QWidget;

// The one way every path brings a window of the program back and to the
// front (a tray click, "Restore", a notification, a command from the tray).
// None of the windows offers a minimize button, but some window managers
// minimize them all the same.
namespace WindowFront {

// Wayland lets no program take its own window out of a minimized state (and
// does not even tell it the window is minimized); a window shown anew, on a
// new surface, comes back. The desktop's activation token goes with the
// request to activate a window there.
bool onWayland();

// Takes a window out of a minimized or maximized state. On Wayland a shown
// window is hidden for that; true then, and the caller shows it again.
bool restore(QWidget* w, bool wayland = onWayland());
// restore(), and shown again when it had to be hidden.
void bringBack(QWidget* w, bool wayland = onWayland());
// Shows a shown window anew through its native window only, so that a
// dialog running its own loop (exec) goes on with it: hiding the dialog
// itself would end that loop.
void showAnew(QWidget* w);

// Raises and activates a shown window. On Wayland the activation token a
// desktop handed over goes with the request (activateWindow() unless a test
// says otherwise); a token that was not used there is dropped.
using ActivateRequest = std::function<void(QWidget*)>;
void activate(QWidget* w, bool wayland = onWayland(), const ActivateRequest& request = {});

} // namespace WindowFront
