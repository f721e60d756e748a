#pragma once

#include "storage/AlarmRecord.h"
#include "storage/EventRecord.h"
#include "storage/FileResult.h"

#include <QByteArray>
#include <QDateTime>

class AppState;

// Events and daily alarms as an iCalendar file (RFC 5545), written by libical.
// Every event repeats yearly; every daily alarm weekly on its weekdays.
// `stamp` becomes each item's DTSTAMP: with the same tables and stamp the
// text is the same byte for byte.
QByteArray ICalendarText(const AppState& state, const QDateTime& stamp);

// The DTSTAMP an export uses: when the data files last changed, so that
// exporting unchanged data twice gives the same file.
QDateTime ICalendarStamp(const AppState& state);

FileResult ExportICalendar(const AppState& state, const QString& path);

// One event or daily alarm alone, as the export writes it, with the UID given;
// `extraLines` (folded content lines) go in before its END:VEVENT.
QByteArray ICalendarEventObject(const EventRecord& event, const QByteArray& uid, const QDateTime& stamp,
                                const QByteArray& extraLines = {});
QByteArray ICalendarAlarmObject(const AlarmRecord& alarm, const QByteArray& uid, const QDateTime& stamp,
                                const QByteArray& extraLines = {});
