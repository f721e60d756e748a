#pragma once

#include "storage/AlarmRecord.h"
#include "storage/EventRecord.h"
#include "platform/DayCount.h"

#include <QTime>
#include <initializer_list>

// Builders for the records the alarm tests use. Weekdays are given Sunday = 0.
inline AlarmRecord makeAlarm(int hour, int minute, std::initializer_list<int> days, qint16 enabled = -1,
                             const QString& message = QString(), const QString& sound = QString())
{
    AlarmRecord r;
    r.Enabled = enabled;
    r.TimeOfDay = DayCount::fromTime(QTime(hour, minute));
    for (int d : days)
        r.WeekDays[d] = -1;
    r.Message = message;
    r.SoundFile = sound;
    return r;
}

inline EventRecord makeEvent(const QDate& date, int hour, int minute, qint16 alarm = -1,
                             const QString& description = QString(), const QString& sound = QString())
{
    EventRecord e;
    e.EventDate = DayCount::fromDate(date);
    e.EventTime = DayCount::fromTime(QTime(hour, minute));
    e.Description = description;
    e.AlarmEnabled = alarm;
    e.SoundFile = sound;
    return e;
}
