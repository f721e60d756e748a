#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class AppState;
class DesktopNotifier;
class frmTavCalAlarm;
struct AlarmRinging;
struct AlarmRecord;
struct EventRecord;
struct OtherReminder;

// Opens a new alarm window for each alarm that rings, with a desktop
// notification beside it, and passes its Snooze on.
class AlarmWindows : public QObject
{
    Q_OBJECT
public:
    // Prepares a window before it fires (tests make it silent or watch it).
    using WindowHook = std::function<void(frmTavCalAlarm& window)>;

    explicit AlarmWindows(AppState& state, QObject* parent = nullptr);
    ~AlarmWindows() override;

    // Fills, shows and sounds the window; returns once its sound has ended.
    void open(const AlarmRinging& alarm);

    // Notifications go to this notifier instead of one on the session bus.
    void setNotifier(DesktopNotifier* notifier);
    void setWindowHook(WindowHook hook) { m_windowHook = std::move(hook); }

signals:
    // A window's Snooze: the alarm, as that window showed it, is to ring again.
    void snoozeRequested(qint16 alarmId, qint16 alarmKind, const AlarmRecord& alarm, const EventRecord& event,
                         int minutes);
    // The same for an other calendar's reminder.
    void reminderSnoozeRequested(const OtherReminder& reminder, int minutes);

private:
    DesktopNotifier* notifier();

    AppState& m_state;
    QPointer<DesktopNotifier> m_notifier;
    bool m_ownNotifier = false;
    WindowHook m_windowHook;
};
