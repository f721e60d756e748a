#pragma once

#include "othercalendars/CalendarItems.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class QLocale;

// The items of the other calendars on a day, in the order they are listed.
using OtherItemSource = std::function<QVector<OtherOccurrence>(const QDate& day)>;

// How an other calendar's item reads in the lists: read-only, never part of
// the own events.
namespace OtherItemText {
// "all day", or the item's start and end ("10:00 AM - 11:30 AM"); an end or
// a start on another day than `day` comes with its date.
QString timeRange(const OtherOccurrence& item, const QDate& day, const QLocale& locale);
// The events window's line: time range, summary, location, calendar.
QString line(const OtherOccurrence& item, const QDate& day, const QLocale& locale);
} // namespace OtherItemText
