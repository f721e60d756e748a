#pragma once

#include <QObject>
#include <QString>
#include <functional>

class DesktopNotifier;
class QTimer;
class QWidget;

// On a desktop without a notification area nothing of the program shows. If
// no tray host has appeared a while after start, this says so once (a desktop
// notification and the same text on standard error), then watches until a
// host appears; meanwhile the calendar window must stay reachable.
class NoTrayNotice : public QObject
{
    Q_OBJECT
public:
    static constexpr int WaitMs = 10000;

    // hostPresent answers 1 (a host runs), 0 (none) or -1 (cannot tell:
    // nothing is said then). A click on the notification shows `window`.
    NoTrayNotice(std::function<int()> hostPresent, QWidget* window);

    // Arms the check; called once the icons have been asked for.
    void start(int waitMs = WaitMs);
    // True from the notice until a host appears.
    bool noHost() const { return m_noHost; }

    static QString text();

signals:
    void noHostChanged(bool noHost);
    // The user clicked the notification.
    void showRequested();

private:
    void check();

    std::function<int()> m_hostPresent;
    QWidget* m_window;
    QTimer* m_timer;
    DesktopNotifier* m_notifier = nullptr;
    bool m_noticeGiven = false;
    bool m_noHost = false;
};
