#pragma once

#include "othercalendars/OtherCalendarList.h"

#include <QDateTime>
#include <QString>

// What the dialog shows of one calendar.
struct CalendarStatus
{
    enum class State {
        Idle,       // nothing loaded yet (before start(), or a new entry)
        Refreshing, // a fetch or parse is under way; the items shown are the last ones
        Ok,         // the last refresh worked
        Failed,     // the last refresh failed: errorText says why; the cached copy stays in use
    };
    State state = State::Idle;
    CalendarKind kind = CalendarKind::Feed; // as found by the last refresh (or guessed)
    QDateTime lastRefresh;   // when the items shown were last fetched (from the cache: its time)
    QDateTime lastAttempt;
    QString errorText;       // one line for the user, "" when the last refresh worked
    bool fromCache = false;  // the items shown come from the copy on disk, not this run's fetch
    bool needsPassword = false; // the server asked for credentials we do not have or that failed
    int itemCount = 0;       // items (VEVENTs with their own UID) read
    int skippedItems = 0;    // items that could not be read
    QString calendarName;    // X-WR-CALNAME or the collection's displayname, "" when none
};
