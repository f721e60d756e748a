#pragma once

#include <QString>

class QDate;
class QTime;

struct AlarmRecord;
struct EventRecord;
struct OtherReminder;
class QLocale;

// The texts the alarm windows and the alarm list show for a record. Times are
// in the "hh:mm AMPM" form of the given locale.
namespace AlarmText {

// Weekday codes, Sunday first, each with its trailing blank ("Su ", "M ", ...).
QString weekDayCodes(const AlarmRecord& alarm);

// Line of the alarm list: time, days, message on one line, sound and status.
QString listLine(const AlarmRecord& alarm, const QLocale& locale);
// Information line of a daily alarm's window: time, days, "(No Sound)".
QString alarmInfoLine(const AlarmRecord& alarm, const QLocale& locale);
// Information line of an event's alarm window: time directly followed by "(No Sound)".
QString eventInfoLine(const EventRecord& event, const QLocale& locale);
// Information line of an other calendar's reminder: its calendar, its day and
// its time range ("Work: Friday, January 8, 2027, 09:00 AM - 10:00 AM").
QString reminderInfoLine(const OtherReminder& reminder, const QLocale& locale);

// The line of a late alarm's window: "Due at 07:30 AM, 15 minutes late";
// with the date when it was due on another day than `today`.
QString lateLine(const QDate& dueDate, const QTime& dueTime, qint64 minutesLate, const QDate& today,
                 const QLocale& locale);
// "15 minutes", "1 hour 5 minutes", "2 days 3 hours".
QString durationText(qint64 minutes);

// Records keep line breaks as carriage return + line feed; text widgets here use
// line feeds alone.
QString toDisplayLines(const QString& stored);
QString toStoredLines(const QString& shown);

QString trimTrailingSpaces(QString text);

} // namespace AlarmText
