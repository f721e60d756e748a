#pragma once

// The X connection and screen the tray library works on, shared by the
// tray watch and the XEmbed icons.

#include <QByteArray>
#include <QGuiApplication>

#include <xcb/xcb.h>

namespace XcbDisplay {

// Qt's own connection, or none on another platform.
inline xcb_connection_t* connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The X screen number from DISPLAY (":1.0" → 0).
inline int screenNumber()
{
    const QByteArray display = qgetenv("DISPLAY");
    const qsizetype colon = display.lastIndexOf(':');
    const qsizetype dot = display.lastIndexOf('.');
    if (colon < 0 || dot < colon)
        return 0;
    bool ok = false;
    const int n = display.mid(dot + 1).toInt(&ok);
    return ok ? n : 0;
}

} // namespace XcbDisplay
