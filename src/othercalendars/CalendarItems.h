#pragma once

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVector>

// One instance of an item of another calendar, as shown and rung. Times are
// in the local zone of the machine (converted from the item's zone).
struct OtherOccurrence
{
    int calendar = -1;     // index into OtherCalendars' entries
    QString calendarName;
    QColor color;
    QString uid;           // the item's UID
    QString summary;
    QString location;
    QString description;
    QDateTime start;       // all-day: the first day at 00:00 local
    QDateTime end;         // exclusive; all-day: the day after the last at 00:00
    bool allDay = false;

    // The days it covers, first and last (inclusive); a timed item ending at
    // 00:00 does not cover that day.
    QDate firstDay() const;
    QDate lastDay() const;
};

// A reminder of an occurrence that falls due at `trigger`.
struct OtherReminder
{
    OtherOccurrence occurrence;
    QDateTime trigger;     // local time, whole minutes are what the alarm check compares
    QString text;          // the VALARM's DESCRIPTION, else the item's summary
    QString soundFile;     // a local .wav file that exists, else "" (play the default sound)
    // Stable over refreshes: calendar address + UID + instance start + alarm
    // number; lets the alarm check tell a reminder it rang already.
    QString key;
};
