/*
 * Works out which daily and event alarms fall due in a span of wall-clock minutes and rings them
 * one at a time. FindDueAlarms builds the whole list from the tables first; CheckAlarmSpan then
 * asks StillDue about each entry just before firing it, because an earlier firing may have changed
 * the tables. Both compare times as text, so they must be given the same AlarmTimeText. Table
 * slots count from 1, and a flag counts as set here only when it is -1.
 */
#include "AlarmCheck.h"

#include "platform/Clock.h"
#include "platform/DayCount.h"
#include "platform/TimeText.h"
#include "storage/AppState.h"

#include <QStringList>
#include <algorithm>

namespace {

AlarmTimeText textOrDefault(const AlarmTimeText& timeText)
{
    // Compared in one form whatever the desktop's locale.
    return timeText ? timeText : [](const QTime& t) { return TimeText::hhmmAmPm(t, QLocale::c()); };
}

// The minutes of a day whose text matches the given time: the time itself,
// and the time twelve hours away when the locale writes both alike (empty AM
// and PM designators). Latest first.
QList<int> matchingMinutesOfDay(const QTime& time, const AlarmTimeText& text)
{
    const int own = time.hour() * 60 + time.minute();
    // Wrapping at 1440 makes the shift work both ways: 14:05 is 845 and gives 125 (02:05), and
    // 02:05 gives 845 again.
    const int other = (own + 720) % 1440;
    const QString wanted = text(time);
    QList<int> minutes{own};
    if (text(QTime(other / 60, other % 60)) == wanted)
        minutes.append(other);
    std::sort(minutes.begin(), minutes.end(), std::greater<>());
    return minutes;
}

bool inSpan(const MinuteSpan& span, qint64 minute)
{
    // The start is excluded and the end included, so a span that begins where another ended shares
    // no minute with it.
    return minute > span.after && minute <= span.upTo;
}

// Reads the event slots kept for a day as text split at bars. With five entries in Events,
// "2||x|9" yields only 2: the empty part is skipped, x is no number and 9 lies past the table.
// Callers can therefore index Events without a check of their own.
QList<int> listedSlots(const AppState& state, const QDate& day)
{
    QList<int> found;
    const int key = TimeText::mddKey(day);
    if (key < 0 || key >= state.EventDays.size())
        return found;
    for (const QString& slotText : state.EventDays.at(key).split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int j = slotText.toInt(&ok);
        if (ok && j >= 1 && j < state.Events.size())
            found.append(j);
    }
    return found;
}

} // namespace

QList<DueAlarm> FindDueAlarms(const AppState& state, const MinuteSpan& span, const AlarmTimeText& timeText)
{
    const AlarmTimeText text = textOrDefault(timeText);
    QList<DueAlarm> due;
    if (span.upTo <= span.after)
        return due;
    // The minute span.after is itself excluded, so a span that starts after 23:59 has the next day
    // as its first.
    const QDate first = WallMinute::date(span.after + 1);
    const QDate last = WallMinute::date(span.upTo);

    for (int i = 1; i < state.Alarms.size(); ++i) {
        const AlarmRecord& alarm = state.Alarms.at(i);
        if (alarm.Enabled != -1)
            continue;
        const QList<int> minutes = matchingMinutesOfDay(DayCount::timeOf(alarm.TimeOfDay), text);
        // The newest minute only: an alarm missed on several days rings once.
        bool found = false;
        // Days run backwards and the minutes are latest first, so the first hit is the newest one
        // and ends the search.
        for (QDate day = last; !found && day >= first; day = day.addDays(-1)) {
            if (alarm.WeekDays[day.dayOfWeek() % 7] != -1) // Sunday = 0
                continue;
            for (int m : minutes) {
                const qint64 w = WallMinute::of(day, QTime(0, 0)) + m;
                if (inSpan(span, w)) {
                    due.append({qint16(i), DailyAlarmKind, w});
                    found = true;
                    break;
                }
            }
        }
    }

    for (QDate day = first; day <= last; day = day.addDays(1)) {
        for (int j : listedSlots(state, day)) {
            const EventRecord& event = state.Events.at(j);
            if (event.AlarmEnabled != -1)
                continue;
            QList<int> minutes = matchingMinutesOfDay(DayCount::timeOf(event.EventTime), text);
            // Earliest first here, and no break below: unlike a daily alarm, an event is listed
            // for each matching minute in the span.
            std::reverse(minutes.begin(), minutes.end());
            for (int m : minutes) {
                const qint64 w = WallMinute::of(day, QTime(0, 0)) + m;
                if (inSpan(span, w))
                    due.append({qint16(j), EventAlarmKind, w});
            }
        }
    }

    // Daily alarms were listed before events, each in its own order: a stable
    // sort by minute keeps that order within a minute.
    std::stable_sort(due.begin(), due.end(), [](const DueAlarm& a, const DueAlarm& b) { return a.minute < b.minute; });
    return due;
}

bool StillDue(const AppState& state, const DueAlarm& due, const AlarmTimeText& timeText)
{
    const AlarmTimeText text = textOrDefault(timeText);
    // Comparing text instead of minutes also accepts an entry that was found through the time
    // twelve hours away.
    const QString dueText = text(WallMinute::time(due.minute));
    const QDate day = WallMinute::date(due.minute);
    if (due.kind == DailyAlarmKind) {
        // The table may have shrunk since the list was built, so the slot is checked before it is
        // used.
        if (due.id < 1 || due.id >= state.Alarms.size())
            return false;
        const AlarmRecord& alarm = state.Alarms.at(due.id);
        return alarm.Enabled == -1 && alarm.WeekDays[day.dayOfWeek() % 7] == -1
            && text(DayCount::timeOf(alarm.TimeOfDay)) == dueText;
    }
    if (due.id < 1 || due.id >= state.Events.size())
        return false;
    const EventRecord& event = state.Events.at(due.id);
    return event.AlarmEnabled == -1 && text(DayCount::timeOf(event.EventTime)) == dueText
        && listedSlots(state, day).contains(due.id);
}

void CheckAlarmSpan(const AppState& state, const MinuteSpan& span, const std::function<void(const DueAlarm&)>& fire,
                    const AlarmTimeText& timeText)
{
    for (const DueAlarm& due : FindDueAlarms(state, span, timeText)) {
        if (StillDue(state, due, timeText))
            fire(due);
    }
}

void CheckAlarms(const AppState& state, const AlarmFirer& fire, const AlarmTimeText& timeText)
{
    const qint64 now = WallMinute::of(state.clock().now());
    // This span holds a single minute: with now at 1000, after is 999 and only 1000 passes inSpan.
    CheckAlarmSpan(state, {now - 1, now}, [&fire](const DueAlarm& due) { fire(due.id, due.kind); }, timeText);
}
