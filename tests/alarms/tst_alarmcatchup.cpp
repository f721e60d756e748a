// The catch-up rules of the alarm check, driven through the clock loop and the
// alarm scheduler with a hand-set clock: minutes skipped, jumps forward past
// the sound bound, the clock moved back, midnight, daylight-saving changes,
// alarms missed on several days. Snoozes go through the alarm windows, as in
// the program.
#include "AlarmTestUtil.h"

#include "alarms/AlarmScheduler.h"
#include "alarms/AlarmText.h"
#include "alarms/AlarmWindows.h"
#include "alarms/frmTavCalAlarm.h"
#include "calendar/ClockLoop.h"
#include "platform/Clock.h"
#include "platform/DesktopNotifier.h"
#include "platform/SettingsStore.h"
#include "platform/TimeText.h"
#include "storage/AppState.h"
#include "common/TestHome.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <cstdlib>
#include <ctime>

namespace {

// Steps: "+S" lets S seconds pass tick by tick (one tick per second);
// "jump HH:MM[:SS] [+D]" sets the clock in one go (D days later) and ticks once.
// Rings: "D1 07:30" (kind, slot, the time it was due), then how late it
// rings, then " silent" when it rings without its sound.
struct Rig
{
    // With NoWindows the rings are just recorded, which tests the scheduler's decisions alone.
    // OpenWindows also connects the alarm windows, which the snooze tests need.
    enum Windows { NoWindows, OpenWindows };

    // The order of the members matters: the references below point into the fixture, the scheduler
    // and the windows are built on its state, and the loop comes last because its hook calls the
    // scheduler. Destruction runs the other way round, so the loop goes first.
    AlarmFixture fixture;
    ManualClock& clock = fixture.clock;
    SettingsStore& settings = fixture.settings;
    AppState& state = fixture.state;
    // A connection made from a name that was never opened is not connected, so the tests put no
    // notifications on the real desktop.
    DesktopNotifier quiet{QDBusConnection(QStringLiteral("no bus"))};
    AlarmScheduler scheduler{state};
    AlarmWindows alarmWindows{state};
    QStringList rings;
    ClockLoop loop;

    explicit Rig(const QDateTime& start, Windows windows = NoWindows) : fixture(start), loop(clock, hooks())
    {
        // Turns each ring into one line of text, so that a whole scenario can be compared as a
        // string list, order included.
        QObject::connect(&scheduler, &AlarmScheduler::ringing, &scheduler, [this](const AlarmRinging& r) {
            QString line = QStringLiteral("%1%2 %3")
                               .arg(r.due.kind == DailyAlarmKind ? QLatin1Char('D') : QLatin1Char('E'))
                               .arg(r.due.id)
                               .arg(TimeText::hhmmAmPm(WallMinute::time(r.due.minute)).left(5));
            // left(5) cuts off AM or PM, so times read on a 12-hour dial: 23:59 is recorded as
            // 11:59 and 00:01 as 12:01. An alarm on time gets no suffix.
            if (r.minutesLate > 0)
                line += QLatin1Char(' ') + AlarmText::durationText(r.minutesLate) + QStringLiteral(" late");
            if (r.silent)
                line += QStringLiteral(" silent");
            rings << line;
        });
        // The recorder above was connected first and direct connections run in that order, so a
        // ring is listed before its window opens. Snoozing closes the circle: the window's request
        // goes back to the scheduler, which rings again later. The hook replaces the sound player
        // of each window with one that does nothing.
        if (windows == OpenWindows) {
            alarmWindows.setNotifier(&quiet);
            alarmWindows.setWindowHook([](frmTavCalAlarm& w) { w.setSoundPlayer([](WavePlayer&, const QString&) {}); });
            QObject::connect(&scheduler, &AlarmScheduler::ringing, &alarmWindows, &AlarmWindows::open);
            QObject::connect(&alarmWindows, &AlarmWindows::snoozeRequested, &scheduler, &AlarmScheduler::snooze);
        }
        loop.rememberCurrentHour();
    }
    // Only the alarm check is hooked up; the span of minutes that the loop works out goes to the
    // scheduler unchanged.
    ClockLoop::Hooks hooks()
    {
        ClockLoop::Hooks h;
        h.checkAlarms = [this](const MinuteSpan& span) { scheduler.check(span); };
        return h;
    }
    static QList<frmTavCalAlarm*> windows() { return AlarmFixture::openAlarmWindows(); }
    void run(const QString& step)
    {
        // "+45" gives 45 ticks a second apart, as in normal running: from 07:29:30 the clock
        // reaches 07:30:15 and passes one full minute.
        if (step.startsWith(QLatin1Char('+'))) {
            for (int s = step.mid(1).toInt(); s > 0; --s) {
                clock.advance(1000);
                loop.tick();
            }
            return;
        }
        // The time is tried with seconds first, since "07:35" does not parse as HH:mm:ss and falls
        // through to the shorter form. Days count from the clock's current date, not from the
        // start of the scenario. However far the jump goes, a single tick follows, so the loop has
        // to deal with the whole gap at once.
        const QStringList parts = step.split(QLatin1Char(' '));
        QTime t = QTime::fromString(parts.at(1), QStringLiteral("HH:mm:ss"));
        if (!t.isValid())
            t = QTime::fromString(parts.at(1), QStringLiteral("HH:mm"));
        const int days = parts.size() > 2 ? parts.at(2).toInt() : 0;
        clock.set(QDateTime(clock.today().addDays(days), t));
        loop.tick();
    }
};

// Takes UTC and returns local time, because on the day the clocks go back 02:30 local names two
// instants. It yields Berlin time only because main sets the zone: 00:25 UTC on 2025-10-26 becomes
// 02:25 CEST.
QDateTime berlin(int y, int mo, int d, int utcH, int utcM, int utcS)
{
    return QDateTime(QDate(y, mo, d), QTime(utcH, utcM, utcS), Qt::UTC).toLocalTime();
}

} // namespace

class tst_AlarmCatchUp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Open windows are looked up among all top-level widgets of the application, so one left
    // behind by a failed row would be counted in the next.
    void cleanup() { AlarmFixture::closeAlarmWindows(); }

    void rules_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QStringList>("alarms"); // "D HH:MM days" (days as digits, Sunday 0) or "E YYYY-MM-DD HH:MM"
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("rings");

        // This date is a Monday, which is digit 1 in the alarm strings.
        const QDate monday(2025, 1, 6);
        const QDateTime before730(monday, QTime(7, 29, 30));
        const QStringList monday730{QStringLiteral("D 07:30 1")};
        QTest::newRow("on time") << before730 << monday730 << QStringList{"+45"} << QStringList{"D1 07:30"};
        QTest::newRow("minutes skipped by a blocked tick")
            << before730 << monday730 << QStringList{"jump 07:33:10"} << QStringList{"D1 07:30 3 minutes late"};
        // 719 minutes late still sounds and the next row's 721 does not, so the two rows enclose
        // the sound bound from both sides.
        QTest::newRow("suspended for 11 h 59 min still rings")
            << before730 << monday730 << QStringList{"jump 19:29:05"}
            << QStringList{"D1 07:30 11 hours 59 minutes late"};
        QTest::newRow("jump past the sound bound opens silently")
            << before730 << monday730 << QStringList{"jump 19:31:00"}
            << QStringList{"D1 07:30 12 hours 1 minute late silent"};
        // The alarm rings at 07:30:00 and the clock then goes back 30 minutes. When 07:30 comes
        // round again it counts as already checked.
        QTest::newRow("back 30 minutes does not ring again")
            << before730 << monday730 << QStringList{"+45", "jump 07:00:10", "+20", "jump 07:30:05", "+60"}
            << QStringList{"D1 07:30"};
        // From 07:30:15 to 06:30:10 is an hour and five seconds, but exactly 60 whole minutes, and
        // that still counts as a small step back.
        QTest::newRow("back exactly an hour does not ring again")
            << before730 << monday730 << QStringList{"+45", "jump 06:30:10", "jump 07:29:50", "+30"}
            << QStringList{"D1 07:30"};
        // 120 minutes back is beyond the hour, so the earlier check is forgotten and 07:30 rings a
        // second time, on time again.
        QTest::newRow("back 2 hours starts afresh")
            << before730 << monday730 << QStringList{"+45", "jump 05:30:00", "jump 07:29:50", "+30"}
            << QStringList{"D1 07:30", "D1 07:30"};
        // The first jump covers the minutes up to 07:35. After the step back to 07:25 the last
        // jump adds just 07:36 to 07:45, which holds the second alarm and not the first.
        QTest::newRow("forward, back a little, forward: each minute once")
            << QDateTime(monday, QTime(7, 0)) << QStringList{"D 07:30 1", "D 07:40 1"}
            << QStringList{"jump 07:35", "jump 07:25", "jump 07:45"}
            << QStringList{"D1 07:30 5 minutes late", "D2 07:40 5 minutes late"};
        // Slot 2 is due on Monday at 23:59 and slot 1 on Tuesday at 00:01, so the due time decides
        // the order and not the slot number.
        QTest::newRow("across midnight, in order")
            << QDateTime(monday, QTime(23, 58, 30)) << QStringList{"D 00:01 2", "D 23:59 1"}
            << QStringList{"jump 00:05 1"}
            << QStringList{"D2 11:59 6 minutes late", "D1 12:01 4 minutes late"};
        // The jump ends on Thursday at 08:00 and passes 07:30 on four weekdays. Only Thursday's is
        // rung, 30 minutes late rather than days.
        QTest::newRow("daily alarm missed on several days rings once, for the newest")
            << QDateTime(monday, QTime(7, 0)) << QStringList{"D 07:30 12345"} << QStringList{"jump 08:00 3"}
            << QStringList{"D1 07:30 30 minutes late"};
        // The gap is 7 days and 45 minutes. The first Monday's 07:30 is more than a week old by
        // then, but the second Monday's lies 15 minutes back and must not be lost with it.
        QTest::newRow("missed days, newest day out of the week bound is still today's")
            << QDateTime(monday, QTime(7, 0)) << QStringList{"D 07:30 1"} << QStringList{"jump 07:45 7"}
            << QStringList{"D1 07:30 15 minutes late"};
        // The event is dated 1999 and rings in 2025: month and day decide, not the year.
        QTest::newRow("event alarm caught up")
            << QDateTime(monday, QTime(7, 0)) << QStringList{"E 1999-01-06 07:30"} << QStringList{"jump 07:50"}
            << QStringList{"E1 07:30 20 minutes late"};
        // On 13 January at 12:00 the event of 6 January, 07:30, lies 7 days and 4.5 hours back,
        // just outside the week.
        QTest::newRow("older than a week is not caught up")
            << QDateTime(QDate(2025, 1, 5), QTime(12, 0)) << QStringList{"E 1999-01-06 07:30"}
            << QStringList{"jump 12:00 8"} << QStringList{};
        // The two entries for 07:10 show the tie rule: the daily alarm goes before the event,
        // although the event is added first here.
        QTest::newRow("several due: by minute, daily before events")
            << QDateTime(monday, QTime(7, 0)) << QStringList{"E 2000-01-06 07:10", "D 07:20 1", "D 07:10 1"}
            << QStringList{"jump 07:30"}
            << QStringList{"D2 07:10 20 minutes late", "E1 07:10 20 minutes late",
                           "D1 07:20 10 minutes late"};
        QTest::newRow("disabled alarm is not caught up")
            << before730 << QStringList{"D 07:30 1 off"} << QStringList{"jump 08:00"} << QStringList{};
    }

    void rules()
    {
        QFETCH(QDateTime, start);
        QFETCH(QStringList, alarms);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, rings);

        Rig rig(start);
        for (const QString& a : alarms) {
            const QStringList p = a.split(QLatin1Char(' '));
            // The time is the second word of a daily alarm but the third of an event, which has
            // its date before it.
            const QTime t = QTime::fromString(p.at(p.at(0) == QLatin1String("D") ? 1 : 2), QStringLiteral("HH:mm"));
            if (p.at(0) == QLatin1String("D")) {
                // Any fourth word, such as "off", creates the alarm disabled. The weekdays are
                // filled in below from the digits.
                AlarmRecord r = makeAlarm(t.hour(), t.minute(), {}, p.size() > 3 ? 0 : -1);
                for (QChar d : p.at(2))
                    r.WeekDays[d.digitValue()] = -1;
                // Slot 0 is taken from the start, so the first alarm appended becomes D1.
                rig.state.Alarms.append(r);
            } else {
                const QDate d = QDate::fromString(p.at(1), Qt::ISODate);
                rig.state.Events.append(makeEvent(d, t, {}, -1));
                // An event takes part in three tables, kept in step by hand here: the record, a
                // delete mark for the same slot, and the slot number in its day's list. Numbers of
                // one day are joined by a bar, so slots 1 and 2 give "1|2".
                rig.state.DeleteMarks.resize(rig.state.Events.size());
                QString& listed = rig.state.EventDays[TimeText::mddKey(d)];
                listed += (listed.isEmpty() ? QString() : QStringLiteral("|"))
                    + QString::number(rig.state.Events.size() - 1);
            }
        }
        for (const QString& step : steps)
            rig.run(step);
        QCOMPARE(rig.rings, rings);
        QVERIFY(Rig::windows().isEmpty()); // decided without a window
    }

    // Each alarm rings once the one before has returned (its sound ended),
    // as late as the clock says by then: a sound that ran past the bound
    // leaves the next alarm silent.
    void lateCountsFromWhenItRings()
    {
        // The check is called directly, with a span ending at the current minute, 07:30, when both
        // alarms are due. The slot below stands in for a long sound by moving the clock on 721
        // minutes during the first ring, so the second finds it at 19:31.
        Rig rig(QDateTime(QDate(2025, 1, 6), QTime(7, 30, 10)));
        rig.state.Alarms.append(makeAlarm(7, 30, {1}));
        rig.state.Alarms.append(makeAlarm(7, 30, {1}));
        // Being declared after the rig, this context object is destroyed before it and takes along
        // the connection whose lambda refers to the rig.
        QObject scope;
        connect(&rig.scheduler, &AlarmScheduler::ringing, &scope, [&rig] { rig.clock.advance(721 * 60'000); });
        const qint64 now = WallMinute::of(rig.clock.now());
        rig.scheduler.check({now - 1, now});
        QCOMPARE(rig.rings, (QStringList{"D1 07:30", "D2 07:30 12 hours 1 minute late silent"}));
        QVERIFY(Rig::windows().isEmpty());
    }

    // Europe/Berlin: 2025-03-30 02:00 CET becomes 03:00 CEST; 2025-10-26
    // 03:00 CEST becomes 02:00 CET. The clock runs in real seconds.
    void daylightSaving_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QStringList>("rings");
        // The run goes from 02:25 CEST to 03:25 CET and meets 02:30 twice. At the change the wall
        // clock drops from 02:59 to 02:00, 59 minutes, so the rule for small steps back keeps the
        // second one quiet.
        QTest::newRow("fall back: 02:30 comes twice, rings once")
            << berlin(2025, 10, 26, 0, 25, 0) << 2 * 3600 << QStringList{"D1 02:30"};
        // The wall clock goes from 01:59 straight to 03:00. The missing hour is handled like
        // skipped minutes, so 02:30 is caught up at 03:00.
        QTest::newRow("spring forward: 02:30 never comes, rings at 03:00")
            << berlin(2025, 3, 30, 0, 55, 0) << 3600 << QStringList{"D1 02:30 30 minutes late"};
    }

    void daylightSaving()
    {
        QFETCH(QDateTime, start);
        QFETCH(int, seconds);
        QFETCH(QStringList, rings);
        // The zone really changes its offset here.
        QVERIFY(start.offsetFromUtc() != start.addSecs(seconds).offsetFromUtc());
        Rig rig(start);
        // All seven weekdays are set, so the day of the week plays no part in the result.
        rig.state.Alarms.append(makeAlarm(2, 30, {0, 1, 2, 3, 4, 5, 6}));
        // A minute at a time: the rules work in minutes, and an hour of single
        // seconds would only slow the test.
        for (int s = 0; s < seconds; s += 60) {
            rig.clock.advance(60'000);
            rig.loop.tick();
        }
        QCOMPARE(rig.rings, rings);
    }

    void snoozeRingsAgainAfterTheChosenTime_data()
    {
        // The index to pick in the snooze list; -1 leaves the window's own preselection, which is
        // 10 minutes.
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("minutes");
        QTest::newRow("default") << -1 << 10;
        QTest::newRow("5 minutes") << 0 << 5;
        QTest::newRow("60 minutes") << 4 << 60;
    }

    void snoozeRingsAgainAfterTheChosenTime()
    {
        QFETCH(int, choice);
        QFETCH(int, minutes);
        Rig rig(QDateTime(QDate(2025, 1, 6), QTime(7, 29, 50)), Rig::OpenWindows);
        rig.state.Alarms.append(makeAlarm(7, 30, {1}, -1, QStringLiteral("Wake up")));
        // Fifteen ticks lead to 07:30:05, the moment at which the snooze is then clicked.
        rig.run(QStringLiteral("+15"));
        QCOMPARE(rig.rings, QStringList{"D1 07:30"});
        // value(0) yields a null pointer when no window is open, so the check below fails cleanly
        // instead of the list access asserting.
        frmTavCalAlarm* w = Rig::windows().value(0);
        QVERIFY(w);
        QCOMPARE(w->cboSnooze->currentData().toInt(), 10);
        if (choice >= 0)
            w->cboSnooze->setCurrentIndex(choice);
        QTest::mouseClick(w->cmdSnooze, Qt::LeftButton);
        // No event loop runs between the steps, so posted deletions have to be delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(Rig::windows().isEmpty());
        QCOMPARE(rig.scheduler.pendingSnoozes(), 1);
        // The chosen length is stored as soon as the snooze is clicked, even when the preselected
        // one was kept.
        QCOMPARE(rig.settings.read(QStringLiteral("Extras"), QStringLiteral("SnoozeMinutes"), QString()),
                 QString::number(minutes));
        // The table changes meanwhile: the snoozed alarm rings as it was.
        rig.state.Alarms[1].Message = QStringLiteral("changed");
        // For 5 minutes this is 290 seconds, from 07:30:05 to 07:34:55, with the snooze due at
        // 07:35. The next ten seconds cross that minute, so the ring must fall between the two
        // steps.
        rig.run(QStringLiteral("+%1").arg(minutes * 60 - 10)); // 5 s short of the time
        QCOMPARE(rig.rings.size(), 1);
        rig.run(QStringLiteral("+10"));
        QCOMPARE(rig.rings.size(), 2);
        // Just kind and slot are compared, since the due time differs from row to row.
        QCOMPARE(rig.rings.at(1).left(2), QStringLiteral("D1"));
        QCOMPARE(Rig::windows().value(0)->txtMessage->toPlainText(), QStringLiteral("Wake up"));
        QCOMPARE(rig.scheduler.pendingSnoozes(), 0);
        // A new window remembers the last choice.
        frmTavCalAlarm next(rig.state);
        QCOMPARE(next.cboSnooze->currentData().toInt(), minutes);
    }

    void snoozeFollowsTheCatchUp()
    {
        Rig rig(QDateTime(QDate(2025, 1, 6), QTime(7, 29, 50)), Rig::OpenWindows);
        rig.state.Alarms.append(makeAlarm(7, 30, {1}));
        rig.run(QStringLiteral("+15"));
        frmTavCalAlarm* w = Rig::windows().value(0);
        QVERIFY(w);
        w->cboSnooze->setCurrentIndex(0); // 5 minutes: due 07:35
        QTest::mouseClick(w->cmdSnooze, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The snooze is due at 07:35, five minutes after the ring, and the jump passes it by 25
        // minutes. It is caught up like any other alarm, and its lateness does not count from the
        // original 07:30.
        rig.run(QStringLiteral("jump 08:00"));
        QCOMPARE(rig.rings, (QStringList{"D1 07:30", "D1 07:35 25 minutes late"}));
        // The window tells how late, counted from the snooze's end.
        w = Rig::windows().value(0);
        QVERIFY(w);
        QCOMPARE(w->lblLate->text(), QStringLiteral("Due at 07:35 AM, 25 minutes late"));
    }
};

// A main of its own instead of QTEST_MAIN, because the zone has to be set before the application
// object exists.
int main(int argc, char** argv)
{
    // A zone with daylight-saving changes, before anything reads the time.
    setenv("TZ", "Europe/Berlin", 1);
    // Makes the C library take up the new TZ value, which replaced whatever the environment had
    // set. Without the zone, berlin() and the daylight-saving rows would depend on the machine.
    tzset();
    QApplication app(argc, argv);
    tst_AlarmCatchUp test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_alarmcatchup.moc"
