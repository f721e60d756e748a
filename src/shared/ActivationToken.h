#pragma once

#include <QString>

// The token a desktop hands over with a request to bring a window to the
// front (xdg-activation). It is kept in the process's environment, where Qt's
// Wayland plugin takes it when a window asks to be activated, so the tray
// library and the program, which carry a copy of this code each, share it.
namespace ActivationToken {

inline constexpr const char* Variable = "XDG_ACTIVATION_TOKEN";

void keep(const QString& token);
QString current();
// A token is good for one activation; a stale one must not reach a later
// window or a program started from this one.
void drop();

} // namespace ActivationToken
