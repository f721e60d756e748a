#include "MinimizeWatch.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

MinimizeWatch::MinimizeWatch(QWidget* window, std::function<void()> minimized, bool wayland)
    : QObject(window)
    , m_window(window)
    , m_minimized(std::move(minimized))
{
    if (!wayland)
        return;
    // The native window is made anew when the window's flags change.
    window->installEventFilter(this);
    watchHandle();
}

bool MinimizeWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange))
        watchHandle();
    return false;
}

void MinimizeWatch::watchHandle()
{
    QWindow* handle = m_window->windowHandle();
    if (!handle || handle == m_handle)
        return;
    if (m_handle)
        disconnect(m_handle, nullptr, this, nullptr);
    m_handle = handle;
    connect(handle, &QWindow::windowStateChanged, this, &MinimizeWatch::stateChanged);
}

void MinimizeWatch::stateChanged(Qt::WindowState state)
{
    if (state != Qt::WindowMinimized)
        return;
    if (m_pending)
        return;
    m_pending = true;
    // After Qt has sent the request and set the state back.
    QTimer::singleShot(0, this, [this] {
        m_pending = false;
        if (m_minimized)
            m_minimized();
    });
}
