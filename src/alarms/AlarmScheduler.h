#pragma once

#include "alarms/AlarmCatchUp.h"
#include "alarms/AlarmCheck.h"
#include "storage/AlarmRecord.h"
#include "storage/EventRecord.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class AppState;
class DesktopNotifier;
class frmTavCalAlarm;

// Rings the alarms the clock loop hands it minute spans for: the daily and
// event alarms due in the span and the snoozed alarms due by then, oldest
// first, each window's sound played to its end before the next opens. Late
// alarms say so in their window; very late ones open without sound.
// Snoozes live in memory only, for as long as the program runs.
class AlarmScheduler : public QObject
{
    Q_OBJECT
public:
    // Prepares a window before it fires (tests make it silent or watch it).
    using WindowHook = std::function<void(frmTavCalAlarm& window)>;

    explicit AlarmScheduler(AppState& state, QObject* parent = nullptr);
    ~AlarmScheduler() override;

    void check(const MinuteSpan& span);

    // Rings the alarm of the window again `minutes` after now.
    void snooze(const frmTavCalAlarm& window, int minutes);
    int pendingSnoozes() const { return int(m_snoozes.size()); }

    // Notifications go to this notifier instead of one on the session bus.
    void setNotifier(DesktopNotifier* notifier);
    void setWindowHook(WindowHook hook) { m_windowHook = std::move(hook); }

private:
    struct Snoozed
    {
        DueAlarm due;
        AlarmRecord alarm;
        EventRecord event;
    };
    void fire(const DueAlarm& due, const Snoozed* snoozed);
    DesktopNotifier* notifier();

    AppState& m_state;
    QList<Snoozed> m_snoozes;
    QPointer<DesktopNotifier> m_notifier;
    bool m_ownNotifier = false;
    WindowHook m_windowHook;
};
