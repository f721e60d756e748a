#include "ICalImport.h"

#include "ICalShared.h"
#include "frmEvents.h"
#include "EventFile.h"
#include "platform/DayCount.h"
#include "platform/TimeText.h"
#include "storage/AppState.h"
#include "storage/RecordCodec.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QUrl>

#include <libical/ical.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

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

// A text with something besides blanks in it, or null.
const char* usableText(const char* text)
{
    if (!text)
        return nullptr;
    for (const char* c = text; *c; ++c) {
        if (!std::strchr(" \t\r\n", *c))
            return text;
    }
    return nullptr;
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
        || icalcomponent_get_first_property(item, ICAL_RDATE_PROPERTY)
        || icalcomponent_get_first_property(item, ICAL_EXDATE_PROPERTY)
        || icalcomponent_get_first_property(item, ICAL_EXRULE_PROPERTY))
        return Repeat::Other; // a changed instance of a series, extra or left-out dates
    const int rules = icalcomponent_count_properties(item, ICAL_RRULE_PROPERTY);
    if (rules == 0)
        return Repeat::None;
    if (rules > 1)
        return Repeat::Other;
    const icalrecurrencetype r =
        icalproperty_get_rrule(icalcomponent_get_first_property(item, ICAL_RRULE_PROPERTY));
    // A series that ends (COUNT, UNTIL) would repeat for ever here.
    const bool endless = r.count == 0 && icaltime_is_null_time(r.until);
    const bool yearly = r.freq == ICAL_YEARLY_RECURRENCE && r.interval <= 1 && endless && isEmpty(r.by_second)
        && isEmpty(r.by_minute) && isEmpty(r.by_hour) && isEmpty(r.by_day) && isEmpty(r.by_year_day)
        && isEmpty(r.by_week_no) && isEmpty(r.by_set_pos) && onlyValue(r.by_month, start.month)
        && onlyValue(r.by_month_day, start.day);
    return yearly ? Repeat::Yearly : Repeat::Other;
}

// The start as local date and time; false when there is none. A zone that
// neither the file nor the system knows leaves the time as written.
bool localStart(icalcomponent* item, const QTimeZone& local, QDate& date, QTime& time, bool& unknownZone)
{
    unknownZone = false;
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
        else
            unknownZone = true;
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
        if (qstrcmp(icalproperty_get_x_name(p), ICalNames::SoundProperty) != 0)
            continue;
        // libical has already undone the TEXT escapes (\, \; \\).
        icalvalue* value = icalproperty_get_value(p);
        if (value && icalvalue_isa(value) == ICAL_TEXT_VALUE)
            return QString::fromUtf8(icalvalue_get_text(value));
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
    bool unknownZone = false;
    if (!localStart(item, local, date, time, unknownZone)) {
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
    event.Description = storedText(usableText(icalcomponent_get_summary(item)));
    if (event.Description.isEmpty())
        event.Description = storedText(usableText(icalcomponent_get_description(item)));
    if (event.Description.isEmpty()) {
        ++scan.unusable; // nothing to show for it
        return;
    }
    event.AlarmEnabled = icalcomponent_get_first_component(item, ICAL_VALARM_COMPONENT) ? -1 : 0;
    event.SoundFile = soundOf(item);
    if (!fitsRecordText(event.Description) || !fitsRecordText(event.SoundFile)) {
        ++scan.unusable;
        return;
    }
    (repeat == Repeat::Yearly ? scan.yearly : scan.oneOff).append(event);
    if (unknownZone)
        ++scan.unknownZones;
}

// The lines of one calendar (VCALENDAR) in the file. Its items are parsed one
// at a time against its own lines and time zones: libical's tree of a whole
// large file takes twenty times the file's size.
struct CalendarLines
{
    QByteArray envelope;         // its own lines and its VTIMEZONEs
    QVector<qsizetype> events;   // where each VEVENT starts and ends, in pairs
};

// Reads a file's content lines, a folded line as one.
class LineReader
{
public:
    explicit LineReader(QByteArrayView text) : m_text(text) {}

    // The next line as it stands in the file (with its folds and line
    // breaks); false at the end.
    bool next(QByteArrayView& raw)
    {
        if (m_pos >= m_text.size())
            return false;
        const qsizetype start = m_pos;
        do {
            const qsizetype nl = m_text.indexOf('\n', m_pos);
            m_pos = nl < 0 ? m_text.size() : nl + 1;
        } while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t'));
        raw = m_text.sliced(start, m_pos - start);
        return true;
    }

    qsizetype position() const { return m_pos; }

private:
    QByteArrayView m_text;
    qsizetype m_pos = 0;
};

// For "BEGIN:X" +1 and for "END:X" -1, with X in upper case; otherwise 0.
int beginOrEnd(QByteArrayView raw, QByteArray& name)
{
    int step = 0;
    if (raw.size() >= 6 && QByteArrayView(raw.first(6)).compare("BEGIN:", Qt::CaseInsensitive) == 0)
        step = 1;
    else if (raw.size() >= 4 && QByteArrayView(raw.first(4)).compare("END:", Qt::CaseInsensitive) == 0)
        step = -1;
    if (step == 0)
        return 0;
    name.clear();
    bool lineStart = false;
    for (char c : raw.sliced(step > 0 ? 6 : 4)) {
        if (c == '\r' || c == '\n') {
            lineStart = true;
            continue;
        }
        if (lineStart && (c == ' ' || c == '\t')) { // a fold
            lineStart = false;
            continue;
        }
        lineStart = false;
        name += c;
    }
    name = name.trimmed().toUpper();
    return step;
}

Component parsed(QByteArrayView text)
{
    const QByteArray copy = text.toByteArray(); // libical wants it NUL-terminated
    return Component(icalparser_parse_string(copy.constData()));
}

class Scanner
{
public:
    Scanner(const QByteArray& text, const QTimeZone& local, const ICalProgress& progress, ICalScan& scan)
        : m_text(text), m_local(local), m_progress(progress), m_scan(scan)
    {
    }

    // False when the file's structure is broken (cut short) or the scan was stopped.
    bool run()
    {
        LineReader lines(m_text);
        QByteArrayView raw;
        QByteArray name;
        CalendarLines cal;
        int depth = 0; // 1 inside a calendar, 2 and more inside one of its items
        qsizetype itemStart = 0;
        QByteArray itemKind;
        while (lines.next(raw)) {
            const int step = beginOrEnd(raw, name);
            if (depth == 0) {
                if (step > 0 && name == "VCALENDAR") {
                    depth = 1;
                    cal = CalendarLines();
                    cal.envelope = raw.toByteArray();
                    ++m_calendars;
                } else if (!raw.trimmed().isEmpty()) {
                    ++m_strayLines; // outside any calendar: nothing to import
                }
                continue;
            }
            if (depth == 1) {
                if (step > 0) {
                    depth = 2;
                    itemStart = lines.position() - raw.size();
                    itemKind = name;
                } else if (step < 0 && name != "VCALENDAR") {
                    ++m_strayLines; // an END without its BEGIN
                } else if (step < 0) {
                    depth = 0;
                    cal.envelope += raw;
                    if (!scanCalendar(cal))
                        return false;
                } else {
                    cal.envelope += raw;
                }
                continue;
            }
            depth += step;
            if (depth > 1)
                continue;
            const qsizetype itemEnd = lines.position();
            if (itemKind == "VEVENT")
                cal.events << itemStart << itemEnd;
            else if (itemKind == "VTODO")
                ++m_scan.toDos;
            else if (itemKind == "VTIMEZONE")
                cal.envelope += QByteArrayView(m_text).sliced(itemStart, itemEnd - itemStart);
            // Journals, free/busy and the like: nothing to import.
        }
        m_cutShort = depth != 0;
        return !m_cutShort;
    }

    bool cutShort() const { return m_cutShort; }
    int calendars() const { return m_calendars; }
    int errors() const { return m_errors + m_strayLines; }
    bool stopped() const { return m_stopped; }

private:
    bool scanCalendar(const CalendarLines& lines)
    {
        Component cal = parsed(lines.envelope);
        if (!cal || icalcomponent_isa(cal.get()) != ICAL_VCALENDAR_COMPONENT) {
            ++m_errors;
            return true;
        }
        m_errors += icalcomponent_count_errors(cal.get());
        for (qsizetype i = 0; i < lines.events.size(); i += 2) {
            if (++m_done % 256 == 0 && !report(lines.events[i]))
                return false;
            const qsizetype from = lines.events[i];
            Component item = parsed(QByteArrayView(m_text).sliced(from, lines.events[i + 1] - from));
            if (!item || icalcomponent_isa(item.get()) != ICAL_VEVENT_COMPONENT) {
                ++m_errors;
                ++m_scan.unusable;
                continue;
            }
            m_errors += icalcomponent_count_errors(item.get());
            // Inside its calendar, its TZIDs find the calendar's VTIMEZONEs.
            icalcomponent_add_component(cal.get(), item.get());
            scanEvent(item.get(), m_local, m_scan);
            icalcomponent_remove_component(cal.get(), item.get());
        }
        return report(lines.events.isEmpty() ? 0 : lines.events.constLast());
    }

    bool report(qsizetype done)
    {
        if (m_progress && !m_progress(done, m_text.size()))
            m_stopped = true;
        return !m_stopped;
    }

    const QByteArray& m_text;
    const QTimeZone& m_local;
    const ICalProgress& m_progress;
    ICalScan& m_scan;
    int m_calendars = 0;
    int m_errors = 0;
    int m_strayLines = 0;
    qint64 m_done = 0;
    bool m_cutShort = false;
    bool m_stopped = false;
};

// Opens without blocking, so that a pipe can never hang the program, and
// reads only a regular file of at most MaxICalendarBytes.
bool readICalendarFile(const QString& path, QByteArray& bytes, QString& error)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = QCoreApplication::translate("ICalImport", "The file could not be opened: %1.")
                    .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    const QString unreadable = QCoreApplication::translate("ICalImport", "The file could not be read: %1.");
    const QString tooLarge = unreadable.arg(
        QCoreApplication::translate("ICalImport", "it is larger than %1 MiB").arg(MaxICalendarBytes / (1024 * 1024)));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = unreadable.arg(QCoreApplication::translate("ICalImport", "it is not a regular file"));
        return false;
    }
    if (st.st_size > MaxICalendarBytes) {
        ::close(fd);
        error = tooLarge;
        return false;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        error = unreadable.arg(file.errorString());
        return false;
    }
    // One byte more tells a file that grew meanwhile.
    bytes = file.read(MaxICalendarBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        error = unreadable.arg(file.errorString());
        return false;
    }
    if (bytes.size() > MaxICalendarBytes) {
        bytes.clear();
        error = tooLarge;
        return false;
    }
    return true;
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

ICalScan ScanICalendar(const QByteArray& text, const QTimeZone& local, const ICalProgress& progress)
{
    ICalScan scan;
    if (!looksLikeICalendar(text)) {
        scan.error = QCoreApplication::translate("ICalImport", "This is not an iCalendar file.");
        return scan;
    }
    icalerror_set_errors_are_fatal(0);
    Scanner scanner(text, local, progress, scan);
    scanner.run();
    if (scanner.stopped()) {
        scan = ICalScan();
        scan.cancelled = true;
        return scan;
    }
    // Broken structure that left nothing to show, e.g. END before BEGIN.
    const bool nothing = scan.yearly.isEmpty() && scan.oneOff.isEmpty() && scan.skipped() == 0;
    if (scanner.cutShort() || scanner.calendars() == 0 || (nothing && scanner.errors() > 0)) {
        scan = ICalScan();
        scan.error = QCoreApplication::translate("ICalImport", "The iCalendar data in this file could not be read.");
    }
    return scan;
}

ICalScan ScanICalendarFile(const QString& path, const QTimeZone& local, const ICalProgress& progress)
{
    ICalScan scan;
    QByteArray text;
    if (!readICalendarFile(path, text, scan.error))
        return scan;
    return ScanICalendar(text, local, progress);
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
        return saved.message + QCoreApplication::translate("ICalImport", "\n\nNothing was imported.");
    QString text = added == 1 ? QCoreApplication::translate("ICalImport", "1 event was imported.")
                              : QCoreApplication::translate("ICalImport", "%1 events were imported.").arg(added);
    if (alreadyPresent > 0)
        text +=
            QCoreApplication::translate("ICalImport", "\n%1 already present and not added again.").arg(alreadyPresent);
    if (overLimit > 0)
        text +=
            QCoreApplication::translate("ICalImport", "\n%1 could not be added: the calendar holds at most %2 events.")
                .arg(overLimit)
                .arg(frmEvents::MaxEvents);
    return text;
}
