#pragma once

#include <QString>

// One dated event; it recurs every year on the month and day of EventDate.
struct EventRecord
{
    double EventDate = 0.0; // day count; only month and day matter
    double EventTime = 0.0; // day count; only hour and minute matter
    QString Description;
    qint16 AlarmEnabled = 0; // only exactly -1 counts as true
    QString SoundFile;

    bool operator==(const EventRecord&) const = default;
};

// Tables of thousands of records grow by moving bytes, not by copying each record.
Q_DECLARE_TYPEINFO(EventRecord, Q_RELOCATABLE_TYPE);
