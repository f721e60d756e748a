#pragma once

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
