#pragma once

#include "traycontrol/TrayShell.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <functional>

// A shell that records every request and answers as the real one does: add
// fails for an added icon, modify and delete fail for one that is not.
class FakeShell : public TrayShell
{
public:
    struct Call
    {
        quint32 message;
        NotifyRecord record;
        bool accepted;
    };

    bool NotifyIcon(quint32 message, const NotifyRecord& record) override
    {
        const auto key = qMakePair(record.hWnd, record.uID);
        bool accepted = false;
        switch (message) {
        case NIM_ADD: accepted = !added.contains(key); if (accepted) added.insert(key); break;
        case NIM_MODIFY: accepted = added.contains(key); break;
        case NIM_DELETE: accepted = added.remove(key); break;
        }
        calls.append({message, record, accepted});
        if (onCall)
            onCall(calls.last());
        return accepted;
    }
    void WindowDestroyed(quintptr hWnd) override { destroyedWindows << hWnd; }
    void SetIconMenu(quintptr hWnd, quint32 uID, QMenu* menu) override { menus.append({hWnd, uID, menu}); }
    void SetIconLongTip(quintptr, quint32, const QString& tip) override { longTips.append(tip); }
    QStringList longTips;

    struct MenuCall
    {
        quintptr hWnd;
        quint32 uID;
        QMenu* menu;
    };
    QList<MenuCall> menus;

    // The tray host restarted: it knows no icon any more.
    void loseIcons() { added.clear(); }
    // The shell's mouse notification for the icon of window hWnd.
    static void mouse(quintptr hWnd, quint32 mouseMessage) { ShellWindow::Send(hWnd, WM_MOUSEMOVE, mouseMessage); }
    // The same, queued the way the real shell delivers it.
    static void post(quintptr hWnd, quint32 mouseMessage) { ShellWindow::Post(hWnd, WM_MOUSEMOVE, mouseMessage); }

    QList<Call> calls;
    QSet<QPair<quintptr, quint32>> added;
    QList<quintptr> destroyedWindows;
    std::function<void(const Call&)> onCall;
};
