/*
 * Turns iCalendar text into flat, sorted lists of instances and reminders for a window of days.
 * expandCalendar() parses each document with libical and feeds its calendars to a single Expander,
 * whose finish() then sorts and indexes what was gathered. Times end up as wall times,
 * milliseconds since 1970 as a local clock shows them; ZoneTable converts between these and UTC.
 * The lists refer to each other by index, and the lookups near the end depend on the order
 * finish() leaves.
 */
#include "CalendarExpansion.h"

#include <QCoreApplication>
#include <libical/ical.h>

#include <QFileInfo>
#include <QHash>
#include <QUrl>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

constexpr qint64 DayMs = 86400000;
// QDate counts Julian days, and this is the number of 1970-01-01.
constexpr qint64 JulianDayOfEpoch = 2440588;
// A rule that yields instances this often without reaching the window is
// given up, so FREQ=SECONDLY from long ago costs a bounded time.
constexpr int MaxRuleSteps = 200000;

// C++ division rounds toward zero, which would put moments just before 1970 on the wrong day.
// floorDiv(-1, DayMs) is 0 - 1 = -1, the day before.
qint64 floorDiv(qint64 a, qint64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Days since 1970-01-01 of a proleptic Gregorian date; cheaper than QDate
// for the hundreds of thousands of instances a big feed has.
qint64 civilDays(int y, unsigned m, unsigned d)
{
    // January and February count as the end of the previous year, which puts the leap day last.
    // For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080
    // - 719468 = 0.
    y -= m <= 2;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + qint64(doe) - 719468;
}

// Reads the fields and ignores the zone, so for a UTC time the result is the instant itself. A
// date gives its midnight.
WallTime wallOf(const icaltimetype& t)
{
    WallTime w = civilDays(t.year, unsigned(t.month), unsigned(t.day)) * DayMs;
    if (!t.is_date)
        w += (qint64(t.hour) * 3600 + t.minute * 60 + t.second) * 1000;
    return w;
}

// The reverse of wallOf(). Rounding the day down keeps the remainder non-negative before 1970 too.
// No zone is set; the caller supplies it to resolve().
icaltimetype icalOfWall(WallTime w, bool isDate)
{
    const qint64 days = floorDiv(w, DayMs);
    const QDate d = QDate::fromJulianDay(days + JulianDayOfEpoch);
    icaltimetype t = icaltime_null_time();
    t.year = d.year();
    t.month = d.month();
    t.day = d.day();
    t.is_date = isDate ? 1 : 0;
    if (!isDate) {
        const qint64 s = (w - days * DayMs) / 1000;
        t.hour = int(s / 3600);
        t.minute = int(s / 60 % 60);
        t.second = int(s % 60);
    }
    return t;
}

// libical takes a month 13 or a day 45 as written.
bool isRealTime(const icaltimetype& t)
{
    if (icaltime_is_null_time(t) || !icaltime_is_valid_time(t) || !QDate::isValid(t.year, t.month, t.day))
        return false;
    // Second 60 is allowed for leap seconds.
    return t.is_date || (t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60 && t.second >= 0 && t.second <= 60);
}

// The offsets of one zone from UTC over a span of time, looked up without
// going back to the zone database for every instance.
class ZoneTable
{
public:
    ZoneTable() = default;
    // The first entry is the offset in force at the start of the span, so a time within the span
    // has an entry at or before it. The zone's transitions follow in time order, as the search in
    // offsetAt() needs.
    ZoneTable(const QTimeZone& zone, qint64 fromUtc, qint64 toUtc)
        : m_zone(zone)
    {
        const QDateTime from = QDateTime::fromMSecsSinceEpoch(fromUtc, QTimeZone::utc());
        const QDateTime to = QDateTime::fromMSecsSinceEpoch(toUtc, QTimeZone::utc());
        m_from = fromUtc;
        m_to = toUtc;
        m_changes.append({fromUtc, zone.offsetFromUtc(from) * 1000LL});
        for (const QTimeZone::OffsetData& t : zone.transitions(from, to))
            m_changes.append({t.atUtc.toMSecsSinceEpoch(), t.offsetFromUtc * 1000LL});
    }

    qint64 offsetAt(qint64 utc) const
    {
        // Outside the span the zone itself is asked, which is slower but gives an answer all the
        // same.
        if (utc < m_from || utc > m_to || m_changes.isEmpty())
            return m_zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(utc, QTimeZone::utc())) * 1000LL;
        // Finds the first change after the moment; the entry before it is in force. A change
        // exactly at `utc` already applies.
        auto it = std::upper_bound(m_changes.cbegin(), m_changes.cend(), utc,
                                   [](qint64 u, const Change& c) { return u < c.atUtc; });
        return (it - 1)->offset;
    }

    qint64 toWall(qint64 utc) const { return utc + offsetAt(utc); }

    // A wall time that a change skips is read with the offset before it (so
    // it moves on, as RFC 5545 says); one that occurs twice is the first.
    qint64 toUtc(WallTime wall) const
    {
        // A wall time taken as UTC is off by less than a day, so a day either way samples the
        // offsets before and after a nearby change. Clocks going from +1 to +2 at 02:00: for 02:30
        // neither offset fits, and 02:30 - 1 h = 01:30 UTC shows as 03:30. Going back from +2 to
        // +1 at 03:00, both fit 02:30, and the smaller, 00:30 UTC, is the first of the two.
        const qint64 before = offsetAt(wall - DayMs);
        const qint64 after = offsetAt(wall + DayMs);
        const bool beforeFits = offsetAt(wall - before) == before;
        const bool afterFits = offsetAt(wall - after) == after;
        if (beforeFits && afterFits)
            return std::min(wall - before, wall - after);
        if (afterFits)
            return wall - after;
        return wall - before;
    }

private:
    struct Change
    {
        qint64 atUtc;
        qint64 offset;
    };
    QTimeZone m_zone;
    qint64 m_from = 0;
    qint64 m_to = 0;
    QVector<Change> m_changes;
};

// How a time of a document turns into an instant.
struct Zone
{
    // Floating is the default, so an empty Zone means local clock time. The `ical` pointer belongs
    // to the parsed calendar and is valid only as long as that is.
    enum Kind { Floating, Utc, Table, Ical } kind = Floating;
    std::shared_ptr<ZoneTable> table;
    icaltimezone* ical = nullptr;
};

struct Resolved
{
    qint64 utc = 0;   // the instant (for floating and dates: read as local time)
    WallTime wall = 0; // local wall time
    qint64 key = 0;    // identifies an instance: the instant, or the wall time when floating
};

struct Rule
{
    icalrecurrencetype recur;
};

struct AlarmTrigger
{
    bool absolute = false;
    qint64 absoluteUtc = 0;
    qint64 offsetMs = 0;
    bool fromEnd = false;
};

// triggers[n] belongs to alarms[n] of the matching ExpandedItem; addItem() appends to both
// together.
struct ItemAlarms
{
    QVector<AlarmTrigger> triggers;
};

// Gathers items and instances over any number of addCalendar() calls; finish() has to come once,
// after the last. The window and the output are held by reference and have to outlive the object.
class Expander
{
public:
    Expander(const ExpansionWindow& window, const QTimeZone& local, ExpandedCalendar& out)
        : m_window(window), m_out(out)
    {
        m_windowStart = wallTimeOf(window.first);
        // Midnight after the last day, so the end of the window is exclusive.
        m_windowEnd = wallTimeOf(window.last.addDays(1));
        // Room for instances that start before the window, and for reminders.
        m_local = std::make_shared<ZoneTable>(local, m_windowStart - 40 * DayMs, m_windowEnd + 40 * DayMs);
    }

    void addCalendar(icalcomponent* cal)
    {
        // The first calendar with a name gives it to the whole result.
        if (m_out.name.isEmpty()) {
            for (icalproperty* p = icalcomponent_get_first_property(cal, ICAL_X_PROPERTY); p;
                 p = icalcomponent_get_next_property(cal, ICAL_X_PROPERTY)) {
                if (qstrcmp(icalproperty_get_x_name(p), "X-WR-CALNAME") == 0) {
                    m_out.name = QString::fromUtf8(icalproperty_get_x(p)).trimmed();
                    break;
                }
            }
        }
        // Cached zones may point into the previous calendar, and the same TZID can be defined
        // differently in this one.
        m_zonesOfCalendar.clear();
        m_calendar = cal;
        // Overrides first, so the series know which instances they replace.
        QHash<QByteArray, QVector<icalcomponent*>> overrides;
        QVector<icalcomponent*> masters;
        for (icalcomponent* e = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); e;
             e = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT)) {
            if (icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY))
                overrides[uidOf(e)].append(e);
            else
                masters.append(e);
        }
        for (icalcomponent* e : masters) {
            const QByteArray uid = uidOf(e);
            // take() removes the overrides from the table, so what is left after the loop has no
            // series here.
            const QVector<icalcomponent*> own = overrides.take(uid);
            addSeries(e, own);
        }
        // Overrides whose series is not here (an invitation to one instance).
        for (auto it = overrides.cbegin(); it != overrides.cend(); ++it) {
            // Counted once per UID, however many of its instances were changed.
            ++m_out.itemCount;
            for (icalcomponent* e : it.value())
                addSingle(e);
        }
    }

    void finish()
    {
        auto& inst = m_out.instances;
        // Sorted before the loop below, because spanning days and reminders store positions in
        // this list.
        std::sort(inst.begin(), inst.end(), [](const ExpandedInstance& a, const ExpandedInstance& b) {
            return a.start != b.start ? a.start < b.start : a.end < b.end;
        });
        const int days = int(m_window.first.daysTo(m_window.last)) + 1;
        m_out.marked = QVector<quint8>(qMax(days, 0), 0);
        QVector<bool> absoluteDone(m_out.items.size(), false);
        for (int i = 0; i < inst.size(); ++i) {
            const ExpandedInstance& x = inst[i];
            // Clipped to the window: an instance that began earlier marks days from the first one
            // on.
            const qint64 firstDay = floorDiv(std::max(x.start, m_windowStart) - m_windowStart, DayMs);
            // The end is exclusive: 22:00 to midnight has its last moment on the same day and
            // marks one day. An instance without length uses its start.
            const WallTime lastMoment = x.end > x.start ? x.end - 1 : x.start;
            const qint64 lastDay = floorDiv(std::min(lastMoment, m_windowEnd - 1) - m_windowStart, DayMs);
            for (qint64 d = std::max<qint64>(firstDay, 0); d <= lastDay && d < days; ++d)
                m_out.marked[int(d)] = 1;
            // These cross a midnight. They are appended in start order, which lets instancesOn()
            // stop early.
            if (floorDiv(lastMoment, DayMs) > floorDiv(x.start, DayMs))
                m_out.spanning.append(i);
            const ItemAlarms& alarms = m_alarms[x.item];
            for (int a = 0; a < alarms.triggers.size(); ++a) {
                const AlarmTrigger& t = alarms.triggers[a];
                WallTime when;
                if (t.absolute) {
                    // One moment for the whole series: given to its first instance.
                    if (absoluteDone[x.item])
                        continue;
                    when = m_local->toWall(t.absoluteUtc);
                } else if (m_out.items[x.item].allDay) {
                    // All-day reminders move on the wall clock: six hours before the start is
                    // 18:00 the day before, whether or not the clocks change in between.
                    when = (t.fromEnd ? x.end : x.start) + t.offsetMs;
                } else {
                    // Timed reminders count real time. With clocks going from +1 to +2 overnight,
                    // 24 hours before 09:00 is 07:00 UTC the day before, which shows as 08:00.
                    const qint64 base = m_local->toUtc(t.fromEnd ? x.end : x.start);
                    when = m_local->toWall(base + t.offsetMs);
                }
                m_out.reminders.append({when, i, a});
            }
            // Set after the instance's alarms are through, so an item with several absolute alarms
            // gets them all on its first instance.
            absoluteDone[x.item] = true;
        }
        // Stable, so reminders due at the same moment stay in the order of their instances.
        std::stable_sort(m_out.reminders.begin(), m_out.reminders.end(),
                         [](const ExpandedReminder& a, const ExpandedReminder& b) { return a.trigger < b.trigger; });
    }

private:
    // For an item without a UID, the component's address makes the key unique within the calendar,
    // and the leading control byte sets it apart from ordinary UIDs.
    static QByteArray uidOf(icalcomponent* e)
    {
        const char* uid = icalcomponent_get_uid(e);
        if (uid && *uid)
            return QByteArray(uid);
        // Without a UID an item stands alone.
        return QByteArray("\x01") + QByteArray::number(quintptr(e));
    }

    // Dates and times without a TZID are floating, and a trailing Z means UTC. A named zone is
    // looked for in the calendar itself, then among the system's zones, then as a Windows name. A
    // name found nowhere is treated as floating and raises m_unknownZone.
    Zone zoneOf(icalproperty* prop, const icaltimetype& t)
    {
        if (t.is_date)
            return {};
        if (icaltime_is_utc(t))
            return {Zone::Utc, nullptr, nullptr};
        icalparameter* tzid = icalproperty_get_first_parameter(prop, ICAL_TZID_PARAMETER);
        if (!tzid)
            return {};
        const QByteArray id(icalparameter_get_tzid(tzid));
        auto found = m_zonesOfCalendar.constFind(id);
        // Unknown names are cached as well, so the flag is raised just at the first lookup of a
        // name in a calendar.
        if (found != m_zonesOfCalendar.cend())
            return *found;
        Zone zone;
        if (icaltimezone* own = icalcomponent_get_timezone(m_calendar, id.constData())) {
            zone = {Zone::Ical, nullptr, own};
        } else {
            QTimeZone q(id);
            if (!q.isValid()) {
                // Some programs write Windows names, such as "W. Europe Standard Time", which maps
                // to an IANA name like "Europe/Berlin".
                const QByteArray iana = QTimeZone::windowsIdToDefaultIanaId(id);
                if (!iana.isEmpty())
                    q = QTimeZone(iana);
            }
            if (q.isValid()) {
                // These tables hold nothing of the parsed calendar, so they are kept from one
                // calendar to the next.
                auto cached = m_systemZones.constFind(id);
                if (cached == m_systemZones.cend())
                    cached = m_systemZones.insert(
                        id, std::make_shared<ZoneTable>(q, m_windowStart - 60 * DayMs, m_windowEnd + 60 * DayMs));
                zone = {Zone::Table, *cached, nullptr};
            } else {
                m_unknownZone = true;
            }
        }
        m_zonesOfCalendar.insert(id, zone);
        return zone;
    }

    // `t` holds a wall time of `zone` (the fields only).
    Resolved resolve(const icaltimetype& t, const Zone& zone) const
    {
        const WallTime w = wallOf(t);
        Resolved r;
        switch (zone.kind) {
        case Zone::Floating:
            // A floating time means the same clock time in whatever zone it is viewed, so the wall
            // time identifies it, not the instant.
            r.wall = w;
            r.utc = m_local->toUtc(w);
            r.key = w;
            return r;
        case Zone::Utc:
            r.utc = w;
            break;
        case Zone::Table:
            r.utc = zone.table->toUtc(w);
            break;
        case Zone::Ical: {
            icaltimetype local = t;
            local.zone = nullptr;
            int dst = 0;
            // The offset comes in seconds: 09:00 with an offset of 3600 is 08:00 UTC.
            r.utc = w - qint64(icaltimezone_get_utc_offset(zone.ical, &local, &dst)) * 1000;
            break;
        }
        }
        // The wall time is always the viewer's: 09:00 in a zone five hours behind UTC is 14:00 UTC
        // and shows as 15:00 where the offset is +1.
        r.wall = m_local->toWall(r.utc);
        r.key = r.utc;
        return r;
    }

    // Times of EXDATE, RDATE and RECURRENCE-ID in the terms of the series.
    qint64 keyOf(icalproperty* prop, const icaltimetype& t, bool seriesFloating)
    {
        // Zoned times compare by instant, so an EXDATE of 08:00 UTC matches an instance at 09:00
        // with offset +1. Floating series and plain dates compare by their clock fields.
        if (seriesFloating || t.is_date)
            return wallOf(t);
        return resolve(t, zoneOf(prop, t)).key;
    }

    // libical leaves an error property in place of a line it could not parse. When one mentions a
    // property the dates depend on, readStart() refuses the event rather than show it at a wrong
    // time.
    static bool hasErrorAbout(icalcomponent* e)
    {
        static const char* const names[] = {"DTSTART", "DTEND", "DURATION", "RRULE", "RDATE", "EXDATE", "RECURRENCE-ID"};
        for (icalproperty* p = icalcomponent_get_first_property(e, ICAL_XLICERROR_PROPERTY); p;
             p = icalcomponent_get_next_property(e, ICAL_XLICERROR_PROPERTY)) {
            const char* text = icalproperty_get_xlicerror(p);
            for (const char* n : names) {
                if (text && strstr(text, n))
                    return true;
            }
        }
        return false;
    }

    struct Start
    {
        icaltimetype t;
        Zone zone;
        Resolved at;
        qint64 length = 0; // ms of wall time for dates, of real time otherwise
        bool allDay = false;
    };

    // Fills `s` from DTSTART and then DTEND, else DURATION, else a default length. On false, `s`
    // may be partly filled and must not be used.
    bool readStart(icalcomponent* e, Start& s)
    {
        if (hasErrorAbout(e))
            return false;
        icalproperty* dtstart = icalcomponent_get_first_property(e, ICAL_DTSTART_PROPERTY);
        if (!dtstart)
            return false;
        s.t = icalproperty_get_dtstart(dtstart);
        if (!isRealTime(s.t) || s.t.year < 1 || s.t.year > 9999)
            return false;
        s.allDay = s.t.is_date;
        // Cleared first, so that the count concerns the zone of this DTSTART and not one met
        // earlier.
        m_unknownZone = false;
        s.zone = zoneOf(dtstart, s.t);
        if (m_unknownZone)
            ++m_out.unknownZones;
        s.at = resolve(s.t, s.zone);
        if (icalproperty* dtend = icalcomponent_get_first_property(e, ICAL_DTEND_PROPERTY)) {
            const icaltimetype end = icalproperty_get_dtend(dtend);
            if (!isRealTime(end))
                return false;
            // All-day lengths are whole days of wall time. Timed ones are the difference of two
            // instants, each resolved in its own zone, so an event that starts in one zone and
            // ends in another gets its real length.
            if (s.allDay)
                s.length = wallOf(end) - s.at.wall;
            else
                s.length = resolve(end, zoneOf(dtend, end)).utc - s.at.utc;
        } else if (icalproperty* dur = icalcomponent_get_first_property(e, ICAL_DURATION_PROPERTY)) {
            s.length = qint64(icaldurationtype_as_int(icalproperty_get_duration(dur))) * 1000;
        } else {
            // With neither property, a date lasts the whole day and a timed event has no length.
            s.length = s.allDay ? DayMs : 0;
        }
        // An all-day end on or before the start still fills one day; for a timed event, an end
        // before the start becomes length zero.
        if (s.allDay && s.length <= 0)
            s.length = DayMs;
        s.length = std::max<qint64>(s.length, 0);
        return true;
    }

    // Appends the item and its triggers in step, so one index serves both m_out.items and
    // m_alarms, and returns that index. An alarm without a TRIGGER is left out of both lists.
    int addItem(icalcomponent* e, bool allDay)
    {
        ExpandedItem item;
        item.uid = QString::fromUtf8(icalcomponent_get_uid(e));
        item.summary = QString::fromUtf8(icalcomponent_get_summary(e)).trimmed();
        if (const char* loc = icalcomponent_get_location(e))
            item.location = QString::fromUtf8(loc).trimmed();
        if (const char* desc = icalcomponent_get_description(e))
            item.description = QString::fromUtf8(desc).trimmed();
        item.allDay = allDay;
        ItemAlarms alarms;
        for (icalcomponent* a = icalcomponent_get_first_component(e, ICAL_VALARM_COMPONENT); a;
             a = icalcomponent_get_next_component(e, ICAL_VALARM_COMPONENT)) {
            icalproperty* trig = icalcomponent_get_first_property(a, ICAL_TRIGGER_PROPERTY);
            if (!trig)
                continue;
            const icaltriggertype tr = icalproperty_get_trigger(trig);
            AlarmTrigger trigger;
            if (!icaltime_is_null_time(tr.time)) {
                trigger.absolute = true;
                const icaltimetype at = tr.time;
                trigger.absoluteUtc = icaltime_is_utc(at) ? wallOf(at) : resolve(at, zoneOf(trig, at)).utc;
            } else {
                // Negative before the reference point: "-PT15M" is -900 seconds, stored as
                // -900000.
                trigger.offsetMs = qint64(icaldurationtype_as_int(tr.duration)) * 1000;
                icalparameter* rel = icalproperty_get_first_parameter(trig, ICAL_RELATED_PARAMETER);
                // Without a RELATED parameter the offset counts from the start.
                trigger.fromEnd = rel && icalparameter_get_related(rel) == ICAL_RELATED_END;
            }
            ExpandedAlarm alarm;
            if (const char* d = icalcomponent_get_description(a))
                alarm.text = QString::fromUtf8(d).trimmed();
            icalproperty* action = icalcomponent_get_first_property(a, ICAL_ACTION_PROPERTY);
            icalproperty* attach = icalcomponent_get_first_property(a, ICAL_ATTACH_PROPERTY);
            if (action && attach && icalproperty_get_action(action) == ICAL_ACTION_AUDIO)
                alarm.soundFile = localWave(icalproperty_get_attach(attach));
            item.alarms.append(alarm);
            alarms.triggers.append(trigger);
        }
        m_out.items.append(item);
        m_alarms.append(alarms);
        return int(m_out.items.size()) - 1;
    }

    // Only a wave file on this machine is played; anything else (a web
    // address, inline data, another format) gets the default sound.
    static QString localWave(icalattach* attach)
    {
        if (!attach || !icalattach_get_is_url(attach))
            return {};
        const QString ref = QString::fromUtf8(icalattach_get_url(attach));
        const QUrl url(ref);
        QString path;
        if (url.isLocalFile())
            path = url.toLocalFile();
        else if (ref.startsWith(QLatin1Char('/')))
            path = ref;
        else
            return {};
        // Looked up at expansion time: a file that is not there yet leaves the alarm without its
        // own sound.
        const QFileInfo info(path);
        if (!info.isFile() || info.suffix().compare(QLatin1String("wav"), Qt::CaseInsensitive) != 0)
            return {};
        return info.absoluteFilePath();
    }

    // An item that ends exactly when the window starts does not touch it. One without length needs
    // the second test, since at the window's first moment its end is not past the start of the
    // window.
    bool touchesWindow(WallTime start, qint64 lengthWall) const
    {
        const WallTime end = start + lengthWall;
        if (end > start)
            return end > m_windowStart && start < m_windowEnd;
        return start >= m_windowStart && start < m_windowEnd;
    }

    void addInstance(int item, const Start& s, const Resolved& at)
    {
        WallTime end;
        // Floating and all-day ends are wall times. Others go through UTC: two hours from 01:30,
        // with clocks moving from +1 to +2 in between, end at 04:30.
        if (s.allDay || s.zone.kind == Zone::Floating)
            end = at.wall + s.length;
        else
            end = m_local->toWall(at.utc + s.length);
        // The end can show earlier than the start when the clocks go back: 30 minutes from 02:45
        // may end at 02:15. Such an instance is kept with no length, so end >= start holds for
        // instances in the list.
        if (touchesWindow(at.wall, end - at.wall))
            m_out.instances.append({at.wall, std::max(end, at.wall), item});
    }

    // Handles one event without looking at its recurrence. For a cancelled override nothing is
    // added, and since addSeries() has already removed the original instance, that date stays
    // empty.
    void addSingle(icalcomponent* e)
    {
        if (icalcomponent_get_status(e) == ICAL_STATUS_CANCELLED)
            return;
        Start s;
        if (!readStart(e, s)) {
            ++m_out.skipped;
            return;
        }
        addInstance(addItem(e, s.allDay), s, s.at);
    }

    // libical marks the end of a BY... list with this value, so finding it first means the part
    // was not given.
    static bool listEmpty(const short* list) { return list[0] == ICAL_RECURRENCE_ARRAY_MAX; }

    // Daily and weekly rules on plain weekdays, the bulk of a big feed, are
    // stepped here by whole periods: libical's iterator goes through ICU's
    // calendar for every step, which costs about a microsecond each.
    // Anything else goes to libical.
    bool expandSimple(const icalrecurrencetype& rule, const Start& s, WallTime ownStart, WallTime ownEnd,
                      QVector<Resolved>& out)
    {
        // The refusals here and below come before anything is appended to `out`, so the caller can
        // hand the same rule to libical without getting instances twice.
        if ((rule.freq != ICAL_DAILY_RECURRENCE && rule.freq != ICAL_WEEKLY_RECURRENCE) || (rule.rscale && *rule.rscale)
            || !listEmpty(rule.by_second) || !listEmpty(rule.by_minute) || !listEmpty(rule.by_hour)
            || !listEmpty(rule.by_month_day) || !listEmpty(rule.by_year_day) || !listEmpty(rule.by_week_no)
            || !listEmpty(rule.by_month) || !listEmpty(rule.by_set_pos))
            return false;
        const qint64 interval = std::max<short>(rule.interval, 1);
        const qint64 startDay = civilDays(s.t.year, unsigned(s.t.month), unsigned(s.t.day));
        const qint64 timeOfDay = wallOf(s.t) - startDay * DayMs;
        // Weekdays 0 = Sunday .. 6 = Saturday.
        auto weekdayOf = [](qint64 day) { return int(((day % 7) + 11) % 7); };
        bool days[7] = {};
        int perPeriod = 0;
        if (rule.freq == ICAL_DAILY_RECURRENCE) {
            if (!listEmpty(rule.by_day))
                return false;
        } else {
            for (int i = 0; i < ICAL_BY_DAY_SIZE && rule.by_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
                // A numbered weekday, such as the second Monday, is not a plain weekday and is
                // left to libical.
                if (icalrecurrencetype_day_position(rule.by_day[i]) != 0)
                    return false;
                const int wd = int(icalrecurrencetype_day_day_of_week(rule.by_day[i])) - 1;
                if (wd < 0 || wd > 6)
                    return false;
                // Counted before the flag is set, so a weekday listed twice counts once. The count
                // has to be exact for the skipping below.
                perPeriod += !days[wd];
                days[wd] = true;
            }
            if (perPeriod == 0) {
                // Without BYDAY the rule repeats on DTSTART's weekday. Day 0, 1970-01-01, gives (0
                // + 11) % 7 = 4, a Thursday.
                days[weekdayOf(startDay)] = true;
                perPeriod = 1;
            }
        }
        const bool hasUntil = !icaltime_is_null_time(rule.until);
        // A UTC limit is compared with the instant, others with the series' own clock. A limit
        // given as a date reaches to the last millisecond of that day.
        const bool untilUtc = hasUntil && icaltime_is_utc(rule.until) && !rule.until.is_date;
        const WallTime until = hasUntil ? wallOf(rule.until) + (rule.until.is_date ? DayMs - 1 : 0) : 0;
        const qint64 count = rule.count > 0 ? rule.count : std::numeric_limits<qint64>::max();
        const qint64 firstWanted = floorDiv(ownStart, DayMs);
        const qint64 lastWanted = floorDiv(ownEnd, DayMs);

        qint64 number = 0; // instances of the rule before the current step, DTSTART being the first
        // Days before the wanted range are counted but not added, so a COUNT runs out at the right
        // instance. The time of day is set on the series' own clock and then resolved, so 09:00
        // stays 09:00 there across a clock change.
        auto take = [&](qint64 day) -> bool { // false once the rule has ended
            if (number >= count)
                return false;
            ++number;
            icaltimetype t = icalOfWall(day * DayMs + timeOfDay, s.t.is_date);
            const Resolved at = resolve(t, s.zone);
            if (hasUntil && (untilUtc ? at.utc : wallOf(t)) > until)
                return false;
            if (day >= firstWanted)
                out.append(at);
            return true;
        };
        if (rule.freq == ICAL_DAILY_RECURRENCE) {
            // Jumps close to the window without stepping through the past. With the start on day
            // 100, interval 3 and day 110 wanted, k is 3: days 100, 103 and 106 count as passed,
            // 109 is counted but not kept, and 112 is the first one added.
            qint64 k = firstWanted > startDay ? (firstWanted - startDay) / interval : 0;
            number = k;
            for (qint64 day = startDay + k * interval; day <= lastWanted; day += interval) {
                if (!take(day))
                    break;
            }
            return true;
        }
        // libical numbers weekdays from Sunday = 1; Monday is used when the rule names no week
        // start.
        const int weekStart = rule.week_start == ICAL_NO_WEEKDAY ? 1 : int(rule.week_start) - 1;
        // The first day of the week that holds DTSTART. With an interval of 2 or more, this
        // decides which weeks take part. A Wednesday start with Monday weeks goes back (3 - 1 + 7)
        // % 7 = 2 days.
        const qint64 firstWeek = startDay - ((weekdayOf(startDay) - weekStart + 7) % 7);
        qint64 period = 0;
        if (firstWanted > firstWeek + 7 * interval) {
            // Whole periods before the window: DTSTART's own holds the days from it on.
            period = (firstWanted - firstWeek) / (7 * interval) - 1;
            // The first week may be partial, so its days are counted one by one from DTSTART on.
            int inFirst = 0;
            for (int d = 0; d < 7; ++d)
                inFirst += days[weekdayOf(firstWeek + d)] && firstWeek + d >= startDay;
            // With Monday, Wednesday and Friday from a Wednesday, inFirst is 2. If the wanted day
            // is 30 days after firstWeek and the interval is 1, period is 30 / 7 - 1 = 3 and
            // number is 2 + 2 * 3 = 8, the instances of weeks 0 to 2.
            number = period > 0 ? inFirst + (period - 1) * perPeriod : 0;
        }
        for (; firstWeek + period * 7 * interval <= lastWanted; ++period) {
            const qint64 weekDay0 = firstWeek + period * 7 * interval;
            for (int d = 0; d < 7; ++d) {
                const qint64 day = weekDay0 + d;
                // Days of the first week before DTSTART are not instances and must not use up the
                // count.
                if (!days[weekdayOf(day)] || day < startDay)
                    continue;
                if (day > lastWanted || !take(day))
                    return true;
            }
        }
        return true;
    }

    // Collects candidate instances from DTSTART, the rules and RDATE, sorts them, drops duplicates
    // and removed ones, and adds the rest that touch the window. The overrides then go in as
    // events of their own. When the series is cancelled or its start cannot be read, its overrides
    // are not shown either.
    void addSeries(icalcomponent* master, const QVector<icalcomponent*>& overrides)
    {
        if (icalcomponent_get_status(master) == ICAL_STATUS_CANCELLED)
            return;
        Start s;
        if (!readStart(master, s)) {
            ++m_out.skipped;
            return;
        }
        ++m_out.itemCount;
        const bool floating = s.zone.kind == Zone::Floating;
        // The instances the overrides replace, and those left out.
        QVector<qint64> removed;
        for (icalcomponent* o : overrides) {
            icalproperty* rid = icalcomponent_get_first_property(o, ICAL_RECURRENCEID_PROPERTY);
            removed.append(keyOf(rid, icalproperty_get_recurrenceid(rid), floating));
        }
        for (icalproperty* p = icalcomponent_get_first_property(master, ICAL_EXDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(master, ICAL_EXDATE_PROPERTY)) {
            const icaltimetype t = icalproperty_get_exdate(p);
            if (t.is_date && !s.allDay) {
                // A date leaves out every instance on that day.
                removed.append(-wallOf(t) / DayMs - 1);
                continue;
            }
            removed.append(keyOf(p, t, floating));
        }
        // Needed by the binary searches in isRemoved(), and it brings negative day keys to the
        // front.
        std::sort(removed.begin(), removed.end());
        auto isRemoved = [&](const Resolved& at) {
            if (std::binary_search(removed.cbegin(), removed.cend(), at.key))
                return true;
            // Whole-day exclusions are stored as negative numbers to set them apart from times:
            // day 20000 is stored as -20001, while keys for times from 1970 on are zero or more.
            // If the smallest entry is not negative, there are none and the second search is
            // skipped.
            const qint64 dayKey = -floorDiv(at.wall, DayMs) - 1;
            return !removed.isEmpty() && removed.first() < 0
                && std::binary_search(removed.cbegin(), removed.cend(), dayKey);
        };

        // Candidates first: the rules, RDATE and DTSTART may name one instance twice.
        QVector<Resolved> candidates;
        auto offer = [&](const Resolved& at) { candidates.append(at); };
        offer(s.at);
        // The wall times of the window in the series' own terms, with room
        // for instances that start before it and last into it.
        const qint64 margin = 2 * DayMs;
        // The series' clock can differ from the local one by about a day, and the two-day margin
        // covers that. Candidates outside the window do no harm, as addInstance() makes the exact
        // test.
        const WallTime ownStart = m_windowStart - s.length - margin;
        const WallTime ownEnd = m_windowEnd + margin;
        for (icalproperty* p = icalcomponent_get_first_property(master, ICAL_RRULE_PROPERTY); p;
             p = icalcomponent_get_next_property(master, ICAL_RRULE_PROPERTY)) {
            const icalrecurrencetype rule = icalproperty_get_rrule(p);
            if (rule.freq == ICAL_NO_RECURRENCE || expandSimple(rule, s, ownStart, ownEnd, candidates))
                continue;
            icalrecur_iterator* it = icalrecur_iterator_new(rule, s.t);
            // libical gives no iterator for a rule it refuses; DTSTART and RDATE still stand.
            if (!it)
                continue;
            // A rule with a COUNT has to be stepped from DTSTART, because the skipped instances
            // use up the count.
            if (rule.count == 0 && wallOf(s.t) < ownStart) {
                // A rule without a count starts at the window, not at its first instance.
                icalrecur_iterator_set_start(it, icalOfWall(ownStart, s.t.is_date));
            }
            // Two limits: steps bound a rule that does not reach the window, and the size leaves
            // spare candidates for the duplicates and removals dropped later.
            for (int steps = 0; steps < MaxRuleSteps && candidates.size() < 4 * m_window.maxPerItem; ++steps) {
                const icaltimetype next = icalrecur_iterator_next(it);
                if (icaltime_is_null_time(next))
                    break;
                const WallTime w = wallOf(next);
                if (w >= ownEnd)
                    break;
                if (w < ownStart)
                    continue;
                icaltimetype t = next;
                t.is_date = s.t.is_date;
                offer(resolve(t, s.zone));
            }
            icalrecur_iterator_free(it);
        }
        for (icalproperty* p = icalcomponent_get_first_property(master, ICAL_RDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(master, ICAL_RDATE_PROPERTY)) {
            const icaldatetimeperiodtype r = icalproperty_get_rdate(p);
            // An RDATE may be a period; just its start is used, and the instance gets the series'
            // length.
            const icaltimetype t = icaltime_is_null_time(r.time) ? r.period.start : r.time;
            if (!isRealTime(t))
                continue;
            Resolved at;
            // The same distinction as in keyOf(), so that these keys can be compared with those of
            // EXDATE and RECURRENCE-ID.
            if (floating || t.is_date) {
                at.wall = wallOf(t);
                at.utc = m_local->toUtc(at.wall);
                at.key = at.wall;
            } else {
                at = resolve(t, zoneOf(p, t));
            }
            offer(at);
        }
        // Brings equal keys together, so the loop below finds duplicates by looking at the
        // neighbour.
        std::sort(candidates.begin(), candidates.end(),
                  [](const Resolved& a, const Resolved& b) { return a.key < b.key; });
        const int item = addItem(master, s.allDay);
        int kept = 0;
        for (int i = 0; i < candidates.size() && kept < m_window.maxPerItem; ++i) {
            const Resolved& at = candidates[i];
            if ((i > 0 && candidates[i - 1].key == at.key) || isRemoved(at))
                continue;
            const qsizetype before = m_out.instances.size();
            addInstance(item, s, at);
            // Counts just what reached the output, so candidates outside the window do not use up
            // maxPerItem.
            kept += m_out.instances.size() > before;
        }
        // Each override becomes an item with its own text, alarms and time, tested against the
        // window at its new place.
        for (icalcomponent* o : overrides)
            addSingle(o);
    }

    const ExpansionWindow& m_window;
    ExpandedCalendar& m_out;
    WallTime m_windowStart = 0;
    WallTime m_windowEnd = 0;
    std::shared_ptr<ZoneTable> m_local;
    icalcomponent* m_calendar = nullptr;
    QHash<QByteArray, Zone> m_zonesOfCalendar;
    QHash<QByteArray, std::shared_ptr<ZoneTable>> m_systemZones;
    QVector<ItemAlarms> m_alarms; // parallel to m_out.items
    bool m_unknownZone = false;
};

struct ComponentFree
{
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};

// A cheap test that spares libical other content, such as a web page. It passes over a UTF-8 byte
// order mark and leading blanks, then compares 15 characters, the length of "BEGIN:VCALENDAR".
bool looksLikeICalendar(const QByteArray& text)
{
    qsizetype i = 0;
    if (text.startsWith("\xEF\xBB\xBF"))
        i = 3;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
        ++i;
    return text.mid(i, 15).compare("BEGIN:VCALENDAR", Qt::CaseInsensitive) == 0;
}

} // namespace

// 1970-01-02 at 06:00 is 86400000 + 21600000 = 108000000.
WallTime wallTimeOf(const QDate& date, const QTime& time)
{
    return (date.toJulianDay() - JulianDayOfEpoch) * DayMs + time.msecsSinceStartOfDay();
}

QDate wallDate(WallTime wall)
{
    return QDate::fromJulianDay(floorDiv(wall, DayMs) + JulianDayOfEpoch);
}

// The remainder after rounding the day down is between 0 and DayMs - 1, a valid time of day before
// 1970 as well.
QDateTime wallDateTime(WallTime wall)
{
    const qint64 days = floorDiv(wall, DayMs);
    return QDateTime(QDate::fromJulianDay(days + JulianDayOfEpoch), QTime::fromMSecsSinceStartOfDay(int(wall - days * DayMs)));
}

// Both ends are included: 30 days either way make a window of 61 days.
ExpansionWindow ExpansionWindow::around(const QDate& today, int days, int maxPerItem)
{
    return {today.addDays(-days), today.addDays(days), maxPerItem};
}

// Returns first the instances that began on earlier days and last into this one, then those that
// start on it. Monday 22:00 to Tuesday 02:00 is found for Tuesday by the first loop and for Monday
// by the second.
QVector<int> ExpandedCalendar::instancesOn(const QDate& day) const
{
    const WallTime from = wallTimeOf(day);
    const WallTime to = from + DayMs;
    QVector<int> found;
    for (int i : spanning) {
        const ExpandedInstance& x = instances[i];
        if (x.start >= from)
            break;
        if (x.end > from)
            found.append(i);
    }
    auto first = std::lower_bound(instances.cbegin(), instances.cend(), from,
                                  [](const ExpandedInstance& x, WallTime w) { return x.start < w; });
    for (auto it = first; it != instances.cend() && it->start < to; ++it)
        found.append(int(it - instances.cbegin()));
    return found;
}

// Days outside the window are reported as unmarked, whatever they may hold.
bool ExpandedCalendar::isMarked(const QDate& day) const
{
    const qint64 d = window.first.daysTo(day);
    return d >= 0 && d < marked.size() && marked[int(d)];
}

// `after` is excluded and `upTo` included, so a caller that passes the last `upTo` as the next
// `after` gets no reminder twice and misses none in between.
QVector<int> ExpandedCalendar::remindersBetween(WallTime after, WallTime upTo) const
{
    QVector<int> found;
    auto first = std::upper_bound(reminders.cbegin(), reminders.cend(), after,
                                  [](WallTime w, const ExpandedReminder& r) { return w < r.trigger; });
    for (auto it = first; it != reminders.cend() && it->trigger <= upTo; ++it)
        found.append(int(it - reminders.cbegin()));
    return found;
}

ExpandedCalendar expandCalendar(const QList<QByteArray>& documents, const ExpansionWindow& window,
                                const QTimeZone& local)
{
    ExpandedCalendar out;
    out.window = window;
    Expander expander(window, local, out);
    bool anyCalendar = false;
    for (const QByteArray& text : documents) {
        if (!looksLikeICalendar(text))
            continue;
        // Freeing the root frees the components inside it, so pointers the expander keeps to this
        // calendar are not used after this round of the loop.
        std::unique_ptr<icalcomponent, ComponentFree> root(icalparser_parse_string(text.constData()));
        if (!root)
            continue;
        const icalcomponent_kind kind = icalcomponent_isa(root.get());
        if (kind == ICAL_VCALENDAR_COMPONENT) {
            anyCalendar = true;
            expander.addCalendar(root.get());
        } else if (kind == ICAL_XROOT_COMPONENT) {
            // libical wraps several top-level components in an XROOT, so each calendar in the text
            // is taken in turn.
            for (icalcomponent* c = icalcomponent_get_first_component(root.get(), ICAL_VCALENDAR_COMPONENT); c;
                 c = icalcomponent_get_next_component(root.get(), ICAL_VCALENDAR_COMPONENT)) {
                anyCalendar = true;
                expander.addCalendar(c);
            }
        }
    }
    // One readable calendar is enough for a result, and the other documents are then passed over.
    // An empty list is not an error and gives an empty result.
    if (!anyCalendar && !documents.isEmpty()) {
        ExpandedCalendar failed;
        failed.window = window;
        failed.error = QCoreApplication::translate("OtherCalendars", "This is not an iCalendar file.");
        return failed;
    }
    expander.finish();
    return out;
}

// Copies the fields, so the occurrence does not depend on `items` afterwards. `instance` has to be
// a valid position in items.instances. An all-day end stays exclusive, the midnight after the last
// day.
OtherOccurrence occurrenceOf(const ExpandedCalendar& items, int instance, int calendar, const QString& calendarName,
                             const QColor& color)
{
    const ExpandedInstance& x = items.instances[instance];
    const ExpandedItem& item = items.items[x.item];
    OtherOccurrence o;
    o.calendar = calendar;
    o.calendarName = calendarName;
    o.color = color;
    o.uid = item.uid;
    o.summary = item.summary;
    o.location = item.location;
    o.description = item.description;
    o.start = wallDateTime(x.start);
    o.end = wallDateTime(x.end);
    o.allDay = item.allDay;
    return o;
}
