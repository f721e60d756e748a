#pragma once

#include "WindowFront.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;
class QWindow;

// Tells when a window was minimized from the title bar Qt draws itself on
// Wayland (where the compositor draws none, as on GNOME). Its minimize button
// is there whatever the window's flags, and Wayland lets no program undo a
// minimize; the program learns of it only as a passing state of the native
// window, which Qt sets back at once. A compositor's own minimize goes
// unnoticed: the tray brings that window back (WindowFront).
class MinimizeWatch : public QObject
{
    Q_OBJECT

public:
    // Calls minimized() once Qt is done with the request (at least once for
    // each), on Wayland only: elsewhere the window's own state says it, and
    // it can be undone.
    MinimizeWatch(QWidget* window, std::function<void()> minimized, bool wayland = WindowFront::onWayland());

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchHandle();
    void stateChanged(Qt::WindowState state);

    QWidget* m_window;
    std::function<void()> m_minimized;
    QPointer<QWindow> m_handle;
    bool m_pending = false;
};

// Every window of the program that the title bar Qt draws on Wayland
// minimizes comes straight back, shown anew (a dialog keeps its own loop):
// the program's windows offer no minimize button. A window with a watch of
// its own (the calendar, which goes away into the tray) is left to it.
class MinimizeGuard : public QObject
{
public:
    explicit MinimizeGuard(bool wayland = WindowFront::onWayland());
    ~MinimizeGuard() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_installed = false;
};
