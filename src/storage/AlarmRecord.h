#pragma once

#include <QString>
#include <array>

// One daily alarm. Booleans keep the stored 16-bit form (-1 true, 0 false)
// because the alarm check accepts only exactly -1 as true.
struct AlarmRecord
{
    qint16 Enabled = 0;
    double TimeOfDay = 0.0; // day count; only hour and minute matter
    std::array<qint16, 7> WeekDays{}; // 0 = Sunday
    QString Message;
    QString SoundFile;

    bool operator==(const AlarmRecord&) const = default;
};

// Tables of thousands of records grow by moving bytes, not by copying each record.
Q_DECLARE_TYPEINFO(AlarmRecord, Q_RELOCATABLE_TYPE);
