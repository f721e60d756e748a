#pragma once

#include "alarms/AlarmCatchUp.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>

class AppState;
class QTime;

// Kinds of alarm a window can be opened for.
inline constexpr qint16 DailyAlarmKind = 1;
inline constexpr qint16 EventAlarmKind = 2;
// A reminder of an item of one of the other calendars (read-only there).
inline constexpr qint16 OtherCalendarAlarmKind = 3;

// Rings one due alarm and returns once its sound has ended.
using AlarmFirer = std::function<void(qint16 alarmId, qint16 alarmKind)>;
// Turns a time into the text alarms are compared by.
using AlarmTimeText = std::function<QString(const QTime&)>;

// One alarm that came due: its slot, its kind and the wall-clock minute it was due.
struct DueAlarm
{
    qint16 id = 0;
    qint16 kind = 0;
    qint64 minute = 0;
    bool operator==(const DueAlarm&) const = default;
};

// The alarms due in the span, in the order they ring: by minute; within one
// minute every daily alarm in slot order, then the event alarms in index
// order. A daily alarm due on several days of the span is listed once, for
// the newest. Times are compared as "hh:mm AMPM" text of the current locale
// unless `timeText` says otherwise.
QList<DueAlarm> FindDueAlarms(const AppState& state, const MinuteSpan& span, const AlarmTimeText& timeText = {});

// Whether the alarm still names an enabled record due at its minute; the
// tables may change while an earlier alarm of the same check rings.
bool StillDue(const AppState& state, const DueAlarm& due, const AlarmTimeText& timeText = {});

// Fires every alarm due in the span, one after another: each firing returns
// when its sound has ended, and the next alarm is looked at only then.
void CheckAlarmSpan(const AppState& state, const MinuteSpan& span, const std::function<void(const DueAlarm&)>& fire,
                    const AlarmTimeText& timeText = {});

// The check of the current minute alone. Each due alarm is fired and the
// check goes on only when that firing has returned.
void CheckAlarms(const AppState& state, const AlarmFirer& fire, const AlarmTimeText& timeText = {});
