// The own events and alarms kept the same on two "machines" (two data
// folders) through a real Radicale on 127.0.0.1: the merge cases, the queue
// while the server is away, server faults, and kills in the middle of a pass.
#include "RigProcess.h"

#include "common/TestEvents.h"

#include "alarms/AlarmFile.h"
#include "events/EventFile.h"
#include "othercalendars/HttpExchange.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "storage/AppState.h"
#include "sync/EventSync.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include "othercalendars/NetworkAccessLoader.h"
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString User = QStringLiteral("tester");
const QString Password = QStringLiteral("s3cret-Tavrin");
const QDate Day(2027, 1, 5);

// Reads exactly seven characters of days without checking the length, so a shorter string would be
// read past its end. "0111110" sets slots 1 to 5 of WeekDays to -1, the value these tables use for
// true, and leaves slots 0 and 6 at 0.
AlarmRecord makeAlarm(QTime time, const char* days, QString message, qint16 enabled = -1)
{
    AlarmRecord a;
    a.Enabled = enabled;
    a.TimeOfDay = DayCount::fromTime(time);
    for (int d = 0; d < 7; ++d)
        a.WeekDays[d] = days[d] == '1' ? -1 : 0;
    a.Message = std::move(message);
    return a;
}

// One machine: its own data folder and tables, synced with a collection.
struct Machine
{
    // The lambda hands out the member network at the time of the call. The settings path is given
    // before the folder exists; the body makes the folder first and loads the files after that, so
    // a second Machine on the same folder starts from what the first one saved.
    Machine(Clock& clock, const QString& folder, const QUrl& collection)
        : settings(folder + "/settings.ini")
        , state(clock, settings)
        , sync(state, [this]() -> NetworkSession& { return network; })
    {
        QDir().mkpath(folder);
        state.DataFolder = folder;
        state.allocateEventDays();
        reload();
        sync.setCollection(collection, {User, Password});
    }
    // QVERIFY returns from the function it stands in, here reload() alone: a failed load marks the
    // test as failed, but the constructor goes on.
    void reload()
    {
        QVERIFY(LoadEventFile(state).ok);
        QVERIFY(LoadAlarms(state).ok);
        // Slot 0 of the tables is no record: the loops here start at 1. With an empty list made
        // one long, the first appended alarm lands in slot 1, which mergeCases relies on when it
        // turns Alarms[1] off.
        if (state.Alarms.isEmpty())
            state.Alarms.resize(1);
    }
    // Runs one pass and waits for its end. False means either that the pass reported failure or
    // that two minutes went by without an end.
    bool syncOnce()
    {
        // The spy must exist before the pass starts. Its wait() counts the signals that arrive
        // while it runs, so this relies on finished coming from the event loop and not from inside
        // syncNow().
        QSignalSpy done(&sync, &EventSync::finished);
        sync.syncNow();
        if (!done.wait(120000))
            return false;
        return done.first().first().toBool();
    }
    // Every record as one line, sorted: "E text" or "A text days on".
    QStringList lines() const
    {
        // What two machines must agree on. Slot order is left out on purpose, since each machine
        // may hold the same records in other slots; equal records stay as equal lines, so a
        // doubled record shows. Times are not in the lines.
        QStringList out;
        // DeleteMarks may be shorter than Events, as when records were appended without a resize;
        // a record past its end counts as not deleted.
        for (qsizetype s = 1; s < state.Events.size(); ++s)
            if (!(s < state.DeleteMarks.size() && state.DeleteMarks[s] == QLatin1String("D")))
                out << "E " + state.Events[s].Description;
        for (qsizetype s = 1; s < state.Alarms.size(); ++s) {
            const AlarmRecord& a = state.Alarms[s];
            QString days;
            for (qint16 d : a.WeekDays)
                days += d == -1 ? '1' : '0';
            out << QStringLiteral("A %1 %2 %3").arg(a.Message, days, a.Enabled == -1 ? "on" : "off");
        }
        // Expected lists in the tests have to be in this order: lines with "A" come before lines
        // with "E".
        out.sort();
        return out;
    }
    // Saves at once, and the save writes the whole table. Records a test appended to state.Events
    // by hand before this call are therefore saved with it, and DeleteMarks grows to cover them
    // too.
    void addEvent(const QString& text, QTime time = QTime(9, 0))
    {
        state.Events.append(makeEvent(Day, time, text));
        state.DeleteMarks.resize(state.Events.size());
        QVERIFY(SaveEventFile(state).ok);
    }
    // Gives the first slot with that text that is not marked deleted, or -1. Since slot 0 holds no
    // record, callers test for a result above 0. With two equal texts the later one is not
    // reachable this way.
    qsizetype slotOf(const QString& text) const
    {
        for (qsizetype s = 1; s < state.Events.size(); ++s)
            if (state.Events[s].Description == text && state.DeleteMarks.value(s) != QLatin1String("D"))
                return s;
        return -1;
    }
    // Finds the record by its present text and saves it in the same slot, so a sync has to see it
    // as a change and not as one record gone and another new.
    void editEvent(const QString& from, const QString& to)
    {
        const qsizetype s = slotOf(from);
        QVERIFY(s > 0);
        state.Events[s].Description = to;
        QVERIFY(SaveEventFile(state).ok);
    }
    void deleteEvent(const QString& text)
    {
        const qsizetype s = slotOf(text);
        QVERIFY(s > 0);
        // The record is marked and keeps its slot, so the slots after it do not move; lines() and
        // slotOf() pass over it.
        state.DeleteMarks[s] = QStringLiteral("D");
        QVERIFY(SaveEventFile(state).ok);
    }
    // The events file as changed at `when`: the conflict rule reads it.
    void stampEvents(const QDateTime& when)
    {
        // Has to come after the edit, because the next save gives the file a new time. ReadWrite
        // keeps the content; WriteOnly alone would empty the file.
        QFile f(state.eventsPath());
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(when, QFileDevice::FileModificationTime));
    }

    // The order of these members matters: each is built from those above it, state from settings
    // and sync from state, and network needs networkOwner. They go in reverse, so sync is
    // destroyed while the state it refers to is still there.
    SettingsStore settings;
    AppState state;
    QObject networkOwner;
    NetworkSession& network = *networkAccess().createSession(&networkOwner);
    EventSync sync;
};

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// In the one-sided edits and the two delete stories "here" is A and "there" is B. In the two
// BothEdit stories "here" is B, the machine that syncs second and so meets the conflict. The
// number of the value also names the collection, merge0 to merge8.
enum class Story { LocalEdit, ServerEdit, BothEditHereNewer, BothEditThereNewer, DeleteHereEditThere,
                   EditHereDeleteThere, NewOnBoth, Delete, AlarmOff };

} // namespace

// Lets the test table carry a Story through addColumn and QFETCH. It stands outside the unnamed
// namespace because the macro specialises a Qt template, which has to be done at global scope.
Q_DECLARE_METATYPE(Story)

class TestEventSync : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the tests. The slots ending in _data fill the rows for the
    // test of the same name, which then runs once for each row.
    void initTestCase();
    void mergeCases_data();
    void mergeCases();
    void unchangedCostsOneRequest();
    void savesGoUpAtOnce();
    void copiedDataFilesAreTakenAsTheSame();
    void foreignItemsStayOnTheServer();
    void serverRecordsOverTheLimitStayThere();
    void offlineChangesWaitInTheQueue();
    void conflictWeighsTheEditNotTheLastSave();
    void serverFaults_data();
    void serverFaults();
    void killDuringSync();

private:
    // Helpers stand outside the private slots, or Qt Test would take those without arguments for
    // tests.
    bool startRadicale();
    QUrl makeCollection(const QString& name);
    bool curl(const QStringList& args, QByteArray* out = nullptr);
    QString folder(const QString& name) { return m_dir.filePath(name); }

    // Declared before m_radicale, so that at the end the server object goes first and the folder
    // with its collections is removed after it.
    QTemporaryDir m_dir;
    SystemClock m_clock;
    RigProcess m_radicale;
    // 0 until the first start picks a port. It is kept after that, so a server started again
    // answers at the address the machines already have.
    int m_port = 0;
    QString m_url;
};

// With -f, curl ends with an error for an HTTP status of 400 or more, so a refused request does
// not pass for a good one.
bool TestEventSync::curl(const QStringList& args, QByteArray* out)
{
    return runTool(QStringLiteral("curl"), QStringList{"-s", "-f", "-u", User + ':' + Password} + args, out);
}

// Also called by tests that stopped the server. Port and storage folder are the same each time, so
// the new process serves the collections and items the old one left.
bool TestEventSync::startRadicale()
{
    const QString dir = m_dir.filePath("radicale");
    QDir().mkpath(dir + "/collections");
    QFile users(dir + "/users");
    if (!users.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    users.write((User + ':' + Password + '\n').toUtf8());
    // Closed before the server starts, so that the line with the user is on disk and not still in
    // the buffer of QFile.
    users.close();
    if (m_port == 0)
        m_port = freePort();
    const QStringList args{"--config", "", "--server-hosts", QStringLiteral("127.0.0.1:%1").arg(m_port),
                           "--storage-filesystem-folder", dir + "/collections", "--auth-type", "htpasswd",
                           "--auth-htpasswd-filename", dir + "/users", "--auth-htpasswd-encryption", "plain",
                           "--server-ssl", "False", "--logging-level", "warning"};
    m_url = QStringLiteral("http://127.0.0.1:%1").arg(m_port);
    // A started process may not listen yet; waiting for the port keeps the first request of a test
    // from coming too early.
    return m_radicale.start(QStringLiteral("radicale"), args) && waitForPort(m_port);
}

// Each test needs a name of its own, since MKCALENDAR fails on a collection that already exists. A
// failure gives an empty URL, for which isValid() is false. The slash at the end lets a test
// append an item's file name.
QUrl TestEventSync::makeCollection(const QString& name)
{
    const QString url = QStringLiteral("%1/%2/%3/").arg(m_url, User, name);
    if (!curl({"-X", "MKCALENDAR", url}))
        return {};
    return QUrl(url);
}

void TestEventSync::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A request without an answer should fail well within the two minutes syncOnce() waits, so
    // that the pass itself reports the fault.
    HttpExchange::setTimeoutForTests(4000);
    QVERIFY(startRadicale());
}

void TestEventSync::mergeCases_data()
{
    QTest::addColumn<Story>("story");
    QTest::addColumn<QStringList>("expected");
    const QString alarm = QStringLiteral("A Wake 0111110 on");
    QTest::newRow("edited here") << Story::LocalEdit << QStringList{alarm, "E One A", "E Two"};
    QTest::newRow("edited there") << Story::ServerEdit << QStringList{alarm, "E One B", "E Two"};
    // The losing edit is not dropped: it comes back as a record of its own with " (conflict copy)"
    // after its text. The newer edit keeps the plain text.
    QTest::newRow("both, here newer")
        << Story::BothEditHereNewer << QStringList{alarm, "E One A (conflict copy)", "E One B", "E Two"};
    QTest::newRow("both, there newer")
        << Story::BothEditThereNewer << QStringList{alarm, "E One A", "E One B (conflict copy)", "E Two"};
    // An edit wins over a delete whichever of the two reached the server first, as this row and
    // the next show. A delete stands when the other side left the record alone, as in "deleted".
    QTest::newRow("deleted here, edited there") << Story::DeleteHereEditThere << QStringList{alarm, "E One B", "E Two"};
    QTest::newRow("edited here, deleted there") << Story::EditHereDeleteThere << QStringList{alarm, "E One A", "E Two"};
    QTest::newRow("new on both") << Story::NewOnBoth << QStringList{alarm, "E New A", "E New B", "E One", "E Two"};
    QTest::newRow("deleted") << Story::Delete << QStringList{alarm, "E One"};
    QTest::newRow("alarm turned off") << Story::AlarmOff << QStringList{"A Wake 0111110 off", "E One", "E Two"};
}

void TestEventSync::mergeCases()
{
    QFETCH(Story, story);
    QFETCH(QStringList, expected);
    const QString name = QStringLiteral("merge%1").arg(int(story));
    const QUrl collection = makeCollection(name);
    QVERIFY(collection.isValid());
    Machine a(m_clock, folder(name + "/a"), collection);
    Machine b(m_clock, folder(name + "/b"), collection);
    a.addEvent("One");
    a.addEvent("Two", QTime(18, 30));
    a.state.Alarms.append(makeAlarm(QTime(7, 0), "0111110", "Wake"));
    QVERIFY(SaveAlarms(a.state).ok);
    // A sends its records up and B takes them down, so both start the story from the same synced
    // state. Without this common start, the later edits would be new records to the other side
    // rather than changes of a known one.
    QVERIFY(a.syncOnce());
    QVERIFY(b.syncOnce());
    QCOMPARE(b.lines(), a.lines());

    // An hour is far more than the time the steps between two saves take, so which edit is older
    // does not hang on the speed of the run.
    const QDateTime earlier = QDateTime::currentDateTime().addSecs(-3600);
    switch (story) {
    case Story::LocalEdit:
        a.editEvent("One", "One A");
        QVERIFY(a.syncOnce());
        break;
    case Story::ServerEdit:
        b.editEvent("One", "One B");
        QVERIFY(b.syncOnce());
        break;
    case Story::BothEditHereNewer: // A edited first; B, later, syncs second and keeps its edit
        a.editEvent("One", "One A");
        a.stampEvents(earlier);
        // A's edit goes up with a time an hour back. B then finds the item changed on the server
        // as well as in its own table, weighs its own edit as newer, keeps "One B" and stores "One
        // A" as the copy.
        QVERIFY(a.syncOnce());
        b.editEvent("One", "One B");
        QVERIFY(b.syncOnce());
        QCOMPARE(b.sync.status().conflicts, 1);
        break;
    case Story::BothEditThereNewer: // B edited first but syncs second: A's newer edit wins
        b.editEvent("One", "One B");
        b.stampEvents(earlier);
        a.editEvent("One", "One A");
        QVERIFY(a.syncOnce());
        QVERIFY(b.syncOnce());
        // Counted on B, whose pass came second and found both sides changed; A's pass had met no
        // other edit.
        QCOMPARE(b.sync.status().conflicts, 1);
        break;
    case Story::DeleteHereEditThere:
        a.deleteEvent("One");
        QVERIFY(a.syncOnce());
        // B has not heard of the delete yet. Its pass finds the item gone from the server but its
        // own record changed, and the record has to go up again.
        b.editEvent("One", "One B");
        QVERIFY(b.syncOnce());
        break;
    case Story::EditHereDeleteThere:
        a.editEvent("One", "One A");
        QVERIFY(a.syncOnce());
        // B deletes a version that is no longer the one on the server, so its pass must bring A's
        // edit back instead of removing the item.
        b.deleteEvent("One");
        QVERIFY(b.syncOnce());
        break;
    case Story::NewOnBoth:
        a.addEvent("New A");
        b.addEvent("New B");
        QVERIFY(a.syncOnce());
        QVERIFY(b.syncOnce());
        break;
    case Story::Delete:
        a.deleteEvent("Two");
        QVERIFY(a.syncOnce());
        break;
    case Story::AlarmOff:
        a.state.Alarms[1].Enabled = 0;
        QVERIFY(SaveAlarms(a.state).ok);
        QVERIFY(a.syncOnce());
        break;
    }
    // B's pass in the story may have sent up something A has not seen, such as a conflict copy, so
    // A syncs again first. B's pass after that fetches what A alone sent, as in the edited here,
    // deleted and alarm off stories.
    QVERIFY(a.syncOnce());
    QVERIFY(b.syncOnce());
    QCOMPARE(a.lines(), expected);
    QCOMPARE(b.lines(), expected);
    // The server holds each once: a third machine starting empty gets the same.
    Machine c(m_clock, folder(name + "/c"), collection);
    QVERIFY(c.syncOnce());
    QCOMPARE(c.lines(), expected);
}

void TestEventSync::unchangedCostsOneRequest()
{
    const QUrl collection = makeCollection("quiet");
    Machine a(m_clock, folder("quiet/a"), collection);
    for (int i = 0; i < 30; ++i)
        a.addEvent(QStringLiteral("Quiet %1").arg(i));
    QVERIFY(a.syncOnce());
    // The counts in status() are for the latest pass alone: after the edit below, uploaded is 1
    // and not 31.
    QCOMPARE(a.sync.status().uploaded, 30);
    QVERIFY(a.syncOnce());
    // With nothing changed on either side, asking the server for its changes is all a pass may
    // cost, however many records there are.
    QCOMPARE(a.sync.status().requests, 1);
    a.editEvent("Quiet 3", "Quiet 3 changed");
    QVERIFY(a.syncOnce());
    QCOMPARE(a.sync.status().uploaded, 1);
    QCOMPARE(a.sync.status().requests, 2); // the PUT, and the list of changes that has only it
    QVERIFY(QFile::exists(a.sync.journalPath()));
}

void TestEventSync::savesGoUpAtOnce()
{
    const QUrl collection = makeCollection("follow");
    Machine a(m_clock, folder("follow/a"), collection);
    Machine b(m_clock, folder("follow/b"), collection);
    // From here a save starts a pass by itself; the test does not call syncNow() for the first
    // event.
    a.sync.followSaves(true);
    bool editorOpen = true;
    // The lambda holds editorOpen by reference, so setting the variable later is enough to change
    // its answer.
    a.sync.setTablesFree([&] { return !editorOpen; });
    QSignalSpy passes(&a.sync, &EventSync::finished);
    a.addEvent("Saved once");
    // An open editor holds a slot of the tables: the pass waits for it.
    QTest::qWait(800);
    QCOMPARE(passes.size(), 0);
    editorOpen = false;
    // Nothing tells sync that the editor has closed, so it has to ask again on its own for the
    // waiting pass to start.
    QVERIFY(passes.wait(20000));
    QVERIFY(passes.first().first().toBool());
    QVERIFY(b.syncOnce());
    QCOMPARE(b.lines(), QStringList{"E Saved once"});
    // What comes down is saved without a pass of its own for that save.
    b.addEvent("From B");
    QVERIFY(b.syncOnce());
    passes.clear();
    QVERIFY(a.syncOnce());
    QCOMPARE(a.lines(), (QStringList{"E From B", "E Saved once"}));
    QTest::qWait(800);
    // A's pass saved the event from B, and with followSaves on that save could set off another
    // pass. The one counted is that of syncOnce(); a second would have had 800 ms to show up.
    QCOMPARE(passes.size(), 1);
}

void TestEventSync::copiedDataFilesAreTakenAsTheSame()
{
    const QUrl collection = makeCollection("copied");
    Machine a(m_clock, folder("copied/a"), collection);
    a.addEvent("Both");
    a.addEvent("Both"); // two equal records stay two
    a.addEvent("Only A");
    a.state.Alarms.append(makeAlarm(QTime(7, 0), "0111110", "Wake"));
    QVERIFY(SaveAlarms(a.state).ok);
    QVERIFY(a.syncOnce());
    // B starts with a copy of the files, made by hand before syncing, and one more.
    QDir().mkpath(folder("copied/b"));
    // Copied before B is built, because its constructor loads the files. Only the two data files
    // are taken, so B knows the records but has nothing that says they were synced before.
    QVERIFY(QFile::copy(a.state.eventsPath(), folder("copied/b") + "/Events.dat"));
    QVERIFY(QFile::copy(a.state.alarmsPath(), folder("copied/b") + "/Alarms.dat"));
    Machine b(m_clock, folder("copied/b"), collection);
    // B has not synced yet, so its pass cannot tell a record deleted here from one it never had.
    // "Only A" therefore comes down again and is in the expected list.
    b.deleteEvent("Only A");
    b.addEvent("Only B");
    QVERIFY(b.syncOnce());
    // The two "Both" events and the alarm are matched with the items on the server; "Only B" is
    // the one record that goes up. Matching by text alone, without counting, could merge the two
    // equal events.
    QCOMPARE(b.sync.status().uploaded, 1);
    const QStringList expected{"A Wake 0111110 on", "E Both", "E Both", "E Only A", "E Only B"};
    QCOMPARE(b.lines(), expected);
    QVERIFY(a.syncOnce());
    QCOMPARE(a.lines(), expected);
    Machine c(m_clock, folder("copied/c"), collection);
    QVERIFY(c.syncOnce());
    QCOMPARE(c.lines(), expected);
}

void TestEventSync::foreignItemsStayOnTheServer()
{
    const QUrl collection = makeCollection("foreign");
    const QString meetingPath = m_dir.filePath("meeting.ics");
    const QByteArray meeting = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//other//EN\r\nBEGIN:VEVENT\r\n"
                               "UID:meeting-1\r\nDTSTAMP:20260101T000000Z\r\nDTSTART:20270104T100000Z\r\n"
                               "DTEND:20270104T110000Z\r\nRRULE:FREQ=WEEKLY;BYDAY=MO\r\nSUMMARY:Team meeting\r\n"
                               "END:VEVENT\r\nEND:VCALENDAR\r\n";
    QFile f(meetingPath);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(meeting);
    f.close();
    const QString url = collection.toString() + "meeting-1.ics";
    QVERIFY(curl({"-X", "PUT", "-H", "Content-Type: text/calendar", "--data-binary", "@" + meetingPath, url}));
    QByteArray before;
    // What the server gives back is kept, not what was sent, since a server may store an item in a
    // form of its own. Later fetches are compared with this.
    QVERIFY(curl({url}, &before));

    Machine a(m_clock, folder("foreign/a"), collection);
    a.addEvent("Mine");
    QVERIFY(a.syncOnce());
    QCOMPARE(a.lines(), QStringList{"E Mine"});
    QCOMPARE(a.sync.status().foreign, 1);
    QCOMPARE(a.sync.foreignItems().size(), 1);
    QVERIFY(a.sync.foreignItems().first().contains("Team meeting"));
    // Shown read-only as another calendar's item, on its Mondays only.
    a.sync.setForeignLook("Team", QColor(Qt::green));
    QDate monday = QDate::currentDate().addDays(7);
    while (monday.dayOfWeek() != Qt::Monday)
        monday = monday.addDays(1);
    const QVector<OtherOccurrence> items = a.sync.foreignOccurrencesOn(monday);
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first().summary, QStringLiteral("Team meeting"));
    QCOMPARE(items.first().calendarName, QStringLiteral("Team"));
    // The start is given in UTC in the item, so comparing in UTC keeps the check free of the time
    // zone of the computer.
    QCOMPARE(items.first().start.toUTC().time(), QTime(10, 0));
    QVERIFY(a.sync.foreignOccurrencesOn(monday.addDays(1)).isEmpty());
    // Three days to either side of a Monday, from Friday to Thursday, hold no second Monday, so a
    // weekly item marks one day.
    const auto marks = a.sync.foreignMarkedDays(monday.addDays(-3), monday.addDays(3));
    QCOMPARE(marks.keys(), QList<QDate>{monday});
    QCOMPARE(marks.value(monday), QVector<QColor>{QColor(Qt::green)});
    a.editEvent("Mine", "Mine 2");
    // A's own change goes up next to the foreign item. The second pass then works from a state
    // that has both, and the item must come out of both passes byte for byte the same.
    QVERIFY(a.syncOnce());
    QVERIFY(a.syncOnce());
    QByteArray after;
    QVERIFY(curl({url}, &after));
    QCOMPARE(after, before);

    // Turning sync off leaves both sides as they are, even in a pass.
    const QByteArray events = fileBytes(a.state.eventsPath());
    QSignalSpy passes(&a.sync, &EventSync::finished);
    a.sync.syncNow();
    // The event loop has not run since syncNow(), so no answer can have been handled and the pass
    // is surely in the middle.
    QVERIFY(a.sync.busy());
    a.sync.turnOff();
    QVERIFY(!a.sync.busy());
    QTest::qWait(300); // answers of the stopped pass may still come: they are dropped
    QCOMPARE(passes.size(), 0);
    QCOMPARE(fileBytes(a.state.eventsPath()), events);
    QVERIFY(curl({url}, &after));
    QCOMPARE(after, before);
    // Turned on again: nothing goes up twice.
    a.sync.setCollection(collection, {User, Password});
    QVERIFY(a.syncOnce());
    // "Mine 2" is on the server and in the table alike. It has to be recognised as one record, or
    // it would go up a second time and C would show it twice.
    QCOMPARE(a.sync.status().uploaded, 0);
    Machine c(m_clock, folder("foreign/c"), collection);
    QVERIFY(c.syncOnce());
    QCOMPARE(c.lines(), QStringList{"E Mine 2"});
}

void TestEventSync::serverRecordsOverTheLimitStayThere()
{
    const QUrl collection = makeCollection("limits");
    Machine a(m_clock, folder("limits/a"), collection);
    Machine b(m_clock, folder("limits/b"), collection);
    for (int i = 0; i < 3; ++i)
        a.state.Alarms.append(makeAlarm(QTime(6, i), "1111111", QStringLiteral("Server alarm %1").arg(i)));
    QVERIFY(SaveAlarms(a.state).ok);
    QVERIFY(a.syncOnce());
    // B is two short of the most alarms: one of the three fits.
    for (int i = 0; i < EventSync::MaxAlarms - 1; ++i)
        b.state.Alarms.append(makeAlarm(QTime(12, 0), "0000001", QStringLiteral("Mine %1").arg(i), 0));
    QVERIFY(SaveAlarms(b.state).ok);
    QVERIFY(b.syncOnce());
    // Slot 0 is in size() but is no alarm, hence the minus one. B's own MaxAlarms - 1 alarms and
    // one from the server make MaxAlarms; the other two are counted in overLimit. The cast gives
    // both sides of QCOMPARE the same type.
    QCOMPARE(b.state.Alarms.size() - 1, qsizetype(EventSync::MaxAlarms));
    QCOMPARE(b.sync.status().overLimit, 2);
    QVERIFY(b.sync.statusText().contains("2 items of the server did not fit"));
    // Records left out are missing from B's table just as deleted ones would be. A second pass
    // must not take them for deletes and remove them from the server, which A's count of three
    // checks.
    QVERIFY(b.syncOnce());
    QCOMPARE(b.state.Alarms.size() - 1, qsizetype(EventSync::MaxAlarms));
    // Those left out stay on the server: A, with room, still has all three.
    QVERIFY(a.syncOnce());
    int serverAlarms = 0;
    for (const QString& line : a.lines())
        serverAlarms += line.startsWith("A Server alarm") ? 1 : 0;
    QCOMPARE(serverAlarms, 3);
    // Room made on B lets the rest come at the next pass.
    b.state.Alarms.remove(1, 5);
    QVERIFY(SaveAlarms(b.state).ok);
    // The two did not change on the server since the last pass, so a list of changes alone would
    // not name them; B must still know that they are waiting.
    QVERIFY(b.syncOnce());
    QCOMPARE(b.sync.status().overLimit, 0);
    int onB = 0;
    for (const QString& line : b.lines())
        onB += line.startsWith("A Server alarm") ? 1 : 0;
    QCOMPARE(onB, 3);
}

void TestEventSync::offlineChangesWaitInTheQueue()
{
    const QUrl collection = makeCollection("offline");
    Machine a(m_clock, folder("offline/a"), collection);
    Machine b(m_clock, folder("offline/b"), collection);
    a.addEvent("Before");
    QVERIFY(a.syncOnce());
    QVERIFY(b.syncOnce());

    m_radicale.stop();
    a.addEvent("While away");
    a.editEvent("Before", "Before, edited away");
    // Taken after both changes, to show that the failed passes below leave the data file as the
    // user saved it.
    const QByteArray events = fileBytes(a.state.eventsPath());
    QSignalSpy told(&a.sync, &EventSync::failed);
    QVERIFY(!a.syncOnce());
    QVERIFY(!a.sync.status().errorText.isEmpty());
    QVERIFY(!a.syncOnce());
    QCOMPARE(told.size(), 1); // told once, not at each try
    QCOMPARE(fileBytes(a.state.eventsPath()), events);

    QVERIFY(startRadicale());
    QVERIFY(a.syncOnce());
    QVERIFY(a.sync.status().errorText.isEmpty());
    // One for the new event and one for the edited one: each change made while the server was away
    // goes up once, though two passes had already tried.
    QCOMPARE(a.sync.status().uploaded, 2);
    QVERIFY(b.syncOnce());
    QCOMPARE(b.lines(), (QStringList{"E Before, edited away", "E While away"}));
}

void TestEventSync::conflictWeighsTheEditNotTheLastSave()
{
    const QUrl collection = makeCollection("weighs");
    Machine a(m_clock, folder("weighs/a"), collection);
    Machine b(m_clock, folder("weighs/b"), collection);
    a.addEvent("One");
    a.addEvent("Two");
    QVERIFY(a.syncOnce());
    QVERIFY(b.syncOnce());

    // B's edit, an hour ago, while the server was away.
    m_radicale.stop();
    b.editEvent("One", "One B");
    b.stampEvents(QDateTime::currentDateTime().addSecs(-3600));
    // The pass fails, but it is the moment at which B can note the edit with the file's time of an
    // hour ago. The next save gives the file a new time, and the age of this edit could no longer
    // be read from it.
    QVERIFY(!b.syncOnce());
    QVERIFY(startRadicale());
    // A's edit of the same event, now: the newer one.
    a.editEvent("One", "One A");
    QVERIFY(a.syncOnce());
    // B saves an edit of another event after that; its first edit stays as old as it is.
    b.editEvent("Two", "Two B");
    QVERIFY(b.syncOnce());
    // "Two" was changed on B alone, so it goes up without a conflict.
    QCOMPARE(b.sync.status().conflicts, 1);
    QCOMPARE(b.lines(), (QStringList{"E One A", "E One B (conflict copy)", "E Two B"}));
    QVERIFY(a.syncOnce());
    QCOMPARE(a.lines(), b.lines());
}

// The mode goes as it is into the file the proxy is told to watch. The second column is what
// syncOnce() must return while the fault lasts: a slow server still gets a good pass, the others
// end in a failed one.
void TestEventSync::serverFaults_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("passes");
    QTest::newRow("500") << "500" << false;
    QTest::newRow("503") << "503" << false;
    QTest::newRow("no answer") << "hang" << false;
    QTest::newRow("slow") << "slow" << true;
    QTest::newRow("500 midway") << "12:500" << false;
    QTest::newRow("stopped midway") << "12:drop" << false;
}

void TestEventSync::serverFaults()
{
    QFETCH(QString, mode);
    QFETCH(bool, passes);
    const QString name = "fault" + mode;
    const QUrl direct = makeCollection(name);
    QVERIFY(direct.isValid());
    const QString modeFile = m_dir.filePath(name + ".mode");
    const int port = freePort();
    RigProcess proxy;
    QVERIFY(proxy.start(QStringLiteral("python3"), {QStringLiteral(TAVRIN_RIG_DIR "/fault_proxy.py"),
                                                    QString::number(port), m_url, modeFile}));
    QVERIFY(waitForPort(port));
    // The same collection through the port of the proxy. A talks through it the whole time, while
    // B uses the direct address at the end and sees what the server really holds.
    QUrl collection = direct;
    collection.setPort(port);

    Machine a(m_clock, folder(name + "/a"), collection);
    a.addEvent("First");
    // There is no mode file yet, so this pass goes through without a fault and gives A a synced
    // state to start from.
    QVERIFY(a.syncOnce());
    QStringList expected{"E First"};
    for (int i = 0; i < 30; ++i) {
        // Appended without a save each time; addEvent("Second") then writes all 31 new records at
        // once. The number has two digits, so "Batch 02" sorts before "Batch 10".
        a.state.Events.append(makeEvent(Day, QTime(10, i), QStringLiteral("Batch %1").arg(i, 2, 10, QChar('0'))));
        expected << QStringLiteral("E Batch %1").arg(i, 2, 10, QChar('0'));
    }
    a.addEvent("Second");
    expected << "E Second";
    expected.sort();
    QFile m(modeFile);
    QVERIFY(m.open(QIODevice::WriteOnly | QIODevice::Truncate));
    m.write(mode.toUtf8());
    m.close();
    const QByteArray events = fileBytes(a.state.eventsPath());
    QCOMPARE(a.syncOnce(), passes);
    // A pass that breaks off, even after some records went up, must leave the data file byte for
    // byte as it was.
    QCOMPARE(fileBytes(a.state.eventsPath()), events);
    QCOMPARE(a.lines(), expected);
    QVERIFY(QFile::remove(modeFile));
    // With the mode file gone the rest goes up. Records that had reached the server before the
    // fault must not be sent as new ones again; B's list below would show them twice.
    QVERIFY(a.syncOnce());
    QCOMPARE(a.lines(), expected);

    Machine b(m_clock, folder(name + "/b"), direct);
    QVERIFY(b.syncOnce());
    QCOMPARE(b.lines(), expected);
}

void TestEventSync::killDuringSync()
{
    const QUrl collection = makeCollection("kills");
    const QString aFolder = folder("kills/a");
    QStringList expected;
    {
        // The inner block ends this Machine before a child process opens the same folder, so two
        // of them do not work on the same files at once.
        Machine a(m_clock, aFolder, collection);
        for (int i = 0; i < 1000; ++i) {
            a.state.Events.append(makeEvent(Day.addDays(i % 365), QTime(i % 24, i % 60), QStringLiteral("Event %1").arg(i, 4, 10, QChar('0'))));
            expected << QStringLiteral("E Event %1").arg(i, 4, 10, QChar('0'));
        }
        a.state.DeleteMarks.resize(a.state.Events.size());
        // One save for all 1000 records. addEvent() would write the growing file a thousand times.
        QVERIFY(SaveEventFile(a.state).ok);
    }
    Machine b(m_clock, folder("kills/b"), collection);
    // The seed is printed so that the kill moments of a failed run can be set again by hand.
    const quint32 seed = QRandomGenerator::global()->generate();
    qInfo("kill moments from seed %u", seed);
    QRandomGenerator random(seed);
    // Runs one pass on A's folder in a process of its own, so that a kill stops the sync and not
    // the test. A value of 0 or more is the time to the kill; a negative one lets the child run to
    // its end.
    auto runChild = [&](int killAfterMs) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(SYNC_CHILD), {aFolder, collection.toString(), User, Password});
        if (!child.waitForStarted(20000))
            return false;
        if (killAfterMs >= 0 && !child.waitForFinished(killAfterMs)) {
            // The process gets no chance to clean up or finish a write, so the next one starts
            // from whatever was on disk at that moment.
            child.kill(); // SIGKILL
            child.waitForFinished(20000);
            return true;
        }
        child.waitForFinished(300000);
        // A child that ended before its kill time counts as good whatever its exit code, since
        // later rounds pick up what is left. The run without a kill must end normally with code 0.
        return killAfterMs >= 0 || (child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0);
    };
    for (int round = 1; round <= 20; ++round) {
        {
            // Changes here between the passes, made while no pass runs.
            Machine a(m_clock, aFolder, collection);
            const QString edited = QStringLiteral("Event %1").arg(round * 37, 4, 10, QChar('0'));
            const QString deleted = QStringLiteral("Event %1").arg(round * 41 + 1, 4, 10, QChar('0'));
            // The two series meet once: round 9 deletes "Event 0370" (9 * 41 + 1) and round 10
            // would edit it (10 * 37). slotOf() then gives -1 and the edit is skipped in the table
            // and in expected alike.
            if (a.slotOf(edited) > 0) {
                a.editEvent(edited, edited + " r" + QString::number(round));
                // expected follows each change made on either machine. It is not kept in order
                // here; the sort comes once after the last round.
                expected.replace(expected.indexOf("E " + edited), "E " + edited + " r" + QString::number(round));
            }
            if (a.slotOf(deleted) > 0) {
                a.deleteEvent(deleted);
                expected.removeOne("E " + deleted);
            }
            a.addEvent(QStringLiteral("Added %1").arg(round));
            expected << QStringLiteral("E Added %1").arg(round);
        }
        if (round % 5 == 0) {
            // And there: B adds one and syncs to the end.
            QVERIFY(b.syncOnce());
            b.addEvent(QStringLiteral("From B %1").arg(round));
            expected << QStringLiteral("E From B %1").arg(round);
            QVERIFY(b.syncOnce());
        }
        // No Machine for A's folder exists at this point; the block above has ended. Kill times
        // run from 50 to 2499 ms.
        QVERIFY(runChild(int(random.bounded(50, 2500))));
    }
    // One pass without a kill finishes whatever the killed ones left open. After it, A's files
    // must hold each change once.
    QVERIFY(runChild(-1));
    expected.sort();
    Machine a(m_clock, aFolder, collection);
    if (a.lines() != expected) {
        // removeOne() takes away one line for each match, so a record that is there twice is left
        // in extra, where a plain search would hide it. Ten of each are enough to see the pattern.
        QStringList extra = a.lines(), missing = expected;
        for (const QString& l : expected)
            extra.removeOne(l);
        for (const QString& l : a.lines())
            missing.removeOne(l);
        qWarning() << "more here:" << extra.mid(0, 10) << "missing here:" << missing.mid(0, 10);
    }
    QCOMPARE(a.lines(), expected);
    // B and then an empty third machine check the server's side: A's list alone would not show
    // items left there twice by a killed upload.
    QVERIFY(b.syncOnce());
    QCOMPARE(b.lines(), expected);
    Machine c(m_clock, folder("kills/c"), collection);
    QVERIFY(c.syncOnce());
    QCOMPARE(c.lines(), expected);
}

// Runs on a QCoreApplication, which gives the event loop that network answers and timers need
// without asking for a display.
QTEST_GUILESS_MAIN(TestEventSync)
#include "tst_eventsync.moc"
