// The other calendars against real servers on 127.0.0.1: Radicale (CalDAV,
// with a password, plain and over TLS) and a feed server with ETags. No
// secret store runs here: passwords live for the run only.
#include "RigProcess.h"

#include "othercalendars/CalDavDiscovery.h"
#include "othercalendars/HttpExchange.h"
#include "othercalendars/OtherCalendars.h"

#include "platform/Clock.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <QFile>
#include "othercalendars/NetworkAccess.h"
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The same pair goes into each Radicale users file, into curl's login and into the credentials
// handed to the code under test. The addresses below spell the path /tester/ out, so this name
// cannot change alone.
const QString User = QStringLiteral("tester");
const QString Password = QStringLiteral("s3cret-Tavrin");
// Must stay the date written in item()'s DTSTART. The event runs from 10:00 to 11:00 UTC, so it
// starts on this date in local zones from UTC-10 to UTC+13.
const QDate Day(2027, 1, 5);

// Builds a calendar with one event on Day. The text in extra goes in as whole property lines just
// before END:VEVENT, which is how a test adds a recurrence rule. The three-argument arg() fills
// the places in one pass, so a percent sign in a summary is not taken for another place.
QByteArray item(const QString& uid, const QString& summary, const QString& extra = {})
{
    QString text = QStringLiteral("BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//test//EN\nBEGIN:VEVENT\nUID:%1\n"
                                  "DTSTAMP:20260101T000000Z\nDTSTART:20270105T100000Z\nDTEND:20270105T110000Z\n"
                                  "SUMMARY:%2\nLOCATION:Room 4\n%3END:VEVENT\nEND:VCALENDAR\n")
                       .arg(uid, summary, extra);
    text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return text.toUtf8();
}

// Replaces the whole content and returns false when the file cannot be opened or the write comes
// up short. The file is closed on return, so a server or curl started by the next statement reads
// the new bytes.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Keeps the order and any duplicates that occurrencesOn() gives. The tests compare the whole list,
// so one entry too many fails them as surely as a missing one.
QStringList summariesOn(const OtherCalendars& oc, const QDate& day)
{
    QStringList s;
    for (const OtherOccurrence& o : oc.occurrencesOn(day))
        s << o.summary;
    return s;
}

// Runs the event loop until the calendar at this index has the state, for 40 seconds at most. It
// returns at once when the state already holds, so after refreshNow() it is only of use because
// refreshNow() has left the old state before it returns; feedFailuresKeepTheCopy() checks that.
bool waitForState(const OtherCalendars& oc, int index, CalendarStatus::State state)
{
    return QTest::qWaitFor([&] { return oc.status(index).state == state; }, 40000);
}

// One running server. startRadicale() fills in the port and the address, which has no slash at its
// end, so callers append the path themselves.
struct Radicale
{
    RigProcess process;
    int port = 0;
    QString url;
};

} // namespace

// Qt Test runs initTestCase() first and then each private slot in the order declared, once per row
// where a _data slot exists. Helpers therefore stay outside the slots section. The servers and the
// directory are shared by all tests, so each test takes file and settings names of its own.
// calDavRefreshCostsOneRequestWhenUnchanged() alters the calendar on m_plain; what discovery
// expects of it, one collection with its name and colour, does not depend on the items inside.
class TestCalendarServers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void feedIsRevalidatedAndKeptOnDisk();
    void feedFailuresKeepTheCopy_data();
    void feedFailuresKeepTheCopy();
    void digestAuthentication();
    void discoversCalDavCalendars();
    void calDavRefreshCostsOneRequestWhenUnchanged();
    void certificates_data();
    void certificates();
    void fileStaysLive();
    void passwordsWithoutSecretStore();

private:
    std::unique_ptr<OtherCalendars> calendars(const QString& name, const QVector<OtherCalendarEntry>& entries);
    bool startRadicale(Radicale& r, const QString& name, const QString& cert = {}, const QString& key = {});
    bool curl(const QStringList& args);

    // Declared first, so it is destroyed last: the directory is still there while the servers and
    // settings stores that use files in it go away.
    QTemporaryDir m_dir;
    // Stands at 08:00 on Day, and nothing here moves it, so results do not depend on the date of
    // the run.
    ManualClock m_clock{QDateTime(Day, QTime(8, 0))};
    RigProcess m_feed;
    QString m_feedUrl;
    QString m_feedLog;
    QString m_feedDir;
    Radicale m_plain;
    Radicale m_trusted;
    Radicale m_untrusted;
    // Keeps each store alive beyond calendars(), which hands only a reference to OtherCalendars.
    // The last one is also used again to play a second program start with the same list.
    QList<std::shared_ptr<SettingsStore>> m_settings;
};

// Changes the server's data from outside the code under test. With -f an HTTP status of 400 or
// more makes curl exit with an error instead of passing as a finished transfer; -k is needed
// because curl is not told about the rig's own CA.
bool TestCalendarServers::curl(const QStringList& args)
{
    return runTool(QStringLiteral("curl"), QStringList{"-sk", "-f", "-o", "/dev/null", "-u", User + ':' + Password} + args);
}

// Starts a server with its own users file and storage folder, so the three instances share no
// data. Without a certificate it speaks plain HTTP and the key is ignored; with one it speaks TLS
// and the address becomes https.
bool TestCalendarServers::startRadicale(Radicale& r, const QString& name, const QString& cert, const QString& key)
{
    const QString dir = m_dir.filePath(name);
    QDir().mkpath(dir + "/collections");
    // The password stands in the file as written, which is what the encryption "plain" in the
    // arguments tells Radicale. The two have to change together.
    writeFile(dir + "/users", (User + ':' + Password + '\n').toUtf8());
    r.port = freePort();
    QStringList args{"--config", "", "--server-hosts", QStringLiteral("127.0.0.1:%1").arg(r.port),
                     "--storage-filesystem-folder", dir + "/collections", "--auth-type", "htpasswd",
                     "--auth-htpasswd-filename", dir + "/users", "--auth-htpasswd-encryption", "plain",
                     "--logging-level", "warning"};
    if (cert.isEmpty())
        args << "--server-ssl" << "False";
    else
        args << "--server-ssl" << "True" << "--server-certificate" << cert << "--server-key" << key;
    r.url = QStringLiteral("%1://127.0.0.1:%2").arg(cert.isEmpty() ? "http" : "https").arg(r.port);
    // A started process does not listen yet, and the callers send requests straight away, so
    // success also means that the port answers.
    return r.process.start(QStringLiteral("radicale"), args) && waitForPort(r.port);
}

// The order matters: environment first, then certificates, then the servers that load them, then
// the calendar data. If a check fails here, Qt Test runs none of the tests.
void TestCalendarServers::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Cache and settings go to the temporary directory, so the run neither reads nor changes those
    // of the user. This has to be set before the first OtherCalendars is made.
    qputenv("XDG_CACHE_HOME", m_dir.filePath("cache").toUtf8());
    qputenv("XDG_CONFIG_HOME", m_dir.filePath("config").toUtf8());
    // No socket exists at this path, so connecting to the session bus fails and no secret store
    // can be reached, even on a desktop that has one. digestAuthentication() and
    // passwordsWithoutSecretStore() count on it.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    // A server that never answers is given up sooner than 30 s; still long
    // enough for a loaded machine's answers from 127.0.0.1.
    HttpExchange::setTimeoutForTests(5000);

    const QString certs = m_dir.filePath("certs");
    QVERIFY(runTool(QStringLiteral("bash"), {QStringLiteral(TAVRIN_RIG_DIR "/caldav_rig.sh"), "make_certs", certs}));
    // Read when the first network access manager is made.
    qputenv("TAVRIN_CA_CERTIFICATES", (certs + "/ca.pem").toUtf8());

    m_feedDir = m_dir.filePath("feed");
    QDir().mkpath(m_feedDir);
    m_feedLog = m_dir.filePath("feed.log");
    QVERIFY(m_feed.start(QStringLiteral("/usr/bin/python3"),
                         {QStringLiteral(TAVRIN_RIG_DIR "/feed_server.py"), m_feedDir, m_feedLog}));
    // The feed server picks its port itself and prints it as its first line of output, so the
    // address is known only after this read.
    QVERIFY(m_feed.process().waitForReadyRead(20000));
    m_feedUrl = QStringLiteral("http://127.0.0.1:%1").arg(QString::fromLatin1(m_feed.process().readLine().trimmed()));

    QVERIFY(startRadicale(m_plain, "plain"));
    QVERIFY(startRadicale(m_trusted, "trusted", certs + "/server.pem", certs + "/server.key"));
    QVERIFY(startRadicale(m_untrusted, "untrusted", certs + "/untrusted.pem", certs + "/untrusted.key"));

    // The colour is written as red, green, blue and then alpha, the order CalDAV clients use.
    // QColor reads eight digits with alpha first and would make #8800ff of it;
    // discoversCalDavCalendars() expects #ff8800.
    const QByteArray mk = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                          "<c:mkcalendar xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\" "
                          "xmlns:a=\"http://apple.com/ns/ical/\"><d:set><d:prop><d:displayname>Work</d:displayname>"
                          "<a:calendar-color>#ff8800ff</a:calendar-color></d:prop></d:set></c:mkcalendar>";
    writeFile(m_dir.filePath("mkcalendar.xml"), mk);
    // m_untrusted gets no calendar, since the connection to it is expected to end at the
    // certificate.
    for (const Radicale* r : {&m_plain, &m_trusted}) {
        // The collection has to exist before an item can be put into it.
        QVERIFY(curl({"-X", "MKCALENDAR", "-H", "Content-Type: application/xml", "--data-binary",
                      "@" + m_dir.filePath("mkcalendar.xml"), r->url + "/tester/work/"}));
        writeFile(m_dir.filePath("standup.ics"), item("standup", "Standup"));
        QVERIFY(curl({"-X", "PUT", "-H", "Content-Type: text/calendar", "--data-binary",
                      "@" + m_dir.filePath("standup.ics"), r->url + "/tester/work/standup.ics"}));
    }
}

// Gives each name its own settings file and saves the entries before the object is made. It does
// not call start(): tests first store passwords, attach spies or set hooks, so that nothing of the
// first refresh is missed. With no entries nothing is saved, which is enough for discovery.
std::unique_ptr<OtherCalendars> TestCalendarServers::calendars(const QString& name,
                                                               const QVector<OtherCalendarEntry>& entries)
{
    auto settings = std::make_shared<SettingsStore>(m_dir.filePath(name + ".ini"));
    m_settings.append(settings);
    if (!entries.isEmpty())
        OtherCalendarList::save(*settings, entries);
    return std::make_unique<OtherCalendars>(m_clock, *settings);
}

// Takes one feed through a first fetch, an unchanged refresh, a changed one, and a new start while
// the server fails. Each step builds on what the one before left in the cache.
void TestCalendarServers::feedIsRevalidatedAndKeptOnDisk()
{
    QVERIFY(writeFile(m_feedDir + "/team.ics", item("t1", "Team lunch")));
    OtherCalendarEntry e;
    e.url = m_feedUrl + "/team.ics";
    e.name = "Team";
    e.color = QColor("#2ca02c");
    {
        // The block ends this object's life before the second one is made, as closing the program
        // would.
        auto oc = calendars("feed", {e});
        oc->start();
        QVERIFY(waitForState(*oc, 0, CalendarStatus::State::Ok));
        QCOMPARE(summariesOn(*oc, Day), QStringList{"Team lunch"});
        QCOMPARE(oc->markedDays(Day.addDays(-1), Day.addDays(1)).value(Day), QVector<QColor>{QColor("#2ca02c")});
        const QVector<OtherOccurrence> listed = oc->occurrencesOn(Day);
        QCOMPARE(listed.first().calendarName, QStringLiteral("Team"));
        QCOMPARE(listed.first().location, QStringLiteral("Room 4"));

        // Unchanged: the server answers "not modified".
        oc->refreshNow();
        // The state is Ok after a full answer as well as after "not modified", so only the
        // server's log can tell them apart. The file is opened anew for each look, because the
        // server goes on writing to it.
        QVERIFY(QTest::qWaitFor([&] {
            QFile log(m_feedLog);
            return log.open(QIODevice::ReadOnly) && log.readAll().contains("GET /team.ics 304 \"");
        }, 20000));
        QVERIFY(waitForState(*oc, 0, CalendarStatus::State::Ok));
        QCOMPARE(summariesOn(*oc, Day), QStringList{"Team lunch"});

        QVERIFY(writeFile(m_feedDir + "/team.ics", item("t1", "Team dinner")));
        oc->refreshNow();
        QVERIFY(QTest::qWaitFor([&] { return summariesOn(*oc, Day) == QStringList{"Team dinner"}; }, 20000));
    }
    // Next start, with the server failing: the copy on disk shows.
    QVERIFY(writeFile(m_feedDir + "/team.ics.mode", "503"));
    // Uses the store that calendars() appended last, so the second start finds the same list
    // without saving it again.
    auto again = std::make_unique<OtherCalendars>(m_clock, *m_settings.last());
    QCOMPARE(summariesOn(*again, Day), QStringList{}); // nothing before start()
    again->start();
    QVERIFY(waitForState(*again, 0, CalendarStatus::State::Failed));
    QCOMPARE(again->status(0).errorText, QStringLiteral("The server failed (HTTP 503)."));
    // Failed and a filled day go together: the state tells of the refresh, while this flag tells
    // that the entries shown come from disk.
    QVERIFY(again->status(0).fromCache);
    QCOMPARE(summariesOn(*again, Day), QStringList{"Team dinner"});
}

// The mode is what the feed server reads from the file named like the calendar plus ".mode". It
// also goes into the file name, the UID and the settings name, so no row finds another row's
// cached copy.
void TestCalendarServers::feedFailuresKeepTheCopy_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QString>("error");
    QTest::newRow("404") << QByteArray("404") << "The calendar was not found (HTTP 404).";
    QTest::newRow("500") << QByteArray("500") << "The server failed (HTTP 500).";
    // No user name or password was sent here, hence the text that asks for them. After a rejected
    // password the same status reads differently; see digestAuthentication().
    QTest::newRow("401") << QByteArray("401") << "The server asks for a user name and password (HTTP 401).";
    QTest::newRow("403") << QByteArray("403") << "Wrong user name or password, or no access to this calendar (HTTP 403).";
    QTest::newRow("redirect loop") << QByteArray("loop") << "Too many redirections (a redirect loop).";
    QTest::newRow("over 50 MB") << QByteArray("big") << "The calendar is larger than 50 MB.";
    QTest::newRow("not iCalendar") << QByteArray("html") << "This is not an iCalendar file.";
    // The text names 30 seconds although initTestCase() shortens the wait to 5, so the row takes
    // far less time than it says.
    QTest::newRow("no answer") << QByteArray("hang") << "No answer within 30 seconds.";
}

// Fetches once with success, so that there is a copy to keep, and then makes the same address fail
// in the way the row names.
void TestCalendarServers::feedFailuresKeepTheCopy()
{
    QFETCH(QByteArray, mode);
    QFETCH(QString, error);
    const QString name = "f-" + QString::fromLatin1(mode) + ".ics";
    QVERIFY(writeFile(m_feedDir + '/' + name, item("x-" + mode, "Kept")));
    QFile::remove(m_feedDir + '/' + name + ".mode");
    OtherCalendarEntry e;
    e.url = m_feedUrl + '/' + name;
    e.name = "Feed";
    e.color = Qt::red;
    auto oc = calendars("failures-" + mode, {e});
    // Attached before start(), so the count of one further down also shows that the good first
    // refresh reported no failure.
    QSignalSpy failed(oc.get(), &OtherCalendars::refreshFailed);
    oc->start();
    QVERIFY(waitForState(*oc, 0, CalendarStatus::State::Ok));

    QVERIFY(writeFile(m_feedDir + '/' + name + ".mode", mode));
    oc->refreshNow();
    QVERIFY(waitForState(*oc, 0, CalendarStatus::State::Failed));
    QCOMPARE(oc->status(0).errorText, error);
    QCOMPARE(summariesOn(*oc, Day), QStringList{"Kept"});
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first().at(1).toString(), error);

    // The same error again is not told again.
    oc->refreshNow();
    // The state has to change before refreshNow() returns. Otherwise the wait below would be
    // satisfied by the failure from the round before.
    QCOMPARE(oc->status(0).state, CalendarStatus::State::Refreshing);
    QVERIFY(waitForState(*oc, 0, CalendarStatus::State::Failed));
    QCOMPARE(failed.size(), 1);
    QCOMPARE(summariesOn(*oc, Day), QStringList{"Kept"});
}

// Tries a wrong password and then the right one in the same object, to show that a rejected
// password can be replaced without a restart.
void TestCalendarServers::digestAuthentication()
{
    QVERIFY(writeFile(m_feedDir + "/private.ics", item("p1", "Private")));
    QVERIFY(writeFile(m_feedDir + "/private.ics.mode", "digest anna:Digest-Pw"));
    QUrl url(m_feedUrl + "/private.ics");
    // The address carries the user name only; the password goes through credentials().
    url.setUserName("anna");
    OtherCalendarEntry e{url.toString(), "Private", Qt::darkGreen, false, 15};
    auto oc = calendars("digest", {e});
    // Starts as true and is waited on to become false: with no secret store the callback reports
    // failure. The password is kept for the run all the same, as the text about a wrong password
    // below shows.
    bool stored = true;
    oc->credentials().store(url, {"anna", "Wrong-Pw"}, [&](bool ok) { stored = ok; });
    QVERIFY(QTest::qWaitFor([&] { return !stored; }, 10000));
    oc->start();
    QVERIFY(waitForState(*oc, 0, CalendarStatus::State::Failed));
    QCOMPARE(oc->status(0).errorText, QStringLiteral("Wrong user name or password (HTTP 401)."));
    QVERIFY(oc->status(0).needsPassword);

    // No wait is needed before the refresh, which already has to use the new password.
    oc->credentials().store(url, {"anna", "Digest-Pw"});
    oc->refreshNow();
    QVERIFY(waitForState(*oc, 0, CalendarStatus::State::Ok));
    QCOMPARE(summariesOn(*oc, Day), QStringList{"Private"});
}

// Probes addresses as a user might type them: without a login, with a wrong one, with the right
// one, and an address that is a feed and not CalDAV.
void TestCalendarServers::discoversCalDavCalendars()
{
    auto oc = calendars("discovery", {});
    // Waits for the job's one result by running the event loop. The spy is attached after
    // discover() returns, which works because the result arrives later through the event loop. If
    // none comes in 30 seconds, a default result is returned instead of reading from an empty
    // list.
    auto probe = [&](const QString& url, const Credentials& c) {
        CalDavDiscovery* job = oc->discover(QUrl(url), c);
        QSignalSpy spy(job, &CalDavDiscovery::finished);
        spy.wait(30000);
        return spy.isEmpty() ? AddressProbeResult() : spy.first().first().value<AddressProbeResult>();
    };
    const AddressProbeResult anonymous = probe(m_plain.url + "/", {});
    QCOMPARE(anonymous.outcome, AddressProbeResult::Outcome::NeedsPassword);

    const AddressProbeResult wrong = probe(m_plain.url + "/", {User, "not-it"});
    QCOMPARE(wrong.outcome, AddressProbeResult::Outcome::NeedsPassword);
    QCOMPARE(wrong.errorText, QStringLiteral("Wrong user name or password (HTTP 401)."));

    // From the bare server name (RFC 6764), and from the calendar's own address.
    for (const QString& address : {m_plain.url, m_plain.url + "/tester/work/"}) {
        const AddressProbeResult found = probe(address, {User, Password});
        QCOMPARE(found.outcome, AddressProbeResult::Outcome::Found);
        QCOMPARE(found.kind, CalendarKind::CalDav);
        QCOMPARE(found.collections.size(), 1);
        QCOMPARE(found.collections.first().displayName, QStringLiteral("Work"));
        QCOMPARE(found.collections.first().color, QColor("#ff8800"));
        QCOMPARE(found.collections.first().url.path(), QStringLiteral("/tester/work/"));
    }

    // There is no event in this file, and it still counts as found: the name comes from
    // X-WR-CALNAME alone.
    QVERIFY(writeFile(m_feedDir + "/named.ics", QByteArray("BEGIN:VCALENDAR\r\nX-WR-CALNAME:Holidays\r\nEND:VCALENDAR\r\n")));
    const AddressProbeResult feed = probe(m_feedUrl + "/named.ics", {});
    QCOMPARE(feed.outcome, AddressProbeResult::Outcome::Found);
    QCOMPARE(feed.kind, CalendarKind::Feed);
    QCOMPARE(feed.name, QStringLiteral("Holidays"));
}

void TestCalendarServers::calDavRefreshCostsOneRequestWhenUnchanged()
{
    QUrl url(m_plain.url + "/tester/work/");
    url.setUserName(User);
    OtherCalendarEntry e;
    e.url = url.toString();
    e.name = "Work";
    e.color = QColor("#ff8800");
    e.reminders = true;
    auto oc = calendars("caldav", {e});
    bool stored = true;
    oc->credentials().store(url, {User, Password}, [&](bool ok) { stored = ok; });
    // Either sign will do: the callback reported failure, or the store is already known to be
    // missing.
    QVERIFY(QTest::qWaitFor([&] { return !stored || !oc->credentials().secretStoreAvailable(); }, 10000));

    int requests = 0;
    oc->network().setAnsweredHook([&](const QByteArray&, const QUrl&) { ++requests; });
    oc->start();
    QVERIFY(waitForState(*oc, 0, CalendarStatus::State::Ok));
    QCOMPARE(oc->status(0).kind, CalendarKind::CalDav);
    QCOMPARE(summariesOn(*oc, Day), QStringList{"Standup"});

    // The first synchronisation has to fetch the items and may take several requests; only those
    // of the next refresh are counted.
    requests = 0;
    oc->refreshNow();
    QVERIFY(waitForState(*oc, 0, CalendarStatus::State::Ok));
    // One PROPFIND (after the 401 that asks for the password, which Qt then
    // sends by itself on the same request).
    QCOMPARE(requests, 1);

    // A weekly series with one instance moved, put by the test as a client would.
    writeFile(m_dir.filePath("series.ics"),
              item("series", "Review", "RRULE:FREQ=WEEKLY;COUNT=3\r\n")
                  .replace("END:VCALENDAR", "BEGIN:VEVENT\r\nUID:series\r\nDTSTAMP:20260101T000000Z\r\n"
                                             "RECURRENCE-ID:20270112T100000Z\r\nDTSTART:20270113T150000Z\r\n"
                                             "DTEND:20270113T160000Z\r\nSUMMARY:Review moved\r\nEND:VEVENT\r\nEND:VCALENDAR"));
    QVERIFY(curl({"-X", "PUT", "-H", "Content-Type: text/calendar", "--data-binary", "@" + m_dir.filePath("series.ics"),
                  m_plain.url + "/tester/work/series.ics"}));
    oc->refreshNow();
    QVERIFY(QTest::qWaitFor([&] { return summariesOn(*oc, Day).size() == 2; }, 20000));
    // The series starts on Tuesday 5 January and has three dates: the 5th, 12th and 19th. The
    // second is moved to the 13th at 15:00, so day 7 is empty, day 8 has the moved one and day 14
    // the third.
    QCOMPARE(summariesOn(*oc, Day.addDays(7)), QStringList{});
    QCOMPARE(summariesOn(*oc, Day.addDays(8)), QStringList{"Review moved"});
    QCOMPARE(summariesOn(*oc, Day.addDays(14)), QStringList{"Review"});

    // One item changed, one removed: only the changed one is fetched again.
    writeFile(m_dir.filePath("standup.ics"), item("standup", "Standup online"));
    QVERIFY(curl({"-X", "PUT", "-H", "Content-Type: text/calendar", "--data-binary",
                  "@" + m_dir.filePath("standup.ics"), m_plain.url + "/tester/work/standup.ics"}));
    QVERIFY(curl({"-X", "DELETE", m_plain.url + "/tester/work/series.ics"}));
    QList<QByteArray> bodies;
    oc->network().setAnsweredHook([&](const QByteArray& method, const QUrl& url) {
        bodies << url.path().toUtf8() + ' ' + method;
    });
    oc->refreshNow();
    // Waiting for exactly this one entry covers the change and the removal together.
    QVERIFY(QTest::qWaitFor([&] { return summariesOn(*oc, Day) == QStringList{"Standup online"}; }, 20000));
    QCOMPARE(summariesOn(*oc, Day.addDays(14)), QStringList{});
    // All requests go to the collection: two PROPFINDs, then a single REPORT. The deleted item
    // causes no request of its own.
    QCOMPARE(bodies, (QList<QByteArray>{"/tester/work/ PROPFIND", "/tester/work/ PROPFIND", "/tester/work/ REPORT"}));
}

void TestCalendarServers::certificates_data()
{
    QTest::addColumn<bool>("trusted");
    QTest::newRow("signed by the CA the program is told to trust") << true;
    QTest::newRow("self-signed, not trusted") << false;
}

// Sends the same probe to two servers that differ in their certificate and in having a calendar.
// The refused certificate has to arrive as an ordinary result through finished, not as a missing
// answer.
void TestCalendarServers::certificates()
{
    QFETCH(bool, trusted);
    auto oc = calendars(trusted ? "tls-ok" : "tls-bad", {});
    const QString base = trusted ? m_trusted.url : m_untrusted.url;
    CalDavDiscovery* job = oc->discover(QUrl(base + "/tester/"), {User, Password});
    QSignalSpy spy(job, &CalDavDiscovery::finished);
    QVERIFY(spy.wait(30000));
    const auto result = spy.first().first().value<AddressProbeResult>();
    if (trusted) {
        QCOMPARE(result.outcome, AddressProbeResult::Outcome::Found);
        QCOMPARE(result.collections.size(), 1);
    } else {
        QCOMPARE(result.outcome, AddressProbeResult::Outcome::Failed);
        QVERIFY2(result.errorText.startsWith("The server's certificate was refused: "), qPrintable(result.errorText));
        // OpenSSL releases differ in whether they write this with a hyphen, and the text is passed
        // on as it comes.
        QVERIFY2(result.errorText.contains("self signed", Qt::CaseInsensitive)
                     || result.errorText.contains("self-signed", Qt::CaseInsensitive),
                 qPrintable(result.errorText));
    }
}

void TestCalendarServers::fileStaysLive()
{
    const QString path = m_dir.filePath("mine.ics");
    QVERIFY(writeFile(path, item("m1", "Piano")));
    OtherCalendarEntry e;
    // A plain path without a scheme, which has to be recognised as a local file.
    e.url = path;
    e.name = "Mine";
    e.color = Qt::blue;
    auto oc = calendars("file", {e});
    oc->start();
    QVERIFY(waitForState(*oc, 0, CalendarStatus::State::Ok));
    QCOMPARE(oc->status(0).kind, CalendarKind::File);
    QCOMPARE(summariesOn(*oc, Day), QStringList{"Piano"});
    // Changed by another program: shown without asking.
    QVERIFY(writeFile(path, item("m1", "Violin")));
    // refreshNow() is deliberately not called: the change has to be noticed from the file alone.
    QVERIFY(QTest::qWaitFor([&] { return summariesOn(*oc, Day) == QStringList{"Violin"}; }, 20000));
}

void TestCalendarServers::passwordsWithoutSecretStore()
{
    {
        CalendarCredentials check;
        // Three values in one variable: -1 for no answer yet, 0 for no store, 1 for a store. A
        // bool could not tell "not answered" from "not there".
        int there = -1;
        check.checkSecretStore([&](bool ok) { there = ok; });
        QVERIFY(QTest::qWaitFor([&] { return there != -1; }, 20000));
        QCOMPARE(there, 0);
        QVERIFY(!check.secretStoreAvailable());
        QVERIFY(!check.lastError().isEmpty());
    }
    CalendarCredentials store;
    // A new object, so it has not yet found out that the store is missing. The failed store()
    // below has to announce that exactly once.
    QSignalSpy gone(&store, &CalendarCredentials::secretStoreAvailabilityChanged);
    const QUrl url("https://tester@calendar.example:8443/dav/");
    int result = -1;
    store.store(url, {User, "for-this-run"}, [&](bool ok) { result = ok; });
    QVERIFY(QTest::qWaitFor([&] { return result != -1; }, 20000));
    QCOMPARE(result, 0);
    QVERIFY(!store.secretStoreAvailable());
    QCOMPARE(gone.size(), 1);
    Credentials back;
    // The result is compared without running the event loop, so the callback has to be called
    // before read() returns when the password is held in memory.
    store.read(url, {}, [&](Credentials c) { back = c; });
    QCOMPARE(back.user, User);
    QCOMPARE(back.password, QStringLiteral("for-this-run"));
    // Scheme, user, host and port make the key, and the path is dropped. Calendars of one user on
    // one server therefore share a password.
    QCOMPARE(CalendarCredentials::keyFor(url), QStringLiteral("https://tester@calendar.example:8443"));
}

// Makes a QCoreApplication, which gives the event loop that the network and the waits need without
// requiring a display.
QTEST_GUILESS_MAIN(TestCalendarServers)
#include "tst_calendarservers.moc"
