#include "AlarmScheduler.h"

#include "platform/Clock.h"
#include "storage/AppState.h"

#include <QDateTime>
#include <algorithm>

namespace {
// The last moment of a wall-clock minute: a trigger within the minute
// belongs to it.
QDateTime endOfMinute(qint64 minute)
{
    return QDateTime(WallMinute::date(minute + 1), WallMinute::time(minute + 1)).addMSecs(-1);
}
} // namespace

AlarmScheduler::AlarmScheduler(AppState& state, QObject* parent)
    : QObject(parent), m_state(state)
{
}

AlarmScheduler::~AlarmScheduler() = default;

void AlarmScheduler::check(const MinuteSpan& span)
{
    QList<AlarmRinging> due;
    for (const DueAlarm& d : FindDueAlarms(m_state, span)) {
        AlarmRinging r;
        r.due = d;
        due.append(r);
    }
    if (m_reminders && span.upTo > span.after) {
        for (const OtherReminder& reminder : m_reminders(endOfMinute(span.after), endOfMinute(span.upTo))) {
            AlarmRinging r;
            r.due = {0, OtherCalendarAlarmKind, WallMinute::of(reminder.trigger)};
            r.reminder = reminder;
            due.append(r);
        }
    }
    // Snoozes due by now, also those the clock has jumped past.
    for (auto it = m_snoozes.begin(); it != m_snoozes.end();) {
        if (it->due.minute <= span.upTo) {
            due.append(*it);
            it = m_snoozes.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(due.begin(), due.end(),
                     [](const AlarmRinging& a, const AlarmRinging& b) { return a.due.minute < b.due.minute; });

    for (AlarmRinging& r : due) {
        // The other calendars' reminders were just asked for: still due.
        if (!r.snoozed && r.due.kind != OtherCalendarAlarmKind && !StillDue(m_state, r.due))
            continue;
        r.minutesLate = WallMinute::of(m_state.clock().now()) - r.due.minute;
        r.silent = r.minutesLate > CatchUp::SoundBoundMinutes;
        emit ringing(r);
    }
}

void AlarmScheduler::snooze(qint16 alarmId, qint16 alarmKind, const AlarmRecord& alarm, const EventRecord& event,
                            int minutes)
{
    AlarmRinging s;
    // At the start of the minute that many minutes after this one.
    s.due = {alarmId, alarmKind, WallMinute::of(m_state.clock().now()) + minutes};
    s.snoozed = true;
    s.alarm = alarm;
    s.event = event;
    m_snoozes.append(s);
}

void AlarmScheduler::snoozeReminder(const OtherReminder& reminder, int minutes)
{
    AlarmRinging s;
    s.due = {0, OtherCalendarAlarmKind, WallMinute::of(m_state.clock().now()) + minutes};
    s.snoozed = true;
    s.reminder = reminder;
    m_snoozes.append(s);
}
