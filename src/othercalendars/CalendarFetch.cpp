/*
 * Carries one refresh of a calendar from its address to a single FetchOutcome. start() picks one
 * of three routes: a file read on the thread pool, a plain feed download, or a CalDAV
 * conversation. The CalDAV route is a chain of requests in which each answer decides the next: the
 * probe ends at once when the change tag is the one held, otherwise it lists ETags and fetches the
 * differences, or asks for everything. The later steps share m_url, m_cached and m_credentials,
 * which start() must fill before the first request goes out. Each route ends in finish(), directly
 * or through fail().
 */
#include "CalendarFetch.h"

#include "othercalendars/DavMultiStatus.h"

#include "shared/SafeWrite.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// Both getctag and sync-token are asked for, since probeCollection() uses the second as change tag
// when the first is missing or empty.
const QByteArray PropfindCollection =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
    "<d:propfind xmlns:d=\"DAV:\" xmlns:cs=\"http://calendarserver.org/ns/\">"
    "<d:prop><d:resourcetype/><d:displayname/><cs:getctag/><d:sync-token/></d:prop></d:propfind>";

const QByteArray ReportEvents =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
    "<c:calendar-query xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\">"
    "<d:prop><d:getetag/><c:calendar-data/></d:prop>"
    "<c:filter><c:comp-filter name=\"VCALENDAR\"><c:comp-filter name=\"VEVENT\"/></c:comp-filter></c:filter>"
    "</c:calendar-query>";

// resourcetype is needed beside the ETag because a Depth 1 answer can list collections too, and
// listItems() has to tell them from items.
const QByteArray PropfindEtags =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
    "<d:propfind xmlns:d=\"DAV:\"><d:prop><d:getetag/><d:resourcetype/></d:prop></d:propfind>";

// The hrefs come in as decoded paths, so they are percent-encoded again here. "&" is among the
// characters left alone by that step and is then escaped for XML: "/cal/a b&c.ics" becomes
// "/cal/a%20b&amp;c.ics". Doing it the other way round would work on the escape's own characters.
QByteArray multiget(const QList<QByteArray>& hrefs)
{
    QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                      "<c:calendar-multiget xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\">"
                      "<d:prop><d:getetag/><c:calendar-data/></d:prop>";
    for (const QByteArray& href : hrefs)
        body += "<d:href>" + href.toPercentEncoding("/:@!$&'()*+,;=-._~").replace("&", "&amp;") + "</d:href>";
    return body + "</c:calendar-multiget>";
}

struct FileRead
{
    QByteArray text;
    QString error;
};

// Runs on a pool thread and therefore works from its argument alone, without touching the
// CalendarFetch. On failure the error is set and the text is empty; an empty file gives neither,
// and is turned down later by looksLikeICalendarText().
FileRead readCalendarFile(const QString& path)
{
    FileRead r;
    const QFileInfo info(path);
    if (!info.exists()) {
        r.error = QCoreApplication::translate("OtherCalendars", "The file could not be read: it is not there.");
        return r;
    }
    // Checked before the open, because opening or reading something like a pipe can block the pool
    // thread for good.
    if (!info.isFile() || !isRegularOrMissing(path)) {
        r.error = QCoreApplication::translate("OtherCalendars", "The file could not be read: it is not a regular file.");
        return r;
    }
    // Turns a large file down before any of it is read into memory.
    if (info.size() > HttpExchange::MaxBodyBytes) {
        r.error = QCoreApplication::translate("OtherCalendars", "The calendar is larger than 50 MB.");
        return r;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        r.error = QCoreApplication::translate("OtherCalendars", "The file could not be read: %1.").arg(f.errorString());
        return r;
    }
    // The file may have grown since its size was taken, so one byte more than the limit is asked
    // for. A result of exactly MaxBodyBytes is still accepted; one byte more proves that the file
    // is too large.
    r.text = f.read(HttpExchange::MaxBodyBytes + 1);
    if (r.text.size() > HttpExchange::MaxBodyBytes) {
        r.text.clear();
        r.error = QCoreApplication::translate("OtherCalendars", "The calendar is larger than 50 MB.");
    }
    return r;
}

} // namespace

// Skips a UTF-8 byte order mark and leading blanks or line breaks, then compares the next 15
// bytes, the length of "BEGIN:VCALENDAR", without regard to case. A text that ends sooner yields a
// shorter piece and so does not match; only the beginning is looked at, not the rest of the
// object.
bool looksLikeICalendarText(const QByteArray& text)
{
    qsizetype i = text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
        ++i;
    return text.mid(i, 15).compare("BEGIN:VCALENDAR", Qt::CaseInsensitive) == 0;
}

// The context becomes the parent, so a fetch still under way is destroyed together with it.
CalendarFetch::CalendarFetch(NetworkSession& network, QObject* context)
    : QObject(context), m_network(network)
{
}

// The cached copy and the credentials are kept by value, so the caller may change its own while
// the requests run.
CalendarFetch* CalendarFetch::start(NetworkSession& network, QThreadPool& pool, const QString& entryUrl,
                                    const QUrl& fetchUrl, CalendarKind guess, const CachedCalendar& cached,
                                    const Credentials& credentials, std::function<void(const FetchOutcome&)> done,
                                    QObject* context)
{
    auto* f = new CalendarFetch(network, context);
    f->m_entryUrl = entryUrl;
    f->m_url = fetchUrl;
    f->m_cached = cached;
    f->m_credentials = credentials;
    f->m_done = std::move(done);
    // A user name in the address is not sent as such; it names the account.
    if (!f->m_url.userName().isEmpty() && f->m_credentials.user.isEmpty())
        f->m_credentials.user = f->m_url.userName();
    // Has to follow the lines that take the user name from the address, since it wipes that name
    // along with any password. From here on the account travels only in m_credentials.
    f->m_url.setUserInfo({});
    // A local address is read as a file whatever the guess says. A cached copy of kind CalDav
    // leads to the probe even when the address alone would suggest a feed, so what an earlier
    // refresh found out is not lost.
    if (guess == CalendarKind::File || fetchUrl.isLocalFile())
        f->readFile(pool);
    else if (guess == CalendarKind::CalDav || cached.kind == CalendarKind::CalDav)
        f->probeCollection();
    else
        f->getFeed();
    return f;
}

namespace {

// The items a multistatus answer carries, with their addresses and ETags.
void appendCalendarData(const QVector<DavResponse>& responses, CachedCalendar& copy)
{
    // documents, hrefs and etags are parallel lists: entry i of each belongs to the same item, so
    // all three grow together or not at all. A response with status 404 (404 / 100 is 4) or
    // without calendar data adds nothing.
    for (const DavResponse& r : responses) {
        const DavProperty* data = r.prop(Dav::CalDav, "calendar-data");
        if (r.status / 100 != 2 || !data)
            continue;
        copy.documents.append(data->text.toUtf8());
        copy.hrefs.append(r.href.path().toUtf8());
        const DavProperty* etag = r.prop(Dav::Ns, "getetag");
        // A missing ETag is stored as an empty one to keep the lists aligned. fetchChanged() never
        // takes an empty ETag as a match, so such an item is fetched again next time.
        copy.etags.append(etag ? etag->text.toUtf8() : QByteArray());
    }
}

} // namespace

// Reaches only a network exchange. A file read has none, so it runs on to its end.
void CalendarFetch::abort()
{
    if (m_exchange)
        m_exchange->abort();
}

// The disk access happens in the pool, while the checks and the comparison with the cached copy
// run in the watcher's slot on this object's thread.
void CalendarFetch::readFile(QThreadPool& pool)
{
    const QString path = m_url.toLocalFile();
    auto* watcher = new QFutureWatcher<FileRead>(this);
    connect(watcher, &QFutureWatcher<FileRead>::finished, this, [this, watcher] {
        const FileRead r = watcher->result();
        FetchOutcome o;
        if (!r.error.isEmpty()) {
            o.errorText = r.error;
        } else if (!looksLikeICalendarText(r.text)) {
            o.errorText = QCoreApplication::translate("OtherCalendars", "This is not an iCalendar file.");
        } else {
            o.ok = true;
            // A file has no tag to compare, so "unchanged" means byte for byte the same as the one
            // document held. With nothing held it is a change, and the caller gets the copy to
            // expand.
            o.unchanged = !m_cached.isEmpty() && m_cached.documents == QList<QByteArray>{r.text};
            o.copy.url = m_entryUrl;
            o.copy.kind = CalendarKind::File;
            o.copy.fetched = QDateTime::currentDateTimeUtc();
            o.copy.documents = {r.text};
        }
        finish(o);
    });
    // Started after the connection is made, so that even a very quick read cannot finish
    // unnoticed.
    watcher->setFuture(QtConcurrent::run(&pool, readCalendarFile, path));
}

// Fetches the address as one document. It is the route for feeds and also the fallback of
// probeCollection(), in which case a cached CalDAV copy is held and no If-None-Match is sent.
void CalendarFetch::getFeed()
{
    HttpExchange::Headers headers{{"Accept", "text/calendar, */*;q=0.5"}};
    // Only a copy we still hold may be confirmed by "not modified".
    if (!m_cached.etag.isEmpty() && m_cached.kind == CalendarKind::Feed && !m_cached.documents.isEmpty())
        headers.append({"If-None-Match", m_cached.etag});
    m_exchange = HttpExchange::send(m_network, "GET", m_url, {}, headers, m_credentials, [this](const HttpAnswer& a) {
        FetchOutcome o;
        // Comes before the checks on the body, because a 304 has none. The outcome's copy stays
        // empty: the caller goes on with the one it holds.
        if (a.failure == HttpAnswer::Failure::None && a.status == 304) {
            o.ok = true;
            o.unchanged = true;
            finish(o);
            return;
        }
        if (!a.ok()) {
            fail(a);
            return;
        }
        // A server may answer a calendar address with a web page, such as a sign-in form, and
        // still report success. Without this test that page would be handed on as the new copy.
        if (!looksLikeICalendarText(a.body)) {
            o.errorText = QCoreApplication::translate("OtherCalendars", "This is not an iCalendar file.");
            finish(o);
            return;
        }
        o.ok = true;
        o.copy.url = m_entryUrl;
        o.copy.kind = CalendarKind::Feed;
        o.copy.fetched = QDateTime::currentDateTimeUtc();
        // Kept with the copy so that the next refresh can send it as If-None-Match.
        o.copy.etag = a.etag;
        o.copy.documents = {a.body};
        finish(o);
    }, this);
}

// Depth 0 asks about the address itself and not its members, which is why the first response is
// taken as the collection.
void CalendarFetch::probeCollection()
{
    m_exchange = HttpExchange::send(
        m_network, "PROPFIND", m_url, PropfindCollection, {{"Depth", "0"}}, m_credentials,
        [this](const HttpAnswer& a) {
            // These answers are final and are reported as they are. Others, such as 405 from a
            // server that does not know PROPFIND, go on to the test below and end in getFeed().
            if (a.failure != HttpAnswer::Failure::None || a.status == 401 || a.status == 403 || a.status == 404
                || a.status >= 500) {
                fail(a);
                return;
            }
            QVector<DavResponse> responses;
            // The order counts: the body is parsed only for a 207, and first() is reached only
            // once the list is known not to be empty.
            if (a.status != 207 || !parseMultiStatus(a.body, a.url, responses) || responses.isEmpty()
                || !responses.first().hasChild("resourcetype", Dav::CalDav, "calendar")) {
                // No calendar collection: perhaps a feed on a WebDAV server.
                getFeed();
                return;
            }
            const DavResponse& r = responses.first();
            QString ctag;
            if (const DavProperty* p = r.prop(Dav::CalServer, "getctag"))
                ctag = p->text;
            // Either tag is only compared for equality with the one from the last refresh, so both
            // can be kept in the same ctag field.
            if (ctag.isEmpty()) {
                if (const DavProperty* p = r.prop(Dav::Ns, "sync-token"))
                    ctag = p->text;
            }
            QString name;
            if (const DavProperty* p = r.prop(Dav::Ns, "displayname"))
                name = p->text;
            // An empty tag proves nothing, so a server that gives neither tag always goes on to
            // the items.
            if (!ctag.isEmpty() && ctag == m_cached.ctag && m_cached.kind == CalendarKind::CalDav) {
                FetchOutcome o;
                o.ok = true;
                o.unchanged = true;
                finish(o);
                return;
            }
            // With items held, only what changed is fetched again.
            if (m_cached.kind == CalendarKind::CalDav && !m_cached.hrefs.isEmpty())
                listItems(ctag, name);
            else
                reportItems(ctag, name);
        },
        this);
}

// Depth 1 brings the members with their ETags but without their data, which keeps the answer small
// when little has changed.
void CalendarFetch::listItems(const QString& ctag, const QString& name)
{
    m_exchange = HttpExchange::send(
        m_network, "PROPFIND", m_url, PropfindEtags, {{"Depth", "1"}}, m_credentials,
        [this, ctag, name](const HttpAnswer& a) {
            QVector<DavResponse> responses;
            // A failed request ends the refresh, but a listing that arrived and could not be
            // parsed only costs the saving: everything is then asked for in one report.
            if (!a.ok() || !parseMultiStatus(a.body, a.url, responses)) {
                if (!a.ok())
                    fail(a);
                else
                    reportItems(ctag, name);
                return;
            }
            QList<QByteArray> hrefs;
            QList<QByteArray> etags;
            for (const DavResponse& r : responses) {
                const DavProperty* etag = r.prop(Dav::Ns, "getetag");
                // Only members with an ETag that are not collections themselves count as items.
                // hrefs and etags are filled in step, as fetchChanged() reads them by the same
                // index.
                if (r.status / 100 != 2 || !etag || r.hasChild("resourcetype", Dav::Ns, "collection"))
                    continue;
                hrefs.append(r.href.path().toUtf8());
                etags.append(etag->text.toUtf8());
            }
            fetchChanged(ctag, name, hrefs, etags);
        },
        this);
}

// Builds the new copy from the server's listing, not from the old copy, so removed items drop out
// by themselves. With a, b, c held under ETags 1, 2, 3 and a listing of a:1, b:5, d:1, a is
// carried over, b and d are requested, and c is gone.
void CalendarFetch::fetchChanged(const QString& ctag, const QString& name, const QList<QByteArray>& hrefs,
                                 const QList<QByteArray>& etags)
{
    FetchOutcome o;
    o.ok = true;
    o.copy.url = m_entryUrl;
    o.copy.kind = CalendarKind::CalDav;
    o.copy.fetched = QDateTime::currentDateTimeUtc();
    o.copy.ctag = ctag;
    o.copy.name = name;
    QList<QByteArray> wanted;
    for (int i = 0; i < hrefs.size(); ++i) {
        const qsizetype held = m_cached.hrefs.indexOf(hrefs[i]);
        // value() gives an empty array for an index out of range, and the last condition keeps two
        // empty ETags from passing as equal.
        if (held >= 0 && m_cached.etags.value(held) == etags[i] && !etags[i].isEmpty()) {
            o.copy.hrefs.append(hrefs[i]);
            o.copy.etags.append(etags[i]);
            o.copy.documents.append(m_cached.documents.value(held));
        } else {
            wanted.append(hrefs[i]);
        }
    }
    if (wanted.isEmpty()) {
        // Only removals (or a new tag for the same items).
        finish(o);
        return;
    }
    // The lambda owns its own copy of the outcome, already holding the items carried over, and is
    // mutable so that the answer can be added to it. The fetched items therefore come after the
    // carried ones, whatever the listing's order.
    m_exchange = HttpExchange::send(
        m_network, "REPORT", m_url, multiget(wanted), {{"Depth", "1"}}, m_credentials,
        [this, o](const HttpAnswer& a) mutable {
            QVector<DavResponse> responses;
            // When the answer cannot be parsed the half-built copy is dropped, and only its tag
            // and name go into the full report.
            if (!a.ok() || !parseMultiStatus(a.body, a.url, responses)) {
                if (!a.ok())
                    fail(a);
                else
                    reportItems(o.copy.ctag, o.copy.name);
                return;
            }
            appendCalendarData(responses, o.copy);
            finish(o);
        },
        this);
}

// Asks for every event of the collection in one answer. It is used when no items are held and as
// the fallback of the two incremental steps; it has no fallback of its own, so an unreadable
// answer here is an error.
void CalendarFetch::reportItems(const QString& ctag, const QString& name)
{
    m_exchange = HttpExchange::send(
        m_network, "REPORT", m_url, ReportEvents, {{"Depth", "1"}}, m_credentials,
        [this, ctag, name](const HttpAnswer& a) {
            if (!a.ok()) {
                fail(a);
                return;
            }
            QVector<DavResponse> responses;
            if (!parseMultiStatus(a.body, a.url, responses)) {
                FetchOutcome o;
                o.errorText = QCoreApplication::translate("OtherCalendars", "The server's answer could not be read.");
                finish(o);
                return;
            }
            FetchOutcome o;
            o.ok = true;
            o.copy.url = m_entryUrl;
            o.copy.kind = CalendarKind::CalDav;
            o.copy.fetched = QDateTime::currentDateTimeUtc();
            o.copy.ctag = ctag;
            o.copy.name = name;
            // A collection without events leaves the lists empty and is still a success.
            appendCalendarData(responses, o.copy);
            finish(o);
        },
        this);
}

void CalendarFetch::fail(const HttpAnswer& answer)
{
    FetchOutcome o;
    o.errorText = answer.errorText();
    // The status is looked at only when the exchange itself went through, so a broken connection
    // does not lead to a question for a password.
    o.needsPassword = answer.failure == HttpAnswer::Failure::None && (answer.status == 401 || answer.status == 403);
    finish(o);
}

// The callback is moved into a local and the outcome is passed by value, so neither depends on
// this object while the callback runs. deleteLater() only queues the deletion for the event loop,
// which lets the callers up the stack return first.
void CalendarFetch::finish(FetchOutcome outcome)
{
    auto done = std::move(m_done);
    deleteLater();
    if (done)
        done(outcome);
}
