/*
 * Tests loading and saving of the alarm file against exact bytes. A record is a 24-byte head
 * followed by the message and the sound name, each behind a 16-bit length; table slot 0 is spare
 * and stays out of the file. init() gives each test its own folder and state. A load that meets
 * damage, an unreadable file or too many alarms sets a flag in that state, and later saves must
 * then leave the file alone. One test starts this program again as a child that saves until it is
 * killed.
 */
#include "alarms/AlarmFile.h"
#include "common/FileBytes.h"
#include "common/TestHome.h"
#include "platform/Clock.h"
#include "platform/DayCount.h"
#include "platform/SettingsStore.h"
#include "storage/AppState.h"
#include "storage/RecordCodec.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <QTest>
#include <QThread>

#include <csignal>
#include <memory>
#include <sys/resource.h>

using AlarmTable = QVector<AlarmRecord>; // slots 1 .. N only
// Lets QTest carry whole tables as data columns.
Q_DECLARE_METATYPE(AlarmTable)

namespace {

// The documented example: enabled, 07:30, Monday to Friday, «Wake up», no sound.
const QByteArray WakeUpBytes = QByteArray::fromHex(
    "ffff 0000000000 00d43f 0000 ffffffffffffffffffff 0000 0700 57616b65207570 0000");

// Weekdays run from Sunday at index 0 to Saturday at index 6, and -1 is the stored form of true.
// The time becomes a fraction of a day: 07:30 is 7.5 / 24 = 0.3125.
AlarmRecord alarm(qint16 enabled, QTime time, std::array<qint16, 7> days, QString message,
                  QString sound = {})
{
    AlarmRecord a;
    a.Enabled = enabled;
    a.TimeOfDay = DayCount::fromTime(time);
    a.WeekDays = days;
    a.Message = std::move(message);
    a.SoundFile = std::move(sound);
    return a;
}

AlarmRecord wakeUp()
{
    return alarm(-1, QTime(7, 30), {0, -1, -1, -1, -1, -1, 0}, QStringLiteral("Wake up"));
}

using FileBytes::readAll;
using FileBytes::text;
using FileBytes::writeAll;

// A large table for the interrupted-save test: `tag` tells the two versions apart.
AlarmTable bigTable(int count, QChar tag)
{
    // The long message makes a record about 440 to 450 bytes, so 3000 alarms come to some 1.3 MB
    // and a save takes long enough to be interrupted. As the tag is in every message, no record of
    // one version equals a record of the other.
    AlarmTable t;
    for (int i = 0; i < count; ++i)
        t.append(alarm(i % 2 ? -1 : 0, QTime(i % 24, i % 60), {-1, 0, -1, 0, -1, 0, -1},
                       QString(400, tag) + QString::number(i), QStringLiteral("/sounds/%1.wav").arg(i)));
    return t;
}

// `count` alarms with messages "Alarm 1" .. "Alarm <count>".
AlarmTable numbered(int count)
{
    // Message lengths are predictable, which the damage tests rely on: a record takes 28 bytes
    // plus the message, so 35 bytes for alarms 1 to 9 and 36 for 10 to 99.
    AlarmTable t;
    for (int i = 1; i <= count; ++i)
        t.append(alarm(i % 3 ? -1 : 0, QTime(i % 24, 30), {0, -1, 0, -1, 0, -1, 0}, QStringLiteral("Alarm %1").arg(i)));
    return t;
}

// The file a save of `table` writes.
QByteArray fileOf(const AlarmTable& table)
{
    // Builds the expected bytes without calling SaveAlarms(), so that a mistake in the saving code
    // cannot hide in the expectation as well.
    QByteArray bytes;
    for (const AlarmRecord& a : table) {
        // The fixed head: the enabled flag at 0, the time as an 8-byte double at 2, and seven
        // 16-bit weekday flags from 10 to 23.
        QByteArray record(2 + 8 + 14, '\0');
        qToLittleEndian(a.Enabled, record.data());
        qToLittleEndian(a.TimeOfDay, record.data() + 2);
        for (int d = 0; d < 7; ++d)
            qToLittleEndian(a.WeekDays[size_t(d)], record.data() + 10 + 2 * d);
        // Lengths count UTF-8 bytes, not characters, hence the conversion before text() is
        // applied.
        bytes += record + text(a.Message.toUtf8()) + text(a.SoundFile.toUtf8());
    }
    return bytes;
}

// Where the message length of alarm `slot` (from 1) of a file of numbered() alarms sits.
qsizetype messageLengthAt(const AlarmTable& table, int slot)
{
    // The records before the slot, plus the 24-byte head of its own record. For slot 26 of
    // numbered(50) that is 9 * 35 + 16 * 36 + 24 = 915.
    return fileOf(table.first(slot - 1)).size() + 24;
}

} // namespace

class TestAlarmFile : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls init() before and cleanup() after each test function, and again for each row
    // where a _data slot supplies rows.
    void init();
    void cleanup();

    void load_data();
    void load();
    void save_data();
    void save();
    void missingFileIsCreatedEmpty();
    void roundTripKeepsText_data();
    void roundTripKeepsText();
    void overLongTextIsRefused_data();
    void overLongTextIsRefused();
    void failedSaveKeepsFileAndTable_data();
    void failedSaveKeepsFileAndTable();
    void unreadableFileIsNeverOverwritten();
    void uncreatableFileIsReported();
    void killedSaveLeavesAWholeFile();
    void damagedFile_data();
    void damagedFile();
    void damagedCopyKeepsOlderCopies();
    void fileOverTheLimit_data();
    void fileOverTheLimit();
    void deletedDataFolderIsMadeAgain();

private:
    // Leaves out the spare slot 0, so the result compares directly with a table of file records.
    AlarmTable loaded() const { return m_state->Alarms.mid(1); }
    void setTable(const AlarmTable& t)
    {
        // Puts a default record in front as slot 0; without it the first alarm would sit in the
        // spare slot and not be saved.
        m_state->Alarms = AlarmTable(1) + t;
    }

    TestHome m_home;
    // The state is built with this clock and the settings below, so both have to exist before it
    // and stay until it is gone.
    ManualClock m_clock;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AppState> m_state;
    QString m_path;
};

void TestAlarmFile::init()
{
    // cleanup() has already dropped the previous state, so no state is left using the settings
    // object replaced here.
    m_settings = std::make_unique<SettingsStore>(m_home.settingsPath());
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_state = std::make_unique<AppState>(m_clock, *m_settings);
    // A subfolder leaves room beside it in the temporary folder, where a test can put a file that
    // is not part of the data.
    m_state->DataFolder = m_dir->path() + QStringLiteral("/data");
    QVERIFY(QDir().mkpath(m_state->DataFolder));
    // Taken once. Tests that change DataFolder afterwards must ask alarmsPath() again, since
    // m_path keeps the first location.
    m_path = m_state->alarmsPath();
}

void TestAlarmFile::cleanup()
{
    // The state goes before the folder it works in.
    m_state.reset();
    m_dir.reset();
}

void TestAlarmFile::load_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<AlarmTable>("expected");
    QTest::addColumn<bool>("damaged"); // the file does not end where a record ends

    // The smallest record: a 24-byte head and two zero lengths. It equals a default AlarmRecord.
    const QByteArray minimal(28, '\0');
    const QByteArray crlf = QByteArray::fromHex("0000 000000000000e03f 0000000000000000000000000000")
        + text("Line 1\r\nL 2") + text("a.wav");

    QTest::newRow("0-byte file") << QByteArray() << AlarmTable() << false;
    QTest::newRow("example") << WakeUpBytes << AlarmTable{wakeUp()} << false;
    QTest::newRow("minimal 28 bytes") << minimal << AlarmTable{AlarmRecord()} << false;
    QTest::newRow("two records") << WakeUpBytes + minimal << AlarmTable{wakeUp(), AlarmRecord()} << false;
    // Ten bytes are too few for another head, so the first alarm is kept and the rest is reported
    // as damage.
    QTest::newRow("complete record + 10 bytes") << WakeUpBytes + QByteArray(10, '\x7f')
                                                << AlarmTable{wakeUp()} << true;
    // 30 bytes of the second record hold its head, the length 7 and only four letters of the
    // message.
    QTest::newRow("cut short in the message") << WakeUpBytes + WakeUpBytes.left(30) << AlarmTable{wakeUp()}
                                              << true;
    // 24 + 2 + 7 = 33, so the message is complete but the sound length is missing. A record that
    // is not whole is dropped entirely.
    QTest::newRow("cut short before the sound length") << WakeUpBytes.left(33) << AlarmTable() << true;
    QTest::newRow("one byte") << QByteArray(1, '\xff') << AlarmTable() << true;
    QTest::newRow("CR LF kept") << crlf
                                << AlarmTable{alarm(0, QTime(12, 0), {}, QStringLiteral("Line 1\r\nL 2"),
                                                    QStringLiteral("a.wav"))}
                                << false;
    // Every value is kept as stored; the check, not the file, decides what counts as true.
    QTest::newRow("other Boolean values kept")
        << QByteArray::fromHex("0100 0000000000000000 0200ffff00000000000000000000 0000 0000")
        << AlarmTable{alarm(1, QTime(0, 0), {2, -1, 0, 0, 0, 0, 0}, {})} << false;
    // A damaged length that runs past the end: nothing after it is a record.
    QByteArray damaged = WakeUpBytes;
    // Bytes 24 and 25 are the message length, low byte first; FF FF claims 65535 bytes.
    damaged[24] = '\xff';
    damaged[25] = '\xff';
    QTest::newRow("length past the end") << WakeUpBytes + damaged << AlarmTable{wakeUp()} << true;
    // A damaged length inside the file misaligns what follows, which loads as it comes:
    // here the message swallows its own sound length and the whole next record.
    const QByteArray misaligned = WakeUpBytes.left(24) + QByteArray::fromHex("2500") + "Wake up"
        + QByteArray(2 + 28, '\0') + QByteArray::fromHex("0000");
    // The false length 0x25 is 37: the 7 letters, the 2 bytes of the sound length and the 28 bytes
    // of the next record. The last two zero bytes are then taken as the sound length, so the file
    // ends where a record ends and no damage can be noticed.
    AlarmRecord swallowed = wakeUp();
    swallowed.Message += QString(30, QChar(0));
    QTest::newRow("length inside the file") << misaligned << AlarmTable{swallowed} << false;
    // E9 followed by a space is not valid UTF-8, so the text is read as windows-1252, where 80 is
    // the euro sign and 93 and 94 are curly quotes.
    QTest::newRow("windows-1252 text")
        << QByteArray::fromHex("ffff 0000000000000000 0000000000000000000000000000")
               + text("Caf\xe9 \x80 5 \x93ok\x94 \xe0!") + text("C:\\Son\xe9.wav")
        << AlarmTable{alarm(-1, QTime(0, 0), {}, QString::fromUtf8("Café € 5 “ok” à!"),
                                      QString::fromUtf8("C:\\Soné.wav"))}
        << false;
    // C3 A9 is valid UTF-8 and must give one é, not the two characters windows-1252 would make of
    // it.
    QTest::newRow("utf-8 text")
        << QByteArray::fromHex("ffff 0000000000000000 0000000000000000000000000000")
               + text("Caf\xc3\xa9!") + text({})
        << AlarmTable{alarm(-1, QTime(0, 0), {}, QString::fromUtf8("Café!"))} << false;
}

void TestAlarmFile::load()
{
    QFETCH(QByteArray, file);
    QFETCH(AlarmTable, expected);
    QFETCH(bool, damaged);
    writeAll(m_path, file);
    m_state->Alarms = bigTable(3, u'x'); // replaced, not appended to

    const FileResult result = LoadAlarms(*m_state);

    QVERIFY2(result.ok == !damaged, qPrintable(result.message));
    QCOMPARE(m_state->alarmsFileDamaged, damaged);
    // Damage has a flag of its own and must not be mixed up with a file that cannot be read or has
    // too many alarms.
    QVERIFY(!m_state->alarmsFileBlocked);
    QVERIFY(!m_state->alarmsFileOverLimit);
    QCOMPARE(m_state->Alarms.size(), expected.size() + 1);
    // bigTable() had put an alarm in slot 0 as well, so the load must have set the spare slot back
    // to a default record.
    QCOMPARE(m_state->Alarms.at(0), AlarmRecord());
    QCOMPARE(loaded(), expected);
    QCOMPARE(readAll(m_path), file); // loading never changes the file
}

void TestAlarmFile::save_data()
{
    QTest::addColumn<AlarmTable>("table");
    QTest::addColumn<QByteArray>("file");

    QTest::newRow("zero alarms") << AlarmTable() << QByteArray();
    QTest::newRow("example") << AlarmTable{wakeUp()} << WakeUpBytes;
    QTest::newRow("minimal 28 bytes") << AlarmTable{AlarmRecord()} << QByteArray(28, '\0');
    QTest::newRow("slot order") << AlarmTable{AlarmRecord(), wakeUp()} << QByteArray(28, '\0') + WakeUpBytes;
    // é takes two bytes in UTF-8, so the message length written is 13 although the text has 12
    // characters. CR LF must not be turned into LF.
    QTest::newRow("CR LF and UTF-8")
        << AlarmTable{alarm(0, QTime(12, 0), {}, QString::fromUtf8("Line 1\r\nCafé"), QStringLiteral("a.wav"))}
        << QByteArray::fromHex("0000 000000000000e03f 0000000000000000000000000000")
               + text("Line 1\r\nCaf\xc3\xa9") + text("a.wav");
}

void TestAlarmFile::save()
{
    QFETCH(AlarmTable, table);
    QFETCH(QByteArray, file);
    writeAll(m_path, QByteArray(100, 'x')); // an older, longer file is replaced whole
    setTable(table);
    m_state->Alarms[0] = wakeUp(); // the spare slot is never written

    const FileResult result = SaveAlarms(*m_state);

    QVERIFY2(result.ok, qPrintable(result.message));
    // Compared as hex so that a failure prints readable bytes.
    QCOMPARE(readAll(m_path).toHex(' '), file.toHex(' '));
    QCOMPARE(loaded(), table);
    QVERIFY(LoadAlarms(*m_state).ok);
    QCOMPARE(loaded(), table);
}

void TestAlarmFile::missingFileIsCreatedEmpty()
{
    QVERIFY(!QFile::exists(m_path));
    const FileResult result = LoadAlarms(*m_state);
    QVERIFY2(result.ok, qPrintable(result.message));
    // Just the spare slot: a first start has no alarms and counts as success.
    QCOMPARE(m_state->Alarms.size(), 1);
    QVERIFY(QFile::exists(m_path));
    QCOMPARE(QFileInfo(m_path).size(), 0);
}

void TestAlarmFile::roundTripKeepsText_data()
{
    QTest::addColumn<QString>("message");
    QTest::newRow("cyrillic, CJK, emoji") << QString::fromUtf8("Будильник 日本語 🎉\r\nΑλφα");
    QTest::newRow("leading byte order mark") << QString::fromUtf8("\xef\xbb\xbfmark");
    // The explicit length 3 keeps the text from ending at the NUL.
    QTest::newRow("embedded NUL") << QString::fromUtf8("a\0b", 3);
    // The largest value a 16-bit length can hold.
    QTest::newRow("65535 bytes") << QString(65535, u'a');
    // 21845 * 3 = 65535 bytes, exactly at the limit, which counts bytes and not characters.
    QTest::newRow("21845 three-byte characters") << QString(21845, u'€');
}

void TestAlarmFile::roundTripKeepsText()
{
    QFETCH(QString, message);
    const AlarmTable table{alarm(-1, QTime(23, 59), {-1, -1, -1, -1, -1, -1, -1}, message,
                                 QString::fromUtf8("/home/jürgen/звук.wav"))};
    QVERIFY(fitsRecordText(message));
    setTable(table);
    const FileResult saved = SaveAlarms(*m_state);
    QVERIFY2(saved.ok, qPrintable(saved.message));
    // Removes the spare slot too, so the load has to build the whole table again.
    m_state->Alarms.clear();
    QVERIFY(LoadAlarms(*m_state).ok);
    QCOMPARE(loaded(), table);
}

void TestAlarmFile::overLongTextIsRefused_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("sound");
    QTest::addColumn<QString>("field");
    QTest::newRow("65536 ASCII bytes") << QString(65536, u'a') << QString() << "message";
    // 32768 * 2 = 65536, one byte too many although the character count is well below the limit.
    QTest::newRow("32768 two-byte characters") << QString(32768, u'é') << QString() << "message";
    QTest::newRow("long sound file name") << QString() << QString(70000, u'/') << "sound file name";
}

void TestAlarmFile::overLongTextIsRefused()
{
    QFETCH(QString, message);
    QFETCH(QString, sound);
    QFETCH(QString, field);
    // One of the two texts is empty in each row, so the joined text is the overlong one.
    QVERIFY(!fitsRecordText(message + sound));
    writeAll(m_path, WakeUpBytes);
    // The bad alarm comes second: a save that wrote records straight into the file would already
    // have replaced its start when it met the error.
    const AlarmTable table{AlarmRecord(), alarm(-1, QTime(8, 0), {}, message, sound)};
    setTable(table);

    const FileResult result = SaveAlarms(*m_state);

    QVERIFY(!result.ok);
    QVERIFY2(result.message.contains(field + QStringLiteral(" of alarm 2")), qPrintable(result.message));
    QVERIFY2(result.message.contains(QStringLiteral("65535")), qPrintable(result.message));
    QCOMPARE(readAll(m_path), WakeUpBytes);
    QCOMPARE(loaded(), table);
}

void TestAlarmFile::failedSaveKeepsFileAndTable_data()
{
    QTest::addColumn<bool>("diskFull");
    QTest::newRow("folder not writable") << false; // the data folder path runs through a file
    QTest::newRow("disk full") << true;
}

void TestAlarmFile::failedSaveKeepsFileAndTable()
{
    QFETCH(bool, diskFull);
    writeAll(m_path, WakeUpBytes);
    QVERIFY(LoadAlarms(*m_state).ok);
    // About 22 KB, far beyond the 1000 bytes allowed below.
    const AlarmTable table = bigTable(50, u'n');
    setTable(table);

    FileResult result;
    if (diskFull) {
        // Writes beyond 1000 bytes fail as on a full disk (root is not exempt).
        rlimit old{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
        // A write past the limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored the write fails with an error instead, and SaveAlarms() can report it.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        // Only the soft limit is lowered. The hard limit stays, so the old value can be put back
        // without special rights.
        small.rlim_cur = 1000;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        result = SaveAlarms(*m_state);
        // The limit holds for the whole process, test output included, so it is lifted before any
        // result is checked.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, previousHandler);
        QCOMPARE(readAll(m_path), WakeUpBytes);
    } else {
        // A folder cannot be created below a plain file, whatever rights the user has.
        const QString blocker = m_dir->path() + QStringLiteral("/plainfile");
        writeAll(blocker, "x");
        m_state->DataFolder = blocker + QStringLiteral("/data");
        result = SaveAlarms(*m_state);
        QCOMPARE(QFileInfo(blocker).size(), 1);
    }

    QVERIFY(!result.ok);
    QVERIFY2(result.message.contains(QStringLiteral("could not be saved")), qPrintable(result.message));
    QVERIFY2(result.message.contains(QDir::toNativeSeparators(m_state->alarmsPath())), qPrintable(result.message));
    QCOMPARE(loaded(), table);
    // After the full disk only the alarm file itself may remain; hidden files are listed as well.
    // In the other case the folder does not exist and the list is empty.
    QCOMPARE(QDir(m_state->DataFolder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).size(),
             diskFull ? 1 : 0); // no temporary file left behind
}

void TestAlarmFile::unreadableFileIsNeverOverwritten()
{
    // An existing path that cannot be read as a file (as root, permissions would not stop us).
    QVERIFY(QDir().mkpath(m_path));
    const FileResult loadResult = LoadAlarms(*m_state);
    QVERIFY(!loadResult.ok);
    QVERIFY2(loadResult.message.contains(QStringLiteral("could not be read")), qPrintable(loadResult.message));
    QVERIFY(m_state->alarmsFileBlocked);
    QCOMPARE(m_state->Alarms.size(), 1);

    // Even when the file becomes readable later, this run never replaces it.
    QVERIFY(QDir(m_path).removeRecursively());
    writeAll(m_path, WakeUpBytes + WakeUpBytes);
    // A table that differs from the file, so a save that went through would show in the bytes
    // below.
    setTable({alarm(0, QTime(9, 0), {}, QStringLiteral("typed after start-up"))});
    const FileResult saveResult = SaveAlarms(*m_state);
    QVERIFY(!saveResult.ok);
    QVERIFY2(saveResult.message.contains(QStringLiteral("not overwritten")), qPrintable(saveResult.message));
    QCOMPARE(readAll(m_path), WakeUpBytes + WakeUpBytes);
    // The spare slot and the typed alarm: a refused save leaves the table as it was.
    QCOMPARE(m_state->Alarms.size(), 2);

    // A later successful load lifts the block.
    QVERIFY(LoadAlarms(*m_state).ok);
    QVERIFY(!m_state->alarmsFileBlocked);
    QCOMPARE(m_state->Alarms.size(), 3);
}

void TestAlarmFile::uncreatableFileIsReported()
{
    // Loading reports the missing folders, whereas a save makes them, as
    // deletedDataFolderIsMadeAgain() shows.
    m_state->DataFolder = m_dir->path() + QStringLiteral("/no/such/folder");
    const FileResult result = LoadAlarms(*m_state);
    QVERIFY(!result.ok);
    QVERIFY2(result.message.contains(QStringLiteral("could not be created")), qPrintable(result.message));
    QCOMPARE(m_state->Alarms.size(), 1);
    QVERIFY(!m_state->alarmsFileBlocked); // nothing there to protect
}

// Child mode: saves two large tables alternately until killed.
static int saveForever(const QString& dataFolder)
{
    TestHome home;
    ManualClock clock;
    SettingsStore settings(home.settingsPath());
    AppState state(clock, settings);
    state.DataFolder = dataFolder;
    // Must match the two tables in killedSaveLeavesAWholeFile(). The larger one goes first because
    // the parent has already saved the other.
    const AlarmTable tables[2] = {bigTable(6000, u'B'), bigTable(3000, u'A')};
    // Sent once the tables are built, so the parent's delay falls into the saving loop. Output to
    // a pipe is buffered, and without the flush the parent would wait in vain.
    fputs("saving\n", stdout);
    fflush(stdout);
    for (int i = 0;; i ^= 1) {
        state.Alarms = AlarmTable(1) + tables[i];
        // Leaving normally makes the parent's CrashExit check fail, so a save error in the child
        // does not go unnoticed.
        if (!SaveAlarms(state).ok)
            return 1;
    }
}

void TestAlarmFile::killedSaveLeavesAWholeFile()
{
    const AlarmTable a = bigTable(3000, u'A');
    const AlarmTable b = bigTable(6000, u'B');
    setTable(a);
    // Gives the first round a whole file to find, even if the child is killed before its first
    // save is done.
    QVERIFY(SaveAlarms(*m_state).ok);
    int seenA = 0, seenB = 0;
    for (int round = 0; round < 8; ++round) {
        QProcess child;
        // Runs this same executable; main() sees the option and enters saveForever().
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--save-forever"), m_state->DataFolder});
        QVERIFY(child.waitForReadyRead(10000));
        // A random 5 to 299 ms, so the kill hits a different point of a save in each round.
        QThread::msleep(QRandomGenerator::global()->bounded(5, 300));
        // On Unix this sends SIGKILL, which the child cannot catch, so it gets no chance to tidy
        // up.
        child.kill();
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        const FileResult result = LoadAlarms(*m_state);
        QVERIFY2(result.ok, qPrintable(result.message));
        const AlarmTable now = loaded();
        // Either table is fine, but it must be complete: a mixture or a shortened table matches
        // neither.
        QVERIFY2(now == a || now == b, qPrintable(QStringLiteral("round %1: %2 alarms").arg(round).arg(now.size())));
        (now == a ? seenA : seenB)++;
    }
    // For information only. How often each table turns up depends on timing, so nothing is
    // required of the counts.
    qInfo("old table seen %d times, new table %d times", seenA, seenB);
}

void TestAlarmFile::damagedFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<AlarmTable>("expected"); // what is read before the damage

    const AlarmTable three = numbered(3);
    QByteArray firstLength = fileOf(three);
    firstLength[24] = '\xff';
    firstLength[25] = '\xff';
    QTest::newRow("3 alarms, first message length FF FF") << firstLength << AlarmTable();

    const AlarmTable fifty = numbered(50);
    QByteArray middle = fileOf(fifty);
    // Offset 915 in a file of 1791 bytes, so a length of 65535 runs past the end and the 25 alarms
    // before it are kept.
    middle[messageLengthAt(fifty, 26)] = '\xff';
    middle[messageLengthAt(fifty, 26) + 1] = '\xff';
    QTest::newRow("50 alarms, 26th message length FF FF") << middle << fifty.first(25);

    // Cuts off the sound length and the last two characters of the third message, so that alarm is
    // lost.
    QTest::newRow("cut short by 4 bytes") << fileOf(three).chopped(4) << three.first(2);
    QTest::newRow("10 bytes after the last record") << fileOf(three) + QByteArray(10, '\x7f') << three;
    // After the head and the length, 65510 bytes remain for a message that claims 65535.
    QTest::newRow("64 KiB of FF bytes") << QByteArray(65536, '\xff') << AlarmTable();
}

void TestAlarmFile::damagedFile()
{
    QFETCH(QByteArray, file);
    QFETCH(AlarmTable, expected);
    // Fixes the date that becomes part of the name of the damaged copy.
    m_clock.set(QDateTime(QDate(2026, 3, 9), QTime(8, 0)));
    writeAll(m_path, file);

    const FileResult loadResult = LoadAlarms(*m_state);

    // What comes before the damage is loaded, and the user is told.
    QCOMPARE(loaded(), expected);
    QVERIFY(!loadResult.ok);
    QVERIFY(m_state->alarmsFileDamaged);
    QVERIFY(!m_state->alarmsFileBlocked);
    const QString copy = m_path + QStringLiteral(".damaged-20260309");
    // "1 alarm" is also the start of the plural form, so one pattern serves any count above zero.
    const QString count = expected.isEmpty() ? QStringLiteral("no alarms")
                                             : QStringLiteral("%1 alarm").arg(expected.size());
    for (const QString& part : {QDir::toNativeSeparators(m_path), QDir::toNativeSeparators(copy), count,
                                QStringLiteral("will not be overwritten"), QStringLiteral("Keep What Was Read")})
        QVERIFY2(loadResult.message.contains(part), qPrintable(part + QStringLiteral(" not in: ") + loadResult.message));
    QCOMPARE(readAll(copy), file);
    QCOMPARE(readAll(m_path), file);

    // Saves are refused, with a message, until the user chooses.
    setTable(expected);
    const FileResult closed = SaveAlarms(*m_state); // "Close" with nothing changed
    QVERIFY(!closed.ok);
    QVERIFY2(closed.message.contains(QStringLiteral("damaged")), qPrintable(closed.message));
    // A changed table must not get past the refusal either.
    m_state->Alarms.append(wakeUp());
    QVERIFY(!SaveAlarms(*m_state).ok);
    QCOMPARE(readAll(m_path), file);

    // A fresh file with what was read (and what was added since); saves work again.
    const FileResult fresh = StartFreshAlarmFile(*m_state);
    QVERIFY2(fresh.ok, qPrintable(fresh.message));
    QVERIFY(!m_state->alarmsFileDamaged);
    QCOMPARE(readAll(m_path), fileOf(expected + AlarmTable{wakeUp()}));
    m_state->Alarms.removeLast();
    QVERIFY(SaveAlarms(*m_state).ok);
    QCOMPARE(readAll(m_path), fileOf(expected));
    QCOMPARE(readAll(copy), file); // the copy stays
    const FileResult reloaded = LoadAlarms(*m_state);
    QVERIFY2(reloaded.ok, qPrintable(reloaded.message));
    QCOMPARE(loaded(), expected);
}

void TestAlarmFile::damagedCopyKeepsOlderCopies()
{
    m_clock.set(QDateTime(QDate(2026, 3, 9), QTime(8, 0)));
    // Two stray bytes after the last record are enough to count as damage.
    const QByteArray first = fileOf(numbered(2)) + "xy";
    const QByteArray second = fileOf(numbered(3)) + "z";
    const QString stem = m_path + QStringLiteral(".damaged-20260309");
    // Hidden files are included, so a leftover temporary file would show up in the comparisons.
    const auto files = [this] {
        return QDir(m_state->DataFolder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    };

    writeAll(m_path, first);
    QVERIFY(!LoadAlarms(*m_state).ok);
    QVERIFY(!LoadAlarms(*m_state).ok); // the same damage again: one copy is enough
    QCOMPARE(files(), QStringList({"Alarms.dat", "Alarms.dat.damaged-20260309"}));

    // Different damage on the same day: the first copy must stay, so the new one gets the suffix
    // -2.
    writeAll(m_path, second);
    const FileResult result = LoadAlarms(*m_state);
    QVERIFY2(result.message.contains(QDir::toNativeSeparators(stem + QStringLiteral("-2"))), qPrintable(result.message));
    QCOMPARE(readAll(stem), first);
    QCOMPARE(readAll(stem + QStringLiteral("-2")), second);

    // The content equals the copy ending in -2, but on a new day a copy with the new date is made.
    m_clock.set(QDateTime(QDate(2026, 3, 10), QTime(0, 1)));
    QVERIFY(!LoadAlarms(*m_state).ok);
    QCOMPARE(files(), QStringList({"Alarms.dat", "Alarms.dat.damaged-20260309", "Alarms.dat.damaged-20260309-2",
                                   "Alarms.dat.damaged-20260310"}));
    QCOMPARE(readAll(m_path + QStringLiteral(".damaged-20260310")), second);
}

void TestAlarmFile::fileOverTheLimit_data()
{
    QTest::addColumn<qint64>("zeroBytes"); // a file of zeros: 28 bytes make an alarm
    QTest::addColumn<bool>("tooMany");
    // 32767 is the largest qint16, the type in which alarm ids are reported.
    QTest::newRow("32767 alarms") << qint64(32767) * 28 << false;
    QTest::newRow("32768 alarms") << qint64(32768) * 28 << true;
    // Not a multiple of 28: 4 bytes are left over. The test still expects no damage flag, because
    // the limit is reached long before the end.
    QTest::newRow("64 MiB of zeros") << qint64(64) * 1024 * 1024 << true;
}

void TestAlarmFile::fileOverTheLimit()
{
    QFETCH(qint64, zeroBytes);
    QFETCH(bool, tooMany);
    {
        // The enclosing block closes the file before LoadAlarms() opens it.
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(zeroBytes)); // no room taken on most file systems
    }

    const FileResult loadResult = LoadAlarms(*m_state);

    // Both sides of the limit give the same table size; with too many alarms the first 32767 are
    // kept.
    QCOMPARE(m_state->Alarms.size(), 1 + 32767);
    QCOMPARE(m_state->Alarms.last(), AlarmRecord());
    QCOMPARE(m_state->alarmsFileOverLimit, tooMany);
    QVERIFY(!m_state->alarmsFileDamaged);
    QCOMPARE(loadResult.ok, !tooMany);
    // Makes the table differ from the file, so a save that was not refused would leave bytes other
    // than zero.
    m_state->Alarms[5].Enabled = -1;
    const FileResult saveResult = SaveAlarms(*m_state);
    if (tooMany) {
        QVERIFY2(loadResult.message.contains(QStringLiteral("more than 32767 alarms")), qPrintable(loadResult.message));
        QVERIFY(!saveResult.ok);
        QVERIFY2(saveResult.message.contains(QStringLiteral("not overwritten")), qPrintable(saveResult.message));
        QCOMPARE(QFileInfo(m_path).size(), zeroBytes);
        QCOMPARE(readAll(m_path).count('\0'), zeroBytes);
    } else {
        QVERIFY2(saveResult.ok, qPrintable(saveResult.message));
        // A changed flag does not alter the record length, so the size stays the same.
        QCOMPARE(QFileInfo(m_path).size(), zeroBytes);
    }
}

void TestAlarmFile::deletedDataFolderIsMadeAgain()
{
    writeAll(m_path, WakeUpBytes);
    QVERIFY(LoadAlarms(*m_state).ok);
    // Removes the temporary folder as well, so the save has to make two levels of folders.
    QVERIFY(QDir(m_dir->path()).removeRecursively());
    QVERIFY(!QFileInfo::exists(m_state->DataFolder));
    m_state->Alarms.append(AlarmRecord());

    const FileResult result = SaveAlarms(*m_state);

    QVERIFY2(result.ok, qPrintable(result.message));
    // The whole table is written, not just the added alarm: 35 + 28 bytes.
    QCOMPARE(readAll(m_path), WakeUpBytes + QByteArray(28, '\0'));
}

int main(int argc, char** argv)
{
    // Needed in both modes, so it comes before the choice between them.
    QCoreApplication app(argc, argv);
    // The child mode is the reason for a hand-written main(); other arguments go on to QTest.
    if (argc == 3 && qstrcmp(argv[1], "--save-forever") == 0)
        return saveForever(QString::fromLocal8Bit(argv[2]));
    TestAlarmFile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_alarmfile.moc"
