#include "WindowFront.h"

#include <QGuiApplication>
#include <QWidget>

namespace WindowFront {

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool restore(QWidget* w, bool wayland)
{
    if (!w)
        return false;
    const Qt::WindowStates states = w->windowState();
    if (states & (Qt::WindowMinimized | Qt::WindowMaximized))
        w->setWindowState(states & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    if (!wayland || !w->isVisible())
        return false;
    w->hide();
    return true;
}

void bringBack(QWidget* w, bool wayland)
{
    if (restore(w, wayland))
        w->show();
}

void activate(QWidget* w)
{
    if (!w)
        return;
    w->raise();
    w->activateWindow();
}

} // namespace WindowFront
