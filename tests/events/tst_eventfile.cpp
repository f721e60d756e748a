/*
 * Checks the event file from both sides: the bytes a save writes, and the table, delete marks and
 * day index a load leaves in AppState. init gives each test row a new data folder and state; a
 * test then writes raw bytes or fills the table with setTable, calls LoadEventFile or
 * SaveEventFile, and compares memory, file bytes and the number of eventFileLoaded signals. A
 * successful save also reloads, so it is held to the same rules as a load. Several tests are about
 * refusing: a file that is damaged, unreadable or over the slot limit must keep its bytes. The
 * last ones sort string lists with QuickSort.
 */
#include "common/FileBytes.h"
#include "common/TestHome.h"
#include "common/TestEvents.h"
#include "events/EventFile.h"
#include "events/QuickSort.h"
#include "platform/Clock.h"
#include "platform/DayCount.h"
#include "platform/SettingsStore.h"
#include "platform/TimeText.h"
#include "storage/AppState.h"
#include "storage/RecordCodec.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

using EventTable = QVector<EventRecord>; // slots 1 .. N only
using DayIndex = QMap<int, QString>; // the non-empty EventDays entries
Q_DECLARE_METATYPE(EventTable)
Q_DECLARE_METATYPE(DayIndex)

namespace {

// The documented example: «Party», 25 December 2005, 09:30, alarm on, no sound.
const QByteArray PartyBytes =
    QByteArray::fromHex("00000000e0e6e240 555555555555d93f 0500 5061727479 ffff 0000");

// The same record as PartyBytes, 27 bytes on disk: 22 fixed ones and 5 of text. The alarm value -1
// is what the file holds as FF FF.
EventRecord party()
{
    return makeEvent(QDate(2005, 12, 25), QTime(9, 30), QStringLiteral("Party"), -1);
}

using FileBytes::readAll;
using FileBytes::text;
using FileBytes::writeAll;

} // namespace

class TestEventFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void load_data();
    void load();
    void save_data();
    void save();
    void missingFileIsCreatedEmpty();
    void markedSlotIsLeftOut();
    void roundTripKeepsText();
    void overLongTextIsRefused();
    void failedSaveKeepsEverything();
    void unreadableFileIsNeverOverwritten();
    void fileOverTheSlotLimit_data();
    void fileOverTheSlotLimit();
    void dayKeyOfEveryStoredDate();
    void tableAfterASaveIsTheFile();
    void damagedFile_data();
    void damagedFile();
    void deletedDataFolderIsMadeAgain();

    void quickSort_data();
    void quickSort();
    void quickSortMatchesOrdinalOrder();

private:
    EventTable loaded() const { return m_state->Events.mid(1); }
    // Keeps only the days that have events. A key is month * 100 + day without the year, 1225 for
    // 25 December, and its text lists the slots, as in "1|2".
    DayIndex index() const
    {
        DayIndex result;
        for (int k = 0; k < m_state->EventDays.size(); ++k)
            if (!m_state->EventDays[k].isEmpty())
                result.insert(k, m_state->EventDays[k]);
        return result;
    }
    // Puts the spare slot 0 in front and one empty mark beside every slot. It leaves EventDays
    // alone, so the index is stale until the next load or successful save.
    void setTable(const EventTable& t)
    {
        m_state->Events = EventTable(1) + t;
        m_state->DeleteMarks = QVector<QString>(t.size() + 1);
    }
    // What has to hold after a load: 1232 day entries, enough for key 1231, one empty mark a slot
    // and a default record in slot 0. A failed check here returns to the caller, which runs on in
    // a test marked as failed.
    void checkShape() const
    {
        QCOMPARE(m_state->EventDays.size(), 1232);
        QCOMPARE(m_state->DeleteMarks.size(), m_state->Events.size());
        QVERIFY(std::all_of(m_state->DeleteMarks.begin(), m_state->DeleteMarks.end(),
                            [](const QString& m) { return m.isEmpty(); }));
        QCOMPARE(m_state->Events.at(0), EventRecord());
    }

    TestHome m_home;
    ManualClock m_clock;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AppState> m_state;
    QString m_path;
};

// The events path is asked for only once DataFolder points into the temporary folder. No events
// file exists yet, so a test that needs one writes it.
void TestEventFile::init()
{
    m_settings = std::make_unique<SettingsStore>(m_home.settingsPath());
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_state = std::make_unique<AppState>(m_clock, *m_settings);
    m_state->allocateEventDays();
    m_state->DataFolder = m_dir->path() + QStringLiteral("/data");
    QVERIFY(QDir().mkpath(m_state->DataFolder));
    m_path = m_state->eventsPath();
}

// The state goes first: it was built on the settings that the next init replaces and works in the
// folder removed here.
void TestEventFile::cleanup()
{
    m_state.reset();
    m_dir.reset();
}

// Each row gives the file's bytes, the events expected in slots 1 and up, the index, and whether
// bytes are left that make no whole record.
void TestEventFile::load_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<EventTable>("expected");
    QTest::addColumn<DayIndex>("days");
    QTest::addColumn<bool>("damaged"); // the file does not end where a record ends

    const QByteArray minimal(22, '\0'); // 30 December 1899, no text
    const EventRecord party2010 = makeEvent(QDate(2010, 12, 25), QTime(18, 0), QStringLiteral("Later"));
    const QByteArray party2010Bytes = QByteArray::fromHex("0000000020cbe340 000000000000e83f") + text("Later")
        + QByteArray(2, '\0') + text({});
    // Alarm value 1 instead of -1, to see that the stored number is kept and not made into a
    // standard true.
    const EventRecord newYear = makeEvent(QDate(2024, 1, 1), QTime(0, 0), QString::fromUtf8("Line 1\r\nLine 2"),
                                      1, QStringLiteral("/s/a.wav"));
    const QByteArray newYearBytes = QByteArray::fromHex("00000000801de640 0000000000000000")
        + text("Line 1\r\nLine 2") + QByteArray::fromHex("0100") + text("/s/a.wav");

    QTest::newRow("0-byte file") << QByteArray() << EventTable() << DayIndex() << false;
    QTest::newRow("example") << PartyBytes << EventTable{party()} << DayIndex{{1225, "1"}} << false;
    QTest::newRow("minimal 22 bytes") << minimal << EventTable{EventRecord()} << DayIndex{{1230, "1"}} << false;
    QTest::newRow("25 December of two years") << PartyBytes + party2010Bytes << EventTable{party(), party2010}
                                              << DayIndex{{1225, "1|2"}} << false;
    // A record takes at least 22 bytes, so 10 more cannot be one. The record before them still
    // counts.
    QTest::newRow("complete record + 10 bytes") << PartyBytes + QByteArray(10, '\x01') << EventTable{party()}
                                                << DayIndex{{1225, "1"}} << true;
    // 26 of the 27 bytes: the second byte of the sound length is missing.
    QTest::newRow("cut short in the sound length") << PartyBytes + PartyBytes.left(26) << EventTable{party()}
                                                   << DayIndex{{1225, "1"}} << true;
    QTest::newRow("CR LF kept, other Boolean kept") << newYearBytes << EventTable{newYear}
                                                    << DayIndex{{101, "1"}} << false;
    // Slots are numbered in file order: the new year records take 1 and 3, the parties 2 and 4,
    // the minimal one 5.
    QTest::newRow("index in slot order")
        << newYearBytes + PartyBytes + newYearBytes + PartyBytes + minimal
        << EventTable{newYear, party(), newYear, party(), EventRecord()}
        << DayIndex{{101, "1|3"}, {1225, "2|4"}, {1230, "5"}} << false;
    // The middle record claims 65535 bytes of text. Where the third one starts can only be known
    // from that length, so it is lost too though its own bytes are whole.
    QByteArray damaged = PartyBytes;
    damaged[16] = '\xff';
    damaged[17] = '\xff';
    QTest::newRow("length past the end") << PartyBytes + damaged + PartyBytes << EventTable{party()}
                                         << DayIndex{{1225, "1"}} << true;
    // These bytes are not valid UTF-8 and are expected to come back as windows-1252. The digits
    // after the euro sign are written as escapes because \x8010 would be read as one long escape.
    QTest::newRow("windows-1252 text")
        << QByteArray::fromHex("00000000e0e6e240 0000000000000000") + text("F\xeate \x96 \x80\x31\x30 \x84ok\x93")
               + QByteArray(2, '\0') + text("C:\\M\xfcsik\\a.wav")
        << EventTable{makeEvent(QDate(2005, 12, 25), QTime(0, 0), QString::fromUtf8("Fête – €10 „ok“"), 0,
                            QString::fromUtf8("C:\\Müsik\\a.wav"))}
        << DayIndex{{1225, "1"}} << false;
    // Dates outside the calendar's range do not break the index.
    QTest::newRow("odd dates") << QByteArray::fromHex("000000000000f87f 0000000000000000 0000 0000 0000"
                                                      "000000000000f0ff 0000000000000000 0000 0000 0000"
                                                      "0000000000000cc0 0000000000000000 0000 0000 0000")
                               << EventTable() << DayIndex() << false;
}

void TestEventFile::load()
{
    QFETCH(QByteArray, file);
    QFETCH(EventTable, expected);
    QFETCH(DayIndex, days);
    QFETCH(bool, damaged);
    writeAll(m_path, file);
    // Old events and a mark that the load has to replace; a left-over would show in the checks
    // below.
    setTable({party(), party()});
    m_state->DeleteMarks[1] = QStringLiteral("D");
    QSignalSpy loadedSpy(m_state.get(), &AppState::eventFileLoaded);

    const FileResult result = LoadEventFile(*m_state);

    QVERIFY2(result.ok == !damaged, qPrintable(result.message));
    QCOMPARE(m_state->eventsFileDamaged, damaged);
    // Damaged is not blocked: that flag is for a file that cannot be read at all.
    QVERIFY(!m_state->eventsFileBlocked);
    QCOMPARE(loadedSpy.count(), 1);
    checkShape();
    // NaN is not equal to itself, so this row checks counts and single slots and leaves the
    // expected and days columns unused.
    if (QByteArray(QTest::currentDataTag()) == "odd dates") {
        // NaN, -infinity and -3.5 days: loaded as stored, each listed under some day.
        QCOMPARE(m_state->Events.size(), 4);
        QCOMPARE(m_state->Events[3].EventDate, -3.5);
        // Which day NaN and -infinity fall under is left open; each slot just has to be listed
        // exactly once.
        QString all = index().values().join(QLatin1Char('|'));
        QStringList listed = all.split(QLatin1Char('|'));
        listed.sort();
        QCOMPARE(listed, QStringList({"1", "2", "3"}));
        // The whole part counts days and is cut towards zero: 30 December less 3 is the 27th,
        // where rounding -3.5 down would give the 26th.
        QCOMPARE(m_state->EventDays[1227], QStringLiteral("3")); // 27 December 1899, 12:00
    } else {
        QCOMPARE(loaded(), expected);
        QCOMPARE(index(), days);
    }
    // Loading leaves the file as it was, the damaged ones included.
    QCOMPARE(readAll(m_path), file);
}

void TestEventFile::save_data()
{
    QTest::addColumn<EventTable>("table");
    QTest::addColumn<QByteArray>("file");

    // No header: a table without events is a file of 0 bytes.
    QTest::newRow("zero events") << EventTable() << QByteArray();
    QTest::newRow("example") << EventTable{party()} << PartyBytes;
    QTest::newRow("minimal 22 bytes") << EventTable{EventRecord()} << QByteArray(22, '\0');
    // The text length counts UTF-8 bytes, not characters: a, CR, LF and ß are 4 characters but 5
    // bytes.
    QTest::newRow("CR LF, UTF-8, slot order")
        << EventTable{makeEvent(QDate(1899, 12, 30), QTime(12, 0), QString::fromUtf8("a\r\nß"), -1, QStringLiteral("s")),
                      party()}
        << QByteArray::fromHex("0000000000000000 000000000000e03f") + text("a\r\n\xc3\x9f") + "\xff\xff" + text("s")
               + PartyBytes;
}

void TestEventFile::save()
{
    QFETCH(EventTable, table);
    QFETCH(QByteArray, file);
    // Longer than any file in the rows, so old bytes left behind by the save would show.
    writeAll(m_path, QByteArray(100, 'x'));
    setTable(table);
    m_state->Events[0] = party(); // the spare slot is never written
    QSignalSpy loadedSpy(m_state.get(), &AppState::eventFileLoaded);

    const FileResult result = SaveEventFile(*m_state);

    QVERIFY2(result.ok, qPrintable(result.message));
    QCOMPARE(readAll(m_path).toHex(' '), file.toHex(' '));
    QCOMPARE(loadedSpy.count(), 1); // reloaded
    checkShape();
    QCOMPARE(loaded(), table);
}

// init makes the folder but no file. A missing file is not an error: the load creates it with 0
// bytes, unlike a path that exists but cannot be read.
void TestEventFile::missingFileIsCreatedEmpty()
{
    const FileResult result = LoadEventFile(*m_state);
    QVERIFY2(result.ok, qPrintable(result.message));
    checkShape();
    QCOMPARE(m_state->Events.size(), 1);
    QCOMPARE(index(), DayIndex());
    QVERIFY(QFile::exists(m_path));
    QCOMPARE(QFileInfo(m_path).size(), 0);
}

void TestEventFile::markedSlotIsLeftOut()
{
    const EventRecord first = makeEvent(QDate(2020, 3, 1), QTime(8, 0), QStringLiteral("one"));
    const EventRecord second = makeEvent(QDate(2020, 3, 1), QTime(9, 0), QStringLiteral("two"));
    const EventRecord third = makeEvent(QDate(2021, 3, 1), QTime(10, 0), QStringLiteral("three"));
    setTable({first, second, third});
    QVERIFY(SaveEventFile(*m_state).ok);
    QCOMPARE(m_state->EventDays[301], QStringLiteral("1|2|3"));

    m_state->DeleteMarks[2] = QStringLiteral("D");
    const FileResult result = SaveEventFile(*m_state);

    QVERIFY2(result.ok, qPrintable(result.message));
    // Two records of 22 fixed bytes plus "one" and "three": 52 bytes.
    QCOMPARE(readAll(m_path).size(), 2 * 22 + 3 + 5);
    checkShape(); // no mark survives the reload
    QCOMPARE(loaded(), (EventTable{first, third}));
    // The third event has moved up to slot 2, so slot numbers held from before a save may name
    // another event.
    QCOMPARE(index(), (DayIndex{{301, "1|2"}}));
}

void TestEventFile::roundTripKeepsText()
{
    // 65535 characters of one byte each are the longest text the 16-bit length can state.
    const EventTable table{
        makeEvent(QDate(2024, 2, 29), QTime(23, 59), QString::fromUtf8("Ἀθῆναι — 北京 — 🎂\r\nдень"), -1,
              QString::fromUtf8("/home/χ/звук.wav")),
        makeEvent(QDate(2024, 7, 4), QTime(1, 2), QString(65535, u'x')),
    };
    setTable(table);
    QVERIFY(SaveEventFile(*m_state).ok);
    // Emptied, so that the events compared below can only come from the file.
    m_state->Events.clear();
    QVERIFY(LoadEventFile(*m_state).ok);
    QCOMPARE(loaded(), table);
    QCOMPARE(index(), (DayIndex{{229, "1"}, {704, "2"}}));
}

void TestEventFile::overLongTextIsRefused()
{
    writeAll(m_path, PartyBytes);
    QVERIFY(LoadEventFile(*m_state).ok);
    // € takes 3 bytes in UTF-8. 21845 of them would just fit in 65535; this is one more, though it
    // is far fewer characters than the limit.
    m_state->Events.append(makeEvent(QDate(2024, 1, 2), QTime(3, 4), QString(21846, u'€'))); // 65538 bytes
    m_state->DeleteMarks.append(QString());
    const EventTable table = loaded();
    QSignalSpy loadedSpy(m_state.get(), &AppState::eventFileLoaded);

    const FileResult result = SaveEventFile(*m_state);

    QVERIFY(!result.ok);
    QVERIFY2(result.message.contains(QStringLiteral("description of event 2")), qPrintable(result.message));
    // A refused save touches neither the file nor the table, and without a reload no signal is
    // sent.
    QCOMPARE(readAll(m_path), PartyBytes);
    QCOMPARE(loaded(), table);
    QCOMPARE(loadedSpy.count(), 0);
}

// The load succeeds first, so the save is not turned away by a flag but gets as far as writing and
// fails there.
void TestEventFile::failedSaveKeepsEverything()
{
    writeAll(m_path, PartyBytes);
    QVERIFY(LoadEventFile(*m_state).ok);
    m_state->Events.append(makeEvent(QDate(2024, 5, 6), QTime(7, 8), QStringLiteral("new")));
    m_state->DeleteMarks.append(QString());
    m_state->DeleteMarks[1] = QStringLiteral("D");
    const EventTable table = loaded();
    const QVector<QString> marks = m_state->DeleteMarks;
    const QVector<QString> days = m_state->EventDays;
    QSignalSpy loadedSpy(m_state.get(), &AppState::eventFileLoaded);

    // Replace the file by a directory after loading: the save cannot rename over it.
    QVERIFY(QFile::remove(m_path));
    QVERIFY(QDir().mkpath(m_path));
    const FileResult result = SaveEventFile(*m_state);

    QVERIFY(!result.ok);
    QVERIFY2(result.message.contains(QStringLiteral("could not be saved")), qPrintable(result.message));
    QCOMPARE(loadedSpy.count(), 0); // no reload after a failed save
    QCOMPARE(loaded(), table);
    // The mark is still set, so the deletion is not lost and a later save can carry it out.
    QCOMPARE(m_state->DeleteMarks, marks);
    QCOMPARE(m_state->EventDays, days);
    QVERIFY(QFileInfo(m_path).isDir());
}

// A directory stands where the file should be, so the path exists but cannot be read as a file.
void TestEventFile::unreadableFileIsNeverOverwritten()
{
    QVERIFY(QDir().mkpath(m_path));
    QSignalSpy loadedSpy(m_state.get(), &AppState::eventFileLoaded);
    const FileResult loadResult = LoadEventFile(*m_state);
    QVERIFY(!loadResult.ok);
    QVERIFY2(loadResult.message.contains(QStringLiteral("could not be read")), qPrintable(loadResult.message));
    QCOMPARE(loadedSpy.count(), 1); // the calendars still learn that there are no events
    QVERIFY(m_state->eventsFileBlocked);
    checkShape();
    QCOMPARE(m_state->Events.size(), 1);

    // A readable file is now put in place, but the state still has the flag from the failed load,
    // and the save is refused.
    QVERIFY(QDir(m_path).removeRecursively());
    writeAll(m_path, PartyBytes);
    setTable({makeEvent(QDate(2024, 1, 1), QTime(0, 0), QStringLiteral("typed after start-up"))});
    const FileResult saveResult = SaveEventFile(*m_state);
    QVERIFY(!saveResult.ok);
    QVERIFY2(saveResult.message.contains(QStringLiteral("not overwritten")), qPrintable(saveResult.message));
    QCOMPARE(readAll(m_path), PartyBytes);
    QCOMPARE(m_state->Events.size(), 2);
}

void TestEventFile::fileOverTheSlotLimit_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<bool>("tooMany");
    QTest::addColumn<bool>("damaged");

    // 32767 is the last slot number. The record after it raises the limit flag and not the damage
    // flag, as it is whole.
    QTest::newRow("32767 records") << 32767 << QByteArray() << false << false;
    QTest::newRow("32767 records and a cut-off one") << 32767 << PartyBytes.left(20) << false << true;
    QTest::newRow("32768 records") << 32768 << QByteArray() << true << false;
    // Reading stops at the first record past the limit: what follows is not looked at.
    QTest::newRow("32770 records and a cut-off one") << 32770 << PartyBytes.left(5) << true << false;
}

void TestEventFile::fileOverTheSlotLimit()
{
    QFETCH(int, records);
    QFETCH(QByteArray, tail);
    QFETCH(bool, tooMany);
    QFETCH(bool, damaged);
    // Every record on 25 December: the index entry lists every loaded slot.
    QByteArray file;
    for (int i = 0; i < records; ++i)
        file += PartyBytes;
    file += tail;
    writeAll(m_path, file);
    QSignalSpy loadedSpy(m_state.get(), &AppState::eventFileLoaded);

    const FileResult loadResult = LoadEventFile(*m_state);

    QCOMPARE(loadedSpy.count(), 1);
    checkShape();
    QCOMPARE(m_state->Events.size(), 1 + std::min(records, 32767));
    QCOMPARE(m_state->Events.last(), party());
    const QStringList listed = m_state->EventDays[1225].split(QLatin1Char('|'));
    QCOMPARE(listed.size(), m_state->Events.size() - 1);
    QCOMPARE(listed.last(), QString::number(m_state->Events.size() - 1));
    QCOMPARE(loadResult.ok, !tooMany && !damaged);
    QCOMPARE(m_state->eventsFileOverLimit, tooMany);
    QCOMPARE(m_state->eventsFileDamaged, damaged);

    // Disabling one event's alarm saves the table.
    m_state->Events[2].AlarmEnabled = 0;
    const FileResult saveResult = SaveEventFile(*m_state);
    if (tooMany || damaged) {
        QVERIFY2(loadResult.message.contains(tooMany ? QStringLiteral("more than 32767 events")
                                                     : QStringLiteral("32767 events could be read")),
                 qPrintable(loadResult.message));
        QVERIFY(!saveResult.ok);
        QVERIFY2(saveResult.message.contains(QStringLiteral("not overwritten")), qPrintable(saveResult.message));
        QCOMPARE(readAll(m_path), file); // the events past the limit are still there
        QCOMPARE(loadedSpy.count(), 1);
    } else {
        QVERIFY2(saveResult.ok, qPrintable(saveResult.message));
        // Clearing the alarm changes a value and no length, so the size stays at 32767 * 27 =
        // 884709 bytes.
        QCOMPARE(readAll(m_path).size(), qsizetype(records) * PartyBytes.size());
        QCOMPARE(m_state->Events.size(), 1 + records);
        QCOMPARE(m_state->Events[2].AlarmEnabled, qint16(0));
    }
}

void TestEventFile::dayKeyOfEveryStoredDate()
{
    // The index must name the same day as the date shown for the stored day
    // count: whole days either side of the epoch, leap days of every kind,
    // times that round up to midnight, and values out of any calendar's range.
    QVector<double> dates{0.0, -0.5, -1.0, -1.25, 1.0, 59.0, 60.0, 61.0, 366.0, 0.9999999999, -0.9999999999,
                          -693593.0, -693594.0, -693960.0, -36522.0, 2958465.0, 1e8, -1e8, 1e8 + 1, -1e8 - 1, 1e300,
                          std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::denorm_min()};
    for (const QDate& d : {QDate(1900, 2, 28), QDate(1900, 3, 1), QDate(2000, 2, 29), QDate(2100, 3, 1),
                           QDate(1600, 2, 29), QDate(1, 1, 1), QDate(-1, 12, 31), QDate(-4713, 1, 2),
                           QDate(9999, 12, 31)})
        dates << DayCount::fromDate(d) << DayCount::fromDate(d) + 0.99999999999 << -DayCount::fromDate(d) - 0.5;
    QRandomGenerator random(17);
    // Spread around zero up to 1.1e8 days, past the 1e8 values above; whole days up to 1e6; and
    // sizes from tiny to huge powers of two.
    for (int i = 0; i < 4000; ++i)
        dates << (random.generateDouble() - 0.5) * 2.2e8 << std::floor((random.generateDouble() - 0.5) * 2e6)
              << std::ldexp(random.generateDouble() - 0.5, int(random.bounded(-60, 60)));
    EventTable table;
    for (const double d : dates) {
        EventRecord e;
        e.EventDate = d;
        table << e;
    }
    // 24 + 27 + 12000 = 12051 events, well below the 32767 a load keeps; beyond that the reload
    // would leave out dates.
    setTable(table);
    QVERIFY(SaveEventFile(*m_state).ok);

    QMap<int, QStringList> expected;
    // The expected index is built from the date each value is shown as. Slot n holds dates[n - 1].
    for (int slot = 1; slot <= dates.size(); ++slot)
        expected[TimeText::mddKey(DayCount::dateOf(dates[slot - 1]))] << QString::number(slot);
    DayIndex days;
    for (auto it = expected.begin(); it != expected.end(); ++it)
        days.insert(it.key(), it.value().join(QLatin1Char('|')));
    QCOMPARE(index(), days);
}

void TestEventFile::tableAfterASaveIsTheFile()
{
    // What a save leaves in memory must be what loading the file gives:
    // deleted slots gone, texts as they read back (a lone surrogate does not
    // survive the encoding), the index rebuilt.
    EventTable table;
    // Null and empty strings are both in, and the longest text allowed. The offset of 3 below
    // pairs each text with a different entry as the sound.
    const QString texts[] = {QStringLiteral("plain"), QString::fromUtf8("Grüße — 🎂"), QString(QChar(0xd800)),
                             QStringLiteral("a") + QChar(0xdc00) + QStringLiteral("b"), QString(), QLatin1String(""),
                             QString(65535, u'x')};
    for (int i = 0; i < 40; ++i)
        table << makeEvent(QDate(2000 + i, 1 + i % 12, 1 + i % 28), QTime(i % 24, i), texts[i % 7], qint16(-(i % 2)),
                           texts[(i + 3) % 7]);
    setTable(table);
    for (int slot : {1, 2, 17, 40})
        m_state->DeleteMarks[slot] = QStringLiteral("D");
    m_state->DeleteMarks[5] = QStringLiteral("d"); // only "D" deletes

    QVERIFY(SaveEventFile(*m_state).ok);
    const EventTable saved = m_state->Events;
    const QVector<QString> marks = m_state->DeleteMarks;
    const QVector<QString> days = m_state->EventDays;
    QVERIFY(LoadEventFile(*m_state).ok);

    // 40 events less 4 deleted, plus the spare slot.
    QCOMPARE(saved.size(), 37);
    QCOMPARE(saved, m_state->Events);
    QCOMPARE(marks, m_state->DeleteMarks);
    QCOMPARE(days, m_state->EventDays);
    // Slots 1 and 2 were deleted, so the old slot 4 is now 2. Its text was a, a lone surrogate and
    // b; the surrogate reads back as U+FFFD.
    QCOMPARE(saved[2].Description, QStringLiteral("a") + QChar(0xfffd) + QStringLiteral("b"));
}

void TestEventFile::damagedFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("records"); // read before the damage, each a copy of the example

    QByteArray fifty;
    for (int i = 0; i < 50; ++i)
        fifty += PartyBytes;
    QByteArray middle = fifty;
    // Byte 25 * 27 + 16 = 691 is the low half of the length. 65535 runs past the end of the file,
    // so 25 records are read.
    middle[25 * PartyBytes.size() + 16] = '\xff'; // the description length of the 26th
    middle[25 * PartyBytes.size() + 17] = '\xff';
    QTest::newRow("50 events, 26th description length FF FF") << middle << 25;
    QTest::newRow("cut short by 3 bytes") << fifty.chopped(3) << 49;
    QTest::newRow("10 bytes after the last record") << fifty + QByteArray(10, '\x01') << 50;
    // The first record alone claims 65535 bytes of text, but only 65536 - 18 = 65518 follow its
    // length.
    QTest::newRow("64 KiB of FF bytes") << QByteArray(65536, '\xff') << 0;
}

void TestEventFile::damagedFile()
{
    QFETCH(QByteArray, file);
    QFETCH(int, records);
    // The copy of a damaged file is named after this date.
    m_clock.set(QDateTime(QDate(2026, 3, 9), QTime(8, 0)));
    writeAll(m_path, file);

    const FileResult loadResult = LoadEventFile(*m_state);

    checkShape();
    QCOMPARE(loaded(), EventTable(records, party()));
    QVERIFY(!loadResult.ok);
    QVERIFY(m_state->eventsFileDamaged);
    QVERIFY(!m_state->eventsFileBlocked);
    const QString copy = m_path + QStringLiteral(".damaged-20260309");
    const QString count = records ? QStringLiteral("%1 event").arg(records) : QStringLiteral("no events");
    for (const QString& part : {QDir::toNativeSeparators(m_path), QDir::toNativeSeparators(copy), count,
                                QStringLiteral("will not be overwritten")})
        QVERIFY2(loadResult.message.contains(part), qPrintable(part + QStringLiteral(" not in: ") + loadResult.message));
    // The copy holds every byte, with the part that could not be read.
    QCOMPARE(readAll(copy), file);

    // Adding an event: the save is refused and the file keeps every byte.
    const EventRecord added = makeEvent(QDate(2026, 3, 9), QTime(10, 0), QStringLiteral("new"));
    m_state->Events.append(added);
    m_state->DeleteMarks.append(QString());
    const FileResult saveResult = SaveEventFile(*m_state);
    QVERIFY(!saveResult.ok);
    QVERIFY2(saveResult.message.contains(QStringLiteral("damaged")), qPrintable(saveResult.message));
    QCOMPARE(readAll(m_path), file);

    // A fresh file with what was read and the new event; saves work again.
    const FileResult fresh = StartFreshEventFile(*m_state);
    QVERIFY2(fresh.ok, qPrintable(fresh.message));
    QVERIFY(!m_state->eventsFileDamaged);
    QByteArray expected;
    for (int i = 0; i < records; ++i)
        expected += PartyBytes;
    // Records already read are expected as raw bytes; only the new one goes through RecordWriter,
    // in the file's field order.
    RecordWriter record;
    record.writeDouble(added.EventDate);
    record.writeDouble(added.EventTime);
    record.writeText(added.Description);
    record.writeInt16(added.AlarmEnabled);
    record.writeText(added.SoundFile);
    expected += record.bytes();
    QCOMPARE(readAll(m_path).toHex(' '), expected.toHex(' '));
    m_state->DeleteMarks[records + 1] = QStringLiteral("D");
    QVERIFY(SaveEventFile(*m_state).ok);
    // The new record is 22 fixed bytes and 3 of text, so 25 come off the end.
    QCOMPARE(readAll(m_path), expected.chopped(25));
    QCOMPARE(readAll(copy), file);
}

// The whole temporary folder goes, not just data inside it, so the save has to make the path
// again.
void TestEventFile::deletedDataFolderIsMadeAgain()
{
    QVERIFY(LoadEventFile(*m_state).ok);
    QVERIFY(QDir(m_dir->path()).removeRecursively());
    setTable({party()});

    const FileResult result = SaveEventFile(*m_state);

    QVERIFY2(result.ok, qPrintable(result.message));
    QCOMPARE(readAll(m_path), PartyBytes);
}

// low and high are indexes, both included. Items outside them stay in place.
void TestEventFile::quickSort_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<QStringList>("expected");

    // Text order, not number order: 1 sorts before 7, so "0930|12" comes before "0930|7".
    QTest::newRow("three keys") << QStringList{"0930|7", "0815|12", "0930|12"} << 0 << 2
                                << QStringList{"0815|12", "0930|12", "0930|7"};
    QTest::newRow("low = high") << QStringList{"b", "a", "c"} << 1 << 1 << QStringList{"b", "a", "c"};
    QTest::newRow("inner range only") << QStringList{"z", "c", "b", "a", "0"} << 1 << 3
                                      << QStringList{"z", "a", "b", "c", "0"};
    // Capitals have lower codes than small letters, so B comes before a.
    QTest::newRow("prefix first, case by code") << QStringList{"ab", "a", "B", "b", "A"} << 0 << 4
                                                << QStringList{"A", "B", "a", "ab", "b"};
    QTest::newRow("duplicates") << QStringList{"x", "x", "a", "x", "a"} << 0 << 4
                                << QStringList{"a", "a", "x", "x", "x"};
    QTest::newRow("two, reversed") << QStringList{"2", "1"} << 0 << 1 << QStringList{"1", "2"};
}

void TestEventFile::quickSort()
{
    QFETCH(QStringList, list);
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(QStringList, expected);
    QuickSort(list, low, high);
    QCOMPARE(list, expected);
}

// Compares with std::sort on 300 lists of 2 to 41 keys, made like "0930|12". The seed is fixed, so
// a failing round comes up again.
void TestEventFile::quickSortMatchesOrdinalOrder()
{
    QRandomGenerator random(20260101);
    for (int round = 0; round < 300; ++round) {
        QStringList list;
        const int n = 2 + int(random.bounded(40));
        for (int i = 0; i < n; ++i)
            list.append(QString::number(random.bounded(3000)).rightJustified(4, u'0') + u'|'
                        + QString::number(random.bounded(20)));
        QStringList expected = list;
        std::sort(expected.begin(), expected.end());
        QuickSort(list, 0, n - 1);
        QCOMPARE(list, expected);
    }
}

// Runs without a GUI application, so the test needs no display and must not create widgets.
QTEST_GUILESS_MAIN(TestEventFile)
#include "tst_eventfile.moc"
