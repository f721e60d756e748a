/*
 * Tests that write an AppState's events and alarms to an iCalendar file and that read such files
 * back as yearly and one-off events. Before a test, a fresh state is loaded from a new temporary
 * folder; the test fills its tables in memory, runs the export, scan, import or window code, and
 * compares either event records in text form or whole files byte for byte. Exports are checked
 * from two sides: by the program's own scanner and by a Python script in a separate process. Scan
 * results go either straight into ImportEvents or through the summary window, which picks what
 * would be imported. Tests that drive modal windows do so from a polling timer, since the call
 * under test does not return until those windows close.
 */
#include "common/FileBytes.h"
#include "common/ModalDialog.h"
#include "common/TestHome.h"
#include "common/TestEvents.h"
#include "events/EventFile.h"
#include "events/ICalExport.h"
#include "events/ICalImport.h"
#include "events/frmEvents.h"
#include "events/frmICalImport.h"
#include "platform/Clock.h"
#include "platform/DayCount.h"
#include "platform/SettingsStore.h"
#include "storage/AppState.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QProcess>
#include <QProgressDialog>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Passed to scans as the local zone, so that the expected times hold on a machine set to another
// zone.
const QTimeZone Berlin(QByteArrayLiteral("Europe/Berlin"));

// The days string is read Sunday first: "0111110" is Monday to Friday and "1000001" is the
// weekend. It must have at least seven characters, because the loop reads days[0] to days[6]
// without looking for the end.
AlarmRecord makeAlarm(bool enabled, QTime time, const char* days, QString message, QString sound = {})
{
    AlarmRecord a;
    // Flags are stored as -1 for on and 0 for off; describe() tests for exactly -1, so a 1 here
    // would read as off.
    a.Enabled = enabled ? -1 : 0;
    a.TimeOfDay = DayCount::fromTime(time);
    for (int d = 0; d < 7; ++d)
        a.WeekDays[size_t(d)] = days[d] == '1' ? -1 : 0;
    a.Message = std::move(message);
    a.SoundFile = std::move(sound);
    return a;
}

// "2025-01-01 00:00|A|text|sound", the form the tables below expect.
QStringList describe(const QVector<EventRecord>& events)
{
    QStringList out;
    for (const EventRecord& e : events) {
        QString text = e.Description;
        // Only CR LF is replaced, by a backslash and an n. A text stored with a bare LF would keep
        // a real line break and fail the comparison, so the tables also check the kind of line
        // break.
        text.replace(QLatin1String("\r\n"), QLatin1String("\\n"));
        // The sound comes last and may be empty, so an event without one ends in a bar:
        // "2025-12-25 00:00|-|Christmas Day|".
        out << DayCount::dateOf(e.EventDate).toString(Qt::ISODate) + QLatin1Char(' ')
                + DayCount::timeOf(e.EventTime).toString(QStringLiteral("HH:mm")) + QLatin1Char('|')
                + (e.AlarmEnabled == -1 ? QLatin1Char('A') : QLatin1Char('-')) + QLatin1Char('|') + text
                + QLatin1Char('|') + e.SoundFile;
    }
    return out;
}

QString fixture(const char* name)
{
    // The macro has to expand to a string literal, because it is joined with the slash at compile
    // time.
    return QStringLiteral(TAVRIN_ICAL_FIXTURES "/") + QLatin1String(name);
}

// The events a user would have made: several lines, non-Latin text, alarms
// with and without sounds, a sound kept on an event whose alarm is off, a
// leap day and an event before 1900.
QVector<EventRecord> sampleEvents()
{
    // The order counts, since results are compared as lists. The two events of 8 March 2025 share
    // date and time and differ in text, so a duplicate check that looked at the date and time
    // alone would lose one in the round trip.
    return {
        makeEvent(QDate(2005, 12, 25), QTime(9, 30), QStringLiteral("Party"), -1),
        makeEvent(QDate(2024, 2, 29), QTime(0, 0), QStringLiteral("Leap day"), 0),
        makeEvent(QDate(2025, 1, 16), QTime(14, 5), QStringLiteral("Buy\r\nmilk; eggs, bread\\"), -1,
                  QStringLiteral("/home/ann/sounds/bell ringing.wav")),
        makeEvent(QDate(1899, 7, 1), QTime(23, 59), QStringLiteral("Canada Day"), 0,
                  QStringLiteral("/home/ann/sounds/kept, old; 2\\x.wav")),
        makeEvent(QDate(2025, 3, 8), QTime(12, 0), QStringLiteral("Международный женский день 🌷"), -1),
        makeEvent(QDate(2025, 3, 8), QTime(12, 0), QStringLiteral("国際女性デー"), 0),
        makeEvent(QDate(2026, 6, 30), QTime(18, 45),
                  QStringLiteral("A long text that goes well past the seventy-five octets of one iCalendar "
                                 "line, so the writer has to fold it: ÄÖÜ äöü ß €"),
                  -1),
    };
}

} // namespace

// Qt Test runs each private slot as a test, takes the rows of a test from the slot of the same
// name ending in _data, and calls init() and cleanup() around every row. Rows therefore do not see
// each other's events or files.
class TestICalendar : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void roundTripGivesTheSameEventFile();
    void exportIsReadByAnIndependentReader();
    void exportTwiceGivesTheSameFile();
    void exportedItemReadBack_data();
    void exportedItemReadBack();
    void fixtures_data();
    void fixtures();
    void unusableFiles_data();
    void unusableFiles();
    void onlyRegularFilesAreRead_data();
    void onlyRegularFilesAreRead();
    void itemsThatWouldChangeMeaning_data();
    void itemsThatWouldChangeMeaning();
    void scanReportsProgressAndStops();
    void progressWindowCancels();
    void duplicatesAreNotAddedTwice();
    void importStopsAtTheLimit();
    void failedSaveLeavesTheTable();
    void summaryWindow();
    void openedFileOffersAnotherCalendar_data();
    void openedFileOffersAnotherCalendar();

private:
    // Replaces the table in memory only; a test that needs the event file to match calls
    // SaveEventFile afterwards. Entry 0 is a placeholder and real events start at 1, so three
    // events make a table of four. DeleteMarks must have the same length as Events.
    void setEvents(const QVector<EventRecord>& events)
    {
        m_state->Events = QVector<EventRecord>(1) + events;
        m_state->DeleteMarks = QVector<QString>(events.size() + 1);
    }
    // Leaves out the placeholder at index 0, so the result can be compared with a plain list.
    QVector<EventRecord> events() const { return m_state->Events.mid(1); }
    // Each folder name gives a separate state with an event file of its own, while the clock and
    // the settings object are shared. The data folder is set and created before the event file is
    // loaded.
    std::unique_ptr<AppState> freshState(const QString& folder)
    {
        auto state = std::make_unique<AppState>(m_clock, *m_settings);
        state->allocateEventDays();
        state->DataFolder = m_dir->path() + QLatin1Char('/') + folder;
        // QVERIFY cannot be used here: on failure it returns without a value, and this function
        // has to return a state. qFatal ends the whole run instead.
        if (!QDir().mkpath(state->DataFolder))
            qFatal("no data folder");
        LoadEventFile(*state);
        return state;
    }
    // Returns the full path, ready to hand to a scan. The file disappears with the temporary
    // folder after the row.
    QString write(const char* name, const QByteArray& bytes)
    {
        const QString path = m_dir->path() + QLatin1Char('/') + QLatin1String(name);
        FileBytes::writeAll(path, bytes);
        return path;
    }

    // The order of these members matters. They are destroyed from the last to the first, so a
    // state still alive at the end goes before the folder, settings and clock it was set up with.
    TestHome m_home;
    // The same moment that exportedItemReadBack() later puts on the event file as its modification
    // time.
    ManualClock m_clock{QDateTime(QDate(2025, 1, 16), QTime(10, 0))};
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AppState> m_state;
};

void TestICalendar::init()
{
    // The home folder lasts for the whole run, but the settings object is made anew for each row.
    // Replacing it here destroys the old one, which is possible because cleanup() has already
    // dropped the state that was built with it.
    m_settings = std::make_unique<SettingsStore>(m_home.settingsPath());
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_state = freshState(QStringLiteral("data"));
}

void TestICalendar::cleanup()
{
    // The state goes first, then the folder it points into; QTemporaryDir deletes the folder with
    // all its files when it is destroyed. Qt Test calls this after a failed row too.
    m_state.reset();
    m_dir.reset();
}

void TestICalendar::roundTripGivesTheSameEventFile()
{
    setEvents(sampleEvents());
    // Entry 0 is a placeholder here as well, so this is one real alarm. It is there to show that
    // an exported alarm does not come back as an event.
    m_state->Alarms = {AlarmRecord(), makeAlarm(true, QTime(7, 30), "0111110", QStringLiteral("Wake up"))};
    QVERIFY(SaveEventFile(*m_state).ok);
    const QByteArray original = FileBytes::readAll(m_state->eventsPath());

    const QString path = m_dir->path() + QStringLiteral("/out.ics");
    QVERIFY(ExportICalendar(*m_state, path).ok);

    auto other = freshState(QStringLiteral("empty"));
    // No zone is passed. The export writes times without one, as in DTEND:20250301T000100, so they
    // are read back with the same date and hour.
    const ICalScan scan = ScanICalendarFile(path);
    QVERIFY2(scan.error.isEmpty(), qPrintable(scan.error));
    QCOMPARE(scan.oneOff.size(), 0);
    QCOMPARE(scan.otherRepeats, 1); // the daily alarm: weekly, not an event
    const ICalImportResult result = ImportEvents(*other, scan.yearly);
    QVERIFY(result.saved.ok);
    QCOMPARE(result.added, int(sampleEvents().size()));
    QCOMPARE(describe(other->Events.mid(1)), describe(sampleEvents()));
    // Comparing the files covers everything that is stored, not just the fields that describe()
    // prints.
    QCOMPARE(FileBytes::readAll(other->eventsPath()), original);
}

// The script prints one line per item with eight fields: start, end, repeat rule, status, text,
// alarm actions, kept sound, and "repeats" or "once". A sound shows up in the sixth field as an
// AUDIO action when the alarm is on, and in the seventh as plain text when it is off.
void TestICalendar::exportIsReadByAnIndependentReader()
{
    setEvents(sampleEvents());
    // Three cases after the placeholder: an alarm that is on, one that is off, and one that is on
    // but has no weekday. The last can never ring, so it is expected as CANCELLED just like the
    // one that is off.
    m_state->Alarms = {
        AlarmRecord(),
        makeAlarm(true, QTime(7, 30), "0111110", QStringLiteral("Wake up\r\nNow"), QStringLiteral("/snd/a b.wav")),
        makeAlarm(false, QTime(21, 0), "1000001", QStringLiteral("Weekend"), QStringLiteral("/snd/week,end;2.wav")),
        makeAlarm(true, QTime(6, 0), "0000000", QStringLiteral("Never")),
    };
    const QString path = m_dir->path() + QStringLiteral("/check.ics");
    QVERIFY(ExportICalendar(*m_state, path).ok);

    QProcess reader;
    reader.start(QStringLiteral(TAVRIN_PYTHON3), {QStringLiteral(TAVRIN_ICAL_DUMP), path});
    // This is also false if Python could not be started at all, not only after 30 seconds.
    QVERIFY(reader.waitForFinished(30000));
    // Read before the exit code is checked, so that the script's own words appear in the failure
    // message.
    const QString errors = QString::fromUtf8(reader.readAllStandardError());
    QVERIFY2(reader.exitCode() == 0, qPrintable(errors));
    const QStringList lines = QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);

    // Alarms start on their first weekday from the day the data last changed.
    const QDate changed = ICalendarStamp(*m_state).toLocalTime().date();
    // Days are numbered as in Qt, 1 for Monday to 7 for Sunday, and the starting day itself
    // counts. From Thursday 16 January 2025, {1, 2, 3, 4, 5} gives the 16th and {6, 7} gives
    // Saturday the 18th. The list must hold at least one of these numbers, or the loop would not
    // end.
    auto firstOf = [&](std::initializer_list<int> daysOfWeek) {
        QDate d = changed;
        while (std::find(daysOfWeek.begin(), daysOfWeek.end(), d.dayOfWeek()) == daysOfWeek.end())
            d = d.addDays(1);
        return d.toString(Qt::ISODate);
    };
    // Every item has an end; an alarm that is off neither repeats nor rings.
    const QStringList expected = {
        QStringLiteral("2005-12-25 09:30|2005-12-25 09:31|FREQ=YEARLY||Party|DISPLAY||repeats"),
        QStringLiteral("2024-02-29 00:00|2024-02-29 00:01|FREQ=YEARLY||Leap day|||repeats"),
        QStringLiteral("2025-01-16 14:05|2025-01-16 14:06|FREQ=YEARLY||Buy\\nmilk; eggs, bread\\|"
                       "DISPLAY,AUDIO file:///home/ann/sounds/bell%20ringing.wav||repeats"),
        QStringLiteral("1899-07-01 23:59|1899-07-02 00:00|FREQ=YEARLY||Canada Day||"
                       "/home/ann/sounds/kept, old; 2\\x.wav|repeats"),
        QStringLiteral("2025-03-08 12:00|2025-03-08 12:01|FREQ=YEARLY||Международный женский день 🌷|DISPLAY||repeats"),
        QStringLiteral("2025-03-08 12:00|2025-03-08 12:01|FREQ=YEARLY||国際女性デー|||repeats"),
        QStringLiteral("2026-06-30 18:45|2026-06-30 18:46|FREQ=YEARLY||A long text that goes well past the "
                       "seventy-five octets of one iCalendar line, so the writer has to fold it: ÄÖÜ äöü ß €|"
                       "DISPLAY||repeats"),
        firstOf({1, 2, 3, 4, 5}) + QStringLiteral(" 07:30|") + firstOf({1, 2, 3, 4, 5})
            + QStringLiteral(" 07:31|FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR||Wake up\\nNow|DISPLAY,AUDIO file:///snd/a%20b.wav||repeats"),
        firstOf({6, 7}) + QStringLiteral(" 21:00|") + firstOf({6, 7})
            + QStringLiteral(" 21:01||CANCELLED|Weekend||/snd/week,end;2.wav|once"),
        changed.toString(Qt::ISODate) + QStringLiteral(" 06:00|") + changed.toString(Qt::ISODate)
            + QStringLiteral(" 06:01||CANCELLED|Never|||once"),
    };
    // The whole list is compared, so a missing, extra or misplaced item fails as well. Events come
    // first in table order, then the alarms in theirs.
    QCOMPARE(lines, expected);

    // The sound goes out as TEXT, escaped, so that no reader cuts it at a comma.
    const QByteArray text = FileBytes::readAll(path);
    // The line breaks on both sides are part of the search, so the property must fill a whole
    // line, unfolded and with nothing after the path. A comma, semicolon or backslash gets a
    // backslash in front: "old; 2\x" is written as "old\; 2\\x".
    QVERIFY(text.contains("\r\nX-TAVRIN-SOUND:/home/ann/sounds/kept\\, old\\; 2\\\\x.wav\r\n"));
    QVERIFY(text.contains("\r\nX-TAVRIN-SOUND:/snd/week\\,end\\;2.wav\r\n"));
}

void TestICalendar::exportTwiceGivesTheSameFile()
{
    // Two events with the same content still get two UIDs (the reader above
    // refuses a UID used twice); the second export is byte for byte the first.
    setEvents(sampleEvents() + sampleEvents().mid(0, 1));
    // Saved once before both exports and not again between them, so that the time of the last
    // change is the same for both.
    QVERIFY(SaveEventFile(*m_state).ok);
    const QString a = m_dir->path() + QStringLiteral("/a.ics");
    const QString b = m_dir->path() + QStringLiteral("/b.ics");
    QVERIFY(ExportICalendar(*m_state, a).ok);
    // Two clocks move between the exports: the one given to the state by an hour, and the real one
    // by more than a second. iCalendar times count whole seconds, so a shorter wait could hide a
    // stamp taken from the real clock.
    m_clock.advance(3600 * 1000);
    QTest::qWait(1100); // a later wall clock changes nothing either
    QVERIFY(ExportICalendar(*m_state, b).ok);
    const QByteArray first = FileBytes::readAll(a);
    QCOMPARE(FileBytes::readAll(b), first);
    // Seven samples and the repeated first one make eight UIDs. This also guards against two equal
    // files that both lack an event.
    QCOMPARE(first.count("UID:event-"), sampleEvents().size() + 1);
}

// Each row holds a single event or alarm, so the reader prints a single line. Items last one
// minute, which is why 23:59 on 31 December ends at 00:00 on 1 January.
void TestICalendar::exportedItemReadBack_data()
{
    QTest::addColumn<QVector<EventRecord>>("events");
    QTest::addColumn<QVector<AlarmRecord>>("alarms");
    QTest::addColumn<QString>("line");       // as the second reader prints it
    QTest::addColumn<QByteArray>("property"); // a line the file must hold, or none

    // The data last changed on Thursday 16 January 2025, 10:00.
    QTest::newRow("midnight event has an end")
        << QVector<EventRecord>{makeEvent(QDate(2025, 3, 1), QTime(0, 0), QStringLiteral("Midnight"))}
        << QVector<AlarmRecord>() << QStringLiteral("2025-03-01 00:00|2025-03-01 00:01|FREQ=YEARLY||Midnight|||repeats")
        << QByteArray("\r\nDTEND:20250301T000100\r\n");
    QTest::newRow("event at 11:59 PM ends the next day")
        << QVector<EventRecord>{makeEvent(QDate(2024, 12, 31), QTime(23, 59), QStringLiteral("Late"), -1)}
        << QVector<AlarmRecord>() << QStringLiteral("2024-12-31 23:59|2025-01-01 00:00|FREQ=YEARLY||Late|DISPLAY||repeats")
        << QByteArray();
    // The 16th is itself a listed weekday, so the series starts that day although 07:30 lies
    // before the 10:00 of the last change. Only the date decides the start.
    QTest::newRow("alarm on weekdays rings weekly")
        << QVector<EventRecord>() << QVector<AlarmRecord>{makeAlarm(true, QTime(7, 30), "0111110", QStringLiteral("Wake up"))}
        << QStringLiteral("2025-01-16 07:30|2025-01-16 07:31|FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR||Wake up|DISPLAY||repeats")
        << QByteArray();
    // The first weekend day from Thursday the 16th is Saturday the 18th. The item has no rule and
    // no alarm action.
    QTest::newRow("alarm switched off")
        << QVector<EventRecord>() << QVector<AlarmRecord>{makeAlarm(false, QTime(21, 0), "1000001", QStringLiteral("Weekend"))}
        << QStringLiteral("2025-01-18 21:00|2025-01-18 21:01||CANCELLED|Weekend|||once") << QByteArray();
    // With no weekday to look for, the start stays on the day of the last change. The alarm is
    // switched on, yet it goes out as cancelled.
    QTest::newRow("alarm on no weekday")
        << QVector<EventRecord>() << QVector<AlarmRecord>{makeAlarm(true, QTime(6, 0), "0000000", QStringLiteral("Never"))}
        << QStringLiteral("2025-01-16 06:00|2025-01-16 06:01||CANCELLED|Never|||once") << QByteArray();
    QTest::newRow("sound with a comma, a semicolon and a backslash")
        << QVector<EventRecord>{makeEvent(QDate(2025, 5, 1), QTime(9, 0), QStringLiteral("May"), 0,
                                          QStringLiteral("/snd/a, b; c\\d.wav"))}
        << QVector<AlarmRecord>() << QStringLiteral("2025-05-01 09:00|2025-05-01 09:01|FREQ=YEARLY||May||/snd/a, b; c\\d.wav|repeats")
        << QByteArray("\r\nX-TAVRIN-SOUND:/snd/a\\, b\\; c\\\\d.wav\r\n");
}

void TestICalendar::exportedItemReadBack()
{
    QFETCH(QVector<EventRecord>, events);
    QFETCH(QVector<AlarmRecord>, alarms);
    QFETCH(QString, line);
    QFETCH(QByteArray, property);

    setEvents(events);
    // Puts the placeholder in front, so a row with no alarms still gives a table of one entry.
    m_state->Alarms = QVector<AlarmRecord>(1) + alarms;
    QVERIFY(SaveEventFile(*m_state).ok);
    QFile data(m_state->eventsPath());
    // Qt can set a file's time only while the file is open. ReadWrite keeps the contents, where
    // WriteOnly alone would empty the file.
    QVERIFY(data.open(QIODevice::ReadWrite));
    // Has to come after the save, which would give the file the present time again. The start
    // dates of the alarms in the rows depend on this moment.
    QVERIFY(data.setFileTime(QDateTime(QDate(2025, 1, 16), QTime(10, 0)), QFileDevice::FileModificationTime));
    data.close();
    const QString path = m_dir->path() + QStringLiteral("/one.ics");
    QVERIFY(ExportICalendar(*m_state, path).ok);
    const QByteArray text = FileBytes::readAll(path);
    // Rows without a property to look for skip this; the others print the whole exported file on
    // failure.
    if (!property.isEmpty())
        QVERIFY2(text.contains(property), text.constData());

    QProcess reader;
    reader.start(QStringLiteral(TAVRIN_PYTHON3), {QStringLiteral(TAVRIN_ICAL_DUMP), path});
    QVERIFY(reader.waitForFinished(30000));
    QVERIFY2(reader.exitCode() == 0, reader.readAllStandardError().constData());
    QCOMPARE(QString::fromUtf8(reader.readAllStandardOutput()).trimmed(), line);

    // Our own import gives the event back as it was, and skips the alarms.
    const ICalScan scan = ScanICalendarFile(path);
    // In the alarm rows the list of events is empty, so this also checks that no alarm was taken
    // for a yearly event.
    QCOMPARE(describe(scan.yearly), describe(events));
    QVERIFY(scan.oneOff.isEmpty());
}

// The expected lists follow the order of the items in each fixture, not the order of their dates.
void TestICalendar::fixtures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("yearly");
    QTest::addColumn<QStringList>("oneOff");
    QTest::addColumn<QList<int>>("skipped"); // other repetitions, to-dos, unusable

    QTest::newRow("holiday calendar, CRLF, folded lines")
        << fixture("holidays.ics")
        << QStringList{
               QStringLiteral("2025-01-01 00:00|-|New Year's Day|"),
               QStringLiteral("2025-12-25 00:00|-|Christmas Day|"),
               QStringLiteral("2025-10-03 00:00|-|Day of German Unity (Tag der Deutschen Einheit), national "
                              "holiday of Germany|"),
           }
        << QStringList{QStringLiteral("2025-04-18 00:00|-|Good Friday|"),
                       QStringLiteral("2025-04-21 00:00|-|Easter Monday|")}
        << QList<int>{1, 0, 0};
    // The wedding anniversary line shows that a line break in a text ends up as CR LF even though
    // this file uses LF line ends, because describe() prints only CR LF as "\n".
    QTest::newRow("birthday list, LF, non-Latin text")
        << fixture("birthdays.ics")
        << QStringList{
               QStringLiteral("1985-03-14 00:00|A|Иван Петров — день рождения|"),
               QStringLiteral("1992-02-29 00:00|-|山田花子さんの誕生日|"),
               QStringLiteral("1978-11-07 00:00|-|Γιώργος Παπαδόπουλος|"),
               QStringLiteral("2025-05-20 19:00|-|Hochzeitstag\\nAnna & Jörg|"),
           }
        // Every fifth year, and a series that ends in 2030: skipped.
        << QStringList{} << QList<int>{2, 0, 0};
    // The zoned times are worked out for Berlin. In March, Tokyo is nine hours ahead of UTC and
    // Berlin one, so 09:00 there is 01:00 here.
    QTest::newRow("time zones, to-dos, cancelled, moved instance")
        << fixture("timezones.ics")
        << QStringList{
               // 09:00 in New York's summer is 15:00 in Berlin's.
               QStringLiteral("2025-07-04 15:00|-|Independence Day parade|"),
               // 18:30 in New York's winter is 00:30 the next day in Berlin.
               QStringLiteral("2025-01-16 00:30|-|Company anniversary call|"),
               // A zone the file does not define: 09:00 in Tokyo.
               QStringLiteral("2025-03-01 01:00|-|Tokyo office founding day|"),
           }
        << QStringList{QStringLiteral("2025-01-02 00:00|-|New year video call|")} << QList<int>{2, 1, 1};
}

void TestICalendar::fixtures()
{
    QFETCH(QString, file);
    QFETCH(QStringList, yearly);
    QFETCH(QStringList, oneOff);
    QFETCH(QList<int>, skipped);

    const ICalScan scan = ScanICalendarFile(file, Berlin);
    QVERIFY2(scan.error.isEmpty(), qPrintable(scan.error));
    QCOMPARE(describe(scan.yearly), yearly);
    QCOMPARE(describe(scan.oneOff), oneOff);
    // The extra parentheses keep the preprocessor from taking the commas in the braces as
    // separators between macro arguments.
    QCOMPARE((QList<int>{scan.otherRepeats, scan.toDos, scan.unusable}), skipped);

    // The yearly ones and the one-off ones land in Events.dat, in file order.
    const ICalImportResult result = ImportEvents(*m_state, scan.yearly + scan.oneOff);
    QVERIFY(result.saved.ok);
    QCOMPARE(result.added, int(yearly.size() + oneOff.size()));
    // Loads the table again from disk, so the comparison below is with what was saved and not with
    // what the import left in memory.
    LoadEventFile(*m_state);
    QCOMPARE(describe(events()), yearly + oneOff);
}

// The two messages part on the header. Data that does not begin with BEGIN:VCALENDAR is not a
// calendar at all; data that does, but cannot be parsed, is reported as unreadable.
void TestICalendar::unusableFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    const QString notICal = QStringLiteral("This is not an iCalendar file.");
    const QString unreadable = QStringLiteral("The iCalendar data in this file could not be read.");
    QTest::newRow("empty") << QByteArray() << notICal;
    QTest::newRow("plain text") << QByteArray("Shopping list\nmilk\n") << notICal;
    // The length is given because the bytes include zeros. Without it QByteArray would stop at the
    // first zero and keep 8 of the 16 bytes.
    QTest::newRow("picture") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << notICal;
    QTest::newRow("address card") << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann\r\nEND:VCARD\r\n") << notICal;
    QTest::newRow("calendar cut short") << QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nDTST")
                                        << unreadable;
    QTest::newRow("no content lines") << QByteArray("BEGIN:VCALENDAR\r\nnot a content line\r\nEND:VCALENDAR\r\n")
                                      << unreadable;
    QTest::newRow("binary after the header") << QByteArray("BEGIN:VCALENDAR\r\n\x01\x02\xff\xfe\r\n\x89PNG\r\n")
                                             << unreadable;
}

void TestICalendar::unusableFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const ICalScan scan = ScanICalendarFile(write("bad.ics", bytes));
    QCOMPARE(scan.error, message);
    // An error comes with empty lists, so that a broken file never offers part of its events for
    // import.
    QVERIFY(scan.yearly.isEmpty() && scan.oneOff.isEmpty());
}

// A name without a leading slash is placed in the temporary folder, and the test creates it there
// by its ending: a pipe, a folder or a large file. The device path is used as it stands.
void TestICalendar::onlyRegularFilesAreRead_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");

    QTest::newRow("endless device") << QStringLiteral("/dev/zero") << QStringLiteral("it is not a regular file");
    QTest::newRow("named pipe") << QStringLiteral("fifo") << QStringLiteral("it is not a regular file");
    QTest::newRow("folder") << QStringLiteral("folder") << QStringLiteral("it is not a regular file");
    // README states the limit: 64 MiB.
    QTest::newRow("one byte over the size") << QStringLiteral("big.ics")
                                            << QStringLiteral("it is larger than 64 MiB");
}

void TestICalendar::onlyRegularFilesAreRead()
{
    QFETCH(QString, path);
    QFETCH(QString, reason);
    if (!path.startsWith(QLatin1Char('/')))
        path = m_dir->path() + QLatin1Char('/') + path;
    if (path.endsWith(QLatin1String("fifo")))
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    if (path.endsWith(QLatin1String("folder")))
        QVERIFY(QDir().mkpath(path));
    if (path.endsWith(QLatin1String("big.ics"))) {
        // Sparse: no disk space is used.
        QFile big(path);
        QVERIFY(big.open(QIODevice::WriteOnly));
        // The file starts like a calendar, so its size is the only reason left to refuse it.
        QVERIFY(big.write("BEGIN:VCALENDAR\r\n") > 0);
        // 64 × 1024 × 1024 + 1 is 67,108,865 bytes, the smallest size that is too large.
        QVERIFY(big.resize(qint64(64) * 1024 * 1024 + 1));
    }

    // On a thread of its own, so that a scan stuck on the pipe fails the test
    // instead of hanging it.
    ICalScan scan;
    // The thread writes into a local variable by reference. That needs no lock, because the result
    // is read only after wait() has reported that the thread ended.
    std::unique_ptr<QThread> worker(QThread::create([&] { scan = ScanICalendarFile(path); }));
    worker->start();
    const bool finished = worker->wait(10000);
    // Opening a pipe for reading blocks until someone opens it for writing. O_NONBLOCK keeps the
    // test from blocking in turn: if no reader is waiting, open fails at once. Closing the writer
    // gives the reader an end of file, so the thread can end before its object is destroyed. The
    // row still fails, because finished stays false.
    if (!finished && path.endsWith(QLatin1String("fifo"))) {
        // A writer that comes and goes lets the stuck open return.
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
        worker->wait();
    }
    QVERIFY2(finished, "the scan did not return");
    QCOMPARE(scan.error, QStringLiteral("The file could not be read: %1.").arg(reason));
    QVERIFY(scan.yearly.isEmpty() && scan.oneOff.isEmpty());
}

void TestICalendar::itemsThatWouldChangeMeaning_data()
{
    QTest::addColumn<QByteArray>("lines"); // of one VEVENT, between its BEGIN and END
    QTest::addColumn<QStringList>("yearly");
    QTest::addColumn<QStringList>("oneOff");
    QTest::addColumn<QList<int>>("skipped"); // other repetitions, to-dos, unusable
    QTest::addColumn<QString>("zoneLine");   // in the summary window, or none

    // The building blocks of the rows. The start has no zone, so it counts as local time and stays
    // 09:00 in the result. Each piece ends in CR LF, because the pieces are simply joined.
    const QByteArray start = "DTSTART:20250704T090000\r\n";
    const QByteArray yearly = "RRULE:FREQ=YEARLY\r\n";
    const QByteArray text = "SUMMARY:Parade\r\n";
    const QStringList parade{QStringLiteral("2025-07-04 09:00|-|Parade|")};
    const QList<int> none{0, 0, 0};
    const QList<int> otherRepeat{1, 0, 0};
    const QList<int> unusable{0, 0, 1};

    QTest::newRow("yearly for ever") << start + yearly + text << parade << QStringList() << none << QString();
    // An imported yearly event comes back every year without end. A rule with a count, an end date
    // or a left-out year would gain dates it never had, so it is counted among the other
    // repetitions and is not imported.
    QTest::newRow("yearly, five times") << start + "RRULE:FREQ=YEARLY;COUNT=5\r\n" + text << QStringList()
                                        << QStringList() << otherRepeat << QString();
    QTest::newRow("yearly until 2030") << start + "RRULE:FREQ=YEARLY;UNTIL=20300101T000000Z\r\n" + text
                                       << QStringList() << QStringList() << otherRepeat << QString();
    QTest::newRow("yearly, one year left out")
        << start + yearly + "EXDATE:20260704T090000\r\n" + text << QStringList() << QStringList() << otherRepeat
        << QString();
    // An event needs a text. An empty value, one of only spaces and tabs, a line without a colon
    // and a missing line all count as unusable.
    QTest::newRow("empty summary") << start + yearly + "SUMMARY:\r\n" << QStringList() << QStringList()
                                   << unusable << QString();
    QTest::newRow("blank summary") << start + yearly + "SUMMARY: \t \r\n" << QStringList() << QStringList()
                                   << unusable << QString();
    QTest::newRow("summary line without a value") << start + yearly + "SUMMARY\r\n" << QStringList()
                                                  << QStringList() << unusable << QString();
    QTest::newRow("no summary at all") << start + yearly << QStringList() << QStringList() << unusable << QString();
    // The description stands in as the text when there is no summary.
    QTest::newRow("no summary, a description")
        << start + yearly + "DESCRIPTION:Parade\r\n" << parade << QStringList() << none << QString();
    // The hour is kept as written, 09:00, and the summary window tells the user. The next row
    // shows the same for an event that happens once.
    QTest::newRow("unknown zone, yearly")
        << "DTSTART;TZID=Mars/Olympus Mons:20250704T090000\r\n" + yearly + text << parade << QStringList() << none
        << QStringLiteral("1 item had an unknown time zone; its time was taken as local time");
    QTest::newRow("unknown zone, once") << "DTSTART;TZID=Custom Zone:20250704T090000\r\n" + text
                                        << QStringList() << parade << none
                                        << QStringLiteral("1 item had an unknown time zone; its time was taken as local time");
    // The named zone is the one the scan uses, so nothing is shifted and the window has no line
    // about zones.
    QTest::newRow("known zone") << "DTSTART;TZID=Europe/Berlin:20250704T090000\r\n" + yearly + text << parade
                                << QStringList() << none << QString();
}

void TestICalendar::itemsThatWouldChangeMeaning()
{
    QFETCH(QByteArray, lines);
    QFETCH(QStringList, yearly);
    QFETCH(QStringList, oneOff);
    QFETCH(QList<int>, skipped);
    QFETCH(QString, zoneLine);

    // Wraps the lines of the row in the smallest calendar with one event. A row's last line must
    // end in CR LF, or END:VEVENT would run on from it.
    const QByteArray file = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\n"
                            "BEGIN:VEVENT\r\nUID:a@example.com\r\nDTSTAMP:20250101T000000Z\r\n"
        + lines + "END:VEVENT\r\nEND:VCALENDAR\r\n";
    const ICalScan scan = ScanICalendar(file, Berlin);
    QVERIFY2(scan.error.isEmpty(), qPrintable(scan.error));
    QCOMPARE(describe(scan.yearly), yearly);
    QCOMPARE(describe(scan.oneOff), oneOff);
    QCOMPARE((QList<int>{scan.otherRepeats, scan.toDos, scan.unusable}), skipped);

    // The window is only built, never shown; its label is already filled in by then.
    frmICalImport window(QStringLiteral("a.ics"), scan);
    const QStringList shown = window.lblFound->text().split(QLatin1Char('\n'));
    // Without an expected line, the words "time zone" must not occur anywhere. With one, a whole
    // line of the label must match, so the count "1 item" is checked as well.
    if (zoneLine.isEmpty())
        QVERIFY2(!window.lblFound->text().contains(QLatin1String("time zone")), qPrintable(window.lblFound->text()));
    else
        QVERIFY2(shown.contains(zoneLine), qPrintable(window.lblFound->text()));
}

void TestICalendar::scanReportsProgressAndStops()
{
    QByteArray file = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
    for (int i = 0; i < 2000; ++i)
        file += "BEGIN:VEVENT\r\nDTSTART:20250101T080000\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:Item "
            + QByteArray::number(i) + "\r\nEND:VEVENT\r\n";
    file += "END:VCALENDAR\r\n";

    QList<qint64> seen;
    // Returning true lets the scan go on. Comparing the total here means that a wrong total would
    // stop the scan and show up below as cancelled.
    const ICalScan all = ScanICalendar(file, Berlin, [&](qint64 done, qint64 total) {
        seen << done;
        return total == file.size();
    });
    QVERIFY(!all.cancelled);
    QCOMPARE(all.yearly.size(), 2000);
    QVERIFY(seen.size() > 2);
    QVERIFY(std::is_sorted(seen.begin(), seen.end()));
    // The last report comes at the end of the last event, before the closing line of the calendar,
    // so it lies the 15 bytes of that line short of the file size.
    QCOMPARE(seen.constLast(), file.size() - qsizetype(strlen("END:VCALENDAR\r\n")));

    int calls = 0;
    // The first call gives 1 < 2 and goes on, the second gives 2 < 2 and stops. A count of exactly
    // 2 shows that the scan does not call again after being told to stop.
    const ICalScan stopped = ScanICalendar(file, Berlin, [&](qint64, qint64) { return ++calls < 2; });
    QVERIFY(stopped.cancelled);
    QCOMPARE(calls, 2);
    // Stopping is not an error, and the events read up to then are dropped.
    QVERIFY(stopped.yearly.isEmpty() && stopped.error.isEmpty());
}

void TestICalendar::progressWindowCancels()
{
    // A small file is read before any progress window shows.
    const ICalScan small = ScanICalendarWithProgress(fixture("holidays.ics"), nullptr);
    QVERIFY(!small.cancelled);
    QCOMPARE(small.yearly.size(), 3);

    // A large one brings it up; its "Cancel" ends the scan with nothing.
    QByteArray file = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
    // At 84 bytes an event this makes about 33.6 million bytes: enough work for the progress
    // window to appear, yet well below the limit of 64 MiB at which the file would be refused.
    for (int i = 0; i < 400000; ++i)
        file += "BEGIN:VEVENT\r\nDTSTART:20250101T080000\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:Item\r\nEND:VEVENT\r\n";
    file += "END:VCALENDAR\r\n";
    const QString path = write("large.ics", file);
    file.clear();

    bool clicked = false;
    QTimer poll;
    // The timer fires while the scan call below is still running, because an event loop runs
    // inside that call. A QVERIFY that fails in here leaves only the lambda, but the test is still
    // marked as failed.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QProgressDialog*>(w);
            // Once clicked, later ticks do nothing, even if the window takes a moment to go away.
            if (!dialog || !dialog->isVisible() || clicked)
                continue;
            // This finds some button of the dialog; the check of its text makes sure that it is
            // the right one.
            QPushButton* cancel = dialog->findChild<QPushButton*>();
            QVERIFY(cancel);
            QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
            QTest::mouseClick(cancel, Qt::LeftButton);
            clicked = true;
        }
    });
    poll.start(20);
    const ICalScan large = ScanICalendarWithProgress(path, nullptr);
    // Fails if the scan ended before the window was ever seen, which would leave the cancelling
    // untested.
    QVERIFY(clicked);
    QVERIFY(large.cancelled);
    QVERIFY(large.yearly.isEmpty() && large.error.isEmpty());
}

void TestICalendar::duplicatesAreNotAddedTwice()
{
    // Present already: the same month, day, time and text in another year.
    setEvents({makeEvent(QDate(1990, 12, 25), QTime(0, 0), QStringLiteral("Christmas Day"))});
    QVERIFY(SaveEventFile(*m_state).ok);
    const ICalScan scan = ScanICalendarFile(fixture("holidays.ics"), Berlin);
    QVERIFY(scan.error.isEmpty());
    // The file's first event twice over: added once.
    const QVector<EventRecord> items = scan.yearly + scan.yearly.mid(0, 1);

    // Four items go in: New Year's Day, Christmas Day, German Unity and New Year's Day again.
    // Christmas Day matches the event of 1990 and the second New Year's Day matches the first, so
    // two are added and two are already present.
    ICalImportResult first = ImportEvents(*m_state, items);
    QCOMPARE(first.added, 2);
    QCOMPARE(first.alreadyPresent, 2);
    const QByteArray afterFirst = FileBytes::readAll(m_state->eventsPath());
    // The placeholder, the event of 1990 and the two new ones.
    QCOMPARE(m_state->Events.size(), 1 + 3);

    ICalImportResult second = ImportEvents(*m_state, items);
    QCOMPARE(second.added, 0);
    QCOMPARE(second.alreadyPresent, 4);
    // With nothing to add, the file keeps the same bytes.
    QCOMPARE(FileBytes::readAll(m_state->eventsPath()), afterFirst);
    QVERIFY(second.message().contains(QLatin1String("4 already present")));

    // A different time or text is another event.
    ICalImportResult third = ImportEvents(*m_state, {makeEvent(QDate(2025, 12, 25), QTime(0, 1),
                                                               QStringLiteral("Christmas Day")),
                                                     makeEvent(QDate(2025, 12, 25), QTime(0, 0),
                                                               QStringLiteral("Christmas day"))});
    // One item is a minute later; the other has "day" with a small letter, so texts are compared
    // with regard to case.
    QCOMPARE(third.added, 2);
}

void TestICalendar::importStopsAtTheLimit()
{
    const int room = 3;
    // The table is filled directly and not by an import, so it does not matter that all these
    // events are the same.
    QVector<EventRecord> many(frmEvents::MaxEvents - room,
                              makeEvent(QDate(2025, 1, 1), QTime(0, 0), QStringLiteral("x")));
    setEvents(many);
    QVERIFY(SaveEventFile(*m_state).ok);

    QVector<EventRecord> items;
    for (int i = 0; i < room + 2; ++i)
        items << makeEvent(QDate(2025, 2, 1 + i), QTime(8, 0), QStringLiteral("new %1").arg(i));
    // Five items dated 1 to 5 February meet three free places. They are taken in order, so "new 0"
    // to "new 2" go in and the last two are counted as over the limit.
    const ICalImportResult result = ImportEvents(*m_state, items);
    QVERIFY(result.saved.ok);
    QCOMPARE(result.added, room);
    QCOMPARE(result.overLimit, 2);
    // The limit counts real events; the one more is the placeholder.
    QCOMPARE(m_state->Events.size(), frmEvents::MaxEvents + 1);
    QCOMPARE(m_state->Events.constLast().Description, QStringLiteral("new 2"));
    QVERIFY(result.message().contains(QLatin1String("2 could not be added")));
    QVERIFY(result.message().contains(QLatin1String("32767")));

    // Full: nothing more is written.
    const QByteArray full = FileBytes::readAll(m_state->eventsPath());
    // Passes the two items that did not fit. They are not in the table, so they count as over the
    // limit again and not as already present.
    const ICalImportResult again = ImportEvents(*m_state, items.mid(room));
    QCOMPARE(again.added, 0);
    QCOMPARE(again.overLimit, 2);
    QCOMPARE(FileBytes::readAll(m_state->eventsPath()), full);
}

void TestICalendar::failedSaveLeavesTheTable()
{
    setEvents({makeEvent(QDate(2025, 5, 1), QTime(9, 0), QStringLiteral("May Day"))});
    QVERIFY(SaveEventFile(*m_state).ok);
    const QByteArray before = FileBytes::readAll(m_state->eventsPath());
    // Makes the next save fail without touching the file.
    m_state->eventsFileBlocked = true; // what an unreadable Events.dat at start-up leads to
    const ICalImportResult result =
        ImportEvents(*m_state, {makeEvent(QDate(2025, 6, 1), QTime(9, 0), QStringLiteral("June"))});
    QVERIFY(!result.saved.ok);
    QCOMPARE(result.added, 0);
    // The placeholder and May Day. When the save fails, the new event must not stay in memory
    // either, and DeleteMarks must keep the same length as Events.
    QCOMPARE(m_state->Events.size(), 2);
    QCOMPARE(m_state->DeleteMarks.size(), 2);
    QCOMPARE(FileBytes::readAll(m_state->eventsPath()), before);
    QVERIFY(result.message().contains(QLatin1String("Nothing was imported")));
}

void TestICalendar::summaryWindow()
{
    const ICalScan scan = ScanICalendarFile(fixture("timezones.ics"), Berlin);
    frmICalImport window(fixture("timezones.ics"), scan);
    // The window is given the full path, but the title shows only the file name.
    QCOMPARE(window.windowTitle(), QStringLiteral("Import from iCalendar: timezones.ics"));
    // The counts choose between singular and plural, and each group has a line of its own.
    QCOMPARE(window.lblFound->text(),
             QStringLiteral("3 yearly events (imported)\n1 one-off event\n"
                            "2 items that repeat in other ways (skipped)\n1 to-do (skipped)\n"
                            "1 cancelled, undated, textless or over-long item (skipped)"));
    QCOMPARE(window.chkOneOff->text(), QStringLiteral("Also import one-off events (they will repeat every year)"));
    QVERIFY(!window.chkOneOff->isChecked());
    // chosen() follows the box at the time of the call: the yearly events alone, or with the
    // one-off events after them once it is ticked.
    QCOMPARE(describe(window.chosen()), describe(scan.yearly));
    window.chkOneOff->setChecked(true);
    QCOMPARE(describe(window.chosen()), describe(scan.yearly + scan.oneOff));

    // Only one-off events: "Import" waits for the box.
    ICalScan oneOffOnly;
    oneOffOnly.oneOff = scan.oneOff;
    frmICalImport onlyOnce(QStringLiteral("once.ics"), oneOffOnly);
    // With the box empty there is nothing to import, so the button stays off until it is ticked.
    QVERIFY(!onlyOnce.cmdImport->isEnabled());
    onlyOnce.chkOneOff->setChecked(true);
    QVERIFY(onlyOnce.cmdImport->isEnabled());
    // Nothing at all: nothing to tick either.
    frmICalImport empty(QStringLiteral("empty.ics"), ICalScan());
    QVERIFY(!empty.cmdImport->isEnabled() && !empty.chkOneOff->isEnabled());
}

void TestICalendar::openedFileOffersAnotherCalendar_data()
{
    // The object name of the button to click, which the test looks up in the window with
    // findChild.
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("imported");
    QTest::addColumn<bool>("shownAsCalendar");
    QTest::newRow("Show as another calendar") << QStringLiteral("cmdShowAsCalendar") << false << true;
    QTest::newRow("Import") << QStringLiteral("cmdImport") << true << false;
    QTest::newRow("Cancel") << QStringLiteral("cmdCancel") << false << false;
}

void TestICalendar::openedFileOffersAnotherCalendar()
{
    QFETCH(QString, button);
    QFETCH(bool, imported);
    QFETCH(bool, shownAsCalendar);
    // The menu's import does not offer it.
    const ICalScan scan = ScanICalendarFile(fixture("holidays.ics"), Berlin);
    // Without the extra choice the pointer to the button is null, so the test is for the button's
    // existence and not its visibility.
    QVERIFY(!frmICalImport(fixture("holidays.ics"), scan).cmdShowAsCalendar);

    const QByteArray before = FileBytes::readAll(m_state->eventsPath());
    QStringList shown;
    // The summary comes once the file is read beside it (an event loop of
    // its own), then the outcome's message after an import.
    QStringList windows;
    QTimer watch;
    // Acts for the user while OpenICalendarFileCommand is still running. Each tick looks at the
    // active modal window, answers it, and notes it in the order of appearance. A progress window
    // is left to finish by itself.
    connect(&watch, &QTimer::timeout, this, [&] {
        QWidget* top = QApplication::activeModalWidget();
        // The check of the list keeps a later tick from clicking again while the summary is still
        // closing.
        if (auto* w = qobject_cast<frmICalImport*>(top); w && w->isVisible() && !windows.contains("summary")) {
            windows << QStringLiteral("summary");
            QVERIFY(w->cmdShowAsCalendar);
            QCOMPARE(w->cmdShowAsCalendar->text(), QStringLiteral("Show as &another calendar"));
            QTest::mouseClick(w->findChild<QPushButton*>(button), Qt::LeftButton);
        } else if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) {
            windows << QStringLiteral("message");
            box->accept();
        } else if (top && top->isVisible() && !qobject_cast<QProgressDialog*>(top)) {
            // Any other modal window is noted by its class name and dismissed, so it fails the
            // comparison of the window list instead of blocking the test for good.
            windows << QString::fromLatin1(top->metaObject()->className());
            qobject_cast<QDialog*>(top)->reject();
        }
    });
    watch.start(20);
    // Returns only after its windows have closed. The callback stands in for showing the file as
    // another calendar and just records the path it receives.
    OpenICalendarFileCommand(*m_state, fixture("holidays.ics"), nullptr,
                             [&](const QString& path) { shown << path; });
    watch.stop();
    QCOMPARE(windows, imported ? QStringList({"summary", "message"}) : QStringList{"summary"});
    QCOMPARE(shown, shownAsCalendar ? QStringList{fixture("holidays.ics")} : QStringList());
    // A size of 1 is the placeholder alone, so anything larger means that events were imported.
    QCOMPARE(m_state->Events.size() > 1, imported);
    // Neither cancelling nor showing the file as another calendar may change the user's own event
    // file.
    if (!imported)
        QCOMPARE(FileBytes::readAll(m_state->eventsPath()), before);
}

// Creates the QApplication that the windows in these tests need and runs the slots. The moc
// include after it is required because a class with Q_OBJECT is declared in this source file and
// not in a header.
QTEST_MAIN(TestICalendar)
#include "tst_icalendar.moc"
