/*
 * Finds out what an address leads to and reports it once. start() picks one of three ways by
 * scheme and path: reading a local file on a worker thread, a GET for a feed, or a chain of
 * PROPFIND requests. Each PROPFIND answer comes back to answered() with the step it was sent for,
 * and that either sends the next request or ends the search. Results go through done(), which
 * emits the signal and schedules the object's deletion.
 */
#include "CalDavDiscovery.h"

#include "othercalendars/CalendarFetch.h"
#include "othercalendars/DavMultiStatus.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// What a request was sent to, which decides the fallback when it leads nowhere. Home also serves
// for the address of a single calendar.
enum Step { Address, WellKnown, Principal, Home };

// The same properties are asked at each step, so answered() can look for a calendar, a home or a
// principal in whatever comes back.
const QByteArray PropfindAll =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
    "<d:propfind xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\" xmlns:a=\"http://apple.com/ns/ical/\">"
    "<d:prop><d:resourcetype/><d:displayname/><a:calendar-color/><c:supported-calendar-component-set/>"
    "<d:current-user-principal/><c:calendar-home-set/></d:prop></d:propfind>";

// Qt reads a nine-character colour as "#AARRGGBB", so the trailing alpha is cut off first:
// "#FF0000CC" becomes "#FF0000".
QColor colorOf(const QString& text)
{
    QString t = text.trimmed();
    // Often written "#RRGGBBAA".
    if (t.size() == 9 && t.startsWith(QLatin1Char('#')))
        t.truncate(7);
    return QColor(t);
}

// Searches the raw text without parsing it. "X-WR-CALNAME;VALUE=TEXT:Work" gives "Work"; trimming
// also removes the carriage return before the line feed.
QString calendarName(const QByteArray& text)
{
    const qsizetype at = text.indexOf("X-WR-CALNAME");
    if (at < 0)
        return {};
    const qsizetype colon = text.indexOf(':', at);
    const qsizetype end = text.indexOf('\n', at);
    // A colon beyond the line's end belongs to a later property, so it does not count.
    if (colon < 0 || (end >= 0 && colon > end))
        return {};
    return QString::fromUtf8(text.mid(colon + 1, (end < 0 ? text.size() : end) - colon - 1)).trimmed();
}

// Trailing slashes go first, because the section after a final slash is empty: "/dav/work/" gives
// "work".
QString lastSegment(const QUrl& url)
{
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return QUrl::fromPercentEncoding(path.section(QLatin1Char('/'), -1).toUtf8());
}

} // namespace

// The user name in the address serves when the credentials have none. User info is then stripped,
// so it does not travel on in requests built from the address; a password written there is not
// taken over.
CalDavDiscovery::CalDavDiscovery(NetworkSession& network, const QUrl& address, const Credentials& credentials,
                                 QObject* parent)
    : QObject(parent), m_network(network), m_address(address), m_credentials(credentials)
{
    if (m_credentials.user.isEmpty())
        m_credentials.user = address.userName();
    m_address.setUserInfo({});
}

void CalDavDiscovery::start()
{
    const QString scheme = m_address.scheme().toLower();
    // Text without a scheme is taken as a path on this machine.
    if (scheme.isEmpty() || m_address.isLocalFile()) {
        readFile(m_address.isLocalFile() ? m_address.toLocalFile() : m_address.toString());
        return;
    }
    if (scheme == QLatin1String("webcal") || scheme == QLatin1String("webcals")) {
        QUrl u = m_address;
        u.setScheme(QStringLiteral("https"));
        getFeed(u);
        return;
    }
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        AddressProbeResult r;
        r.errorText = QCoreApplication::translate("OtherCalendars", "Addresses starting with \"%1:\" cannot be read.").arg(scheme);
        done(r);
        return;
    }
    if (m_address.path().endsWith(QLatin1String(".ics"), Qt::CaseInsensitive)) {
        getFeed(m_address);
        return;
    }
    const QString path = m_address.path();
    if (path.isEmpty() || path == QLatin1String("/")) {
        // RFC 6764: a bare server name is asked where its calendars live.
        m_triedWellKnown = true;
        probe(m_address.resolved(QUrl(QStringLiteral("/.well-known/caldav"))), false, WellKnown);
        return;
    }
    // m_triedWellKnown stays false here, so answered() can still turn to the well-known address if
    // this one yields nothing useful.
    probe(m_address, false, Address);
}

// Reaches a network exchange, not a file being read on the worker. The guarded pointer is null
// once the exchange is gone.
void CalDavDiscovery::abort()
{
    if (m_exchange)
        m_exchange->abort();
}

// Depth 0 asks about the resource itself, depth 1 about its direct children as well, which is how
// a home's calendars are listed.
void CalDavDiscovery::probe(const QUrl& url, bool depthOne, int step)
{
    m_exchange = HttpExchange::send(m_network, "PROPFIND", url, PropfindAll, {{"Depth", depthOne ? "1" : "0"}},
                                    m_credentials, [this, step](const HttpAnswer& a) { answered(a, step); }, this);
}

// The result starts out as Failed, so branches that set just an error text report a failure.
void CalDavDiscovery::answered(const HttpAnswer& a, int step)
{
    AddressProbeResult result;
    result.url = a.url;
    if (a.failure != HttpAnswer::Failure::None) {
        result.errorText = a.errorText();
        done(result);
        return;
    }
    if (a.status == 401 || a.status == 403) {
        result.outcome = AddressProbeResult::Outcome::NeedsPassword;
        result.errorText = a.errorText();
        done(result);
        return;
    }
    QVector<DavResponse> responses;
    // Anything but a 207 that parses and holds at least one response, such as an ordinary web
    // page, counts as no DAV answer.
    const bool multi = a.status == 207 && parseMultiStatus(a.body, a.url, responses) && !responses.isEmpty();
    if (!multi) {
        if (step == WellKnown) {
            // No well-known address: the server's root itself, then a feed.
            probe(m_address.resolved(QUrl(QStringLiteral("/"))), false, Address);
            return;
        }
        // The feed is fetched from the address given at the start, even when this answer came from
        // the server's root.
        if (step == Address) {
            getFeed(m_address);
            return;
        }
        result.errorText = a.errorText();
        done(result);
        return;
    }
    if (step == Home) {
        result.outcome = AddressProbeResult::Outcome::Found;
        result.kind = CalendarKind::CalDav;
        for (const DavResponse& r : responses) {
            // A depth 1 answer also lists the home itself and other kinds of collection; these are
            // passed over.
            if (!r.hasChild("resourcetype", Dav::CalDav, "calendar"))
                continue;
            CalDavCollection c;
            c.url = r.href;
            // Without the final slash, resolving a relative address against the collection would
            // replace its last segment.
            if (!c.url.path().endsWith(QLatin1Char('/')))
                c.url.setPath(c.url.path() + QLatin1Char('/'));
            const DavProperty* name = r.prop(Dav::Ns, "displayname");
            c.displayName = name && !name->text.isEmpty() ? name->text : lastSegment(c.url);
            if (const DavProperty* color = r.prop(Dav::Apple, "calendar-color"))
                c.color = colorOf(color->text);
            // A missing or empty component set counts as holding events; one that names just VTODO
            // drops the collection.
            if (const DavProperty* comps = r.prop(Dav::CalDav, "supported-calendar-component-set"))
                c.events = comps->components.isEmpty() || comps->components.contains(QLatin1String("VEVENT"));
            if (c.events)
                result.collections.append(c);
        }
        if (result.collections.isEmpty()) {
            result.outcome = AddressProbeResult::Outcome::Failed;
            result.errorText = QCoreApplication::translate("OtherCalendars", "The server holds no calendars with events for this user.");
        }
        done(result);
        return;
    }
    const DavResponse& r = responses.first();
    if (r.hasChild("resourcetype", Dav::CalDav, "calendar")) {
        // The address of one calendar.
        probe(r.href, true, Home);
        return;
    }
    if (const DavProperty* home = r.prop(Dav::CalDav, "calendar-home-set"); home && !home->hrefs.isEmpty()) {
        // The href may be a bare path, so it is resolved against the address that answered rather
        // than the one first given.
        probe(a.url.resolved(QUrl(home->hrefs.first())), true, Home);
        return;
    }
    // The step check stops a principal that names itself from being asked again and again.
    if (const DavProperty* principal = r.prop(Dav::Ns, "current-user-principal");
        principal && !principal->hrefs.isEmpty() && step != Principal) {
        probe(a.url.resolved(QUrl(principal->hrefs.first())), false, Principal);
        return;
    }
    // The flag allows one well-known attempt, which keeps the fallbacks from going round in a
    // circle.
    if (!m_triedWellKnown) {
        m_triedWellKnown = true;
        probe(m_address.resolved(QUrl(QStringLiteral("/.well-known/caldav"))), false, WellKnown);
        return;
    }
    if (step == Address) {
        getFeed(m_address);
        return;
    }
    result.errorText = QCoreApplication::translate("OtherCalendars", "No calendars were found at this address.");
    done(result);
}

void CalDavDiscovery::getFeed(const QUrl& url)
{
    m_exchange = HttpExchange::send(
        m_network, "GET", url, {}, {{"Accept", "text/calendar, */*;q=0.5"}}, m_credentials,
        [this](const HttpAnswer& a) {
            AddressProbeResult result;
            result.url = a.url;
            if (a.failure == HttpAnswer::Failure::None && (a.status == 401 || a.status == 403)) {
                result.outcome = AddressProbeResult::Outcome::NeedsPassword;
                result.errorText = a.errorText();
            } else if (!a.ok()) {
                result.errorText = a.errorText();
            } else if (!looksLikeICalendarText(a.body)) {
                result.errorText = QCoreApplication::translate("OtherCalendars", "This is not an iCalendar file.");
            } else {
                result.outcome = AddressProbeResult::Outcome::Found;
                result.kind = CalendarKind::Feed;
                result.name = calendarName(a.body);
                // "/feeds/team.2.ics" gives "team", as the name is cut at the first dot.
                if (result.name.isEmpty())
                    result.name = lastSegment(a.url).section(QLatin1Char('.'), 0, 0);
            }
            done(result);
        },
        this);
}

// The worker captures just the path, and the watcher hands its result back on this object's
// thread, so no member is touched from two threads.
void CalDavDiscovery::readFile(const QString& path)
{
    auto* watcher = new QFutureWatcher<AddressProbeResult>(this);
    connect(watcher, &QFutureWatcher<AddressProbeResult>::finished, this,
            [this, watcher] { done(watcher->result()); });
    watcher->setFuture(QtConcurrent::run([path] {
        AddressProbeResult r;
        const QFileInfo info(path);
        r.url = QUrl::fromLocalFile(info.absoluteFilePath());
        QFile f(path);
        if (!info.isFile() || info.size() > HttpExchange::MaxBodyBytes || !f.open(QIODevice::ReadOnly)) {
            r.errorText = info.size() > HttpExchange::MaxBodyBytes ? QCoreApplication::translate("OtherCalendars", "The calendar is larger than 50 MB.")
                                                                   : QCoreApplication::translate("OtherCalendars", "The file could not be read.");
            return r;
        }
        // The first 64 KiB are enough to recognise the format; a calendar name further down is not
        // found, and the file's base name is used.
        const QByteArray head = f.read(64 * 1024);
        if (!looksLikeICalendarText(head)) {
            r.errorText = QCoreApplication::translate("OtherCalendars", "This is not an iCalendar file.");
            return r;
        }
        r.outcome = AddressProbeResult::Outcome::Found;
        r.kind = CalendarKind::File;
        r.name = calendarName(head);
        if (r.name.isEmpty())
            r.name = info.completeBaseName();
        return r;
    }));
}

// A second result is ignored. Deletion is deferred because this runs inside callbacks of the
// exchange or watcher, which are still on the stack.
void CalDavDiscovery::done(AddressProbeResult result)
{
    if (m_finished)
        return;
    m_finished = true;
    emit finished(result);
    deleteLater();
}
