/*
 * Owns the running calendars: m_entries holds their settings and m_sources one CalendarSource
 * each, at the same index. Nothing is fetched until start(), which reads the caches, refreshes and
 * begins a check of the clock every minute. Sources report back by pointer, and the reports become
 * signals with an index. The queries for days, reminders and upcoming events read what the sources
 * hold at that moment and never wait for the network. A change to the list is saved first and
 * taken into memory only when that worked.
 */
#include "OtherCalendars.h"

#include "othercalendars/CalDavDiscovery.h"
#include "othercalendars/CalendarCache.h"
#include "othercalendars/CalendarExpansion.h"
#include "othercalendars/CalendarSource.h"
#include "othercalendars/HttpExchange.h"
#include "othercalendars/NetworkAccessLoader.h"

#include "platform/Clock.h"
#include "platform/SettingsStore.h"

#include <QElapsedTimer>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>

namespace {

// A wall clock that moved this much more (or less) than a steady one did
// between two checks was set, or the machine slept.
constexpr qint64 JumpMs = 2 * 60 * 1000;
// Also the base of the longest gap taken as normal between two checks: 60 s plus the 120 s of
// JumpMs, 180 s in all.
constexpr int JumpCheckMs = 60 * 1000;

// Starts at the first call, so its value means nothing by itself; only differences between two
// readings are used.
QElapsedTimer& steady()
{
    static QElapsedTimer t = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return t;
}

} // namespace

OtherCalendars::OtherCalendars(Clock& clock, SettingsStore& settings, QObject* parent)
    : QObject(parent), m_clock(clock), m_settings(settings)
{
    m_entries = OtherCalendarList::load(settings);
    for (const OtherCalendarEntry& e : m_entries)
        m_sources.append(makeSource(e));
}

OtherCalendars::~OtherCalendars()
{
    // The sources go first, while the pool and the network session still exist: those are children
    // and are deleted only in the QObject destructor. Waiting for the pool then keeps a running
    // task from outliving this object.
    qDeleteAll(m_sources);
    m_sources.clear();
    if (m_pool)
        m_pool->waitForDone();
}

NetworkSession& OtherCalendars::network()
{
    // Made at the first use, so nothing of the network is loaded before the
    // tray icons show.
    if (!m_network) {
        m_network = networkAccess().createSession(this);
        // Refreshes everything when the system's network comes back; without
        // a way to tell (a bare session) the timers alone refresh.
        networkAccess().watchReachability(this, [this](bool online) {
            // Only a change from offline to online refreshes. The flag starts with the state the
            // system reports now, so a first report of "online" on a connected machine does
            // nothing.
            if (online && !m_wasOnline)
                refreshNow();
            m_wasOnline = online;
        }, &m_wasOnline);
    }
    return *m_network;
}

QThreadPool& OtherCalendars::pool()
{
    if (!m_pool) {
        m_pool = new QThreadPool(this);
        // One at a time: libical keeps its error state in one place.
        m_pool->setMaxThreadCount(1);
        m_pool->setExpiryTimeout(30000);
    }
    return *m_pool;
}

CalendarSource* OtherCalendars::makeSource(const OtherCalendarEntry& entry)
{
    return new CalendarSource(*this, entry);
}

void OtherCalendars::start()
{
    // A second run would add a second timer and fetch everything again.
    if (m_started)
        return;
    m_started = true;
    for (CalendarSource* s : std::as_const(m_sources)) {
        // The cache comes first, so there may be something to show before the refresh has an
        // answer.
        s->loadCache();
        s->refresh();
    }
    watchClock();
}

void OtherCalendars::watchClock()
{
    // Both baselines are taken together before the timer runs, as the first check needs them to
    // compare with.
    m_lastWall = m_clock.msecsSinceEpoch();
    m_lastSteady = steady().elapsed();
    m_jumpCheck = new QTimer(this);
    m_jumpCheck->setTimerType(Qt::VeryCoarseTimer);
    connect(m_jumpCheck, &QTimer::timeout, this, &OtherCalendars::checkClockJump);
    m_jumpCheck->start(JumpCheckMs);
}

void OtherCalendars::checkClockJump()
{
    const qint64 wall = m_clock.msecsSinceEpoch();
    const qint64 steadyNow = steady().elapsed();
    // Wall time passed minus steady time passed. If the clock is set an hour ahead between two
    // checks, the wall moves 3,660,000 ms and the steady clock 60,000, so the drift is 3,600,000,
    // far over the 120,000 allowed; an ordinary tick gives close to 0.
    const qint64 drift = (wall - m_lastWall) - (steadyNow - m_lastSteady);
    // The steady clock stands still while the machine sleeps: a resume shows
    // as a wall clock that ran ahead.
    const bool jumped = drift > JumpMs || drift < -JumpMs || (steadyNow - m_lastSteady) > JumpCheckMs + JumpMs;
    // Moved on at each check, so small differences between the clocks never add up to a false
    // jump.
    m_lastWall = wall;
    m_lastSteady = steadyNow;
    if (jumped) {
        clockJumped();
        return;
    }
    for (CalendarSource* s : std::as_const(m_sources))
        s->reexpand();
}

void OtherCalendars::clockJumped()
{
    // Set again here, so that a jump reported by another caller is not found a second time at the
    // next tick.
    m_lastWall = m_clock.msecsSinceEpoch();
    m_lastSteady = steady().elapsed();
    for (CalendarSource* s : std::as_const(m_sources))
        s->reexpand();
    refreshNow();
}

void OtherCalendars::refreshNow()
{
    for (CalendarSource* s : std::as_const(m_sources))
        s->refresh();
}

void OtherCalendars::refreshNow(int index)
{
    if (index >= 0 && index < m_sources.size())
        m_sources[index]->refresh();
}

CalendarStatus OtherCalendars::status(int index) const
{
    // An index out of range gives a default status instead of an error, as refreshNow() ignores
    // one.
    if (index < 0 || index >= m_sources.size())
        return {};
    return m_sources[index]->status();
}

bool OtherCalendars::add(const OtherCalendarEntry& entry)
{
    QVector<OtherCalendarEntry> next = m_entries;
    next.append(entry);
    // A failed save has already put the new list into the settings object, so the old one is
    // written back to keep it in step with m_entries.
    if (!OtherCalendarList::save(m_settings, next)) {
        OtherCalendarList::save(m_settings, m_entries);
        return false;
    }
    m_entries = next;
    CalendarSource* s = makeSource(entry);
    // Entry and source are both in place before the signal, so a listener can use the new index at
    // once. Before start() there is no refresh, since start() does one for all sources.
    m_sources.append(s);
    emit listChanged();
    if (m_started)
        s->refresh();
    return true;
}

bool OtherCalendars::update(int index, const OtherCalendarEntry& entry)
{
    if (index < 0 || index >= m_entries.size())
        return false;
    QVector<OtherCalendarEntry> next = m_entries;
    next[index] = entry;
    if (!OtherCalendarList::save(m_settings, next)) {
        OtherCalendarList::save(m_settings, m_entries);
        return false;
    }
    // Copied, because the next line overwrites the entry and the old address is still needed to
    // drop its cache and to see whether it changed.
    const OtherCalendarEntry old = m_entries[index];
    m_entries = next;
    if (old.url != entry.url)
        CalendarCache::remove(old.url);
    m_sources[index]->setEntry(entry);
    emit sourceChanged(index);
    emit changed(); // the name, colour or reminders may show
    // A new name, colour or reminder flag is read from m_entries by the queries, so only a new
    // address needs a fetch.
    if (m_started && old.url != entry.url)
        m_sources[index]->refresh();
    return true;
}

bool OtherCalendars::remove(int index)
{
    if (index < 0 || index >= m_entries.size())
        return false;
    QVector<OtherCalendarEntry> next = m_entries;
    next.removeAt(index);
    if (!OtherCalendarList::save(m_settings, next)) {
        OtherCalendarList::save(m_settings, m_entries);
        return false;
    }
    // Must run before m_entries is replaced, while the index still points to the removed entry.
    CalendarCache::remove(m_entries[index].url);
    m_entries = next;
    // Taken out of the list before it is deleted, so a late report from it finds no index. The
    // sources behind it move down by one, as their entries did.
    delete m_sources.takeAt(index);
    emit listChanged();
    emit changed();
    return true;
}

void OtherCalendars::sourceUpdated(CalendarSource* source, bool itemsChanged)
{
    const int index = int(m_sources.indexOf(source));
    // A source that is not in the list, because it is still being made or was just removed, has no
    // index to report.
    if (index < 0)
        return;
    emit sourceChanged(index);
    if (itemsChanged)
        emit changed();
}

void OtherCalendars::sourceFailed(CalendarSource* source, const QString& errorText)
{
    const int index = int(m_sources.indexOf(source));
    if (index >= 0)
        emit refreshFailed(index, errorText);
}

void OtherCalendars::setExcluded(const QUrl& address)
{
    if (address == m_excluded)
        return;
    m_excluded = address;
    emit changed();
}

bool OtherCalendars::shown(int calendar) const
{
    // An empty exclusion shows everything. The address is compared as the entry has it, not as
    // fetchUrl() changes it, so a webcal: entry does not match the same address with https:.
    return m_excluded.isEmpty() || QUrl(m_entries[calendar].url) != m_excluded;
}

OtherOccurrence OtherCalendars::occurrence(int calendar, const ExpandedCalendar& items, int instance) const
{
    return occurrenceOf(items, instance, calendar, m_entries[calendar].name, m_entries[calendar].color);
}

// All-day events come first, then the earlier start, then the order of the calendars. What still
// ties keeps the order it was found in, thanks to the stable sort.
static bool occursBefore(const OtherOccurrence& a, const OtherOccurrence& b)
{
    if (a.allDay != b.allDay)
        return a.allDay;
    if (a.start != b.start)
        return a.start < b.start;
    return a.calendar < b.calendar;
}

QVector<OtherOccurrence> OtherCalendars::occurrencesOn(const QDate& day) const
{
    QVector<OtherOccurrence> found;
    for (int c = 0; c < m_sources.size(); ++c) {
        // Null as long as the source has nothing to show; such a calendar is passed over here and
        // in the other queries.
        const auto items = m_sources[c]->items();
        if (!items || !shown(c))
            continue;
        for (int i : items->instancesOn(day))
            found.append(occurrence(c, *items, i));
    }
    std::stable_sort(found.begin(), found.end(), occursBefore);
    return found;
}

QMap<QDate, QVector<QColor>> OtherCalendars::markedDays(const QDate& from, const QDate& to) const
{
    QMap<QDate, QVector<QColor>> marks;
    for (int c = 0; c < m_sources.size(); ++c) {
        const auto items = m_sources[c]->items();
        if (!items || !shown(c))
            continue;
        for (QDate d = from; d <= to; d = d.addDays(1)) {
            if (items->isMarked(d)) {
                // Reached only for a marked day, so days without events get no key in the map. Two
                // calendars of the same colour leave one mark.
                QVector<QColor>& colors = marks[d];
                if (!colors.contains(m_entries[c].color))
                    colors.append(m_entries[c].color);
            }
        }
    }
    return marks;
}

QVector<OtherReminder> OtherCalendars::remindersBetween(const QDateTime& after, const QDateTime& upTo) const
{
    QVector<OtherReminder> found;
    // Expanded items carry local wall times, so both limits are brought to local time before they
    // are compared.
    const QDateTime a = after.toLocalTime();
    const QDateTime b = upTo.toLocalTime();
    const WallTime from = wallTimeOf(a.date(), a.time());
    const WallTime to = wallTimeOf(b.date(), b.time());
    for (int c = 0; c < m_sources.size(); ++c) {
        const auto items = m_sources[c]->items();
        if (!items || !m_entries[c].reminders || !shown(c))
            continue;
        for (int r : items->remindersBetween(from, to)) {
            const ExpandedReminder& x = items->reminders[r];
            OtherReminder rem;
            rem.occurrence = occurrence(c, *items, x.instance);
            rem.trigger = wallDateTime(x.trigger);
            const ExpandedAlarm& alarm = items->itemOf(x.instance).alarms[x.alarm];
            // An alarm without words of its own shows the event's summary.
            rem.text = alarm.text.isEmpty() ? rem.occurrence.summary : alarm.text;
            rem.soundFile = alarm.soundFile;
            // Address, uid, start and alarm number together name one reminder: each repeat of an
            // event has its own start and so its own key, and an event moved to another time gets
            // a new one.
            rem.key = m_entries[c].url + QLatin1Char('\n') + rem.occurrence.uid + QLatin1Char('\n')
                + QString::number(items->instances[x.instance].start) + QLatin1Char('\n') + QString::number(x.alarm);
            found.append(rem);
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const OtherReminder& x, const OtherReminder& y) { return x.trigger < y.trigger; });
    return found;
}

QVector<OtherOccurrence> OtherCalendars::upcoming(const QDateTime& from, const QDate& lastDay, int max) const
{
    QVector<OtherOccurrence> found;
    const QDateTime here = from.toLocalTime();
    const WallTime now = wallTimeOf(here.date(), here.time());
    for (int c = 0; c < m_sources.size(); ++c) {
        const auto items = m_sources[c]->items();
        if (!items || !shown(c))
            continue;
        // An event over several days turns up on each of them but may be listed once. The numbers
        // count within one calendar, so the list starts empty for the next.
        QVector<int> seen;
        for (QDate d = here.date(); d <= lastDay; d = d.addDays(1)) {
            for (int i : items->instancesOn(d)) {
                const ExpandedInstance& x = items->instances[i];
                // An event from 9:00 to 10:00 is over at 10:00 sharp. One without length, at 9:00,
                // still counts at 9:00 and is over a minute later.
                const bool over = x.end > x.start ? x.end <= now : x.start < now;
                if (over || seen.contains(i))
                    continue;
                seen.append(i);
                found.append(occurrence(c, *items, i));
            }
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const OtherOccurrence& a, const OtherOccurrence& b) {
        return a.start != b.start ? a.start < b.start : a.calendar < b.calendar;
    });
    // Cut only after sorting, so the earliest events of all calendars stay, not those of the first
    // one. A negative max leaves an empty list.
    if (found.size() > max)
        found.resize(qMax(max, 0));
    return found;
}

CalDavDiscovery* OtherCalendars::discover(const QUrl& address, const Credentials& credentials)
{
    auto* job = new CalDavDiscovery(network(), address, credentials, this);
    job->start();
    return job;
}

QDate OtherOccurrence::firstDay() const
{
    return start.date();
}

QDate OtherOccurrence::lastDay() const
{
    // An event without length ends on its own day; at midnight, the millisecond taken off below
    // would put it on the day before.
    if (end <= start)
        return start.date();
    // The end is exclusive: an event from the 10th 0:00 to the 11th 0:00 has its last moment at
    // 23:59:59.999 on the 10th and so covers one day.
    const QDateTime last = end.addMSecs(-1);
    return last.date();
}
