/*
 * Turns one record into iCalendar text for the server and reads server text back into a record.
 * Writing settles the stamps and the alarm's extra properties here and leaves the rest of the item
 * to the export functions. Reading parses the text with libical, picks out the event item and then
 * takes one of two ways: items marked as alarms go through readAlarm, the others through the
 * import scan. The two directions must agree on the property names and the weekday digits, or an
 * alarm would not come back as it was sent.
 */
#include "SyncItem.h"

#include "events/ICalExport.h"
#include "events/ICalImport.h"
#include "events/ICalShared.h"
#include "platform/DayCount.h"

#include <QUrl>

#include <libical/ical.h>

#include <memory>

namespace {

// Goes into the record's own text, so never translated: the data files stay
// the same under every language.
const QString ConflictMark = QStringLiteral(" (conflict copy)");

// Lets a unique_ptr free the parsed tree on every return path. Components found inside the tree
// belong to it and must not be freed on their own.
struct ComponentFree
{
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};

QByteArray utcStamp(const QDateTime& when)
{
    // The Z is literal text in the format, so the conversion to UTC has to come first: 14:30 at
    // UTC+2 becomes T123000Z.
    return when.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1();
}

QString xValue(icalcomponent* item, const char* name)
{
    for (icalproperty* p = icalcomponent_get_first_property(item, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(item, ICAL_X_PROPERTY)) {
        if (qstrcmp(icalproperty_get_x_name(p), name) == 0)
            return QString::fromUtf8(icalproperty_get_x(p));
    }
    return {};
}

QString storedText(const char* text)
{
    QString t = QString::fromUtf8(text ? text : "");
    // Folding to bare line feeds first keeps an existing CR LF from growing a second CR in the
    // next step.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return t;
}

QString alarmSound(icalcomponent* item)
{
    // The first alarm part whose first attachment is a local file wins; a web address or embedded
    // data is passed over, and the program's own property is the fallback.
    for (icalcomponent* a = icalcomponent_get_first_component(item, ICAL_VALARM_COMPONENT); a;
         a = icalcomponent_get_next_component(item, ICAL_VALARM_COMPONENT)) {
        icalproperty* attach = icalcomponent_get_first_property(a, ICAL_ATTACH_PROPERTY);
        icalattach* file = attach ? icalproperty_get_attach(attach) : nullptr;
        if (file && icalattach_get_is_url(file)) {
            const QUrl url = QUrl::fromEncoded(QByteArray(icalattach_get_url(file)));
            if (url.isLocalFile())
                return url.toLocalFile();
        }
    }
    return xValue(item, ICalNames::SoundProperty);
}

// Fills the alarm from the item; false means the tables cannot hold it, and the caller then leaves
// it foreign.
bool readAlarm(icalcomponent* item, AlarmRecord& alarm)
{
    const icaltimetype start = icalcomponent_get_dtstart(item);
    if (icaltime_is_null_time(start))
        return false;
    alarm.TimeOfDay = DayCount::fromTime(QTime(start.hour, start.minute));
    alarm.Message = storedText(icalcomponent_get_summary(item));
    alarm.SoundFile = alarmSound(item);
    alarm.WeekDays.fill(0);
    icalproperty* rule = icalcomponent_get_first_property(item, ICAL_RRULE_PROPERTY);
    // A rule counts only when the item is not cancelled. Otherwise the alarm is read as switched
    // off, with its days taken from the program's own property.
    if (rule && icalcomponent_get_status(item) != ICAL_STATUS_CANCELLED) {
        const icalrecurrencetype r = icalproperty_get_rrule(rule);
        if (r.freq != ICAL_WEEKLY_RECURRENCE)
            return false;
        // The list ends at the marker value or at the array's full size. BYDAY=MO,WE gives days 2
        // and 4, which set WeekDays[1] and WeekDays[3] to -1.
        for (int i = 0; i < ICAL_BY_DAY_SIZE && r.by_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
            const int day = icalrecurrencetype_day_day_of_week(r.by_day[i]); // 1 = Sunday
            if (day >= 1 && day <= 7)
                alarm.WeekDays[day - 1] = -1;
        }
        alarm.Enabled = -1;
        return true;
    }
    const QString days = xValue(item, ICalNames::AlarmDaysProperty);
    // The digits start with Sunday, so "0111110" is Monday to Friday. Days beyond a short or
    // missing string stay 0 from the fill above.
    for (int d = 0; d < 7 && d < days.size(); ++d)
        alarm.WeekDays[d] = days.at(d) == u'1' ? -1 : 0;
    alarm.Enabled = 0;
    return true;
}

} // namespace

SyncRecord SyncRecord::conflictCopy() const
{
    SyncRecord copy = *this;
    if (kind == Kind::Event)
        copy.event.Description += ConflictMark;
    else
        copy.alarm.Message += ConflictMark;
    return copy;
}

QByteArray syncObjectText(const SyncRecord& record, const QByteArray& uid, const QDateTime& changed)
{
    // iCalendar times have whole seconds, so 10:00:00.750 is cut to 10:00:00 before it is used for
    // both stamps.
    const QDateTime stamp = changed.addMSecs(-changed.time().msec());
    QByteArray extra = "LAST-MODIFIED:" + utcStamp(stamp) + "\r\n";
    if (record.kind == SyncRecord::Kind::Event)
        return ICalendarEventObject(record.event, uid, stamp, extra);
    extra += QByteArray(ICalNames::AlarmKindProperty) + ":ALARM\r\n";
    // An alarm rings only if it is enabled and has at least one day. For any other, the days
    // travel as digits, which readAlarm takes up when it finds no active rule.
    const bool rings = record.alarm.Enabled == -1
        && std::any_of(record.alarm.WeekDays.begin(), record.alarm.WeekDays.end(), [](qint16 d) { return d == -1; });
    if (!rings) {
        QByteArray days;
        for (qint16 d : record.alarm.WeekDays)
            days += d == -1 ? '1' : '0';
        extra += QByteArray(ICalNames::AlarmDaysProperty) + ':' + days + "\r\n";
    }
    return ICalendarAlarmObject(record.alarm, uid, stamp, extra);
}

ServerItem readServerItem(const QByteArray& text, const QTimeZone& local)
{
    ServerItem out;
    std::unique_ptr<icalcomponent, ComponentFree> root(icalparser_parse_string(text.constData()));
    if (!root)
        return out;
    // The parser may return a bare event or a calendar around it; both are accepted.
    icalcomponent* item = icalcomponent_isa(root.get()) == ICAL_VEVENT_COMPONENT
        ? root.get()
        : icalcomponent_get_first_component(root.get(), ICAL_VEVENT_COMPONENT);
    if (!item) {
        out.use = ServerItem::Use::Foreign; // a to-do, a journal entry
        return out;
    }
    out.uid = QByteArray(icalcomponent_get_uid(item) ? icalcomponent_get_uid(item) : "");
    if (icalproperty* p = icalcomponent_get_first_property(item, ICAL_LASTMODIFIED_PROPERTY)) {
        const icaltimetype t = icalproperty_get_lastmodified(p);
        out.lastModified = QDateTime::fromSecsSinceEpoch(icaltime_as_timet_with_zone(t, icaltimezone_get_utc_timezone()),
                                                         Qt::UTC);
    }
    // From here on every early return yields a foreign item that still carries its UID and
    // modification time. The search for a second event continues from where the first one stopped
    // in root, so no other walk over root's components may come between them.
    out.use = ServerItem::Use::Foreign;
    // Overridden instances make it something the tables cannot hold.
    if (icalcomponent_get_next_component(root.get(), ICAL_VEVENT_COMPONENT))
        return out;
    if (xValue(item, ICalNames::AlarmKindProperty) == QLatin1String("ALARM")) {
        AlarmRecord alarm;
        if (readAlarm(item, alarm)) {
            out.use = ServerItem::Use::Record;
            out.record = SyncRecord::of(alarm);
        }
        return out;
    }
    const ICalScan scan = ScanICalendar(text, local);
    // Only a text that yields exactly one yearly event, with nothing one-off and nothing skipped,
    // becomes a record; otherwise part of the item would be lost when it is written back.
    if (scan.error.isEmpty() && scan.yearly.size() == 1 && scan.oneOff.isEmpty() && scan.skipped() == 0) {
        out.use = ServerItem::Use::Record;
        out.record = SyncRecord::of(scan.yearly.first());
    }
    return out;
}
