#pragma once

#include <QString>

struct AlarmRecord;
struct EventRecord;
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

// Records keep line breaks as carriage return + line feed; text widgets here use
// line feeds alone.
QString toDisplayLines(const QString& stored);
QString toStoredLines(const QString& shown);

QString trimTrailingSpaces(QString text);

} // namespace AlarmText
