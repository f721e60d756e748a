#pragma once

#include "othercalendars/CalendarItems.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QTimeZone>
#include <QVector>

// A reminder of one expanded occurrence, before the calendar it belongs to is known.
struct ExpandedReminder
{
    int occurrence = -1; // index into ExpandedCalendar::occurrences
    QDateTime trigger;
    QString text;
    QString soundFile;   // a local .wav that exists, else ""
    int alarmNumber = 0; // the VALARM's place in its item
};

// The instances of a calendar's items inside a window of days, indexed by day.
struct ExpandedCalendar
{
    QString error;       // the text could not be used at all (not iCalendar); nothing else is set
    QString name;        // X-WR-CALNAME of the first document that has one
    int items = 0;       // items read (a series with its overrides counts once)
    int skipped = 0;     // items that could not be read (no start, broken dates, bad rule...)
    QVector<OtherOccurrence> occurrences;     // by start; calendar fields left empty
    QVector<ExpandedReminder> reminders;      // by trigger
    QHash<QDate, QVector<int>> byDay;         // each day an occurrence covers -> its indices

    bool operator==(const ExpandedCalendar&) const = delete;
};

struct ExpansionWindow
{
    QDate first; // inclusive
    QDate last;  // inclusive
    int maxPerItem = 1000;

    // `days` back and forward of `today`.
    static ExpansionWindow around(const QDate& today, int days, int maxPerItem = 1000);
};

// Reads one or more iCalendar documents (a feed is one; a CalDAV collection
// gives one per item) and expands every VEVENT within the window: RRULE with
// COUNT/UNTIL, RDATE, EXDATE, overridden instances (RECURRENCE-ID, also
// THISANDFUTURE-free ones only), all-day and multi-day items. Times in a zone
// are converted to `local` by the document's VTIMEZONE when it has one, else
// the system's zone database (QTimeZone); floating times are local.
// Cancelled items and instances are left out. Pure and thread-safe: run it
// beside the UI thread.
ExpandedCalendar expandCalendar(const QList<QByteArray>& documents, const ExpansionWindow& window,
                                const QTimeZone& local = QTimeZone::systemTimeZone());
