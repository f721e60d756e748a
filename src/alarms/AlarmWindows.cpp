/*
 * Turns one ringing alarm into one window: open() builds it, hands it the due time, the silent
 * flag, the notifier and, where needed, the record, and then fires it. The setters go before
 * FireAlarm because that call reads what they stored. Snooze requests come back through lambdas
 * that add the window's own record.
 */
#include "AlarmWindows.h"

#include "alarms/AlarmScheduler.h"
#include "alarms/frmTavCalAlarm.h"
#include "platform/DesktopNotifier.h"

AlarmWindows::AlarmWindows(AppState& state, QObject* parent)
    : QObject(parent), m_state(state)
{
}

AlarmWindows::~AlarmWindows() = default;

void AlarmWindows::setNotifier(DesktopNotifier* notifier)
{
    m_notifier = notifier;
}

DesktopNotifier* AlarmWindows::notifier()
{
    // Made at the first alarm: an idle program keeps off the bus.
    if (!m_notifier && !m_ownNotifier) {
        m_notifier = new DesktopNotifier(this);
        m_ownNotifier = true;
    }
    return m_notifier;
}

void AlarmWindows::open(const AlarmRinging& alarm)
{
    // Has no parent: the window deletes itself once it is answered.
    auto* window = new frmTavCalAlarm(m_state);
    window->setDue(alarm.due.minute, alarm.minutesLate);
    window->setSilent(alarm.silent);
    window->setNotifier(notifier());
    if (alarm.due.kind == OtherCalendarAlarmKind) {
        window->useReminder(alarm.reminder);
        connect(window, &frmTavCalAlarm::snoozeRequested, this,
                [this, window](int minutes) { emit reminderSnoozeRequested(window->reminder(), minutes); });
    } else {
        // A snoozed alarm brings its own copy of the record; otherwise FireAlarm looks the record
        // up by its number.
        if (alarm.snoozed) {
            if (alarm.due.kind == DailyAlarmKind)
                window->useRecord(alarm.alarm);
            else
                window->useRecord(alarm.event);
        }
        connect(window, &frmTavCalAlarm::snoozeRequested, this, [this, window](int minutes) {
            emit snoozeRequested(window->alarmId(), window->alarmKind(), window->alarmRecord(),
                                 window->eventRecord(), minutes);
        });
    }
    if (m_windowHook)
        m_windowHook(*window);
    window->FireAlarm(alarm.due.id, alarm.due.kind);
}
