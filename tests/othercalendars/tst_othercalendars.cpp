// The owner's queries over two local calendars, as the windows, the tool
// tip and the alarm check ask them.
#include "othercalendars/CalDavDiscovery.h"
#include "othercalendars/CalendarCache.h"
#include "othercalendars/OtherCalendars.h"

#include "platform/Clock.h"
#include "platform/SettingsStore.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Stands for today in the whole test, with m_clock starting at 09:30 on it. The event dates in
// startBoth() are written out as text (20270310 to 20270312), so moving this day means moving them
// too.
const QDate Day(2027, 3, 10);

// Takes the events with plain \n line ends and turns every one into the CRLF that iCalendar asks
// for, so events must not bring \r\n of its own. False means the file could not be opened or
// nothing was written.
bool writeCalendar(const QString& path, const QString& events)
{
    // The events text follows the header directly, so a calendar property such as X-WR-CALNAME can
    // be put in front of the first event, as discoversALocalFile() does.
    QString text = "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//test//EN\n" + events + "END:VCALENDAR\n";
    text.replace("\n", "\r\n");
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) > 0;
}

// start and end carry their own separator because they are pasted straight after DTSTART and
// DTEND: ":20270310T180000" for a time, ";VALUE=DATE:20270310" for a whole day. extra goes in
// before END:VEVENT and has to end with a line break.
QString vevent(const QString& uid, const QString& start, const QString& end, const QString& summary,
              const QString& extra = {})
{
    return QStringLiteral("BEGIN:VEVENT\nUID:%1\nDTSTART%2\nDTEND%3\nSUMMARY:%4\n%5END:VEVENT\n")
        .arg(uid, start, end, summary, extra);
}

} // namespace

// Each test gets its own folder, settings file and cache from init(). Most then call startBoth(),
// which writes two calendars, saves the list and waits until both are read; the queries after that
// are checked against the same six events. What comes back later, such as a refresh or a probe's
// answer, is waited for with the event loop running.
class TestOtherCalendars : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after each test function, so these two are not
    // tests themselves.
    void init();
    void cleanup();
    void settingsKeepTheListAsAnArray();
    void queriesMergeTheCalendars();
    void remindersOnlyWhereSwitchedOn();
    void editsAndRemovals();
    void excludedCalendarShowsNothing();
    void clockJumpRefreshesAroundTheNewDay();
    void discoversALocalFile();

private:
    bool startBoth();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SettingsStore> m_settings;
    // Unlike the other members this one is not rebuilt by init(): the test object lives through
    // all tests, so a time set in one is still there in the next. A new test placed after
    // clockJumpRefreshesAroundTheNewDay() has to set the time it needs.
    ManualClock m_clock{QDateTime(Day, QTime(9, 30))};
    std::unique_ptr<OtherCalendars> m_oc;
};

void TestOtherCalendars::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // Set before any OtherCalendars exists, so that cached copies go into the temporary folder and
    // a run starts with an empty cache.
    qputenv("XDG_CACHE_HOME", m_dir->filePath("cache").toUtf8());
    m_settings = std::make_unique<SettingsStore>(m_dir->filePath("TavrinCal.ini"));
}

void TestOtherCalendars::cleanup()
{
    // The calendars were built on the settings object and go first; the folder goes last, since
    // its destructor deletes the files the other two work with.
    m_oc.reset();
    m_settings.reset();
    m_dir.reset();
}

// Home becomes index 0 with reminders off, Work index 1 with reminders on; the tests rely on both.
// True only when both calendars report Ok within 20 seconds.
bool TestOtherCalendars::startBoth()
{
    const QString home = m_dir->filePath("home.ics");
    const QString work = m_dir->filePath("work.ics");
    // The end of an all-day event is exclusive, so Birthday covers the 10th alone. Dinner's alarm
    // is 30 minutes before 18:00, at 17:30, with a text of its own.
    writeCalendar(home, vevent("h1", ";VALUE=DATE:20270310", ";VALUE=DATE:20270311", "Birthday")
                            + vevent("h2", ":20270310T180000", ":20270310T190000", "Dinner",
                                    "BEGIN:VALARM\nACTION:DISPLAY\nDESCRIPTION:Leave now\nTRIGGER:-PT30M\nEND:VALARM\n")
                            + vevent("h3", ":20270311T080000", ":20270311T083000", "Run"));
    // Standup's alarm falls at 08:55 and has no description. Later is the only event on the 12th,
    // which lets a test tell Work's mark from Home's.
    writeCalendar(work, vevent("w1", ":20270310T090000", ":20270310T100000", "Standup",
                              "BEGIN:VALARM\nACTION:DISPLAY\nTRIGGER:-PT5M\nEND:VALARM\n")
                            + vevent("w2", ":20270310T140000", ":20270310T150000", "Review")
                            + vevent("w3", ":20270312T140000", ":20270312T150000", "Later"));
    OtherCalendarEntry a{home, "Home", QColor("#1f77b4"), false, 15};
    OtherCalendarEntry b{work, "Work", QColor("#d62728"), true, 30};
    // The list reaches OtherCalendars through the settings, so it has to be saved before the
    // object is made and started.
    if (!OtherCalendarList::save(*m_settings, {a, b}))
        return false;
    m_oc = std::make_unique<OtherCalendars>(m_clock, *m_settings);
    m_oc->start();
    return QTest::qWaitFor([&] {
        return m_oc->status(0).state == CalendarStatus::State::Ok && m_oc->status(1).state == CalendarStatus::State::Ok;
    }, 20000);
}

void TestOtherCalendars::settingsKeepTheListAsAnArray()
{
    QVERIFY(startBoth());
    QFile ini(m_settings->path());
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray text = ini.readAll();
    QVERIFY2(text.contains("[Calendars]\n"), text.constData());
    QVERIFY(text.contains("size=2\n"));
    QVERIFY(text.contains("2\\Name=Work\n"));
    QVERIFY(text.contains("2\\Color=#d62728\n"));
    QVERIFY(text.contains("1\\Reminders=False\n"));
    QVERIFY(text.contains("2\\RefreshMinutes=30\n"));
    // A second store on the same path reads what was written to disk.
    const QVector<OtherCalendarEntry> back = OtherCalendarList::load(SettingsStore(m_settings->path()));
    QCOMPARE(back, m_oc->entries());
}

void TestOtherCalendars::queriesMergeTheCalendars()
{
    QVERIFY(startBoth());
    QStringList day;
    // Expected order: the all-day event first, then by start time across both calendars, so Work's
    // 09:00 and 14:00 come before Home's 18:00.
    for (const OtherOccurrence& o : m_oc->occurrencesOn(Day))
        day << o.calendarName + ": " + o.summary + (o.allDay ? " (all day)" : " " + o.start.time().toString("HH:mm"));
    QCOMPARE(day, (QStringList{"Home: Birthday (all day)", "Work: Standup 09:00", "Work: Review 14:00",
                               "Home: Dinner 18:00"}));

    // The range runs from the 9th to the 13th, but days without events get no key, which leaves
    // the 10th, 11th and 12th.
    const auto marks = m_oc->markedDays(Day.addDays(-1), Day.addDays(3));
    QCOMPARE(marks.keys(), (QList<QDate>{Day, Day.addDays(1), Day.addDays(2)}));
    // One colour for each calendar, in list order, although each has two events on this day.
    QCOMPARE(marks.value(Day), (QVector<QColor>{QColor("#1f77b4"), QColor("#d62728")}));
    QCOMPARE(marks.value(Day.addDays(2)), QVector<QColor>{QColor("#d62728")});

    // The tool tip: what has not ended at 09:30 today and tomorrow, three at most.
    QStringList next;
    for (const OtherOccurrence& o : m_oc->upcoming(m_clock.now(), Day.addDays(1), 3))
        next << o.summary;
    // Standup runs until 10:00 and so still counts at 09:30. Dinner would be the fourth and is cut
    // by the limit.
    QCOMPARE(next, (QStringList{"Birthday", "Standup", "Review"}));
    next.clear();
    for (const OtherOccurrence& o : m_oc->upcoming(QDateTime(Day, QTime(15, 0)), Day.addDays(1), 5))
        next << o.summary;
    // Review ends at 15:00 sharp and is already out, while Birthday lasts the whole day. Run comes
    // from tomorrow; Later is past the last day asked for.
    QCOMPARE(next, (QStringList{"Birthday", "Dinner", "Run"}));
}

void TestOtherCalendars::remindersOnlyWhereSwitchedOn()
{
    QVERIFY(startBoth());
    // Puts trigger time, text and calendar in one string, so a single comparison covers all three.
    auto texts = [&](const QDateTime& from, const QDateTime& to) {
        QStringList t;
        for (const OtherReminder& r : m_oc->remindersBetween(from, to))
            t << r.trigger.toString("HH:mm") + ' ' + r.text + " (" + r.occurrence.calendarName + ')';
        return t;
    };
    const QDateTime morning(Day, QTime(0, 0));
    const QDateTime night(Day, QTime(23, 59));
    // Home's reminders are off: its dinner does not ring.
    QCOMPARE(texts(morning, night), QStringList{"08:55 Standup (Work)"});
    // (after, upTo]: a minute checked once rings once.
    QCOMPARE(texts(QDateTime(Day, QTime(8, 54)), QDateTime(Day, QTime(8, 55))).size(), 1);
    QCOMPARE(texts(QDateTime(Day, QTime(8, 55)), QDateTime(Day, QTime(8, 56))).size(), 0);

    OtherCalendarEntry home = m_oc->entries().at(0);
    home.reminders = true;
    QVERIFY(m_oc->update(0, home));
    // The new reminder shows at once, without waiting for a refresh. Home's text is the alarm's
    // own description, whereas Standup's alarm has none and shows the summary.
    QCOMPARE(texts(morning, night), (QStringList{"08:55 Standup (Work)", "17:30 Leave now (Home)"}));
    // The first reminder is Standup's, and its key has to carry the event's UID, w1.
    const QString key = m_oc->remindersBetween(morning, night).first().key;
    QVERIFY(key.contains("w1"));
}

void TestOtherCalendars::editsAndRemovals()
{
    QVERIFY(startBoth());
    QSignalSpy changed(m_oc.get(), &OtherCalendars::changed);
    QSignalSpy list(m_oc.get(), &OtherCalendars::listChanged);
    OtherCalendarEntry work = m_oc->entries().at(1);
    work.color = QColor("#00ff00");
    QVERIFY(m_oc->update(1, work));
    // At least one signal is asked for, not an exact number. The new colour is then read as the
    // last mark, since Work follows Home in the list.
    QVERIFY(changed.size() >= 1);
    QCOMPARE(m_oc->markedDays(Day, Day).value(Day).last(), QColor("#00ff00"));

    // Taken before the removal, because index 0 is Work afterwards. The check that the file exists
    // gives its later absence a meaning.
    const QString cache = CalendarCache::pathFor(m_oc->entries().at(0).url);
    QVERIFY(QFile::exists(cache));
    QVERIFY(m_oc->remove(0));
    QCOMPARE(list.size(), 1);
    QVERIFY(!QFile::exists(cache));
    QCOMPARE(m_oc->count(), 1);
    QCOMPARE(m_oc->entries().first().name, QStringLiteral("Work"));
    // Work has moved up from index 1, and its occurrences must carry the new index 0.
    for (const OtherOccurrence& o : m_oc->occurrencesOn(Day))
        QCOMPARE(o.calendar, 0);
    QCOMPARE(OtherCalendarList::load(SettingsStore(m_settings->path())).size(), 1);
}

// The calendar the own events sync with shows nowhere as an other calendar
// (its items are the own ones), and again once it is no longer synced.
void TestOtherCalendars::excludedCalendarShowsNothing()
{
    QVERIFY(startBoth());
    const QDateTime morning(Day, QTime(0, 0));
    const QDateTime night(Day, QTime(23, 59));
    // Asks all four queries and tags each name with the query it came from, so one comparison
    // shows which of them still lets a calendar through. Duplicates are dropped and the names
    // sorted, as only presence matters here.
    auto calendarsShown = [&] {
        QStringList names;
        for (const OtherOccurrence& o : m_oc->occurrencesOn(Day))
            names << "day:" + o.calendarName;
        // Looks at the 12th only, where Work alone has an event; its colour stands in for the
        // name.
        for (const QColor& c : m_oc->markedDays(Day, Day.addDays(2)).value(Day.addDays(2)))
            names << "mark:" + c.name();
        for (const OtherOccurrence& o : m_oc->upcoming(m_clock.now(), Day.addDays(1), 9))
            names << "next:" + o.calendarName;
        for (const OtherReminder& r : m_oc->remindersBetween(morning, night))
            names << "reminder:" + r.occurrence.calendarName;
        names.removeDuplicates();
        names.sort();
        return names;
    };
    const QStringList both{"day:Home", "day:Work", "mark:#d62728", "next:Home", "next:Work", "reminder:Work"};
    QCOMPARE(calendarsShown(), both);

    QSignalSpy changed(m_oc.get(), &OtherCalendars::changed);
    m_oc->setExcluded(QUrl(m_oc->entries().at(1).url));
    // The signal has come by the time setExcluded() returns. Setting the same address again below
    // changes nothing and must stay silent, so the count remains 1.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(calendarsShown(), (QStringList{"day:Home", "next:Home"}));
    // Nothing of it reaches the alarm check either.
    QVERIFY(m_oc->remindersBetween(morning, night).isEmpty());
    m_oc->setExcluded(QUrl(m_oc->entries().at(1).url));
    QCOMPARE(changed.size(), 1);

    // An empty address lifts the exclusion, and the calendar is back without a new start.
    m_oc->setExcluded(QUrl());
    QCOMPARE(changed.size(), 2);
    QCOMPARE(calendarsShown(), both);
}

void TestOtherCalendars::clockJumpRefreshesAroundTheNewDay()
{
    QVERIFY(startBoth());
    const QString far = m_dir->filePath("far.ics");
    const QDate later = Day.addDays(500);
    writeCalendar(far, vevent("f1", ":" + later.toString("yyyyMMdd") + "T120000",
                              ":" + later.toString("yyyyMMdd") + "T130000", "Far away"));
    QVERIFY(m_oc->add({far, "Far", QColor("#8c564b"), false, 15}));
    QVERIFY(QTest::qWaitFor([&] { return m_oc->status(2).state == CalendarStatus::State::Ok; }, 20000));
    // Beyond the 400 days expanded around today.
    QCOMPARE(m_oc->occurrencesOn(later).size(), 0);

    // From day 450 the event on day 500 is 50 days ahead and inside the range, while Day itself
    // lies 450 days back and outside it.
    m_clock.set(QDateTime(Day.addDays(450), QTime(7, 0)));
    m_oc->clockJumped();
    QVERIFY(QTest::qWaitFor([&] { return m_oc->occurrencesOn(later).size() == 1; }, 20000));
    QCOMPARE(m_oc->occurrencesOn(later).first().summary, QStringLiteral("Far away"));
    // And what is now more than 400 days back is gone.
    QCOMPARE(m_oc->occurrencesOn(Day).size(), 0);
}

void TestOtherCalendars::discoversALocalFile()
{
    // Discovery works without start() and with no calendars in the list.
    m_oc = std::make_unique<OtherCalendars>(m_clock, *m_settings);
    const QString path = m_dir->filePath("school.ics");
    QVERIFY(writeCalendar(path, "X-WR-CALNAME:School terms\n" + vevent("s", ":20270310T080000", ":20270310T090000", "Maths")));
    QFile html(m_dir->filePath("page.ics"));
    QVERIFY(html.open(QIODevice::WriteOnly));
    // The name ends in .ics but the content is HTML, so the refusal has to come from what the file
    // holds.
    html.write("<html>no</html>");
    html.close();
    // The spy is attached after discover() has returned, so this relies on finished being emitted
    // later, from the event loop. With no answer in 20 seconds a default result is returned and
    // the comparisons below decide.
    auto probe = [&](const QUrl& url) {
        CalDavDiscovery* job = m_oc->discover(url);
        QSignalSpy spy(job, &CalDavDiscovery::finished);
        spy.wait(20000);
        return spy.isEmpty() ? AddressProbeResult() : spy.first().first().value<AddressProbeResult>();
    };
    const AddressProbeResult found = probe(QUrl::fromLocalFile(path));
    QCOMPARE(found.outcome, AddressProbeResult::Outcome::Found);
    QCOMPARE(found.kind, CalendarKind::File);
    QCOMPARE(found.name, QStringLiteral("School terms"));
    const AddressProbeResult refused = probe(QUrl::fromLocalFile(html.fileName()));
    QCOMPARE(refused.outcome, AddressProbeResult::Outcome::Failed);
    QCOMPARE(refused.errorText, QStringLiteral("This is not an iCalendar file."));
    const AddressProbeResult missing = probe(QUrl::fromLocalFile(m_dir->filePath("none.ics")));
    QCOMPARE(missing.outcome, AddressProbeResult::Outcome::Failed);
}

QTEST_GUILESS_MAIN(TestOtherCalendars)
#include "tst_othercalendars.moc"
