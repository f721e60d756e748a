#include "MinimizeWatch.h"

#include <QCoreApplication>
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

MinimizeGuard::MinimizeGuard(bool wayland)
{
    if (!wayland)
        return;
    // Windows are made all over the program (and the tray control's About
    // window in its library): only the application sees each one shown.
    QCoreApplication::instance()->installEventFilter(this);
    m_installed = true;
}

MinimizeGuard::~MinimizeGuard()
{
    if (m_installed)
        QCoreApplication::instance()->removeEventFilter(this);
}

bool MinimizeGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(watched);
    if (!w->isWindow() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
        return false;
    if (w->findChild<MinimizeWatch*>(QString(), Qt::FindDirectChildrenOnly))
        return false;
    new MinimizeWatch(w, [w] { WindowFront::showAnew(w); }, true);
    return false;
}
