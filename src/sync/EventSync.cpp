/*
 * Keeps the local event and alarm tables in step with one CalDAV collection, by way of a journal
 * whose entries pair a record with its address, its ETag and the work still owed: "up" towards the
 * server, "local" towards the tables. A pass runs from syncNow() through table changes left over,
 * comparison, uploads, the server's list of changes and the fetch of changed items to endPass(),
 * mostly in callbacks of send(). m_busy admits one pass at a time and m_generation discards
 * answers to an abandoned one. The journal is saved before each step it describes, so an
 * interrupted pass can be taken up again.
 */
#include "EventSync.h"

#include "alarms/AlarmFile.h"
#include "events/EventFile.h"
#include "othercalendars/CalendarExpansion.h"
#include "othercalendars/DavMultiStatus.h"
#include "othercalendars/OtherCalendars.h"
#include "othercalendars/HttpExchange.h"
#include "platform/Clock.h"
#include "platform/LocaleFormats.h"
#include "platform/SettingsStore.h"
#include "storage/AppState.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QMultiHash>
#include <QScopeGuard>
#include <QUuid>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

// Stands in DeleteMarks at the slot of an event that is deleted but still occupies its place in
// Events. Loops over the table have to skip such slots.
const QString DeletedMark = QStringLiteral("D");
// Addresses asked for in one multiget: 250 changed items take three requests of 100, 100 and 50.
constexpr int FetchChunk = 100;
constexpr int SaveEvery = 200; // uploads between journal saves; a kill costs a re-check of these only

// An empty token asks the server for a full listing, any other for the changes since it was
// issued. Only ETags are requested here; the contents of the items that turn out to have changed
// come later through multiget().
QByteArray syncReport(const QByteArray& token)
{
    QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                      "<d:sync-collection xmlns:d=\"DAV:\"><d:sync-token>";
    // The token is opaque text chosen by the server and may hold "&" or "<", which would break the
    // XML unescaped.
    body += QString::fromUtf8(token).toHtmlEscaped().toUtf8();
    return body + "</d:sync-token><d:sync-level>1</d:sync-level><d:prop><d:getetag/></d:prop></d:sync-collection>";
}

// Asks for ETag and text together, so that the ETag noted in the journal belongs to the very
// version that was read.
QByteArray multiget(const QStringList& hrefs)
{
    QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                      "<c:calendar-multiget xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\">"
                      "<d:prop><d:getetag/><c:calendar-data/></d:prop>";
    for (const QString& h : hrefs)
        body += "<d:href>" + h.toHtmlEscaped().toUtf8() + "</d:href>";
    return body + "</c:calendar-multiget>";
}

// The multistatus' own sync-token, beside its responses.
QByteArray topSyncToken(const QByteArray& xml)
{
    // Depth 1 is the multistatus element, so only its direct children are looked at; a sync-token
    // among the properties of a response lies deeper and is passed over.
    QXmlStreamReader r(xml);
    int depth = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++depth;
            if (depth == 2 && r.name() == QLatin1String("sync-token") && r.namespaceUri() == QLatin1String("DAV:"))
                return r.readElementText().trimmed().toUtf8();
        } else if (r.isEndElement()) {
            --depth;
        }
    }
    // Also reached when the XML is malformed, as a reader error ends the loop. The caller then
    // keeps the token it had.
    return {};
}

// The time alone today, else with the month and day, as the other
// calendars' refresh times are shown.
QString syncTimeText(const QDateTime& t, const QDateTime& now)
{
    const LocaleFormats& formats = LocaleFormats::current();
    const QString time = formats.timeText(t.time());
    if (t.date() == now.date())
        return time;
    return QCoreApplication::translate("EventSync", "%1, %2")
        .arg(formats.locale().toString(t.date(), formats.monthDayEditFormat(true)), time);
}

// The server's words for a failure that leaves the queue for later.
QString failureText(const HttpAnswer& a)
{
    return a.errorText();
}

} // namespace

EventSync::EventSync(AppState& state, NetworkSource network, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_soon(new QTimer(this))
    , m_refresh(new QTimer(this))
    , m_network(std::move(network))
{
    // Single shot, and every start() begins the wait anew, so that several saves in quick
    // succession lead to one pass. The refresh timer repeats, but stands still until
    // setRefreshMinutes() is called.
    m_soon->setSingleShot(true);
    m_soon->setInterval(300);
    connect(m_soon, &QTimer::timeout, this, &EventSync::syncNow);
    connect(m_refresh, &QTimer::timeout, this, &EventSync::syncNow);
    connect(&m_state, &AppState::dataFileSaved, this, &EventSync::onDataFileSaved);
}

// A missing or empty value gives an invalid URL, which is how the rest of this class recognises
// that sync is turned off.
QUrl EventSync::configuredCollection(const SettingsStore& settings)
{
    const QString url = settings.read(QLatin1String(Section), QStringLiteral("Collection"), {});
    return url.isEmpty() ? QUrl() : QUrl(url);
}

// An invalid collection removes the whole section, with whatever other keys it holds. The result
// tells whether the store reached its file.
bool EventSync::saveConfiguredCollection(SettingsStore& settings, const QUrl& collection)
{
    if (collection.isValid())
        settings.write(QLatin1String(Section), QStringLiteral("Collection"), collection.toString());
    else
        settings.removeSection(QLatin1String(Section));
    return settings.sync();
}

// An error takes precedence over the time of the last success, so after a failed pass that time is
// not shown. The two counts are appended in either case, since they describe the journal and not
// the outcome of the pass.
QString EventSync::statusText() const
{
    if (!m_collection.isValid())
        return tr("Your events and alarms are not synced.");
    QString text;
    if (!m_status.errorText.isEmpty())
        text = tr("Sync failed: %1 Your changes wait and go out when the server answers.").arg(m_status.errorText);
    else if (m_status.lastSync.isValid())
        text = tr("Synced at %1.").arg(syncTimeText(m_status.lastSync, m_state.clock().now()));
    else
        text = tr("Not synced yet.");
    if (m_status.overLimit > 0)
        text += tr(" %1 items of the server did not fit (at most %2 events and %3 alarms) and stay there.")
                    .arg(m_status.overLimit).arg(MaxEvents).arg(MaxAlarms);
    if (m_status.foreign > 0)
        text += tr(" %1 items of other programs stay on the server as they are.").arg(m_status.foreign);
    return text;
}

// At least one minute: an interval of 0 would make the timer fire each time the event loop is
// idle. Starting a running timer counts from now.
void EventSync::setRefreshMinutes(int minutes)
{
    m_refresh->start(std::max(1, minutes) * 60 * 1000);
}

// m_applying is set while applyLocalChanges() writes the data files itself; without that test,
// taking in a server change would at once schedule another pass.
void EventSync::onDataFileSaved()
{
    if (m_followSaves && !m_applying && m_collection.isValid())
        m_soon->start();
}

EventSync::~EventSync()
{
    // The generation moves before the aborts, so that an answer an abort might still deliver fails
    // the comparison in send() and cannot reach a half-destroyed object. The pointers may be null,
    // as finished exchanges can be deleted earlier.
    ++m_generation;
    for (const QPointer<HttpExchange>& e : m_exchanges)
        if (e)
            e->abort();
}

QString EventSync::journalPath() const
{
    return m_state.DataFolder + QLatin1Char('/') + QLatin1String(SyncJournal::FileName);
}

// Only stores the values. The journal's collection is compared with this one when the journal is
// read from disk, so a switch between collections relies on turnOff() first, which makes the next
// pass read it again.
void EventSync::setCollection(const QUrl& collection, const Credentials& credentials)
{
    m_collection = collection;
    m_credentials = credentials;
}

void EventSync::turnOff()
{
    // Answers still coming belong to a pass that no longer is.
    ++m_generation;
    for (const QPointer<HttpExchange>& e : m_exchanges)
        if (e)
            e->abort();
    m_exchanges.clear();
    m_busy = m_again = false;
    m_inFlight = 0;
    m_uploadQueue.clear();
    m_soon->stop();
    m_refresh->stop();
    // The invalid URL is the "off" state that syncNow(), onDataFileSaved() and the lists of
    // foreign items test for.
    m_collection = QUrl();
    // The journal stays: turned on again for the same collection, the
    // records it knows are not sent a second time.
    m_journal = {};
    m_journalLoaded = false;
}

QVector<QByteArray> EventSync::foreignItems() const
{
    QVector<QByteArray> out;
    for (const SyncEntry& e : m_journal.entries)
        if (e.foreign)
            out.append(e.foreignText);
    return out;
}

// The look is added when occurrences and marks are handed out, so the cached expansion need not be
// rebuilt for a new name or colour.
void EventSync::setForeignLook(const QString& calendarName, const QColor& color)
{
    m_foreignName = calendarName;
    m_foreignColor = color;
}

// Expands the foreign items once and keeps the result until endPass() finds their texts changed or
// the day turns, because the window of days lies around today. The reference returned is good only
// until the next rebuild.
const ExpandedCalendar& EventSync::foreignExpanded() const
{
    const QDate today = m_state.clock().today();
    if (!m_foreign || m_foreignDay != today) {
        QList<QByteArray> docs;
        // Entries already gone on the server stay in the journal until applyLocalChanges() drops
        // them, and must not be shown meanwhile.
        for (const SyncEntry& e : m_journal.entries)
            if (e.foreign && !e.gone)
                docs.append(e.foreignText);
        m_foreign = std::make_shared<ExpandedCalendar>(
            docs.isEmpty() ? ExpandedCalendar{}
                           : expandCalendar(docs, ExpansionWindow::around(today, OtherCalendars::WindowDays)));
        m_foreignDay = today;
    }
    return *m_foreign;
}

QVector<OtherOccurrence> EventSync::foreignOccurrencesOn(const QDate& day) const
{
    QVector<OtherOccurrence> out;
    if (!m_collection.isValid())
        return out;
    const ExpandedCalendar& items = foreignExpanded();
    if (items.instances.isEmpty())
        return out;
    for (int i : items.instancesOn(day))
        out.append(occurrenceOf(items, i, -1, m_foreignName, m_foreignColor));
    return out;
}

// Both ends are included. Days without a mark get no key at all, and a "from" after "to" gives an
// empty map.
QMap<QDate, QVector<QColor>> EventSync::foreignMarkedDays(const QDate& from, const QDate& to) const
{
    QMap<QDate, QVector<QColor>> out;
    if (!m_collection.isValid())
        return out;
    const ExpandedCalendar& items = foreignExpanded();
    if (items.instances.isEmpty())
        return out;
    for (QDate d = from; d <= to; d = d.addDays(1))
        if (items.isMarked(d))
            out[d].append(m_foreignColor);
    return out;
}

void EventSync::syncNow()
{
    if (!m_collection.isValid())
        return;
    // A request during a pass is only noted; endPass() starts one more pass, however many requests
    // came in.
    if (m_busy) {
        m_again = true;
        return;
    }
    // Without a callback the tables count as free. Otherwise the pass is put off and tried again
    // two seconds later.
    if (m_tablesFree && !m_tablesFree()) {
        m_soon->start(2000);
        return;
    }
    beginPass();
}

// On failure the pass has already been ended here, so the caller only returns. Once read, the
// journal is kept in memory and not read again until turnOff().
bool EventSync::loadJournal()
{
    if (m_journalLoaded)
        return true;
    QString error;
    if (!m_journal.load(journalPath(), &error)) {
        failPass(tr("The sync journal could not be read: %1.").arg(error));
        return false;
    }
    if (m_journal.collection != m_collection) {
        // Another collection: what was known of the old one says nothing here,
        // but changes the tables still owe are made first.
        QString unused;
        applyLocalChanges(&unused);
        m_journal = {};
        // The fresh journal has no sync token, so beginPass() lists the whole collection before
        // anything is uploaded.
        m_journal.collection = m_collection;
    }
    m_journalLoaded = true;
    return true;
}

// Failure goes into m_passError, replacing an earlier error there. During uploads that alone stops
// the queue, because pumpUploads() tests it; other callers hand it to endPass().
bool EventSync::saveJournal()
{
    QString error;
    if (m_journal.save(journalPath(), &error))
        return true;
    m_passError = tr("The sync journal could not be saved: %1.").arg(error);
    return false;
}

void EventSync::failPass(const QString& error)
{
    m_busy = true;
    endPass(error);
}

void EventSync::beginPass()
{
    m_busy = true;
    m_passError.clear();
    // These count the work of one pass; overLimit and foreign are states of the journal and are
    // counted anew by endPass().
    m_status.requests = m_status.uploaded = m_status.deleted = m_status.fetched = m_status.conflicts = 0;
    // A table that does not hold all its records would make the absent ones look deleted here, and
    // replanLocalChanges() would queue their deletion on the server. Hence no comparison is made
    // in these states.
    if (m_state.eventsFileBlocked || m_state.eventsFileDamaged || m_state.eventsFileOverLimit
        || m_state.alarmsFileBlocked || m_state.alarmsFileDamaged || m_state.alarmsFileOverLimit) {
        endPass(tr("The events or alarms file cannot be saved now; nothing was synced."));
        return;
    }
    if (!loadJournal())
        return;
    // Local changes a kill left undone go first, so that the tables are as
    // the journal says before they are compared with it.
    QString error;
    if (!applyLocalChanges(&error)) {
        endPass(error);
        return;
    }
    if (m_journal.syncToken.isEmpty()) {
        // Never listed: what the server has comes first, so that records
        // already there (a data file copied by hand) are taken as the same.
        m_adopting = true;
        m_retriedToken = false;
        askChanges();
        return;
    }
    planAndUpload();
}

// The plan is saved before the first request. A new item's UID thus survives a kill, and the next
// attempt goes to the same address instead of making a second item on the server.
void EventSync::planAndUpload()
{
    replanLocalChanges();
    if (!saveJournal()) {
        endPass(m_passError);
        return;
    }
    startUploads();
}

// Writes the record as calendar text and reads it back, so that a local record is compared with a
// server record in the form both have after that trip. The UID "n" is a throwaway, since only the
// record is used. A record that does not read back as one is returned unchanged.
SyncRecord EventSync::normalized(const SyncRecord& record) const
{
    const ServerItem item = readServerItem(syncObjectText(record, "n", QDateTime::currentDateTimeUtc()));
    return item.use == ServerItem::Use::Record ? item.record : record;
}

// The last write of the data file stands in for the time of an edit, as the comparison with the
// journal finds only that a record differs. If the file's time is not available, the current time
// is taken. The result is in UTC.
QDateTime EventSync::savedAt(SyncRecord::Kind kind) const
{
    const QFileInfo file(kind == SyncRecord::Kind::Event ? m_state.eventsPath() : m_state.alarmsPath());
    const QDateTime t = file.lastModified();
    return t.isValid() ? t.toUTC() : m_state.clock().now().toUTC();
}

// The same value goes out with the upload and is weighed against the server's time in
// resolveConflict(), so both sides judge an edit by one time.
QDateTime EventSync::changeTime(const SyncEntry& entry) const
{
    // Journals written before the time was kept: the file's last write.
    return entry.changedAt.isValid() ? entry.changedAt : savedAt(entry.record.kind);
}

// Depends on the UID and the collection alone, so the address of an upload cut short can be worked
// out again. With the collection path "/cal/me", the UID "a1@x" gives "/cal/me/a1_x.ics".
QString EventSync::hrefFor(const QByteArray& uid) const
{
    QString name = QString::fromLatin1(uid);
    for (QChar& c : name)
        if (!c.isLetterOrNumber() && c != u'-' && c != u'_' && c != u'.')
            c = u'_';
    QString path = m_collection.path();
    if (!path.endsWith(u'/'))
        path += u'/';
    return path + name + QStringLiteral(".ics");
}

// Compares the tables with the journal: records no entry holds are new,
// entries no record holds were deleted here, and a pair of them left over
// is an edit.
void EventSync::replanLocalChanges()
{
    // A multi-hash, because equal records may exist more than once and each needs an entry of its
    // own.
    QMultiHash<QByteArray, int> byKey;
    for (int i = 0; i < m_journal.entries.size(); ++i) {
        const SyncEntry& e = m_journal.entries[i];
        // Foreign and over-limit entries have no row in the tables, and deleted ones are expected
        // to have none; left in, they would be reported as missing.
        if (!e.foreign && !e.overLimit && !e.gone && e.up != SyncEntry::Up::Delete)
            byKey.insert(recordKey(e.record), i);
    }
    QVector<SyncRecord> added;
    auto take = [&](const SyncRecord& r) {
        const QByteArray key = recordKey(r);
        auto it = byKey.find(key);
        if (it == byKey.end()) {
            added.append(r);
            return;
        }
        // Each entry answers for one row. With two equal alarms in the table and one such entry,
        // the first uses it up and the second counts as added.
        byKey.erase(it);
    };
    // Records begin at slot 1. DeleteMarks may be shorter than Events, so its size is tested
    // before it is read.
    for (qsizetype slot = 1; slot < m_state.Events.size(); ++slot) {
        if (slot < m_state.DeleteMarks.size() && m_state.DeleteMarks[slot] == DeletedMark)
            continue;
        take(SyncRecord::of(m_state.Events[slot]));
    }
    for (qsizetype slot = 1; slot < m_state.Alarms.size(); ++slot)
        take(SyncRecord::of(m_state.Alarms[slot]));

    // What no row claimed is missing from the tables. Hash order is arbitrary; sorting restores
    // journal order, so that equal scores are paired the same way each time.
    QVector<int> missing(byKey.begin(), byKey.end());
    std::sort(missing.begin(), missing.end());
    // Pairs: first those sharing their text or their time, then any of a kind.
    auto score = [](const SyncRecord& a, const SyncRecord& b) {
        // The text weighs more than the time: an event moved to another day scores 2, one renamed
        // at the same time 1. Different kinds score -1, which cannot exceed the starting value of
        // bestScore, so an event is not paired with an alarm.
        if (a.kind != b.kind)
            return -1;
        if (a.kind == SyncRecord::Kind::Event)
            return (a.event.Description == b.event.Description ? 2 : 0)
                + (a.event.EventDate == b.event.EventDate && a.event.EventTime == b.event.EventTime ? 1 : 0);
        return (a.alarm.Message == b.alarm.Message ? 2 : 0) + (a.alarm.TimeOfDay == b.alarm.TimeOfDay ? 1 : 0);
    };
    QVector<bool> paired(missing.size(), false);
    QVector<SyncRecord> unpaired;
    // Up to 40000 combinations, such as 200 by 200, the best partner is searched for. Beyond that,
    // 300 by 200 for example, the first free entry of the same kind is taken, which keeps a bulk
    // change from costing a score for every combination.
    const bool small = missing.size() * added.size() <= 40000;
    for (const SyncRecord& r : added) {
        int best = -1, bestScore = -1;
        for (int m = 0; m < missing.size(); ++m) {
            if (paired[m])
                continue;
            const int s = score(r, m_journal.entries[missing[m]].record);
            if (s > bestScore) {
                best = m;
                bestScore = s;
                if (s == 3 || !small)
                    break;
            }
        }
        if (best < 0 || bestScore < 0) {
            unpaired.append(r);
            continue;
        }
        paired[best] = true;
        SyncEntry& e = m_journal.entries[missing[best]];
        // UID, address and ETag stay as they are, so the edit replaces the item on the server
        // instead of appearing as a deletion and a new item.
        e.record = r;
        e.up = SyncEntry::Up::Put;
        // Collects each version that may have reached the server without confirmation;
        // resolveConflict() uses the list to tell this side's own upload from a change made by
        // someone else.
        e.sent.append(r);
        e.changedAt = savedAt(r.kind);
    }
    for (int m = 0; m < missing.size(); ++m) {
        if (paired[m])
            continue;
        SyncEntry& e = m_journal.entries[missing[m]];
        if (e.href.isEmpty() && e.etag.isEmpty() && e.up == SyncEntry::Up::Put && e.local == SyncEntry::Local::None) {
            // Never reached the server as far as is known; a PUT cut short
            // may have, so it is deleted there too, by its address.
            e.href = hrefFor(e.uid);
        }
        // The entry has to outlive its row: it carries the address and ETag the DELETE needs and
        // stays until the server has confirmed.
        e.up = SyncEntry::Up::Delete;
    }
    // These have no partner and become new items. Without an ETag, upload() sends them so that
    // they cannot overwrite an item already at that address.
    for (const SyncRecord& r : unpaired) {
        SyncEntry e;
        e.uid = QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@tavrincal";
        e.record = r;
        e.up = SyncEntry::Up::Put;
        e.sent.append(r);
        e.changedAt = savedAt(r.kind);
        m_journal.entries.append(e);
    }
}

HttpExchange* EventSync::send(const QByteArray& method, const QString& href, const QByteArray& body,
                              const QList<QPair<QByteArray, QByteArray>>& headers,
                              std::function<void(const HttpAnswer&)> done)
{
    ++m_status.requests;
    QUrl url = m_collection.resolved(QUrl(href));
    // The answer carries the generation it was sent in. If turnOff() or the destructor has moved
    // the number since, "done" is not called, so callbacks may rely on the journal and the indices
    // they captured.
    const int generation = m_generation;
    auto answered = [this, generation, done = std::move(done)](const HttpAnswer& a) {
        if (generation == m_generation)
            done(a);
    };
    HttpExchange* e = HttpExchange::send(m_network(), method, url, body, headers, m_credentials, std::move(answered), this);
    // Exchanges that have been deleted leave null pointers behind; clearing them here keeps the
    // list from growing.
    m_exchanges.removeAll(nullptr);
    m_exchanges.append(e);
    return e;
}

// Queues indices and not pointers, because resolveConflict() may append entries and thereby move
// them in memory. The indices hold during this phase because entries are erased only in
// applyLocalChanges().
void EventSync::startUploads()
{
    m_uploadQueue.clear();
    for (int i = 0; i < m_journal.entries.size(); ++i)
        if (m_journal.entries[i].up != SyncEntry::Up::None && !m_journal.entries[i].gone)
            m_uploadQueue.append(i);
    m_inFlight = 0;
    m_sinceSave = 0;
    pumpUploads();
}

void EventSync::pumpUploads()
{
    // After an error nothing new is sent, but the requests under way are waited for: their answers
    // still settle entries, and endPass() must not run before the last of them.
    if (!m_passError.isEmpty()) {
        if (m_inFlight == 0)
            endPass(m_passError);
        return;
    }
    while (m_inFlight < ParallelRequests && !m_uploadQueue.isEmpty()) {
        const int index = m_uploadQueue.takeFirst();
        // The place is held until the entry is settled. A conflict's GET and a repeated upload run
        // within it without counting again, and just one decrement ends it.
        ++m_inFlight;
        upload(index);
    }
    if (m_inFlight == 0 && m_uploadQueue.isEmpty())
        uploadsDone();
}

void EventSync::upload(int index)
{
    SyncEntry& e = m_journal.entries[index];
    if (e.href.isEmpty())
        e.href = hrefFor(e.uid);
    if (e.up == SyncEntry::Up::Delete) {
        QList<QPair<QByteArray, QByteArray>> headers;
        // Without a known ETag the DELETE is unconditional; with one, the server refuses it if the
        // item has changed since.
        if (!e.etag.isEmpty())
            headers.append({"If-Match", e.etag});
        send("DELETE", e.href, {}, headers, [this, index](const HttpAnswer& a) { onDeleted(index, a); });
        return;
    }
    const bool isNew = e.etag.isEmpty();
    QList<QPair<QByteArray, QByteArray>> headers{{"Content-Type", "text/calendar; charset=utf-8"}};
    // A new item must not find anything at its address, and an edit must find the version last
    // seen. If either condition fails the server answers 412, which leads to resolveConflict()
    // instead of overwriting the other side's work.
    headers.append(isNew ? QPair<QByteArray, QByteArray>("If-None-Match", "*")
                         : QPair<QByteArray, QByteArray>("If-Match", e.etag));
    send("PUT", e.href, syncObjectText(e.record, e.uid, changeTime(e)), headers,
         [this, index, isNew](const HttpAnswer& a) { onUploaded(index, a, isNew); });
}

void EventSync::onUploaded(int index, const HttpAnswer& a, bool wasNew)
{
    SyncEntry& e = m_journal.entries[index];
    if (a.ok()) {
        e.etag = a.etag; // "" when the server gives none: the next listing has it
        e.up = SyncEntry::Up::None;
        // The server now holds this version for certain, so no earlier upload is left in doubt.
        e.sent.clear();
        ++m_status.uploaded;
    } else if (a.failure == HttpAnswer::Failure::None && a.status == 412) {
        fetchForConflict(index);
        return;
    } else if (a.failure == HttpAnswer::Failure::None && a.status == 404 && !wasNew) {
        // Deleted there while edited here: the edit is kept, as a new item.
        e.etag.clear();
        // It now goes out as new, so another 404 arrives with wasNew set and is recorded as an
        // error instead of being tried for ever.
        upload(index);
        return;
    } else if (m_passError.isEmpty()) {
        // The first error of the pass is the one reported. The entry keeps its "up" state and is
        // sent again in a later pass.
        m_passError = failureText(a);
    }
    --m_inFlight;
    if (++m_sinceSave >= SaveEvery) {
        m_sinceSave = 0;
        saveJournal();
    }
    pumpUploads();
}

void EventSync::onDeleted(int index, const HttpAnswer& a)
{
    SyncEntry& e = m_journal.entries[index];
    // 404 and 410 mean the item is no longer there, which is all a deletion wants.
    if (a.ok() || (a.failure == HttpAnswer::Failure::None && (a.status == 404 || a.status == 410))) {
        // Only marked, not erased, because the queue and the callbacks under way address entries
        // by index.
        e.gone = true;
        e.up = SyncEntry::Up::None;
        ++m_status.deleted;
    } else if (a.failure == HttpAnswer::Failure::None && a.status == 412) {
        fetchForConflict(index);
        return;
    } else if (m_passError.isEmpty()) {
        m_passError = failureText(a);
    }
    --m_inFlight;
    pumpUploads();
}

void EventSync::fetchForConflict(int index)
{
    send("GET", m_journal.entries[index].href, {}, {}, [this, index](const HttpAnswer& a) { resolveConflict(index, a); });
}

// The server's copy changed since this side last saw it. The newer edit
// stays the record; the other is kept as a second one, marked as a copy.
void EventSync::resolveConflict(int index, const HttpAnswer& a)
{
    // Appending to the entries below may move them in memory, so e must not be used after an
    // append.
    SyncEntry* e = &m_journal.entries[index];
    if (a.failure == HttpAnswer::Failure::None && a.status == 404) {
        // The item vanished between the refusal and this GET. A deletion is thereby done, while an
        // edit goes up again as a new item.
        if (e->up == SyncEntry::Up::Delete) {
            e->gone = true;
            e->up = SyncEntry::Up::None;
        } else {
            e->etag.clear();
            upload(index);
            return;
        }
        --m_inFlight;
        pumpUploads();
        return;
    }
    if (!a.ok()) {
        if (m_passError.isEmpty())
            m_passError = failureText(a);
        --m_inFlight;
        pumpUploads();
        return;
    }
    const ServerItem server = readServerItem(a.body);
    const bool serverIsRecord = server.use == ServerItem::Use::Record;
    if (e->up == SyncEntry::Up::Put && serverIsRecord && server.record == normalized(e->record)) {
        // The same content: a replay of an upload that had gone through.
        e->etag = a.etag;
        e->up = SyncEntry::Up::None;
        e->sent.clear();
        --m_inFlight;
        pumpUploads();
        return;
    }
    // The versions in "sent" are as the tables had them, so each is normalized before it is
    // compared with what was read from the server.
    const bool ours = serverIsRecord && std::any_of(e->sent.begin(), e->sent.end(), [&](const SyncRecord& r) {
        return normalized(r) == server.record;
    });
    if (ours) {
        // An earlier upload of this side went through unconfirmed: no one
        // else changed it, so this change goes over it.
        e->etag = a.etag;
        // Only the current version can still be in doubt. If A and then B were sent and the server
        // holds A, the list shrinks to B, and B goes up under the ETag just fetched.
        e->sent.erase(std::remove_if(e->sent.begin(), e->sent.end(),
                                     [&](const SyncRecord& r) { return !(r == e->record); }),
                      e->sent.end());
        upload(index);
        return;
    }
    ++m_status.conflicts;
    const QDateTime localTime = changeTime(*e);
    // A change on the server wins over a deletion here, and so does an item the tables cannot
    // hold. Otherwise the server must be strictly later: 10:05 against a local 10:00 wins, while
    // equal times or no time at all leave the local edit in place.
    const bool serverNewer = e->up == SyncEntry::Up::Delete
        || (server.lastModified.isValid() && server.lastModified > localTime) || !serverIsRecord;
    // Copied before planLocal() overwrites the entry's record, as the local version is still
    // needed for the copy.
    const SyncRecord local = e->record;
    // Whichever side wins, the next request for this item has to build on the version just
    // fetched.
    e->etag = a.etag;
    SyncEntry copy;
    copy.uid = QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@tavrincal";
    copy.conflictCopy = true;
    copy.up = SyncEntry::Up::Put;
    e->sent.clear();
    if (serverNewer) {
        const bool wasDelete = e->up == SyncEntry::Up::Delete;
        e->up = SyncEntry::Up::None;
        if (!serverIsRecord) {
            // Another program made it something the tables cannot hold.
            if (!wasDelete)
                planLocal(*e, SyncEntry::Local::Remove, local);
            e->foreign = true;
            e->foreignText = a.body;
        } else if (wasDelete) {
            // Deleted here, edited there: the edit comes back.
            planLocal(*e, SyncEntry::Local::Add, server.record);
        } else {
            planLocal(*e, SyncEntry::Local::Replace, server.record, local);
        }
        copy.record = local.conflictCopy();
        copy.sent = {copy.record};
        // A deletion leaves no local content to rescue, so no copy is made; copy.local then stays
        // None and nothing is queued for it below.
        if (!wasDelete) {
            planLocal(copy, SyncEntry::Local::Add, copy.record);
            m_journal.entries.append(copy);
        }
    } else {
        // The local edit goes up again over the server's version, which survives as the copy, both
        // as a new item and as a row in the tables.
        e->up = SyncEntry::Up::Put;
        e->sent = {e->record};
        copy.record = server.record.conflictCopy();
        copy.sent = {copy.record};
        planLocal(copy, SyncEntry::Local::Add, copy.record);
        m_journal.entries.append(copy);
        m_uploadQueue.append(index);
    }
    // An appended copy is the last entry, so its index is the size less one.
    if (copy.local != SyncEntry::Local::None)
        m_uploadQueue.append(m_journal.entries.size() - 1);
    // The copy is written down before it can reach the server, so that a
    // kill now cannot make a second one.
    saveJournal();
    // If that save failed, m_passError is set and pumpUploads() starts nothing more, so a copy
    // that was not written down does not go out.
    --m_inFlight;
    pumpUploads();
}

// The server's changes are asked for after the uploads. Its list then includes the items just
// sent, which onChanges() recognises by their ETags and does not fetch.
void EventSync::uploadsDone()
{
    if (!saveJournal()) {
        endPass(m_passError);
        return;
    }
    m_retriedToken = false;
    askChanges();
}

void EventSync::askChanges()
{
    // Remembered for onChanges(): a full listing names what exists and not what was deleted, so
    // removals have to be inferred from it.
    m_fullListing = m_journal.syncToken.isEmpty();
    m_listed.clear();
    m_removed.clear();
    m_toFetch.clear();
    m_fetched.clear();
    send("REPORT", m_collection.path(), syncReport(m_journal.syncToken),
         {{"Content-Type", "application/xml; charset=utf-8"}}, [this](const HttpAnswer& a) { onChanges(a); });
}

void EventSync::onChanges(const HttpAnswer& a)
{
    if (!a.ok()) {
        // A token the server no longer knows: list everything again.
        if (a.failure == HttpAnswer::Failure::None && (a.status == 403 || a.status == 409 || a.status == 400)
            && !m_journal.syncToken.isEmpty() && !m_retriedToken) {
            // Limits the fallback to one per pass; if the full listing is refused as well, the
            // pass ends with the error. The entries keep their ETags, so only items that really
            // differ are fetched again.
            m_retriedToken = true;
            m_journal.syncToken.clear();
            askChanges();
            return;
        }
        endPass(failureText(a));
        return;
    }
    QVector<DavResponse> responses;
    if (!parseMultiStatus(a.body, a.url, responses)) {
        endPass(tr("The server's list of changes could not be read."));
        return;
    }
    m_newToken = topSyncToken(a.body);
    QHash<QString, int> byHref;
    for (int i = 0; i < m_journal.entries.size(); ++i)
        if (!m_journal.entries[i].href.isEmpty())
            byHref.insert(m_journal.entries[i].href, i);
    // The server may list the collection itself, with or without the final slash: "/cal/me" is
    // skipped as well as "/cal/me/".
    const QString self = m_collection.path();
    for (const DavResponse& r : responses) {
        const QString href = r.href.path();
        if (href == self || href + u'/' == self)
            continue;
        if (r.status == 404) {
            m_removed.append(href);
            continue;
        }
        m_listed.insert(href);
        const DavProperty* etag = r.prop(Dav::Ns, "getetag");
        const QByteArray tag = etag ? etag->text.toUtf8() : QByteArray();
        const auto it = byHref.constFind(href);
        if (it != byHref.constEnd()) {
            SyncEntry& e = m_journal.entries[*it];
            // The version is already known here, which covers this side's own uploads.
            if (!tag.isEmpty() && e.etag == tag)
                continue;
            if (e.etag.isEmpty() && e.up == SyncEntry::Up::None && !e.foreign && !e.overLimit) {
                // Uploaded by this side without an ETag in the answer.
                e.etag = tag;
                continue;
            }
        }
        m_toFetch.append(href);
    }
    // Entries missing from a full listing were deleted on the server. Those with an upload or
    // deletion still pending are left out, as their absence may just mean that they have not
    // arrived yet.
    if (m_fullListing) {
        for (const SyncEntry& e : m_journal.entries)
            if (!e.href.isEmpty() && !e.gone && e.up == SyncEntry::Up::None && !m_listed.contains(e.href))
                m_removed.append(e.href);
    }
    fetchNext();
}

// Fetches one chunk at a time, each answer calling this again, until the list is empty and the
// changes can be applied.
void EventSync::fetchNext()
{
    if (m_toFetch.isEmpty()) {
        applyServerChanges();
        return;
    }
    const QStringList chunk = m_toFetch.mid(0, FetchChunk);
    m_toFetch = m_toFetch.mid(chunk.size());
    send("REPORT", m_collection.path(), multiget(chunk),
         {{"Content-Type", "application/xml; charset=utf-8"}, {"Depth", "1"}}, [this](const HttpAnswer& a) {
             QVector<DavResponse> responses;
             // The new token is stored only in applyServerChanges(), so after a failure here the
             // next pass is told of the same changes again.
             if (!a.ok() || !parseMultiStatus(a.body, a.url, responses)) {
                 endPass(a.ok() ? tr("The server's items could not be read.") : failureText(a));
                 return;
             }
             for (const DavResponse& r : responses) {
                 const DavProperty* data = r.prop(Dav::CalDav, "calendar-data");
                 const DavProperty* etag = r.prop(Dav::Ns, "getetag");
                 if (r.status == 404 || !data)
                     continue; // gone since the listing: the next listing says so
                 m_fetched.append({r.href.path(), etag ? etag->text.toUtf8() : QByteArray(), data->text.toUtf8()});
             }
             fetchNext();
         });
}

// Counts the rows equal to the key as they will be once the changes planned so far are made. The
// counts are taken from the tables on first use and then carried on by planLocal(), until
// applyLocalChanges() or endPass() invalidates them.
int EventSync::tableCount(const QByteArray& key)
{
    if (!m_countsValid) {
        m_virtualCounts.clear();
        for (qsizetype slot = 1; slot < m_state.Events.size(); ++slot)
            if (!(slot < m_state.DeleteMarks.size() && m_state.DeleteMarks[slot] == DeletedMark))
                ++m_virtualCounts[recordKey(SyncRecord::of(m_state.Events[slot]))];
        for (qsizetype slot = 1; slot < m_state.Alarms.size(); ++slot)
            ++m_virtualCounts[recordKey(SyncRecord::of(m_state.Alarms[slot]))];
        m_countsValid = true;
    }
    return m_virtualCounts.value(key);
}

// Notes a table change in the entry without making it. countBefore is the number of equal rows
// just before the change, by which a replay tells whether it was made: with one such row and two
// additions planned, the counts are 1 and 2. Tables found with 1 get both, tables found with 3 get
// neither.
void EventSync::planLocal(SyncEntry& entry, SyncEntry::Local what, const SyncRecord& record, const SyncRecord& previous)
{
    entry.local = what;
    // Counts build on the changes planned earlier, so they have to be made in this same order.
    entry.localSeq = ++m_localSeq;
    const QByteArray key = recordKey(record);
    switch (what) {
    case SyncEntry::Local::Add:
        entry.countBefore = tableCount(key);
        ++m_virtualCounts[key];
        break;
    case SyncEntry::Local::Remove:
        entry.countBefore = tableCount(key);
        --m_virtualCounts[key];
        break;
    case SyncEntry::Local::Replace: {
        const QByteArray old = recordKey(previous);
        entry.countBefore = tableCount(old);
        tableCount(key);
        --m_virtualCounts[old];
        ++m_virtualCounts[key];
        // "previous" may refer to entry.record itself, as applyServerChanges() passes it, so it
        // has to be saved before the record is overwritten below.
        entry.previous = previous;
        break;
    }
    case SyncEntry::Local::None:
        break;
    }
    // For a removal the record stays, since applyLocalChanges() finds the row to drop by it.
    if (what != SyncEntry::Local::Remove)
        entry.record = record;
}

// Events marked deleted take no room, and slot 0 of the alarms is not counted. The result can be
// negative when a table holds more than its limit.
int EventSync::freeRoom(SyncRecord::Kind kind) const
{
    int held = 0;
    if (kind == SyncRecord::Kind::Event) {
        for (qsizetype slot = 1; slot < m_state.Events.size(); ++slot)
            if (!(slot < m_state.DeleteMarks.size() && m_state.DeleteMarks[slot] == DeletedMark))
                ++held;
        return MaxEvents - held;
    }
    return MaxAlarms - int(m_state.Alarms.size() - 1);
}

void EventSync::applyServerChanges()
{
    // The tables may have come into use while the answers arrived. m_busy stays set during the
    // wait, so no second pass starts meanwhile.
    if (m_tablesFree && !m_tablesFree()) {
        QTimer::singleShot(1000, this, &EventSync::applyServerChanges);
        return;
    }
    QHash<QString, int> byHref;
    QHash<QByteArray, int> byUid;
    for (int i = 0; i < m_journal.entries.size(); ++i) {
        if (!m_journal.entries[i].href.isEmpty())
            byHref.insert(m_journal.entries[i].href, i);
        byUid.insert(m_journal.entries[i].uid, i);
    }
    int roomEvents = freeRoom(SyncRecord::Kind::Event);
    int roomAlarms = freeRoom(SyncRecord::Kind::Alarm);
    // Takes one place if there is any. Places freed by removals in this pass are not given back,
    // so they become available only in a later one.
    auto takeRoom = [&](SyncRecord::Kind k) {
        int& room = k == SyncRecord::Kind::Event ? roomEvents : roomAlarms;
        if (room <= 0)
            return false;
        --room;
        return true;
    };
    bool changed = false;
    // Local records no entry holds, for a first listing to take as the same.
    QHash<QByteArray, int> unheld;
    // Counts the rows of each content less the entries that already hold such a row. If two equal
    // events are unheld and the server lists three like them, two are taken as the same and the
    // third is added.
    if (m_adopting) {
        for (qsizetype slot = 1; slot < m_state.Events.size(); ++slot)
            if (!(slot < m_state.DeleteMarks.size() && m_state.DeleteMarks[slot] == DeletedMark))
                ++unheld[recordKey(normalized(SyncRecord::of(m_state.Events[slot])))];
        for (qsizetype slot = 1; slot < m_state.Alarms.size(); ++slot)
            ++unheld[recordKey(normalized(SyncRecord::of(m_state.Alarms[slot])))];
        for (const SyncEntry& e : std::as_const(m_journal.entries))
            if (!e.foreign && !e.overLimit && !e.gone && e.up != SyncEntry::Up::Delete)
                --unheld[recordKey(normalized(e.record))];
    }
    for (const Fetched& f : m_fetched) {
        const ServerItem item = readServerItem(f.text);
        ++m_status.fetched;
        int index = byHref.value(f.href, -1);
        // An item found under an unknown address can still be a known one, if the server filed it
        // under another name than it was sent to.
        if (index < 0 && !item.uid.isEmpty())
            index = byUid.value(item.uid, -1);
        const bool record = item.use == ServerItem::Use::Record;
        if (index < 0) {
            SyncEntry e;
            // An item without a UID is known by its address instead.
            e.uid = item.uid.isEmpty() ? f.href.toUtf8() : item.uid;
            e.href = f.href;
            e.etag = f.etag;
            int* same = record && m_adopting ? &unheld[recordKey(item.record)] : nullptr;
            if (!record) {
                e.foreign = true;
                e.foreignText = f.text;
            } else if (same && *same > 0) {
                --*same;
                e.record = item.record; // already here: nothing to add
            } else if (!takeRoom(item.record.kind)) {
                // The record is kept although it gets no row, so that the loop further down can
                // add it once there is room.
                e.overLimit = true;
                e.record = item.record;
            } else {
                planLocal(e, SyncEntry::Local::Add, item.record);
                changed = true;
            }
            m_journal.entries.append(e);
            // Lets the loop over removals, and a second answer for the same address, find this
            // entry.
            byHref.insert(e.href, m_journal.entries.size() - 1);
            continue;
        }
        SyncEntry& e = m_journal.entries[index];
        if (e.up != SyncEntry::Up::None)
            continue; // changed on both sides: the upload's 412 settles it next time
        e.href = f.href;
        e.etag = f.etag;
        // Tells whether the tables have a row for this entry; foreign and over-limit items have
        // none, so nothing may be replaced or removed for them.
        const bool held = !e.foreign && !e.overLimit;
        if (!record) {
            // The item has become something the tables cannot hold: its row goes and its text is
            // kept for display.
            if (held) {
                planLocal(e, SyncEntry::Local::Remove, e.record);
                changed = true;
            }
            e.foreign = true;
            e.overLimit = false;
            e.foreignText = f.text;
            continue;
        }
        // An item without a row now reads as a record, so it gets one if there is room and
        // otherwise waits as over the limit.
        if (!held) {
            e.foreign = false;
            e.foreignText.clear();
            e.overLimit = !takeRoom(item.record.kind);
            e.record = item.record;
            if (!e.overLimit) {
                planLocal(e, SyncEntry::Local::Add, item.record);
                changed = true;
            }
            continue;
        }
        // Only the ETag or details the tables do not keep have changed, so the row stays as it is.
        if (normalized(e.record) == item.record)
            continue;
        if (e.record.kind != item.record.kind && !takeRoom(item.record.kind)) {
            planLocal(e, SyncEntry::Local::Remove, e.record);
            e.overLimit = true;
            e.record = item.record;
        } else {
            planLocal(e, SyncEntry::Local::Replace, item.record, e.record);
        }
        changed = true;
    }
    for (SyncEntry& e : m_journal.entries) {
        // Left on the server for want of room: taken in once there is some.
        if (e.overLimit && e.up == SyncEntry::Up::None && !e.gone && !m_removed.contains(e.href)
            && takeRoom(e.record.kind)) {
            e.overLimit = false;
            planLocal(e, SyncEntry::Local::Add, e.record);
            changed = true;
        }
    }
    for (const QString& href : std::as_const(m_removed)) {
        const int index = byHref.value(href, -1);
        if (index < 0)
            continue;
        SyncEntry& e = m_journal.entries[index];
        if (e.gone)
            continue;
        if (e.up == SyncEntry::Up::Put) {
            e.etag.clear(); // edited here: goes up again as new
            continue;
        }
        // Foreign and over-limit items have no row to remove. A pending deletion is simply done,
        // as the server no longer has the item.
        if (!e.foreign && !e.overLimit && e.up == SyncEntry::Up::None) {
            planLocal(e, SyncEntry::Local::Remove, e.record);
            changed = true;
        }
        e.up = SyncEntry::Up::None;
        e.gone = true;
    }
    // The token is saved in the same write as the changes it stands for. Stored earlier, a kill in
    // between would lose them, since the server would not list them again. Without a new token the
    // old one stays.
    if (!m_newToken.isEmpty())
        m_journal.syncToken = m_newToken;
    // Written ahead: a kill from here on is finished at the next start.
    if (!saveJournal()) {
        endPass(m_passError);
        return;
    }
    QString error;
    if (!applyLocalChanges(&error)) {
        endPass(error);
        return;
    }
    Q_UNUSED(changed);
    // After the first listing the tables and the journal agree on what the server has. What the
    // comparison now finds to be new exists only here and is uploaded.
    if (m_adopting) {
        m_adopting = false;
        planAndUpload();
        return;
    }
    endPass({});
}

// Makes the tables as the journal's planned changes say, each one only when
// the count of equal records shows it is not made yet, then saves them.
bool EventSync::applyLocalChanges(QString* error)
{
    QVector<int> order;
    for (int i = 0; i < m_journal.entries.size(); ++i)
        if (m_journal.entries[i].local != SyncEntry::Local::None)
            order.append(i);
    // Entries that are gone have to be erased even when no row changes.
    const bool dropGone = std::any_of(m_journal.entries.begin(), m_journal.entries.end(),
                                      [](const SyncEntry& e) { return e.gone; });
    if (order.isEmpty() && !dropGone) {
        m_countsValid = false;
        return true;
    }
    // Each countBefore assumes that the changes planned before it have been made, so they are
    // replayed in the order of planning.
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return m_journal.entries[a].localSeq < m_journal.entries[b].localSeq; });

    // Real counts now, before any of these changes.
    m_countsValid = false;
    QHash<QByteArray, int> counts;
    QMultiHash<QByteArray, qsizetype> eventSlots, alarmSlots;
    for (qsizetype slot = 1; slot < m_state.Events.size(); ++slot) {
        if (slot < m_state.DeleteMarks.size() && m_state.DeleteMarks[slot] == DeletedMark)
            continue;
        const QByteArray key = recordKey(SyncRecord::of(m_state.Events[slot]));
        ++counts[key];
        eventSlots.insert(key, slot);
    }
    for (qsizetype slot = 1; slot < m_state.Alarms.size(); ++slot) {
        const QByteArray key = recordKey(SyncRecord::of(m_state.Alarms[slot]));
        ++counts[key];
        alarmSlots.insert(key, slot);
    }
    bool eventsChanged = false, alarmsChanged = false;
    // Collected and carried out after the loop: taking alarms out at once would shift the slots
    // noted in alarmSlots. Events are only marked, so their slots do not move.
    QVector<qsizetype> alarmsToRemove;
    QVector<AlarmRecord> alarmsToAdd;
    auto removeOne = [&](const SyncRecord& r) {
        const QByteArray key = recordKey(r);
        if (r.kind == SyncRecord::Kind::Event) {
            auto it = eventSlots.find(key);
            if (it == eventSlots.end())
                return false;
            m_state.DeleteMarks[*it] = DeletedMark;
            eventSlots.erase(it);
            eventsChanged = true;
        } else {
            auto it = alarmSlots.find(key);
            if (it == alarmSlots.end())
                return false;
            alarmsToRemove.append(*it);
            alarmSlots.erase(it);
            alarmsChanged = true;
        }
        --counts[key];
        return true;
    };
    auto addOne = [&](const SyncRecord& r) {
        const QByteArray key = recordKey(r);
        if (r.kind == SyncRecord::Kind::Event) {
            m_state.Events.append(r.event);
            // Keeps a mark for each event; the new one is empty, which means not deleted.
            m_state.DeleteMarks.resize(m_state.Events.size());
            eventSlots.insert(key, m_state.Events.size() - 1);
            eventsChanged = true;
        } else {
            alarmsToAdd.append(r.alarm);
            alarmsChanged = true;
        }
        ++counts[key];
    };
    for (int i : order) {
        SyncEntry& e = m_journal.entries[i];
        switch (e.local) {
        case SyncEntry::Local::Add:
            // Equal counts show that the row is still to be added. If countBefore is 1 and the
            // table has 2, the addition was saved before a kill and is not repeated.
            if (counts.value(recordKey(e.record)) == e.countBefore)
                addOne(e.record);
            break;
        case SyncEntry::Local::Remove:
            if (counts.value(recordKey(e.record)) == e.countBefore)
                removeOne(e.record);
            break;
        case SyncEntry::Local::Replace:
            // The new version is added only if the old one was found and removed, so a replacement
            // cannot increase the number of rows.
            if (counts.value(recordKey(e.previous)) == e.countBefore && removeOne(e.previous))
                addOne(e.record);
            break;
        case SyncEntry::Local::None:
            break;
        }
    }
    if (alarmsChanged) {
        // From the highest slot down: removing 5 before 2 leaves 2 where it was, while the other
        // way round 5 would have moved.
        std::sort(alarmsToRemove.begin(), alarmsToRemove.end(), std::greater<>());
        for (qsizetype slot : alarmsToRemove)
            m_state.Alarms.remove(slot);
        // Keeps slot 0 filled, so that the alarms appended next begin at slot 1.
        if (m_state.Alarms.isEmpty())
            m_state.Alarms.append(AlarmRecord{});
        m_state.Alarms.append(alarmsToAdd);
    }
    m_applying = true;
    // Clears the flag on every way out, including the returns after a failed save.
    const auto applied = qScopeGuard([this] { m_applying = false; });
    if (eventsChanged) {
        const FileResult saved = SaveEventFile(m_state);
        if (!saved.ok) {
            *error = saved.message;
            // Brings the table back to what the file holds. The plans remain in the journal, so
            // the next pass makes them then.
            LoadEventFile(m_state);
            return false;
        }
    }
    if (alarmsChanged) {
        const FileResult saved = SaveAlarms(m_state);
        // The events may already be saved by now; at the next attempt their counts show that they
        // are done, and only the alarms are made up for.
        if (!saved.ok) {
            *error = saved.message;
            LoadAlarms(m_state);
            return false;
        }
    }
    // Plans are struck out only after both files are written; any earlier, a failure would lose
    // them.
    for (SyncEntry& e : m_journal.entries) {
        if (e.local == SyncEntry::Local::Remove)
            e.record = {};
        e.local = SyncEntry::Local::None;
        e.countBefore = 0;
        e.previous = {};
    }
    // Erasing shifts the indices, so queues and look-up tables built before this call are no
    // longer usable; the callers build new ones or end the pass.
    m_journal.entries.erase(std::remove_if(m_journal.entries.begin(), m_journal.entries.end(),
                                           [](const SyncEntry& e) { return e.gone; }),
                            m_journal.entries.end());
    m_localSeq = 0;
    if (!saveJournal()) {
        *error = m_passError;
        return false;
    }
    if (eventsChanged || alarmsChanged) {
        if (alarmsChanged)
            emit m_state.alarmsChanged();
        emit tablesChanged();
    }
    return true;
}

void EventSync::endPass(const QString& error)
{
    // A pass cut short keeps what it learnt: the queue stays for the next.
    if (!error.isEmpty() && m_journalLoaded) {
        QString unused;
        m_journal.save(journalPath(), &unused);
    }
    m_countsValid = false;
    m_adopting = false;
    m_status.overLimit = m_status.foreign = 0;
    for (const SyncEntry& e : m_journal.entries) {
        m_status.overLimit += e.overLimit ? 1 : 0;
        m_status.foreign += e.foreign ? 1 : 0;
    }
    m_status.errorText = error;
    if (error.isEmpty()) {
        m_status.lastSync = m_state.clock().now();
        m_failing = false;
    }
    // Cleared before the signals below, so that a slot connected to them can start a pass of its
    // own.
    m_busy = false;
    // A digest over the foreign texts shows whether any of them changed. Only then is the cached
    // expansion dropped and the display told, so an uneventful pass costs no new expansion.
    QCryptographicHash digest(QCryptographicHash::Sha1);
    for (const SyncEntry& e : std::as_const(m_journal.entries))
        if (e.foreign && !e.gone)
            digest.addData(e.foreignText);
    if (digest.result() != m_foreignDigest) {
        m_foreignDigest = digest.result();
        m_foreign.reset();
        emit foreignItemsChanged();
    }
    // failed() is emitted for the first of a run of failures and not again until a pass has
    // succeeded: three failures in a row give one failed() but three finished(false).
    const bool tell = !error.isEmpty() && !m_failing;
    if (!error.isEmpty())
        m_failing = true;
    if (tell)
        emit failed(error);
    emit finished(error.isEmpty());
    // Makes up for a request that came during the pass. The flag is cleared first, so that this
    // one request does not lead to an endless series.
    if (m_again) {
        m_again = false;
        syncNow();
    }
}
