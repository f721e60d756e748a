#pragma once

#include "storage/FileResult.h"

class AppState;

// Alarms.dat in the data folder: packed AlarmRecords, slot 1 first.
FileResult LoadAlarms(AppState& state);
FileResult SaveAlarms(AppState& state);
