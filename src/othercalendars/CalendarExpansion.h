#pragma once

#include "othercalendars/CalendarItems.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QTimeZone>
#include <QVector>

// Local wall-clock times are kept as milliseconds counted as if the local
// time were UTC: the day is a plain division, and no time-zone look-up is
// needed to sort, index or compare them.
using WallTime = qint64;
WallTime wallTimeOf(const QDate& date, const QTime& time = QTime(0, 0));
QDate wallDate(WallTime wall);
// The local date and time, with the zone of the machine.
QDateTime wallDateTime(WallTime wall);

// What a reminder needs of its VALARM.
struct ExpandedAlarm
{
    QString text;      // DESCRIPTION, "" when none
    QString soundFile; // a local .wav that exists, else ""
};

// What all instances of one item (or one overridden instance) share.
struct ExpandedItem
{
    QString uid;
    QString summary;
    QString location;
    QString description;
    bool allDay = false;
    QVector<ExpandedAlarm> alarms;
};

struct ExpandedInstance
{
    WallTime start = 0;
    WallTime end = 0; // exclusive, >= start
    int item = -1;    // index into ExpandedCalendar::items
};

struct ExpandedReminder
{
    WallTime trigger = 0;
    int instance = -1; // index into ExpandedCalendar::instances
    int alarm = 0;     // index into that item's alarms
};

struct ExpansionWindow
{
    QDate first; // inclusive
    QDate last;  // inclusive
    int maxPerItem = 1000;

    // `days` back and forward of `today`.
    static ExpansionWindow around(const QDate& today, int days, int maxPerItem = 1000);
};

// The instances of a calendar's items that touch a window of days.
struct ExpandedCalendar
{
    QString error; // the text could not be used at all (not iCalendar); nothing else is set
    QString name;  // X-WR-CALNAME of the first document that has one
    int itemCount = 0; // items read (a series with its overrides counts once)
    int skipped = 0;   // items that could not be read (no start, a broken date or rule...)
    int unknownZones = 0; // items whose zone neither the file nor the system knows: taken as local
    ExpansionWindow window;
    QVector<ExpandedItem> items;
    QVector<ExpandedInstance> instances; // by start, then end
    QVector<int> spanning;               // instances that reach past their first day, by start
    QVector<ExpandedReminder> reminders; // by trigger
    QVector<quint8> marked;              // per day of the window: 1 when some instance covers it

    // Indices of the instances that cover `day`, by start.
    QVector<int> instancesOn(const QDate& day) const;
    bool isMarked(const QDate& day) const;
    // The reminders with a trigger in (after, upTo].
    QVector<int> remindersBetween(WallTime after, WallTime upTo) const;
    const ExpandedItem& itemOf(int instance) const { return items[instances[instance].item]; }
};

// An instance as the windows show it, for the calendar given.
OtherOccurrence occurrenceOf(const ExpandedCalendar& items, int instance, int calendar, const QString& calendarName,
                             const QColor& color);

// Reads one or more iCalendar documents (a feed is one; a CalDAV collection
// gives one per item) and expands every VEVENT within the window: RRULE with
// COUNT/UNTIL, RDATE, EXDATE, overridden instances (RECURRENCE-ID), all-day
// and multi-day items. Zoned times are converted to `local` by the
// document's VTIMEZONE when it has one, else by the system's zone database
// (QTimeZone, Windows zone names too); floating times are local. Cancelled
// items and instances are left out. Pure: run it beside the UI thread
// (one at a time: libical's error state is shared).
ExpandedCalendar expandCalendar(const QList<QByteArray>& documents, const ExpansionWindow& window,
                                const QTimeZone& local = QTimeZone::systemTimeZone());
