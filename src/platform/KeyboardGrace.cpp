#include "KeyboardGrace.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QWidget>
#include <QWindow>

// When keys reach a window again, for tests that type into it:
// QT_LOGGING_RULES="tavrin.keys.debug=true".
Q_LOGGING_CATEGORY(lcKeys, "tavrin.keys", QtWarningMsg)

KeyboardGrace::KeyboardGrace(QWidget* window, int ms)
    : QObject(window)
    , m_window(window)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(ms);
    connect(&m_timer, &QTimer::timeout, this, &KeyboardGrace::release);
    window->installEventFilter(this);
    hold();
}

KeyboardGrace::~KeyboardGrace()
{
    if (m_holding)
        QCoreApplication::instance()->removeEventFilter(this);
}

void KeyboardGrace::hold()
{
    m_timer.stop();
    if (m_holding)
        return;
    m_holding = true;
    // Keys go to the focus widget, shortcuts to whichever widget owns them:
    // only the application sees them all first.
    QCoreApplication::instance()->installEventFilter(this);
}

void KeyboardGrace::release()
{
    if (!m_holding)
        return;
    m_holding = false;
    QCoreApplication::instance()->removeEventFilter(this);
    qCDebug(lcKeys, "keys reach \"%s\"", m_window ? qPrintable(m_window->windowTitle()) : "");
    emit released();
}

bool KeyboardGrace::belongsToWindow(QObject* object) const
{
    if (!m_window)
        return false;
    if (auto* window = qobject_cast<QWindow*>(object))
        return window == m_window->windowHandle();
    // A shortcut or an action: the widget it belongs to.
    while (object && !object->isWidgetType())
        object = object->parent();
    return object && static_cast<QWidget*>(object)->window() == m_window;
}

bool KeyboardGrace::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
        if (watched == m_window)
            hold(); // counted again from the next time it is on the screen
        return false;
    case QEvent::Expose:
        // Counted from the moment the window is on the screen, not from
        // show(): a busy machine may take a while to draw it.
        if (m_holding && !m_timer.isActive() && m_window && watched == m_window->windowHandle()
            && m_window->windowHandle()->isExposed())
            m_timer.start();
        return false;
    case QEvent::ShortcutOverride:
        if (!m_holding || !belongsToWindow(watched))
            return false;
        // Taken as the window's own key, so no shortcut answers it; the key
        // itself is then kept back below.
        event->accept();
        return true;
    case QEvent::KeyPress:
        if (!m_holding || !belongsToWindow(watched))
            return false;
        qCDebug(lcKeys, "key %d held back from \"%s\"", static_cast<QKeyEvent*>(event)->key(),
                qPrintable(m_window->windowTitle()));
        return true;
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
        return m_holding && belongsToWindow(watched);
    default:
        return false;
    }
}
