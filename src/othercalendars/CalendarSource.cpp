/*
 * Keeps one calendar's items current: it shows the cached copy first, then refreshes by timer, on
 * request or when a watched file changes. A refresh goes from credentials to CalendarFetch, then
 * to fetched() and, for new data, to expand(), which parses and saves in the pool and swaps the
 * result in on the object's own thread. Each of these steps may finish late, so they carry the
 * m_generation they began with and are dropped once setEntry() has moved to another address. The
 * owner is told of each outcome through sourceUpdated(), and a finished refresh sets the timer for
 * the next one.
 */
#include "CalendarSource.h"

#include "othercalendars/CalendarFetch.h"
#include "othercalendars/OtherCalendars.h"

#include "platform/Clock.h"

#include <QFileSystemWatcher>
#include <QFutureWatcher>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// What a pool job hands back to the object's thread. found is only set by loadCache(); items stays
// null when no cached copy was found, while expand() always fills it.
struct Expanded
{
    bool found = true;
    CachedCalendar copy;
    std::shared_ptr<const ExpandedCalendar> items;
    QString saveError;
};

ExpansionWindow windowAround(const QDate& today)
{
    return ExpansionWindow::around(today, OtherCalendars::WindowDays, OtherCalendars::MaxOccurrencesPerItem);
}

} // namespace

// The timer is single-shot because the next refresh is timed from the end of the last one, so a
// slow server never has refreshes piling up. The kind is a guess from the address until a result
// gives the real one.
CalendarSource::CalendarSource(OtherCalendars& owner, const OtherCalendarEntry& entry)
    : QObject(&owner), m_owner(owner), m_entry(entry)
{
    m_status.kind = calendarKindOf(entry.url);
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::VeryCoarseTimer);
    connect(&m_timer, &QTimer::timeout, this, &CalendarSource::refresh);
}

// The generation is raised before the abort, so that a callback set off by the abort already
// counts as outdated.
CalendarSource::~CalendarSource()
{
    // An answer that comes while going is not ours any more.
    ++m_generation;
    if (m_fetch)
        m_fetch->abort();
}

// With the same address only the timer is restarted, to take up a new interval. A new address
// drops everything that belonged to the old one but starts neither a load nor a refresh; that is
// left to the caller.
void CalendarSource::setEntry(const OtherCalendarEntry& entry)
{
    const bool moved = entry.url != m_entry.url;
    m_entry = entry;
    if (!moved) {
        schedule();
        return;
    }
    ++m_generation;
    if (m_fetch)
        m_fetch->abort();
    // An aborted fetch may live on for a moment, and refresh() does nothing as long as m_fetch is
    // set.
    m_fetch = nullptr;
    m_copy = CachedCalendar();
    m_items.reset();
    m_status = CalendarStatus();
    m_status.kind = calendarKindOf(entry.url);
    // watchFile() returns early while a watcher exists, so the old one must go before another file
    // can be watched.
    delete m_watcher;
    m_watcher = nullptr;
}

// Reads and expands the copy on disk in the pool. The address and the day are captured by value,
// as the job must not read members that the object's thread may change.
void CalendarSource::loadCache()
{
    m_cacheLoading = true;
    const QString url = m_entry.url;
    const QDate today = m_owner.clock().today();
    const int generation = m_generation;
    auto* watcher = new QFutureWatcher<Expanded>(this);
    connect(watcher, &QFutureWatcher<Expanded>::finished, this, [this, watcher, generation, today] {
        watcher->deleteLater();
        m_cacheLoading = false;
        const Expanded r = watcher->result();
        // The cached copy is used only if nothing better is there: items that a refresh has
        // already brought are not replaced by older ones.
        if (generation == m_generation && r.found && !m_items && r.items && r.items->error.isEmpty()) {
            m_copy = r.copy;
            m_items = r.items;
            m_expandedAround = today;
            m_status.fromCache = true;
            m_status.kind = r.copy.kind;
            m_status.lastRefresh = r.copy.fetched.toLocalTime();
            m_status.itemCount = r.items->itemCount;
            m_status.skippedItems = r.items->skipped;
            m_status.calendarName = r.copy.name.isEmpty() ? r.items->name : r.copy.name;
            m_owner.sourceUpdated(this, true);
        }
        // Outside the condition above, so a refresh that waited for the cache runs even when there
        // was no usable copy.
        if (m_refreshWanted) {
            m_refreshWanted = false;
            refresh();
        }
    });
    watcher->setFuture(QtConcurrent::run(&m_owner.pool(), [url, today] {
        Expanded r;
        r.found = CalendarCache::load(CalendarCache::pathFor(url), url, r.copy);
        if (r.found)
            r.items = std::make_shared<const ExpandedCalendar>(expandCalendar(r.copy.documents, windowAround(today)));
        return r;
    }));
}

void CalendarSource::refresh()
{
    if (m_fetch)
        return;
    // Waits for the cached copy because its tags let the server answer "unchanged" and its items
    // spare a full download.
    if (m_cacheLoading) {
        m_refreshWanted = true;
        return;
    }
    m_timer.stop();
    m_status.state = CalendarStatus::State::Refreshing;
    m_status.lastAttempt = m_owner.clock().now();
    m_owner.sourceUpdated(this, false);
    const int generation = m_generation;
    const QUrl url = m_entry.fetchUrl();
    const CalendarKind guess = m_status.kind;
    // The credentials may arrive later, so both conditions are tested again here: the address may
    // have changed, or another fetch may have started meanwhile.
    auto go = [this, generation, url, guess](const Credentials& credentials) {
        if (generation != m_generation || m_fetch)
            return;
        m_fetch = CalendarFetch::start(m_owner.network(), m_owner.pool(), m_entry.url, url, guess, m_copy, credentials,
                                       [this, generation](const FetchOutcome& o) {
                                           if (generation == m_generation)
                                               fetched(o);
                                       },
                                       this);
    };
    if (url.isLocalFile()) {
        go({});
        return;
    }
    m_owner.credentials().read(url, url.userName(), go);
}

void CalendarSource::fetched(const FetchOutcome& o)
{
    // Must come first: the fetch deletes itself only later, and schedule() would return without
    // setting the timer while m_fetch is still set.
    m_fetch = nullptr;
    if (!o.ok) {
        // The same error text in a row is passed to sourceFailed() once, while the status is
        // updated each time. A success clears m_lastError, so the error is told again if it
        // returns.
        const bool isNew = m_lastError != o.errorText;
        m_lastError = o.errorText;
        m_status.state = CalendarStatus::State::Failed;
        m_status.errorText = o.errorText;
        m_status.needsPassword = o.needsPassword;
        m_owner.sourceUpdated(this, false);
        if (isNew)
            m_owner.sourceFailed(this, o.errorText);
        schedule();
        return;
    }
    if (o.unchanged) {
        m_lastError.clear();
        m_status.state = CalendarStatus::State::Ok;
        m_status.errorText.clear();
        m_status.needsPassword = false;
        m_status.fromCache = false;
        m_status.lastRefresh = m_owner.clock().now();
        // The data is the same but the window of days has moved, for instance when the items were
        // expanded on 3 May and it is now 4 May. The held copy is expanded again without saving,
        // and expand() then does the update and the scheduling.
        if (m_expandedAround != m_owner.clock().today() && !m_copy.isEmpty()) {
            expand(m_copy, false);
            return;
        }
        m_owner.sourceUpdated(this, false);
        schedule();
        return;
    }
    expand(o.copy, true);
}

// Used for a fetched copy (save is true) and for the held one around a new day (save is false).
// Parsing and writing both happen in the pool; members change only in the slot afterwards.
void CalendarSource::expand(const CachedCalendar& copy, bool save)
{
    const QDate today = m_owner.clock().today();
    const int generation = m_generation;
    const QString path = CalendarCache::pathFor(m_entry.url);
    auto* watcher = new QFutureWatcher<Expanded>(this);
    connect(watcher, &QFutureWatcher<Expanded>::finished, this, [this, watcher, generation, today, save] {
        watcher->deleteLater();
        if (generation != m_generation)
            return;
        const Expanded r = watcher->result();
        // m_copy and m_items are left as they were, so the last good items stay on show beside the
        // error.
        if (!r.items->error.isEmpty()) {
            const bool isNew = m_lastError != r.items->error;
            m_lastError = r.items->error;
            m_status.state = CalendarStatus::State::Failed;
            m_status.errorText = r.items->error;
            m_owner.sourceUpdated(this, false);
            if (isNew)
                m_owner.sourceFailed(this, r.items->error);
            schedule();
            return;
        }
        m_copy = r.copy;
        // Only the pointer is exchanged. Whoever still holds the old items keeps them alive and
        // sees them unchanged.
        m_items = r.items;
        m_expandedAround = today;
        m_lastError.clear();
        m_status.state = CalendarStatus::State::Ok;
        m_status.errorText.clear();
        m_status.needsPassword = false;
        m_status.kind = r.copy.kind;
        if (save)
            m_status.fromCache = false;
        // Expanding the held copy again is no fetch, so the time of the last refresh and fromCache
        // stay as they are.
        m_status.lastRefresh = save ? m_owner.clock().now() : m_status.lastRefresh;
        m_status.itemCount = r.items->itemCount;
        m_status.skippedItems = r.items->skipped;
        // The name given by the server's collection wins over the one in the calendar text.
        m_status.calendarName = r.copy.name.isEmpty() ? r.items->name : r.copy.name;
        m_owner.sourceUpdated(this, true);
        if (m_entry.fetchUrl().isLocalFile())
            watchFile();
        schedule();
    });
    watcher->setFuture(QtConcurrent::run(&m_owner.pool(), [copy, today, save, path] {
        Expanded r;
        r.copy = copy;
        r.items = std::make_shared<const ExpandedCalendar>(expandCalendar(copy.documents, windowAround(today)));
        // A copy that cannot be read is not kept: the one before stays.
        if (save && r.items->error.isEmpty())
            CalendarCache::save(path, copy, &r.saveError);
        return r;
    }));
}

// Does nothing while a fetch is under way: a new copy is expanded around the current day anyway,
// and an unchanged one has its day checked in fetched().
void CalendarSource::reexpand()
{
    if (!m_copy.isEmpty() && !m_fetch && m_expandedAround != m_owner.clock().today())
        expand(m_copy, false);
}

void CalendarSource::schedule()
{
    if (!m_owner.started() || m_fetch)
        return;
    // Starting a running timer restarts it, so repeated calls leave one refresh pending. An
    // interval of 0 counts as one minute, 60000 ms; 15 gives 900000 ms.
    m_timer.start(qMax(1, m_entry.refreshMinutes) * 60 * 1000);
}

// Called after each successful expansion of a local file, but sets up the watcher only once per
// address.
void CalendarSource::watchFile()
{
    if (m_watcher)
        return;
    // A file shown as a calendar stays live: an editor's save shows at once.
    m_watcher = new QFileSystemWatcher(this);
    m_watcher->addPath(m_entry.fetchUrl().toLocalFile());
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, [this](const QString& path) {
        // Saved by rename: the watch is gone with the old file.
        if (!m_watcher->files().contains(path))
            m_watcher->addPath(path);
        // The half second gives the writing program time to finish. Several signals for one save
        // each queue a refresh, and those that fire during a fetch return at once.
        QTimer::singleShot(500, this, &CalendarSource::refresh);
    });
}
