#pragma once

#include <QWidget>
#include <functional>
#include <source_location>
#include <type_traits>

namespace ModalDialog {

// How long an action may take inside the window, and how long the window may
// stay open once the action has returned (access keys click their button
// 100 ms later, so not at once).
inline constexpr int ActionLimitMs = 20000;
inline constexpr int CloseLimitMs = 3000;

void drive(const QMetaObject* type, std::function<void(QWidget*)> action, bool* reached,
           const std::source_location& where);

} // namespace ModalDialog

// Runs `action` on the modal window of type T that the next call opens, once
// it is shown and active. A modal window blocks the test in exec(), so a check
// failing inside `action` (or a window that does not come) would leave the test
// hanging until ctest gives up: a watchdog closes the window at once after a
// failed check, and fails the test if the window is still open a few seconds
// after `action` returned. Without `reached`, no such window coming up is a
// failure; with it, *reached tells whether it came. For a window that `action`
// opens, call it again inside `action`.
template <typename T = QWidget>
void whenModal(std::type_identity_t<std::function<void(T*)>> action, bool* reached = nullptr,
               const std::source_location& where = std::source_location::current())
{
    ModalDialog::drive(
        &T::staticMetaObject, [action = std::move(action)](QWidget* w) { action(static_cast<T*>(w)); }, reached,
        where);
}
