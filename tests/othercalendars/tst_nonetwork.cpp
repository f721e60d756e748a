// The program without its network plugin (missing from the install): the
// calendars say why they are not refreshed, their cached copies stay in use,
// a file calendar still reads, passwords are kept for the run only, and
// nothing crashes. Built without the plugin linked in, and run from a folder
// that holds no plugin file.
#include "othercalendars/CalDavDiscovery.h"
#include "othercalendars/CalendarCache.h"
#include "othercalendars/NetworkAccess.h"
#include "othercalendars/OtherCalendars.h"

#include "platform/Clock.h"
#include "platform/SettingsStore.h"

#include <QFile>
#include <QPluginLoader>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QDate Day(2027, 3, 10);

QByteArray calendarText(const QString& uid, const QString& summary)
{
    return QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nBEGIN:VEVENT\r\nUID:%1\r\n"
                          "DTSTART:20270310T090000\r\nDTEND:20270310T100000\r\nSUMMARY:%2\r\nEND:VEVENT\r\n"
                          "END:VCALENDAR\r\n").arg(uid, summary).toUtf8();
}

QStringList summariesOn(const OtherCalendars& oc, const QDate& day)
{
    QStringList s;
    for (const OtherOccurrence& o : oc.occurrencesOn(day))
        s << o.calendarName + ": " + o.summary;
    return s;
}

} // namespace

class TestNoNetwork : public QObject
{
    Q_OBJECT

private slots:
    void calendarsGoOnWithoutThePlugin();
};

void TestNoNetwork::calendarsGoOnWithoutThePlugin()
{
    for (QObject* linked : QPluginLoader::staticInstances())
        QVERIFY2(!qobject_cast<NetworkAccess*>(linked), "the network plugin is linked into this test");
    QTemporaryDir dir;
    qputenv("XDG_CACHE_HOME", dir.filePath("cache").toUtf8());
    SettingsStore settings(dir.filePath("TavrinCal.ini"));

    const QString feed = QStringLiteral("http://127.0.0.1:9/feed.ics");
    CachedCalendar copy;
    copy.url = feed;
    copy.fetched = QDateTime(Day.addDays(-1), QTime(8, 0), Qt::UTC);
    copy.documents = {calendarText("f1", "Cached standup")};
    QString error;
    QVERIFY2(CalendarCache::save(CalendarCache::pathFor(feed), copy, &error), qPrintable(error));
    const QString file = dir.filePath("home.ics");
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(calendarText("h1", "Dentist"));
    }
    QVERIFY(OtherCalendarList::save(settings, {{feed, "Feed", QColor("#1f77b4"), false, 15},
                                               {file, "Home", QColor("#d62728"), false, 15}}));

    ManualClock clock{QDateTime(Day, QTime(8, 30))};
    OtherCalendars oc(clock, settings);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("network plugin could not be loaded"));
    oc.start();
    QVERIFY(QTest::qWaitFor([&] {
        return oc.status(0).state == CalendarStatus::State::Failed && oc.status(1).state == CalendarStatus::State::Ok;
    }, 20000));
    QVERIFY2(oc.status(0).errorText.contains("network plugin could not be loaded"), qPrintable(oc.status(0).errorText));
    QVERIFY(oc.status(0).fromCache);
    QCOMPARE(summariesOn(oc, Day), (QStringList{"Feed: Cached standup", "Home: Dentist"}));

    // Discovery answers with the same reason instead of hanging.
    bool answered = false;
    CalDavDiscovery* probe = oc.discover(QUrl("http://127.0.0.1:9/"));
    connect(probe, &CalDavDiscovery::finished, this, [&](const AddressProbeResult& r) {
        answered = true;
        QVERIFY2(r.errorText.contains("network plugin could not be loaded"), qPrintable(r.errorText));
    });
    QVERIFY(QTest::qWaitFor([&] { return answered; }, 20000));

    // A password given now is kept for this run, in memory only.
    const QUrl server("https://cal.example.org/dav/");
    bool stored = true;
    oc.credentials().store(server, {"ann", "secret"}, [&](bool ok) { stored = ok; });
    QVERIFY(QTest::qWaitFor([&] { return !stored; }, 10000));
    QVERIFY(!oc.credentials().secretStoreAvailable());
    Credentials back;
    oc.credentials().read(server, "ann", [&](Credentials c) { back = c; });
    QCOMPARE(back.password, QStringLiteral("secret"));
}

QTEST_GUILESS_MAIN(TestNoNetwork)
#include "tst_nonetwork.moc"
