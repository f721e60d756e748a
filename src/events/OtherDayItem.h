#pragma once

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

class QLocale;

// An item of one of the user's other calendars (a feed, a CalDAV calendar)
// on a given day, as the events window lists it: read-only, never part of
// the own events.
struct OtherDayItem
{
    QString calendarName;
    QColor colour;
    QString summary;
    QString location;
    QString description;
    QDateTime start;
    QDateTime end;
    bool allDay = false;
};

// The items of the other calendars on a day, in the order they are listed.
using OtherDayItemSource = std::function<QList<OtherDayItem>(const QDate& day)>;

namespace OtherDayText {
// "all day", or the item's start and end ("10:00 AM - 11:30 AM"); an end or
// a start on another day than `day` comes with its date.
QString timeRange(const OtherDayItem& item, const QDate& day, const QLocale& locale);
// The events window's line: time range, summary, location, calendar.
QString line(const OtherDayItem& item, const QDate& day, const QLocale& locale);
} // namespace OtherDayText
