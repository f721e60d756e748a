#pragma once

#include "EventRecord.h"
#include "storage/FileResult.h"

#include <QByteArray>
#include <QTimeZone>
#include <QVector>

class AppState;

// What an iCalendar file holds, sorted by what can become an event here.
// Times are converted to `local`; items that last all day start at 12:00 AM.
struct ICalScan
{
    QString error; // set when the file could not be used at all; then nothing else is
    QVector<EventRecord> yearly; // repeat every year on one day: imported
    QVector<EventRecord> oneOff; // no repetition: imported only when asked for
    int otherRepeats = 0;        // repeat in another way (weekly, "4th Thursday"...)
    int toDos = 0;
    int unusable = 0; // cancelled, without a start, or a text too long to store

    int skipped() const { return otherRepeats + toDos + unusable; }
};

ICalScan ScanICalendar(const QByteArray& text, const QTimeZone& local = QTimeZone::systemTimeZone());
ICalScan ScanICalendarFile(const QString& path, const QTimeZone& local = QTimeZone::systemTimeZone());

struct ICalImportResult
{
    FileResult saved;
    int added = 0;
    int alreadyPresent = 0; // same month, day, time and text as an event already there
    int overLimit = 0;      // left out because the table was full

    QString message() const;
};

// Appends the items that are not already present, up to the most events the
// table can hold, and saves as the events window does. When the save fails
// the table is left as it was.
ICalImportResult ImportEvents(AppState& state, const QVector<EventRecord>& items);
