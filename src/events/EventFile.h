#pragma once

#include "storage/FileResult.h"

class AppState;

// Events.dat in the data folder: packed EventRecords, slot 1 first.
// LoadEventFile rebuilds Events, DeleteMarks and EventDays and ends with
// AppState::eventFileLoaded (the calendars recompute their bold days).
FileResult LoadEventFile(AppState& state);
// Writes slots 1 .. N leaving out those marked "D", then reloads.
FileResult SaveEventFile(AppState& state);
// After a damaged file was loaded (its copy kept): writes a fresh file from the
// table, so that saves work again.
FileResult StartFreshEventFile(AppState& state);
