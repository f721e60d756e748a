// Records to the server's items and back, and what is left to other programs.
#include "common/TestEvents.h"
#include "sync/SyncItem.h"
#include "sync/SyncJournal.h"

#include <QTemporaryDir>
#include <QTest>

// Lets the rows of roundTrip_data carry whole records through addColumn and QFETCH.
Q_DECLARE_METATYPE(SyncRecord)

namespace {

// days must have seven characters. The rows below show the order: "0111110" is weekdays and
// "1000001" the weekend, so the week's first and last slots are Saturday and Sunday's places.
SyncRecord alarm(QTime time, const char* days, qint16 enabled, QString message, QString sound = {})
{
    AlarmRecord a;
    a.Enabled = enabled;
    a.TimeOfDay = DayCount::fromTime(time);
    for (int d = 0; d < 7; ++d)
        a.WeekDays[d] = days[d] == '1' ? -1 : 0;
    a.Message = std::move(message);
    a.SoundFile = std::move(sound);
    return SyncRecord::of(a);
}

// item must end its lines, the last one too, with a bare "\n", because END:VEVENT follows
// directly. All are turned into the CRLF that iCalendar asks for; an "\r\n" passed in would become
// "\r\r\n".
QByteArray calendar(const QByteArray& item)
{
    QByteArray text = "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//other//EN\nBEGIN:VEVENT\nUID:x1\n"
                      "DTSTAMP:20260101T000000Z\n" + item + "END:VEVENT\nEND:VCALENDAR\n";
    return text.replace("\n", "\r\n");
}

} // namespace

class TestSyncItems : public QObject
{
    Q_OBJECT

private slots:
    // The texts and paths hold what iCalendar has to escape or may trip over: comma, semicolon, a
    // line break, a space in a path. 0:00 and 23:59 are the ends of the day, where a wrong zone
    // shift would change the date.
    void roundTrip_data()
    {
        QTest::addColumn<SyncRecord>("record");
        const QDate day(2027, 3, 14);
        QTest::newRow("event") << SyncRecord::of(makeEvent(day, QTime(9, 30), "Dentist"));
        QTest::newRow("event with alarm and sound")
            << SyncRecord::of(makeEvent(day, QTime(0, 0), "Birthday, Ann; call", -1, "/usr/share/sounds/a b.wav"));
        QTest::newRow("event, silent, with sound")
            << SyncRecord::of(makeEvent(day, QTime(23, 59), "Two\r\nlines", 0, "/home/u/x,y.wav"));
        QTest::newRow("alarm on weekdays") << alarm(QTime(7, 15), "0111110", -1, "Wake up");
        QTest::newRow("alarm with sound") << alarm(QTime(22, 0), "1000001", -1, "Weekend", "/home/u/bell.wav");
        QTest::newRow("alarm off keeps its days") << alarm(QTime(6, 0), "0101000", 0, "Off; kept", "/s.wav");
        QTest::newRow("alarm on, no day") << alarm(QTime(6, 0), "0000000", -1, "Never");
    }
    void roundTrip()
    {
        QFETCH(SyncRecord, record);
        // The time is fixed and in whole seconds, as the format stores no fractions, so it can be
        // compared exactly both in the text and after reading.
        const QByteArray text = syncObjectText(record, "uid-1@tavrincal", QDateTime(QDate(2027, 1, 2), QTime(10, 0, 5), Qt::UTC));
        QVERIFY(text.contains("UID:uid-1@tavrincal"));
        QVERIFY(text.contains("LAST-MODIFIED:20270102T100005Z"));
        const ServerItem item = readServerItem(text);
        QCOMPARE(int(item.use), int(ServerItem::Use::Record));
        QCOMPARE(item.uid, QByteArray("uid-1@tavrincal"));
        QCOMPARE(item.lastModified, QDateTime(QDate(2027, 1, 2), QTime(10, 0, 5), Qt::UTC));
        SyncRecord expected = record;
        // For the row "alarm on, no day" no slot is -1, so the expected Enabled turns from -1 to
        // 0. "alarm off keeps its days" is off already and stays as it is: its days have to
        // survive although it does not ring.
        if (record.kind == SyncRecord::Kind::Alarm && record.alarm.Enabled == -1
            && std::find(record.alarm.WeekDays.begin(), record.alarm.WeekDays.end(), qint16(-1)) == record.alarm.WeekDays.end())
            expected.alarm.Enabled = 0; // an alarm set for no day never rings: it is stored as off
        QCOMPARE(recordKey(item.record), recordKey(expected));
        // What the export writes for it stays: a yearly rule, or a weekly one for a ringing alarm.
        if (record.kind == SyncRecord::Kind::Event)
            QVERIFY(text.contains("RRULE:FREQ=YEARLY"));
        else if (expected.alarm.Enabled == -1)
            QVERIFY(text.contains("RRULE:FREQ=WEEKLY;BYDAY="));
    }

    // Every day of a year at many times, daylight-saving changes included:
    // floating times come back as written.
    void everyDayComesBack()
    {
        int differ = 0;
        for (int i = 0; i < 1000; ++i) {
            // 1000 steps go through each of the 365 days at least twice, at other times: i = 400
            // gives 9 February 2027 at 16:40 (400 % 365 = 35 days on, 400 % 24 = 16, 400 % 60 =
            // 40).
            const SyncRecord r = SyncRecord::of(
                makeEvent(QDate(2027, 1, 5).addDays(i % 365), QTime(i % 24, i % 60), QStringLiteral("E%1").arg(i)));
            const ServerItem item = readServerItem(syncObjectText(r, "u", QDateTime::currentDateTimeUtc()));
            if (!(item.record == r)) {
                // All differences are counted, but only the first four are printed.
                if (++differ < 5)
                    qWarning() << i << item.record.event.EventDate << r.event.EventDate << item.record.event.EventTime
                               << r.event.EventTime << DayCount::timeOf(item.record.event.EventTime);
            }
        }
        QCOMPARE(differ, 0);
    }

    void otherPrograms_data()
    {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<bool>("record");
        // A plain yearly event is taken as a record whoever wrote it, even with a date and no
        // time.
        QTest::newRow("yearly from another program")
            << calendar("DTSTART;VALUE=DATE:20270601\nRRULE:FREQ=YEARLY\nSUMMARY:Anniversary\n") << true;
        QTest::newRow("weekly meeting")
            << calendar("DTSTART:20270104T100000Z\nRRULE:FREQ=WEEKLY;BYDAY=MO\nSUMMARY:Meeting\n") << false;
        // A weekly rule with a reminder is close to what a ringing alarm is written as, yet
        // without being one of ours it must stay foreign. Taken as a record, it could be changed
        // or deleted from here.
        QTest::newRow("weekly with a reminder, not ours")
            << calendar("DTSTART:20270104T100000\nRRULE:FREQ=WEEKLY;BYDAY=MO\nSUMMARY:Gym\n"
                        "BEGIN:VALARM\nACTION:DISPLAY\nTRIGGER:PT0S\nDESCRIPTION:Gym\nEND:VALARM\n")
            << false;
        QTest::newRow("one-off") << calendar("DTSTART:20270104T100000Z\nSUMMARY:Lunch\n") << false;
        QTest::newRow("monthly") << calendar("DTSTART:20270104T100000Z\nRRULE:FREQ=MONTHLY\nSUMMARY:Rent\n") << false;
    }
    void otherPrograms()
    {
        QFETCH(QByteArray, item);
        QFETCH(bool, record);
        const ServerItem read = readServerItem(item);
        QCOMPARE(read.use == ServerItem::Use::Record, record);
        // Not being a record is not enough: the item has to be Foreign, the kind that is left
        // alone on the server.
        if (!record)
            QCOMPARE(int(read.use), int(ServerItem::Use::Foreign));
        QCOMPARE(read.uid, QByteArray("x1"));
    }

    void journalKeepsEverything()
    {
        QTemporaryDir dir;
        SyncJournal j;
        j.collection = QUrl("http://127.0.0.1:1/u/c/");
        j.syncToken = "http://radicale.org/ns/sync/abc";
        // The fields are set to values other than their defaults, so one that save() or load()
        // left out would show as a difference.
        SyncEntry e;
        e.uid = "u1";
        e.href = "/u/c/u1.ics";
        // The quotes belong to the etag and have to come back with it; in the JSON file they need
        // escaping.
        e.etag = "\"e1\"";
        e.record = SyncRecord::of(makeEvent(QDate(2027, 5, 1), QTime(8, 0), "A\r\nB", -1, "/w.wav"));
        e.up = SyncEntry::Up::Put;
        e.local = SyncEntry::Local::Replace;
        e.previous = alarm(QTime(6, 1), "1010101", -1, "old");
        e.countBefore = 2;
        e.localSeq = 7;
        j.entries << e;
        // The second entry is a foreign item with its text and no record, the other shape an entry
        // can have.
        SyncEntry f;
        f.uid = "u2";
        f.foreign = true;
        f.foreignText = calendar("SUMMARY:x\n");
        j.entries << f;
        QString error;
        const QString path = dir.filePath("Sync.json");
        QVERIFY(j.save(path, &error));
        SyncJournal back;
        QVERIFY(back.load(path, &error));
        QCOMPARE(back.collection, j.collection);
        QCOMPARE(back.syncToken, j.syncToken);
        QCOMPARE(back.entries.size(), 2);
        // A reference into back.entries, so it must not be used after the second load() below,
        // which may replace the list.
        const SyncEntry& b = back.entries[0];
        QCOMPARE(b.uid, e.uid);
        QCOMPARE(b.href, e.href);
        QCOMPARE(b.etag, e.etag);
        QVERIFY(b.record == e.record);
        QVERIFY(b.previous == e.previous);
        QCOMPARE(int(b.up), int(e.up));
        QCOMPARE(int(b.local), int(e.local));
        QCOMPARE(b.countBefore, 2);
        QCOMPARE(b.localSeq, 7);
        QVERIFY(back.entries[1].foreign);
        QCOMPARE(back.entries[1].foreignText, f.foreignText);

        QFile damaged(path);
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // JSON cut off inside its list, as a broken write might leave it. load() has to refuse it
        // and say why, not return a journal with few or no entries.
        damaged.write("{\"items\": [");
        damaged.close();
        QVERIFY(!back.load(path, &error));
        QVERIFY(!error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSyncItems)
#include "tst_syncitems.moc"
