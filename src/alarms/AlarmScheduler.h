#pragma once

#include "alarms/AlarmCatchUp.h"
#include "alarms/AlarmCheck.h"
#include "othercalendars/CalendarItems.h"
#include "storage/AlarmRecord.h"
#include "storage/EventRecord.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QVector>
#include <functional>

class AppState;

// One alarm as it is to ring now.
struct AlarmRinging
{
    DueAlarm due;
    qint64 minutesLate = 0;
    // Later than the sound bound: its window opens without sound.
    bool silent = false;
    // A snoozed alarm rings as it was when it was snoozed, not as the table
    // holds it by then.
    bool snoozed = false;
    AlarmRecord alarm;
    EventRecord event;
    // An other calendar's reminder (kind OtherCalendarAlarmKind).
    OtherReminder reminder;
};
Q_DECLARE_METATYPE(AlarmRinging)

// Decides which alarms ring for the minute spans the clock loop hands it: the
// daily and event alarms due in the span and the snoozed alarms due by then,
// oldest first. Late alarms say how late; very late ones ring without sound.
// Snoozes live in memory only, for as long as the program runs.
class AlarmScheduler : public QObject
{
    Q_OBJECT
public:
    explicit AlarmScheduler(AppState& state, QObject* parent = nullptr);
    ~AlarmScheduler() override;

    void check(const MinuteSpan& span);

    // The other calendars' reminders with a trigger in (after, upTo]; they
    // ring with the alarms of the same minutes, under the same catch-up rules.
    using ReminderSource = std::function<QVector<OtherReminder>(const QDateTime& after, const QDateTime& upTo)>;
    void setReminderSource(ReminderSource source) { m_reminders = std::move(source); }
    void snoozeReminder(const OtherReminder& reminder, int minutes);

    // Rings the alarm again `minutes` after now, as the records say.
    void snooze(qint16 alarmId, qint16 alarmKind, const AlarmRecord& alarm, const EventRecord& event, int minutes);
    int pendingSnoozes() const { return int(m_snoozes.size()); }

signals:
    // One alarm rings. Connected directly, it returns once the alarm's sound
    // has ended: only then is the next alarm of the check looked at.
    void ringing(const AlarmRinging& alarm);

private:
    AppState& m_state;
    QList<AlarmRinging> m_snoozes;
    ReminderSource m_reminders;
};
