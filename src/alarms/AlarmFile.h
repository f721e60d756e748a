#pragma once

#include "storage/FileResult.h"

class AppState;

// Alarms.dat in the data folder: packed AlarmRecords, slot 1 first.
FileResult LoadAlarms(AppState& state);
FileResult SaveAlarms(AppState& state);
// After a damaged file was loaded (its copy kept): writes a fresh file from the
// table, so that saves work again.
FileResult StartFreshAlarmFile(AppState& state);

// Alarm numbers travel as 16-bit signed integers (the alarm window).
inline constexpr qsizetype MaxAlarms = 32767;
