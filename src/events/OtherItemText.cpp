#include "OtherItemText.h"

#include "platform/LocaleFormats.h"

#include <QCoreApplication>

namespace {

QString oneLine(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("  "));
    return text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QString moment(const QDateTime& t, const QDate& day, const LocaleFormats& formats)
{
    const QDateTime local = t.toLocalTime();
    QString text = formats.timeText(local.time());
    if (local.date() != day)
        text = formats.locale().toString(local.date(), formats.monthDayEditFormat(true)) + QLatin1Char(' ') + text;
    return text;
}

} // namespace

namespace OtherItemText {

QString timeRange(const OtherOccurrence& item, const QDate& day, const LocaleFormats& formats)
{
    if (item.allDay)
        return QCoreApplication::translate("OtherItemText", "all day");
    QString text = moment(item.start, day, formats);
    if (item.end.isValid() && item.end > item.start)
        text += QStringLiteral(" - ") + moment(item.end, day, formats);
    return text;
}

QString line(const OtherOccurrence& item, const QDate& day, const LocaleFormats& formats)
{
    QString text = timeRange(item, day, formats) + QLatin1Char(' ') + oneLine(item.summary);
    if (!item.location.trimmed().isEmpty())
        text += QStringLiteral(", ") + oneLine(item.location.trimmed());
    return text + QStringLiteral(" [") + item.calendarName + QLatin1Char(']');
}

} // namespace OtherItemText
