/*
 * Builds an item of another calendar for tests directly from its arguments, with defaults for a
 * timed item that has no location or description.
 */
#pragma once

#include "othercalendars/CalendarItems.h"

// An item of another calendar, as the engine hands it out.
inline OtherOccurrence occurrence(const QString& calendarName, const QColor& color, const QString& summary,
                                  const QDateTime& start, const QDateTime& end, bool allDay = false,
                                  const QString& location = {}, const QString& description = {}, int calendar = 0)
{
    OtherOccurrence o;
    o.calendar = calendar;
    o.calendarName = calendarName;
    o.color = color;
    o.summary = summary;
    o.start = start;
    o.end = end;
    o.allDay = allDay;
    o.location = location;
    o.description = description;
    // The uid follows from the summary alone: "Review" gives "Review@test", so items with equal
    // summaries share one.
    o.uid = summary + QStringLiteral("@test");
    return o;
}
