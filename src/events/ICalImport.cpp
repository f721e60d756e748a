#include "ICalImport.h"

#include "ICalShared.h"
#include "frmEvents.h"
#include "EventFile.h"
#include "platform/DayCount.h"
#include "platform/TimeText.h"
#include "storage/AppState.h"
#include "storage/RecordCodec.h"

#include <QFile>
#include <QSet>
#include <QUrl>

#include <libical/ical.h>

#include <memory>

namespace {

struct ComponentFree
{
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

const QString DeletedMark = QStringLiteral("D");

QString storedText(const char* text)
{
    QString t = QString::fromUtf8(text ? text : "");
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return t;
}

bool isEmpty(const short* list)
{
    return list[0] == ICAL_RECURRENCE_ARRAY_MAX;
}

// A BYMONTH or BYMONTHDAY that only repeats the start's own value.
bool onlyValue(const short* list, int value)
{
    return isEmpty(list) || (list[0] == value && list[1] == ICAL_RECURRENCE_ARRAY_MAX);
}

enum class Repeat { None, Yearly, Other };

Repeat repeatOf(icalcomponent* item, const icaltimetype& start)
{
    if (icalcomponent_get_first_property(item, ICAL_RECURRENCEID_PROPERTY)
        || icalcomponent_get_first_property(item, ICAL_RDATE_PROPERTY))
        return Repeat::Other; // a changed instance of a series, or extra dates
    const int rules = icalcomponent_count_properties(item, ICAL_RRULE_PROPERTY);
    if (rules == 0)
        return Repeat::None;
    if (rules > 1)
        return Repeat::Other;
    const icalrecurrencetype r =
        icalproperty_get_rrule(icalcomponent_get_first_property(item, ICAL_RRULE_PROPERTY));
    const bool yearly = r.freq == ICAL_YEARLY_RECURRENCE && r.interval <= 1 && isEmpty(r.by_second)
        && isEmpty(r.by_minute) && isEmpty(r.by_hour) && isEmpty(r.by_day) && isEmpty(r.by_year_day)
        && isEmpty(r.by_week_no) && isEmpty(r.by_set_pos) && onlyValue(r.by_month, start.month)
        && onlyValue(r.by_month_day, start.day);
    return yearly ? Repeat::Yearly : Repeat::Other;
}

// The start as local date and time; false when there is none.
bool localStart(icalcomponent* item, const QTimeZone& local, QDate& date, QTime& time)
{
    icalproperty* prop = icalcomponent_get_first_property(item, ICAL_DTSTART_PROPERTY);
    if (!prop)
        return false;
    icaltimetype t = icalcomponent_get_dtstart(item);
    if (icaltime_is_null_time(t) || !icaltime_is_valid_time(t))
        return false;
    date = QDate(t.year, t.month, t.day);
    time = QTime(0, 0);
    if (!date.isValid())
        return false;
    if (t.is_date)
        return true; // all day: 12:00 AM of that day
    time = QTime(t.hour, t.minute);

    QDateTime instant;
    if (t.zone) {
        // UTC, or a zone the file defines (VTIMEZONE) or libical knows.
        const icaltimetype utc = icaltime_convert_to_zone(t, icaltimezone_get_utc_timezone());
        instant = QDateTime(QDate(utc.year, utc.month, utc.day), QTime(utc.hour, utc.minute), QTimeZone::utc());
    } else if (icalparameter* tzid = icalproperty_get_first_parameter(prop, ICAL_TZID_PARAMETER)) {
        const QTimeZone zone(QByteArray(icalparameter_get_tzid(tzid)));
        if (zone.isValid())
            instant = QDateTime(date, time, zone);
    }
    // Otherwise a floating time: the same clock time wherever the user is.
    if (instant.isValid()) {
        const QDateTime here = instant.toTimeZone(local);
        date = here.date();
        time = QTime(here.time().hour(), here.time().minute());
    }
    return true;
}

// The first wave file of an audio reminder, or the one kept for a silent event.
QString soundOf(icalcomponent* item)
{
    for (icalcomponent* a = icalcomponent_get_first_component(item, ICAL_VALARM_COMPONENT); a;
         a = icalcomponent_get_next_component(item, ICAL_VALARM_COMPONENT)) {
        icalproperty* action = icalcomponent_get_first_property(a, ICAL_ACTION_PROPERTY);
        icalproperty* attach = icalcomponent_get_first_property(a, ICAL_ATTACH_PROPERTY);
        if (!action || !attach || icalproperty_get_action(action) != ICAL_ACTION_AUDIO)
            continue;
        icalattach* file = icalproperty_get_attach(attach);
        if (!file || !icalattach_get_is_url(file))
            continue;
        const QUrl url = QUrl::fromEncoded(QByteArray(icalattach_get_url(file)));
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    for (icalproperty* p = icalcomponent_get_first_property(item, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(item, ICAL_X_PROPERTY)) {
        if (qstrcmp(icalproperty_get_x_name(p), ICalNames::SoundProperty) == 0)
            return QString::fromUtf8(icalproperty_get_x(p));
    }
    return {};
}

void scanEvent(icalcomponent* item, const QTimeZone& local, ICalScan& scan)
{
    if (icalcomponent_get_status(item) == ICAL_STATUS_CANCELLED) {
        ++scan.unusable;
        return;
    }
    QDate date;
    QTime time;
    if (!localStart(item, local, date, time)) {
        ++scan.unusable;
        return;
    }
    // The rule is judged on the start as written, before any zone shift.
    const icaltimetype written = icalcomponent_get_dtstart(item);
    const Repeat repeat = repeatOf(item, written);
    if (repeat == Repeat::Other) {
        ++scan.otherRepeats;
        return;
    }
    EventRecord event;
    event.EventDate = DayCount::fromDate(date);
    event.EventTime = DayCount::fromTime(time);
    const char* summary = icalcomponent_get_summary(item);
    event.Description = storedText(summary && *summary ? summary : icalcomponent_get_description(item));
    event.AlarmEnabled = icalcomponent_get_first_component(item, ICAL_VALARM_COMPONENT) ? -1 : 0;
    event.SoundFile = soundOf(item);
    if (!fitsRecordText(event.Description) || !fitsRecordText(event.SoundFile)) {
        ++scan.unusable;
        return;
    }
    (repeat == Repeat::Yearly ? scan.yearly : scan.oneOff).append(event);
}

void scanCalendar(icalcomponent* cal, const QTimeZone& local, ICalScan& scan)
{
    for (icalcomponent* c = icalcomponent_get_first_component(cal, ICAL_ANY_COMPONENT); c;
         c = icalcomponent_get_next_component(cal, ICAL_ANY_COMPONENT)) {
        switch (icalcomponent_isa(c)) {
        case ICAL_VEVENT_COMPONENT:
            scanEvent(c, local, scan);
            break;
        case ICAL_VTODO_COMPONENT:
            ++scan.toDos;
            break;
        default:
            break; // time zones, journals, free/busy: nothing to import
        }
    }
}

bool looksLikeICalendar(const QByteArray& text)
{
    QByteArrayView head(text);
    if (head.startsWith("\xEF\xBB\xBF"))
        head = head.sliced(3);
    head = head.trimmed();
    return head.size() >= 15 && QByteArrayView(head.first(15)).compare("BEGIN:VCALENDAR", Qt::CaseInsensitive) == 0;
}

// Keyed by month and day, hour and minute, and text: what the events window shows.
QString identity(const EventRecord& e)
{
    const QTime t = DayCount::timeOf(e.EventTime);
    return QString::number(TimeText::mddKey(DayCount::dateOf(e.EventDate)) * 10000 + t.hour() * 100 + t.minute())
        + QLatin1Char('|') + e.Description;
}

} // namespace

ICalScan ScanICalendar(const QByteArray& text, const QTimeZone& local)
{
    ICalScan scan;
    if (!looksLikeICalendar(text)) {
        scan.error = QStringLiteral("This is not an iCalendar file.");
        return scan;
    }
    icalerror_set_errors_are_fatal(0);
    Component root(icalparser_parse_string(text.constData()));
    const icalcomponent_kind kind = root ? icalcomponent_isa(root.get()) : ICAL_NO_COMPONENT;
    if (kind == ICAL_VCALENDAR_COMPONENT) {
        scanCalendar(root.get(), local, scan);
    } else if (kind == ICAL_XROOT_COMPONENT) {
        // Several calendars in one file.
        for (icalcomponent* c = icalcomponent_get_first_component(root.get(), ICAL_VCALENDAR_COMPONENT); c;
             c = icalcomponent_get_next_component(root.get(), ICAL_VCALENDAR_COMPONENT))
            scanCalendar(c, local, scan);
    }
    // Broken structure that left nothing to show, e.g. END before BEGIN.
    const bool nothing = scan.yearly.isEmpty() && scan.oneOff.isEmpty() && scan.skipped() == 0;
    if (!root || (kind != ICAL_VCALENDAR_COMPONENT && kind != ICAL_XROOT_COMPONENT)
        || (nothing && icalcomponent_count_errors(root.get()) > 0))
        scan.error = QStringLiteral("The iCalendar data in this file could not be read.");
    return scan;
}

ICalScan ScanICalendarFile(const QString& path, const QTimeZone& local)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ICalScan scan;
        scan.error = QStringLiteral("The file could not be opened: %1.").arg(file.errorString());
        return scan;
    }
    return ScanICalendar(file.readAll(), local);
}

ICalImportResult ImportEvents(AppState& state, const QVector<EventRecord>& items)
{
    ICalImportResult result;
    QSet<QString> present;
    present.reserve(state.Events.size() + items.size());
    for (qsizetype slot = 1; slot < state.Events.size(); ++slot) {
        if (slot >= state.DeleteMarks.size() || state.DeleteMarks[slot] != DeletedMark)
            present.insert(identity(state.Events[slot]));
    }

    const qsizetype before = state.Events.size();
    for (const EventRecord& item : items) {
        const QString key = identity(item);
        if (present.contains(key)) {
            ++result.alreadyPresent;
            continue;
        }
        if (state.Events.size() > frmEvents::MaxEvents) {
            ++result.overLimit;
            continue;
        }
        present.insert(key);
        state.Events.append(item);
        ++result.added;
    }
    if (result.added == 0)
        return result;
    state.DeleteMarks.resize(state.Events.size());
    result.saved = SaveEventFile(state);
    if (!result.saved.ok) {
        state.Events.resize(before);
        state.DeleteMarks.resize(before);
        result.added = 0;
    }
    return result;
}

QString ICalImportResult::message() const
{
    if (!saved.ok)
        return saved.message + QStringLiteral("\n\nNothing was imported.");
    QString text = added == 1 ? QStringLiteral("1 event was imported.")
                              : QStringLiteral("%1 events were imported.").arg(added);
    if (alreadyPresent > 0)
        text += QStringLiteral("\n%1 already present and not added again.").arg(alreadyPresent);
    if (overLimit > 0)
        text += QStringLiteral("\n%1 could not be added: the calendar holds at most %2 events.")
                    .arg(overLimit)
                    .arg(frmEvents::MaxEvents);
    return text;
}
