// Reminders of the other calendars ring through the alarm check and the
// alarm window as the program's own event alarms do: at their minute, late
// under the same catch-up rules, snoozed; with the item's text, time and
// calendar, and a sound only when the item names a local wave file.
#include "AlarmTestUtil.h"

#include "alarms/AlarmScheduler.h"
#include "alarms/AlarmWindows.h"
#include "alarms/frmTavCalAlarm.h"
#include "calendar/ClockLoop.h"
#include "common/TestOccurrences.h"
#include "platform/DesktopNotifier.h"
#include "sound/SoundFolder.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// The alarm text names this day in full ("Friday, January 8, 2027"), so a changed date here means
// changed expectations below.
const QDate Day(2027, 1, 8); // a Friday

// Joins the alarm check, the alarm windows and the clock loop on one hand-driven clock. The order
// of the members matters, since C++ builds them as declared: scheduler and windows take
// fixture.state and loop takes fixture.clock, so fixture has to come first.
struct Rig
{
    AlarmFixture fixture;
    // A QDBusConnection made from a name that was never connected is a disconnected one, so
    // ringing reaches no real desktop from the tests.
    DesktopNotifier quiet{QDBusConnection(QStringLiteral("no bus"))};
    AlarmScheduler scheduler{fixture.state};
    AlarmWindows windows{fixture.state};
    ClockLoop loop;
    QVector<OtherReminder> reminders;
    QList<QPair<QDateTime, QDateTime>> asked;
    QStringList played;

    explicit Rig(const QDateTime& start) : fixture(start), loop(fixture.clock, hooks())
    {
        // Plays the calendars' side: it notes the span asked for and hands back the reminders
        // inside it. The span is open at its start and closed at its end, so a trigger right on
        // the border of two adjoining spans is returned for the earlier one and not again for the
        // later.
        scheduler.setReminderSource([this](const QDateTime& after, const QDateTime& upTo) {
            asked << qMakePair(after, upTo);
            QVector<OtherReminder> due;
            for (const OtherReminder& r : std::as_const(reminders)) {
                if (r.trigger > after && r.trigger <= upTo)
                    due << r;
            }
            return due;
        });
        windows.setNotifier(&quiet);
        windows.setWindowHook([this](frmTavCalAlarm& w) {
            // Records the path in place of playing it, so played counts the sounds and shows which
            // file was chosen.
            w.setSoundPlayer([this](WavePlayer&, const QString& path) { played << path; });
        });
        QObject::connect(&scheduler, &AlarmScheduler::ringing, &windows, &AlarmWindows::open);
        QObject::connect(&windows, &AlarmWindows::reminderSnoozeRequested, &scheduler,
                         &AlarmScheduler::snoozeReminder);
        loop.rememberCurrentHour();
    }
    ClockLoop::Hooks hooks()
    {
        ClockLoop::Hooks h;
        h.checkAlarms = [this](const MinuteSpan& span) { scheduler.check(span); };
        return h;
    }
    void seconds(int n)
    {
        // One tick per second, so minute borders are met one at a time. A single advance of n
        // seconds would be a leap like jumpTo and would test the catching up instead.
        for (; n > 0; --n) {
            fixture.clock.advance(1000);
            loop.tick();
        }
    }
    void jumpTo(const QDateTime& t)
    {
        fixture.clock.set(t);
        loop.tick();
    }
    static QList<frmTavCalAlarm*> open() { return AlarmFixture::openAlarmWindows(); }
};

OtherReminder reminder(const QTime& trigger, const QString& sound = {})
{
    OtherReminder r;
    r.occurrence = occurrence(QStringLiteral("Work"), Qt::darkGreen, QStringLiteral("Design review"),
                              QDateTime(Day, QTime(9, 15)), QDateTime(Day, QTime(10, 0)), false,
                              QStringLiteral("Room 4"));
    r.trigger = QDateTime(Day, trigger);
    r.text = QStringLiteral("Bring the drawings");
    r.soundFile = sound;
    // The trigger time is part of the key, so reminders for different times get different keys
    // although the event is the same.
    r.key = QStringLiteral("work/review/%1").arg(trigger.toString());
    return r;
}

} // namespace

class tst_OtherReminders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // QtTest calls this after each test function and data row. The tests find their windows
    // through a static search, so one left open would be counted by the next.
    void cleanup() { AlarmFixture::closeAlarmWindows(); }

    void ringsAtItsMinute()
    {
        Rig rig(QDateTime(Day, QTime(8, 58, 50)));
        // Within the minute: it belongs to 09:00, whatever its seconds.
        rig.reminders = {reminder(QTime(9, 0, 30))};
        rig.seconds(60); // 08:59:50
        QVERIFY(Rig::open().isEmpty());
        rig.seconds(10); // 09:00:00
        QCOMPARE(Rig::open().size(), 1);
        frmTavCalAlarm* w = Rig::open().constFirst();
        QCOMPARE(w->windowTitle(), QStringLiteral("Tavrin Calendar Alarm - Work"));
        QCOMPARE(w->lblAlarmInfo->text(), QStringLiteral("Work: Friday, January 8, 2027, 09:15 AM - 10:00 AM"));
        QCOMPARE(w->txtMessage->toPlainText(), QStringLiteral("Design review\nBring the drawings\nRoom 4"));
        QVERIFY(!w->lblLate->isVisibleTo(w));
        // Nothing of the own alarms or events to switch off, and nothing written.
        QVERIFY(!w->cmdDisable->isEnabled());
        // A click on a disabled button does nothing; the absence of both files then shows that
        // neither the ringing nor the click saved anything.
        QTest::mouseClick(w->cmdDisable, Qt::LeftButton);
        QVERIFY(!QFile::exists(rig.fixture.state.alarmsPath()));
        QVERIFY(!QFile::exists(rig.fixture.state.eventsPath()));
        // Each minute was asked for once, as the alarm check hands them out.
        for (int i = 1; i < rig.asked.size(); ++i)
            QCOMPARE(rig.asked.at(i).first, rig.asked.at(i - 1).second);
        rig.seconds(120);
        QCOMPARE(Rig::open().size(), 1); // rang once
        QCOMPARE(rig.played.size(), 1);
    }

    void soundOnlyFromALocalWaveFile_data()
    {
        QTest::addColumn<QString>("named");
        QTest::addColumn<bool>("played");
        QTest::newRow("none") << QString() << false;
        QTest::newRow("a local wave file") << QStringLiteral("bell.wav") << true;
        QTest::newRow("upper-case suffix") << QStringLiteral("BELL.WAV") << true;
        QTest::newRow("not a wave file") << QStringLiteral("bell.mp3") << false;
        QTest::newRow("missing") << QStringLiteral("gone.wav") << false;
        QTest::newRow("an address") << QStringLiteral("https://example.org/bell.wav") << false;
    }
    void soundOnlyFromALocalWaveFile()
    {
        QFETCH(QString, named);
        QFETCH(bool, played);
        Rig rig(QDateTime(Day, QTime(8, 59, 58)));
        QString path = named;
        // Creates the file just for names meant to exist: an address is recognised by its colon
        // and used as it stands, and gone.wav keeps its bare name with no file behind it.
        if (!named.isEmpty() && !named.contains(QLatin1Char(':')) && !named.startsWith(QLatin1String("gone"))) {
            path = rig.fixture.home.path() + QLatin1Char('/') + named;
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("RIFF");
        }
        rig.reminders = {reminder(QTime(9, 0), path)};
        rig.seconds(2);
        QCOMPARE(rig.played.size(), 1);
        // One sound is heard in each row; a name that does not qualify falls back to the chime
        // instead of silence. BELL.WAV therefore expects its own absolute path, while bell.mp3
        // expects chime.wav although the file exists.
        QCOMPARE(rig.played.constFirst(), played ? QFileInfo(path).absoluteFilePath() : SoundClip("chime.wav"));
    }

    // The same catch-up rules as the own alarms: late with how late, and
    // silent past the sound bound.
    void caughtUpLate_data()
    {
        QTest::addColumn<QDateTime>("seenAt");
        QTest::addColumn<QString>("late");
        QTest::addColumn<bool>("silent");
        // Lateness counts from the trigger at 09:00, not from the event's start at 09:15: 09:20
        // gives 20 minutes and 22:00 gives 13 hours.
        QTest::newRow("20 minutes") << QDateTime(Day, QTime(9, 20)) << QStringLiteral("20 minutes late") << false;
        QTest::newRow("13 hours") << QDateTime(Day, QTime(22, 0)) << QStringLiteral("13 hours late") << true;
    }
    void caughtUpLate()
    {
        QFETCH(QDateTime, seenAt);
        QFETCH(QString, late);
        QFETCH(bool, silent);
        Rig rig(QDateTime(Day, QTime(8, 59, 10)));
        rig.reminders = {reminder(QTime(9, 0))};
        // An ordinary tick at 08:59:11 comes first, so that the trigger at 09:00 falls between two
        // ticks and the leap has something to catch up on.
        rig.seconds(1);
        rig.jumpTo(seenAt);
        QCOMPARE(Rig::open().size(), 1);
        frmTavCalAlarm* w = Rig::open().constFirst();
        QVERIFY(w->lblLate->isVisibleTo(w));
        QVERIFY2(w->lblLate->text().contains(late), qPrintable(w->lblLate->text()));
        QCOMPARE(w->isSilent(), silent);
        QCOMPARE(rig.played.size(), silent ? 0 : 1);
    }

    void snoozeRingsItAgain()
    {
        Rig rig(QDateTime(Day, QTime(8, 59, 59)));
        rig.reminders = {reminder(QTime(9, 0))};
        rig.seconds(1);
        QCOMPARE(Rig::open().size(), 1);
        frmTavCalAlarm* w = Rig::open().constFirst();
        w->cboSnooze->setCurrentIndex(w->cboSnooze->findData(5));
        QTest::mouseClick(w->cmdSnooze, Qt::LeftButton);
        // No event loop runs at this point, so a deletion posted with deleteLater would still be
        // waiting; it is carried out here before the windows are counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(Rig::open().isEmpty());
        rig.reminders.clear(); // gone from the calendar meanwhile: the snooze still rings
        // Snoozed at 09:00:00 for 5 minutes: after 240 ticks it is 09:04:00 and still quiet, and
        // the next 60 reach 09:05:00.
        rig.seconds(4 * 60);
        QVERIFY(Rig::open().isEmpty());
        rig.seconds(60);
        QCOMPARE(Rig::open().size(), 1);
        w = Rig::open().constFirst();
        QCOMPARE(w->lblAlarmInfo->text(), QStringLiteral("Work: Friday, January 8, 2027, 09:15 AM - 10:00 AM"));
        QVERIFY(w->txtMessage->toPlainText().contains(QStringLiteral("Bring the drawings")));
    }
};

QTEST_MAIN(tst_OtherReminders)
#include "tst_otherreminders.moc"
