#pragma once

#include "NotifyRecord.h"
#include "OrvSysTr6.h"

#include <QHash>
#include <QObject>
#include <QRect>
#include <functional>

class QMenu;

// The notification-area shell as the control sees it: add, modify and delete
// requests with one record each, answered true when the shell accepted them.
class TrayShell
{
public:
    virtual ~TrayShell();
    virtual bool NotifyIcon(quint32 message, const NotifyRecord& record) = 0;
    // The menu a tray host may show itself on a right click (this platform's
    // addition); hosts that leave the menu to the program ignore it.
    virtual void SetIconMenu(quintptr hWnd, quint32 uID, QMenu* menu);
    // A name of the icon's own, for hosts that list or sort icons by name.
    virtual void SetIconName(quintptr hWnd, quint32 uID, const QString& id, const QString& title);
    // A tool tip beyond the record's 64-character field, shown instead of
    // it while not empty (this platform's hosts show longer tips).
    virtual void SetIconLongTip(quintptr hWnd, quint32 uID, const QString& tip);
    // Where the host shows the icon on screen; empty when it does not say
    // (StatusNotifierItem hosts) or the icon is not shown.
    virtual QRect IconGeometry(quintptr hWnd, quint32 uID) const;
    // The window is gone: its icons leave the notification area.
    virtual void WindowDestroyed(quintptr hWnd);
};

// The control's own hidden "window": a handle the shell addresses its mouse
// notifications to.
class ShellWindow
{
public:
    using Handler = std::function<void(quint32 message, quint32 lParam)>;

    explicit ShellWindow(Handler handler);
    ~ShellWindow();
    ShellWindow(const ShellWindow&) = delete;
    ShellWindow& operator=(const ShellWindow&) = delete;

    quintptr handle() const { return m_handle; }

    // Delivers a message to the window with that handle; false if there is none.
    static bool Send(quintptr hWnd, quint32 message, quint32 lParam);
    // Queues the message for the window, delivered by the event loop (also a
    // modal one a handler runs), as the shell's mouse notifications are: a
    // double click's release must reach the control while its handler still
    // holds a modal window open.
    static void Post(quintptr hWnd, quint32 message, quint32 lParam);

private:
    quintptr m_handle;
    Handler m_handler;
};
