#include "AlarmText.h"

#include "events/OtherItemText.h"
#include "othercalendars/CalendarItems.h"
#include "storage/AlarmRecord.h"
#include "storage/EventRecord.h"
#include "platform/DayCount.h"
#include "platform/LocaleFormats.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QTime>

namespace AlarmText {

namespace {
// The weekday codes keep their trailing blank.
const char* const DayCodes[7] = {QT_TRANSLATE_NOOP("AlarmText", "Su "), QT_TRANSLATE_NOOP("AlarmText", "M "),
                                 QT_TRANSLATE_NOOP("AlarmText", "Tu "), QT_TRANSLATE_NOOP("AlarmText", "W "),
                                 QT_TRANSLATE_NOOP("AlarmText", "Th "), QT_TRANSLATE_NOOP("AlarmText", "F "),
                                 QT_TRANSLATE_NOOP("AlarmText", "Sa ")};

QString translated(const char* text)
{
    return QCoreApplication::translate("AlarmText", text);
}
} // namespace

QString weekDayCodes(const AlarmRecord& alarm)
{
    QString codes;
    for (int d = 0; d < 7; ++d) {
        if (alarm.WeekDays[d] != 0)
            codes += translated(DayCodes[d]);
    }
    return codes;
}

QString weekDayCodes(const AlarmRecord& alarm, const LocaleFormats& formats)
{
    QString codes;
    for (int d : formats.weekOrder()) {
        if (alarm.WeekDays[d] != 0)
            codes += translated(DayCodes[d]);
    }
    return codes;
}

QString listLine(const AlarmRecord& alarm, const LocaleFormats& formats)
{
    QString line = formats.timeText(DayCount::timeOf(alarm.TimeOfDay));
    line += QCoreApplication::translate("AlarmText", " on ");
    line += weekDayCodes(alarm, formats);
    QString message = alarm.Message;
    message.replace(QLatin1String("\r\n"), QLatin1String("  "));
    // A line break of another system would split the list line.
    message.replace(QLatin1Char('\n'), QLatin1String("  "));
    message.replace(QLatin1Char('\r'), QLatin1String("  "));
    line += message + QLatin1Char(' ');
    if (alarm.SoundFile.isEmpty())
        line += QCoreApplication::translate("AlarmText", "(No Sound)");
    if (alarm.Enabled == 0)
        line += QCoreApplication::translate("AlarmText", " (Disabled)");
    return trimTrailingSpaces(line);
}

QString alarmInfoLine(const AlarmRecord& alarm, const LocaleFormats& formats)
{
    QString line = formats.timeText(DayCount::timeOf(alarm.TimeOfDay));
    line += QCoreApplication::translate("AlarmText", " on ");
    line += weekDayCodes(alarm, formats);
    if (alarm.SoundFile.isEmpty())
        line += QCoreApplication::translate("AlarmText", "(No Sound)");
    return trimTrailingSpaces(line);
}

QString eventInfoLine(const EventRecord& event, const LocaleFormats& formats)
{
    QString line = formats.timeText(DayCount::timeOf(event.EventTime));
    if (event.SoundFile.isEmpty())
        line += QCoreApplication::translate("AlarmText", "(No Sound)");
    return trimTrailingSpaces(line);
}

QString durationText(qint64 minutes)
{
    const auto days = [](qint64 n) {
        return n == 1 ? QCoreApplication::translate("AlarmText", "%1 day").arg(n)
                      : QCoreApplication::translate("AlarmText", "%1 days").arg(n);
    };
    const auto hours = [](qint64 n) {
        return n == 1 ? QCoreApplication::translate("AlarmText", "%1 hour").arg(n)
                      : QCoreApplication::translate("AlarmText", "%1 hours").arg(n);
    };
    const auto mins = [](qint64 n) {
        return n == 1 ? QCoreApplication::translate("AlarmText", "%1 minute").arg(n)
                      : QCoreApplication::translate("AlarmText", "%1 minutes").arg(n);
    };
    const qint64 d = minutes / 1440;
    const qint64 h = minutes % 1440 / 60;
    const qint64 m = minutes % 60;
    if (d > 0)
        return h ? days(d) + QLatin1Char(' ') + hours(h) : days(d);
    if (h > 0)
        return m ? hours(h) + QLatin1Char(' ') + mins(m) : hours(h);
    return mins(m);
}

QString reminderInfoLine(const OtherReminder& reminder, const LocaleFormats& formats)
{
    const OtherOccurrence& item = reminder.occurrence;
    const QDate day = item.start.toLocalTime().date();
    return QCoreApplication::translate("AlarmText", "%1: %2, %3")
        .arg(item.calendarName, formats.longDate(day), OtherItemText::timeRange(item, day, formats));
}

QString lateLine(const QDate& dueDate, const QTime& dueTime, qint64 minutesLate, const QDate& today,
                 const LocaleFormats& formats)
{
    QString when = formats.timeText(dueTime);
    if (dueDate != today)
        when += QCoreApplication::translate("AlarmText", " on ") + formats.locale().toString(dueDate, QLocale::ShortFormat);
    return QCoreApplication::translate("AlarmText", "Due at %1, %2 late").arg(when, durationText(minutesLate));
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
    stored.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    stored.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return stored;
}

QString trimTrailingSpaces(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    text.truncate(end);
    return text;
}

} // namespace AlarmText
