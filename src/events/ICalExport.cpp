/*
 * Turns the stored events and alarms into iCalendar text with libical, either as one calendar of
 * all items or as a calendar around a single item. Each record becomes a component plus any raw
 * lines, which are printed, freed and appended between a calendar head and its END line. The whole
 * export takes one time stamp from the data files and makes its UIDs from the items' content, so
 * exporting unchanged data again gives matching items. The single-item functions take the UID,
 * stamp and additional lines from their caller instead.
 */
#include "ICalExport.h"

#include "ICalShared.h"
#include "platform/DayCount.h"
#include "platform/Clock.h"
#include "storage/AppState.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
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

QByteArray utf8(const QString& text)
{
    // Stored texts break lines with CR LF; iCalendar text has plain line breaks.
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return t.toUtf8();
}

// Leaves the zone unset, so the value is written without a zone and means the same wall-clock time
// wherever it is read. Seconds stay 0, because only hours and minutes are copied.
icaltimetype floatingTime(const QDate& date, const QTime& time)
{
    icaltimetype t = icaltime_null_time();
    t.year = date.year();
    t.month = date.month();
    t.day = date.day();
    t.hour = time.hour();
    t.minute = time.minute();
    return t;
}

// Unlike the items' start and end, the stamp is a fixed moment: setting libical's UTC zone makes
// it print with a trailing Z.
icaltimetype utcTime(const QDateTime& when)
{
    const QDateTime utc = when.toUTC();
    icaltimetype t = floatingTime(utc.date(), utc.time());
    t.second = utc.time().second();
    t.zone = icaltimezone_get_utc_timezone();
    return t;
}

// A UID made from the item's content; a second item with the same content
// gets a counter, so UIDs stay unique and a re-export gives the same ones.
class UidMaker
{
public:
    // The first item with a given content gets no counter and the second gets "-2", as in
    // "event-<20 hex digits>-2@tavrincal". Counters follow the order of the calls, so one maker
    // must serve a whole export and slots must be visited in a steady order.
    QByteArray make(const char* kind, const QByteArray& content)
    {
        const QByteArray hash =
            QCryptographicHash::hash(content, QCryptographicHash::Sha1).toHex().left(20);
        const int n = ++m_seen[hash];
        QByteArray uid = kind + QByteArray("-") + hash;
        if (n > 1)
            uid += '-' + QByteArray::number(n);
        return uid + "@tavrincal";
    }

private:
    QHash<QByteArray, int> m_seen;
};

// Both reminders trigger at offset 0, the item's start. The display one is always added; the audio
// one needs a sound file to attach. Once added, the components belong to `item` and are freed with
// it.
void addAlarms(icalcomponent* item, const QByteArray& text, const QString& soundFile)
{
    icalcomponent* display = icalcomponent_new_valarm();
    icalcomponent_add_property(display, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    icalcomponent_add_property(display, icalproperty_new_trigger(icaltriggertype_from_int(0)));
    icalcomponent_add_property(display, icalproperty_new_description(text.constData()));
    icalcomponent_add_component(item, display);
    if (soundFile.isEmpty())
        return;
    icalcomponent* audio = icalcomponent_new_valarm();
    icalcomponent_add_property(audio, icalproperty_new_action(ICAL_ACTION_AUDIO));
    icalcomponent_add_property(audio, icalproperty_new_trigger(icaltriggertype_from_int(0)));
    const QByteArray uri = QUrl::fromLocalFile(soundFile).toEncoded();
    icalattach* attach = icalattach_new_from_url(uri.constData());
    icalcomponent_add_property(audio, icalproperty_new_attach(attach));
    // The attachment is reference counted and the property holds its own reference, so this gives
    // up only the one from icalattach_new_from_url.
    icalattach_unref(attach);
    icalcomponent_add_component(item, audio);
}

// Every item ends one minute after it starts: readers such as calcurse
// refuse an item without an end, and an end may not equal the start.
icalcomponent* newItem(const QByteArray& uid, const icaltimetype& stamp, const QDate& date, const QTime& time,
                       const QByteArray& text)
{
    icalcomponent* item = icalcomponent_new_vevent();
    icalcomponent_add_property(item, icalproperty_new_uid(uid.constData()));
    icalcomponent_add_property(item, icalproperty_new_dtstamp(stamp));
    icalcomponent_add_property(item, icalproperty_new_dtstart(floatingTime(date, time)));
    const QTime endTime = time.addSecs(60); // wall-clock times: no zone's gaps
    // An item at 23:59 ends at 00:00, which compares as earlier than its start, so the end moves
    // to the next day.
    const QDate endDate = endTime < time ? date.addDays(1) : date;
    icalcomponent_add_property(item, icalproperty_new_dtend(floatingTime(endDate, endTime)));
    icalcomponent_add_property(item, icalproperty_new_summary(text.constData()));
    return item;
}

// A line of TEXT value with its escapes, folded at 75 octets. libical writes
// an X- property's commas and semicolons bare, and readers then split there.
QByteArray textLine(const char* name, const QString& value)
{
    QByteArray line = QByteArray(name) + ':';
    for (char c : value.toUtf8()) {
        switch (c) {
        // The backslash must be escaped like the others, or a stored backslash followed by "n"
        // would read back as a line break.
        case '\\': line += "\\\\"; break;
        case ';': line += "\\;"; break;
        case ',': line += "\\,"; break;
        case '\n': line += "\\n"; break;
        // Dropping the CR leaves a stored CR LF as a single escaped line break.
        case '\r': break;
        default: line += c;
        }
    }
    QByteArray out;
    qsizetype from = 0;
    qsizetype room = 75;
    // A line of 200 ASCII octets comes out as pieces of 75, 74 and 51, the later ones each led by
    // a space.
    while (line.size() - from > room) {
        qsizetype cut = from + room;
        // Steps back while the next piece would begin with a UTF-8 continuation byte (10xxxxxx).
        // Stopping at from + 1 keeps at least one octet per piece, so the outer loop always
        // advances.
        while (cut > from + 1 && (quint8(line[cut]) & 0xC0) == 0x80)
            --cut; // not inside a UTF-8 sequence
        out += line.mid(from, cut - from) + "\r\n ";
        from = cut;
        room = 74; // the fold's space counts
    }
    return out + line.mid(from) + "\r\n";
}

// An item and the lines libical cannot write for it.
struct Item
{
    // A bare owning pointer: appendItem frees it, so an Item must be passed there exactly once,
    // and copies of it share the same component.
    icalcomponent* component;
    QByteArray extraLines;
};

QByteArray soundLine(const QString& soundFile)
{
    return soundFile.isEmpty() ? QByteArray() : textLine(ICalNames::SoundProperty, soundFile);
}

// The text a UID is hashed from, for example "2024-03-05 09:30 A", then the description and the
// sound file on lines of their own. Changing this layout would change the UIDs of all exported
// events, and readers would take them for new items.
QByteArray eventContent(const EventRecord& event)
{
    const QDate date = DayCount::dateOf(event.EventDate);
    const QTime time = DayCount::timeOf(event.EventTime);
    return date.toString(Qt::ISODate).toLatin1() + ' ' + time.toString(QStringLiteral("HH:mm")).toLatin1() + ' '
        + (event.AlarmEnabled == -1 ? "A" : "-") + '\n' + utf8(event.Description) + '\n' + event.SoundFile.toUtf8();
}

// The event repeats yearly without an end. With the alarm on, the sound file travels in the audio
// reminder; with it off there is no reminder to hold it, so it goes into a property line of its
// own.
Item eventItem(const QByteArray& uid, const icaltimetype& stamp, const EventRecord& event)
{
    const QDate date = DayCount::dateOf(event.EventDate);
    const QTime time = DayCount::timeOf(event.EventTime);
    const QByteArray text = utf8(event.Description);
    const bool alarm = event.AlarmEnabled == -1;

    icalcomponent* item = newItem(uid, stamp, date, time, text);
    icalrecurrencetype yearly;
    // Must come before any field is set: the struct starts uninitialised, and clearing marks its
    // by-lists as empty and sets the interval to 1.
    icalrecurrencetype_clear(&yearly);
    yearly.freq = ICAL_YEARLY_RECURRENCE;
    icalcomponent_add_property(item, icalproperty_new_rrule(yearly));
    if (alarm) {
        addAlarms(item, text, event.SoundFile);
        return {item, {}};
    }
    return {item, soundLine(event.SoundFile)};
}

// One character per weekday, Sunday first: "0101010" stands for Monday, Wednesday and Friday.
// Stored flags count as set only when they are -1.
QByteArray weekDayFlags(const AlarmRecord& alarm)
{
    QByteArray days;
    for (qint16 d : alarm.WeekDays)
        days += d == -1 ? '1' : '0';
    return days;
}

QByteArray alarmContent(const AlarmRecord& alarm)
{
    const QByteArray days = weekDayFlags(alarm);
    // Must match the test in alarmItem: an alarm switched on without a weekday is exported as off,
    // and so is hashed as off too.
    const bool enabled = alarm.Enabled == -1 && days.contains('1');
    return DayCount::timeOf(alarm.TimeOfDay).toString(QStringLiteral("HH:mm")).toLatin1() + ' ' + days + ' '
        + (enabled ? "A" : "-") + '\n' + utf8(alarm.Message) + '\n' + alarm.SoundFile.toUtf8();
}

Item alarmItem(const QByteArray& uid, const icaltimetype& stamp, const QDate& from, const AlarmRecord& alarm)
{
    const QTime time = DayCount::timeOf(alarm.TimeOfDay);
    const QByteArray text = utf8(alarm.Message);
    const QByteArray days = weekDayFlags(alarm);
    const bool enabled = alarm.Enabled == -1 && days.contains('1');

    // Starts on its first weekday from the stamp's day on, as the rule expects.
    QDate first = from;
    for (int i = 0; i < 7; ++i) {
        // Qt numbers Monday 1 to Sunday 7, and the remainder turns Sunday into 0 to match the
        // flags. From a Wednesday (3) with only Monday set, i = 5 gives 8 % 7 = 1, the Monday
        // after. With no weekday set, `first` stays at `from`.
        if (days.at(from.addDays(i).dayOfWeek() % 7) == '1') {
            first = from.addDays(i);
            break;
        }
    }
    icalcomponent* item = newItem(uid, stamp, first, time, text);
    if (!enabled) {
        // An alarm that is off (or set for no weekday) never rings: once,
        // cancelled, without reminders, so that no other calendar shows it
        // repeating or ringing.
        icalcomponent_add_property(item, icalproperty_new_status(ICAL_STATUS_CANCELLED));
        return {item, soundLine(alarm.SoundFile)};
    }
    icalrecurrencetype weekly;
    icalrecurrencetype_clear(&weekly);
    weekly.freq = ICAL_WEEKLY_RECURRENCE;
    int n = 0;
    static const icalrecurrencetype_weekday names[7] = {
        ICAL_SUNDAY_WEEKDAY,   ICAL_MONDAY_WEEKDAY, ICAL_TUESDAY_WEEKDAY,  ICAL_WEDNESDAY_WEEKDAY,
        ICAL_THURSDAY_WEEKDAY, ICAL_FRIDAY_WEEKDAY, ICAL_SATURDAY_WEEKDAY,
    };
    for (int d = 0; d < 7; ++d) {
        if (days.at(d) == '1')
            weekly.by_day[n++] = short(names[d]);
    }
    // Ends the list for libical, which reads by_day up to this marker; "0101010" fills entries 0
    // to 2 and puts it in entry 3.
    weekly.by_day[n] = ICAL_RECURRENCE_ARRAY_MAX;
    icalcomponent_add_property(item, icalproperty_new_rrule(weekly));
    addAlarms(item, text, alarm.SoundFile);
    return {item, {}};
}

// The _r call hands its buffer to the caller, so the text is copied before the buffer is released.
QByteArray printed(icalcomponent* component)
{
    char* text = icalcomponent_as_ical_string_r(component);
    QByteArray bytes(text);
    icalmemory_free_buffer(text);
    return bytes;
}

// Printing each item on its own and freeing it at once is faster than
// printing one tree of tens of thousands; the text is the same.
void appendItem(QByteArray& out, const Item& item)
{
    // The temporary Component owns the item until the end of this statement, after the text has
    // been copied out.
    QByteArray text = printed(Component(item.component).get());
    const QByteArray end = QByteArrayLiteral("END:VEVENT\r\n");
    Q_ASSERT(text.endsWith(end));
    // The additional lines go in unchanged, so they must already be escaped, folded and ended with
    // CR LF, as textLine does.
    text.insert(text.size() - end.size(), item.extraLines);
    out += text;
}

// The calendar's own lines, without its END line.
QByteArray calendarHead()
{
    Component cal(icalcomponent_new_vcalendar());
    icalcomponent_add_property(cal.get(), icalproperty_new_version("2.0"));
    const QByteArray prodId = QStringLiteral("-//Orvane Systems//Tavrin Calendar %1.%2//EN")
                                  .arg(TAVRIN_VERSION_MAJOR)
                                  .arg(TAVRIN_VERSION_MINOR)
                                  .toLatin1();
    icalcomponent_add_property(cal.get(), icalproperty_new_prodid(prodId.constData()));
    icalcomponent_add_property(cal.get(), icalproperty_new_calscale("GREGORIAN"));

    // The calendar's own lines, with the items going in before its END line.
    const QByteArray envelope = printed(cal.get());
    const QByteArray end = QByteArrayLiteral("END:VCALENDAR\r\n");
    Q_ASSERT(envelope.endsWith(end));
    // Whoever uses the head must append CalendarEnd after the last item.
    return envelope.chopped(end.size());
}

const QByteArray CalendarEnd = QByteArrayLiteral("END:VCALENDAR\r\n");

QByteArray oneItemCalendar(Item item, const QByteArray& extraLines)
{
    // `item` is a copy, so the caller's lines can simply follow the sound line it may already
    // carry.
    item.extraLines += extraLines;
    QByteArray out = calendarHead();
    appendItem(out, item);
    return out + CalendarEnd;
}

} // namespace

QByteArray ICalendarText(const AppState& state, const QDateTime& stamp)
{
    QByteArray out = calendarHead();
    const QByteArray& end = CalendarEnd;
    // A rough 320 bytes per item, which saves repeated regrowing; longer items still fit, as the
    // array grows when needed.
    out.reserve(out.size() + (state.Events.size() + state.Alarms.size()) * 320 + end.size());

    const icaltimetype dtstamp = utcTime(stamp);
    UidMaker uids;
    for (qsizetype slot = 1; slot < state.Events.size(); ++slot) {
        // Marked events are skipped before a UID is made, so they use up no counter of an event
        // with the same content.
        if (slot < state.DeleteMarks.size() && state.DeleteMarks[slot] == DeletedMark)
            continue;
        const EventRecord& event = state.Events[slot];
        appendItem(out, eventItem(uids.make("event", eventContent(event)), dtstamp, event));
    }
    // Alarm times are wall-clock times, so the search for the first weekday starts from the local
    // day: 23:30 UTC is already the next day in a zone two hours ahead.
    const QDate from = stamp.toLocalTime().date();
    for (qsizetype slot = 1; slot < state.Alarms.size(); ++slot)
    {
        const AlarmRecord& alarm = state.Alarms[slot];
        appendItem(out, alarmItem(uids.make("alarm", alarmContent(alarm)), dtstamp, from, alarm));
    }
    out += end;
    return out;
}

// The later modification time of the two data files, so exports with no save in between carry the
// same stamp. A file that does not exist has no valid time and is passed over; the clock serves
// only when neither has one.
QDateTime ICalendarStamp(const AppState& state)
{
    QDateTime newest;
    for (const QString& path : {state.eventsPath(), state.alarmsPath()}) {
        const QDateTime changed = QFileInfo(path).lastModified();
        if (changed.isValid() && (!newest.isValid() || changed > newest))
            newest = changed;
    }
    if (!newest.isValid())
        newest = state.clock().now();
    // DTSTAMP has whole seconds.
    return newest.addMSecs(-newest.time().msec()).toUTC();
}

FileResult ExportICalendar(const AppState& state, const QString& path)
{
    const QByteArray bytes = ICalendarText(state, ICalendarStamp(state));
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // open or short write leaves an earlier export as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return FileResult::failure(
            QStringLiteral("The calendar could not be exported to \"%1\": %2.").arg(path, file.errorString()));
    return FileResult::success();
}

// The UID comes from the caller rather than from the content, so it can stay the same when the
// event is edited.
QByteArray ICalendarEventObject(const EventRecord& event, const QByteArray& uid, const QDateTime& stamp,
                                const QByteArray& extraLines)
{
    return oneItemCalendar(eventItem(uid, utcTime(stamp), event), extraLines);
}

// The stamp also picks the start: the alarm begins on its first set weekday from the stamp's local
// day on.
QByteArray ICalendarAlarmObject(const AlarmRecord& alarm, const QByteArray& uid, const QDateTime& stamp,
                                const QByteArray& extraLines)
{
    return oneItemCalendar(alarmItem(uid, utcTime(stamp), stamp.toLocalTime().date(), alarm), extraLines);
}
