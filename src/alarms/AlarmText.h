#pragma once

#include <QString>

class QDate;
class QTime;

struct AlarmRecord;
struct EventRecord;
class LocaleFormats;
struct OtherReminder;

// The texts the alarm windows and the alarm list show for a record, times and
// the week's order in the given formats.
namespace AlarmText {

// Weekday codes, each with its trailing blank ("Su ", "M ", ...), Sunday
// first unless the formats' week starts on another day.
QString weekDayCodes(const AlarmRecord& alarm);
QString weekDayCodes(const AlarmRecord& alarm, const LocaleFormats& formats);

// Line of the alarm list: time, days, message on one line, sound and status.
QString listLine(const AlarmRecord& alarm, const LocaleFormats& formats);
// Information line of a daily alarm's window: time, days, "(No Sound)".
QString alarmInfoLine(const AlarmRecord& alarm, const LocaleFormats& formats);
// Information line of an event's alarm window: time directly followed by "(No Sound)".
QString eventInfoLine(const EventRecord& event, const LocaleFormats& formats);
// Information line of an other calendar's reminder: its calendar, its day and
// its time range ("Work: Friday, January 8, 2027, 09:00 AM - 10:00 AM").
QString reminderInfoLine(const OtherReminder& reminder, const LocaleFormats& formats);

// The line of a late alarm's window: "Due at 07:30 AM, 15 minutes late";
// with the date when it was due on another day than `today`.
QString lateLine(const QDate& dueDate, const QTime& dueTime, qint64 minutesLate, const QDate& today,
                 const LocaleFormats& formats);
// "15 minutes", "1 hour 5 minutes", "2 days 3 hours".
QString durationText(qint64 minutes);

// Records keep line breaks as carriage return + line feed; text widgets here use
// line feeds alone.
QString toDisplayLines(const QString& stored);
QString toStoredLines(const QString& shown);

QString trimTrailingSpaces(QString text);

} // namespace AlarmText
