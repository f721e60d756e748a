#include "AlarmCheck.h"

#include "alarms/frmTavCalAlarm.h"
#include "platform/Clock.h"
#include "platform/DayCount.h"
#include "platform/TimeText.h"
#include "storage/AppState.h"

#include <QStringList>

void CheckAlarms(AppState& state, const AlarmFirer& fire, const AlarmTimeText& timeText)
{
    const AlarmTimeText text = timeText ? timeText : [](const QTime& t) { return TimeText::hhmmAmPm(t); };
    const AlarmFirer firer = fire ? fire : [&state](qint16 id, qint16 kind) { FireAlarmWindow(state, id, kind); };

    const QDateTime now = state.clock().now();
    const QString nowText = text(now.time());
    const int weekDay = now.date().dayOfWeek() % 7; // Sunday = 0

    // Each firing yields to pending events, and the alarm list may change the
    // table meanwhile: the bound is read afresh on every round.
    for (int i = 1; i < state.Alarms.size(); ++i) {
        const AlarmRecord& alarm = state.Alarms.at(i);
        if (alarm.Enabled == -1 && text(DayCount::timeOf(alarm.TimeOfDay)) == nowText
            && alarm.WeekDays[weekDay] == -1)
            firer(qint16(i), DailyAlarmKind);
    }

    const int key = TimeText::mddKey(now.date());
    if (key < 0 || key >= state.EventDays.size())
        return;
    // The index is taken once: saving an event while a window is open rebuilds it.
    const QStringList listed = state.EventDays.at(key).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const QString& slotText : listed) {
        bool ok = false;
        const int j = slotText.toInt(&ok);
        if (!ok || j < 1 || j >= state.Events.size())
            continue;
        const EventRecord& event = state.Events.at(j);
        if (text(DayCount::timeOf(event.EventTime)) == nowText && event.AlarmEnabled == -1)
            firer(qint16(j), EventAlarmKind);
    }
}

void FireAlarmWindow(AppState& state, qint16 alarmId, qint16 alarmKind)
{
    auto* window = new frmTavCalAlarm(state);
    window->FireAlarm(alarmId, alarmKind);
}
