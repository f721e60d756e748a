/*
 * Composes the tray tool tip: the date in words, what is still to come today and tomorrow, and the
 * click hint as the last line. Without any calendar the hint stands alone.
 */
#include "TrayTipText.h"

#include "platform/TimeText.h"

#include <algorithm>

namespace TrayTipText {

QString hint()
{
    return QStringLiteral("Tavrin Calendar:  Click for Calendar, Double Click for Events.");
}

QString compose(const QDateTime& now, bool anyCalendar, const QVector<OtherOccurrence>& today,
                const QVector<OtherOccurrence>& tomorrow, const QLocale& locale)
{
    if (!anyCalendar)
        return hint();
    QStringList lines{TimeText::longDate(now.date(), locale)};
    const auto add = [&](const OtherOccurrence& item, const QString& dayWord, const QDate& day) {
        // The date line is counted too, so this admits exactly MaxItems items; today's are added
        // first and win the room.
        if (lines.size() > MaxItems)
            return;
        QString summary = item.summary.simplified();
        // A summary of 61 characters becomes 59 and an ellipsis, 60 in all.
        if (summary.size() > 60)
            summary = summary.left(59) + QChar(0x2026);
        lines << dayWord + QStringLiteral(": ") + OtherItemText::timeRange(item, day, locale) + QLatin1Char(' ')
                + summary;
    };
    for (const OtherOccurrence& item : today) {
        // What is over today is no longer "next".
        const bool hasEnd = item.end.isValid() && item.end > item.start;
        // An item from 9:00 to 10:00 goes at 10:00; one without an end goes just after its start.
        if (!item.allDay && (hasEnd ? item.end <= now : item.start < now))
            continue;
        add(item, QStringLiteral("Today"), now.date());
    }
    for (const OtherOccurrence& item : tomorrow) {
        // An item over both days is told once, as today's.
        const bool told = std::any_of(today.cbegin(), today.cend(), [&](const OtherOccurrence& t) {
            // The start is compared as well, so tomorrow's occurrence of a repeating item is still
            // listed.
            return t.calendar == item.calendar && t.uid == item.uid && t.start == item.start;
        });
        if (!told)
            add(item, QStringLiteral("Tomorrow"), now.date().addDays(1));
    }
    lines << hint();
    return lines.join(QLatin1Char('\n'));
}

} // namespace TrayTipText
