/*
 * Builds the one-line text for an item of another calendar: the time range first, then summary,
 * location and calendar name. Each line is made afresh from the item, the day and the locale, with
 * no state kept.
 */
#include "OtherItemText.h"

#include "platform/TimeText.h"

#include <QLocale>

namespace {

QString oneLine(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("  "));
    return text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// The date is compared after conversion to local time, so `day` must be a local day. Listed under
// May 2, an end at 12:30 AM on May 3 reads "May 3 12:30 AM".
QString moment(const QDateTime& t, const QDate& day, const QLocale& locale)
{
    const QDateTime local = t.toLocalTime();
    QString text = TimeText::mediumTime(local.time(), locale);
    if (local.date() != day)
        text = locale.toString(local.date(), QStringLiteral("MMM d")) + QLatin1Char(' ') + text;
    return text;
}

} // namespace

namespace OtherItemText {

QString timeRange(const OtherOccurrence& item, const QDate& day, const QLocale& locale)
{
    if (item.allDay)
        return QStringLiteral("all day");
    // An end that is invalid or not after the start is dropped, leaving the start alone.
    QString text = moment(item.start, day, locale);
    if (item.end.isValid() && item.end > item.start)
        text += QStringLiteral(" - ") + moment(item.end, day, locale);
    return text;
}

QString line(const OtherOccurrence& item, const QDate& day, const QLocale& locale)
{
    QString text = timeRange(item, day, locale) + QLatin1Char(' ') + oneLine(item.summary);
    if (!item.location.trimmed().isEmpty())
        text += QStringLiteral(", ") + oneLine(item.location.trimmed());
    return text + QStringLiteral(" [") + item.calendarName + QLatin1Char(']');
}

} // namespace OtherItemText
