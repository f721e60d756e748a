#include "WindowFront.h"

#include "shared/ActivationToken.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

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

void showAnew(QWidget* w)
{
    QWindow* handle = w ? w->windowHandle() : nullptr;
    if (!handle || !w->isVisible())
        return;
    handle->hide();
    handle->show();
}

void activate(QWidget* w, bool wayland, const ActivateRequest& request)
{
    if (!w)
        return;
    w->raise();
    // Elsewhere the token means nothing; a program started later would
    // inherit it.
    if (!wayland)
        ActivationToken::drop();
    if (request)
        request(w);
    else
        w->activateWindow();
    // Qt's Wayland plugin takes it with the request; one it left is stale.
    ActivationToken::drop();
}

} // namespace WindowFront
