#pragma once

#include "storage/EventRecord.h"
#include "storage/FileResult.h"

#include <QByteArray>
#include <QTimeZone>
#include <QVector>

#include <functional>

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
    int unusable = 0; // cancelled, without a start or a text, or a text too long to store
    int unknownZones = 0; // of the yearly and one-off events: zone unknown, time taken as written
    bool cancelled = false; // stopped before the end; then nothing else is set

    int skipped() const { return otherRepeats + toDos + unusable; }
};

// Files larger than this are not read.
inline constexpr qint64 MaxICalendarBytes = 64 * 1024 * 1024;

// Told how many of the file's bytes are scanned so far; the scan stops when
// it answers false. Called on the scanning thread.
using ICalProgress = std::function<bool(qint64 done, qint64 total)>;

ICalScan ScanICalendar(const QByteArray& text, const QTimeZone& local = QTimeZone::systemTimeZone(),
                       const ICalProgress& progress = {});
// Reads only a regular file of at most MaxICalendarBytes, without ever
// blocking on a pipe or a device.
ICalScan ScanICalendarFile(const QString& path, const QTimeZone& local = QTimeZone::systemTimeZone(),
                           const ICalProgress& progress = {});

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
