#pragma once

#include "storage/EventRecord.h"
#include "platform/DayCount.h"

// An event as the editor stores it: date and time with day part 0.
inline EventRecord makeEvent(QDate date, QTime time, QString description, qint16 alarm = 0, QString sound = {})
{
    EventRecord e;
    e.EventDate = DayCount::fromDate(date);
    e.EventTime = DayCount::fromTime(time);
    e.Description = std::move(description);
    e.AlarmEnabled = alarm;
    e.SoundFile = std::move(sound);
    return e;
}
