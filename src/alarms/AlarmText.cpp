/*
 * Builds the texts that describe alarms, events and reminders to the user, and converts line
 * breaks between the stored and the displayed form. The line builders append their parts with
 * separating spaces and leave it to trimTrailingSpaces to remove what is left over at the end. The
 * functions keep no state; the locale is passed in by the caller.
 */
#include "AlarmText.h"

#include "events/OtherItemText.h"
#include "othercalendars/CalendarItems.h"
#include "storage/AlarmRecord.h"
#include "storage/EventRecord.h"
#include "platform/DayCount.h"
#include "platform/TimeText.h"

#include <QDate>
#include <QLocale>
#include <QTime>

namespace AlarmText {

namespace {
// Sunday comes first to match the index into WeekDays, and each code carries its own separating
// space.
const char* const DayCodes[7] = {"Su ", "M ", "Tu ", "W ", "Th ", "F ", "Sa "};
const QLatin1String NoSound("(No Sound)");
} // namespace

QString weekDayCodes(const AlarmRecord& alarm)
{
    QString codes;
    for (int d = 0; d < 7; ++d) {
        if (alarm.WeekDays[d] != 0)
            codes += QLatin1String(DayCodes[d]);
    }
    return codes;
}

// For an alarm on Monday and Wednesday with the message Tea, no sound and Enabled 0, the time is
// followed by "on M W Tea (No Sound) (Disabled)".
QString listLine(const AlarmRecord& alarm, const QLocale& locale)
{
    QString line = TimeText::hhmmAmPm(DayCount::timeOf(alarm.TimeOfDay), locale);
    line += QLatin1String(" on ");
    line += weekDayCodes(alarm);
    QString message = alarm.Message;
    // The pair has to go first; replaced singly, its two characters would leave four spaces
    // instead of two.
    message.replace(QLatin1String("\r\n"), QLatin1String("  "));
    // A line break of another system would split the list line.
    message.replace(QLatin1Char('\n'), QLatin1String("  "));
    message.replace(QLatin1Char('\r'), QLatin1String("  "));
    line += message + QLatin1Char(' ');
    if (alarm.SoundFile.isEmpty())
        line += NoSound;
    if (alarm.Enabled == 0)
        line += QLatin1String(" (Disabled)");
    return trimTrailingSpaces(line);
}

QString alarmInfoLine(const AlarmRecord& alarm, const QLocale& locale)
{
    QString line = TimeText::hhmmAmPm(DayCount::timeOf(alarm.TimeOfDay), locale);
    line += QLatin1String(" on ");
    line += weekDayCodes(alarm);
    if (alarm.SoundFile.isEmpty())
        line += NoSound;
    // With a sound file set, the line would otherwise end in the space of the last day code.
    return trimTrailingSpaces(line);
}

QString eventInfoLine(const EventRecord& event, const QLocale& locale)
{
    QString line = TimeText::hhmmAmPm(DayCount::timeOf(event.EventTime), locale);
    if (event.SoundFile.isEmpty())
        line += NoSound;
    return trimTrailingSpaces(line);
}

// Gives at most two units and drops the rest without rounding: 1505 minutes is 1 day, 1 hour and 5
// minutes and reads "1 day 1 hour". A second unit of zero is left out, so 60 reads "1 hour", while
// 0 reads "0 minutes".
QString durationText(qint64 minutes)
{
    const auto part = [](qint64 n, const char* one, const char* many) {
        return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
    };
    const qint64 days = minutes / 1440;
    const qint64 hours = minutes % 1440 / 60;
    const qint64 rest = minutes % 60;
    if (days > 0)
        return hours ? part(days, "day", "days") + QLatin1Char(' ') + part(hours, "hour", "hours")
                     : part(days, "day", "days");
    if (hours > 0)
        return rest ? part(hours, "hour", "hours") + QLatin1Char(' ') + part(rest, "minute", "minutes")
                    : part(hours, "hour", "hours");
    return part(rest, "minute", "minutes");
}

QString reminderInfoLine(const OtherReminder& reminder, const QLocale& locale)
{
    const OtherOccurrence& item = reminder.occurrence;
    const QDate day = item.start.toLocalTime().date();
    // One arg call with all three texts fills the markers in a single pass, so a percent sign in a
    // calendar name is not taken for a marker.
    return QStringLiteral("%1: %2, %3")
        .arg(item.calendarName, TimeText::longDate(day, locale), OtherItemText::timeRange(item, day, locale));
}

QString lateLine(const QDate& dueDate, const QTime& dueTime, qint64 minutesLate, const QDate& today,
                 const QLocale& locale)
{
    QString when = TimeText::hhmmAmPm(dueTime, locale);
    // The date appears only when the alarm was due on another day than today.
    if (dueDate != today)
        when += QLatin1String(" on ") + locale.toString(dueDate, QLocale::ShortFormat);
    return QStringLiteral("Due at %1, %2 late").arg(when, durationText(minutesLate));
}

QString toDisplayLines(const QString& stored)
{
    QString shown = stored;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return shown;
}

QString toStoredLines(const QString& shown)
{
    QString stored = shown;
    // Existing pairs are reduced first; otherwise their line feed would be expanded again and
    // leave a doubled carriage return. Text that mixes both forms comes out with pairs throughout.
    stored.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    stored.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return stored;
}

QString trimTrailingSpaces(QString text)
{
    // Only spaces are removed, not tabs or line breaks; a text of nothing but spaces becomes
    // empty.
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    text.truncate(end);
    return text;
}

} // namespace AlarmText
