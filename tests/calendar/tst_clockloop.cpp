/*
 * Checks what one tick of the loop calls, in which order and for which span of minutes, with time
 * set by hand instead of waited for. A test moves the manual clock, ticks, and compares the names
 * the hooks wrote down with an expected list. The hour is remembered before the first tick, which
 * gives the loop an hour to compare with. Later tests tick from inside a running hook or hold a
 * check back, to show that the display goes on while checks do not nest.
 */
#include "calendar/ClockLoop.h"
#include "platform/Clock.h"

#include <QtTest>

// Drives the clock loop with a fake clock and records what each tick calls.
class TestClockLoop : public QObject
{
    Q_OBJECT

    struct Rig
    {
        ManualClock clock;
        bool normal = true;
        QStringList calls;
        // Grows over the whole test, unlike calls, which tickAt empties. The first bound of a span
        // is a minute already dealt with and the last is included: 7:29 to 7:35 hands out 7:30 up
        // to 7:35.
        QList<MinuteSpan> spans;
        // Must stay the last member: its initializer calls hooks(), and the clock and the records
        // those hooks write to have to exist by then.
        ClockLoop loop;
        explicit Rig(const QDateTime& start)
            : clock(start)
            , loop(clock, hooks())
        {
            loop.rememberCurrentHour();
        }
        // The lambdas hold this, so they work only as long as the Rig stays where it was built. A
        // test can also take a fresh set for a loop of its own, which then writes into the same
        // records.
        ClockLoop::Hooks hooks()
        {
            ClockLoop::Hooks h;
            h.windowIsNormal = [this] { return normal; };
            h.showTime = [this] { calls << QStringLiteral("time"); };
            h.updateTrayIcons = [this](bool force) { calls << (force ? QStringLiteral("reset") : QStringLiteral("icons")); };
            h.checkAlarms = [this](const MinuteSpan& span) {
                calls << QStringLiteral("alarms");
                spans << span;
            };
            h.hourlyChime = [this] { calls << QStringLiteral("chime"); };
            return h;
        }
        QStringList tickAt(const QTime& t)
        {
            // Keeps the clock's current date, so a step past midnight cannot be made through this
            // method.
            clock.set(QDateTime(clock.today(), t));
            calls.clear();
            loop.tick();
            return calls;
        }
    };

    static QDateTime at(int h, int m, int s) { return QDateTime(QDate(2025, 1, 6), QTime(h, m, s)); }
    static qint64 minute(int h, int m) { return WallMinute::of(at(h, m, 0)); }
    static QStringList plain() { return {"time", "icons"}; }
    static QStringList check() { return {"time", "icons", "alarms"}; }
    static QStringList checkAndChime() { return {"time", "icons", "alarms", "chime"}; }

private slots:
    void startAtMinuteZeroWaitsForTheNextMinute()
    {
        // Minute 0 counts as done when the loop starts in it, so 10:00 gets no check and the first
        // comes at 10:01.
        Rig rig(at(10, 0, 30));
        QCOMPARE(rig.tickAt(QTime(10, 0, 31)), plain());
        QCOMPARE(rig.tickAt(QTime(10, 0, 59)), plain());
        QCOMPARE(rig.tickAt(QTime(10, 1, 0)), check());
        QCOMPARE(rig.tickAt(QTime(10, 1, 1)), plain());
    }

    void startAtAnotherMinuteChecksAtOnceWithoutChime()
    {
        // Started in minute 29, the loop checks 7:29 on its first tick. The hour is still 7, so
        // nothing chimes.
        Rig rig(at(7, 29, 55));
        QCOMPARE(rig.tickAt(QTime(7, 29, 56)), check());
        QCOMPARE(rig.tickAt(QTime(7, 29, 57)), plain());
        QCOMPARE(rig.tickAt(QTime(7, 30, 0)), check());
    }

    void hourChangeChimesAfterTheAlarmCheck()
    {
        Rig rig(at(14, 59, 50));
        rig.tickAt(QTime(14, 59, 51));
        QCOMPARE(rig.tickAt(QTime(15, 0, 0)), checkAndChime());
        QCOMPARE(rig.tickAt(QTime(15, 0, 1)), plain());
    }

    void clockMovedForwardByHoursChecksTheSkippedMinutesAtOnce()
    {
        Rig rig(at(10, 5, 10));
        QCOMPARE(rig.tickAt(QTime(10, 5, 11)), check());
        // Three hours are passed, yet one check covers them all and one chime sounds.
        QCOMPARE(rig.tickAt(QTime(13, 5, 20)), checkAndChime());
        QCOMPARE(rig.spans.last(), (MinuteSpan{minute(10, 5), minute(13, 5)}));
        QCOMPARE(rig.tickAt(QTime(13, 5, 40)), plain());
        QCOMPARE(rig.tickAt(QTime(13, 6, 0)), check());
    }

    void eachMinuteIsHandedOutOnce()
    {
        Rig rig(at(7, 29, 55));
        rig.tickAt(QTime(7, 29, 56));
        rig.tickAt(QTime(7, 35, 0));
        rig.tickAt(QTime(7, 10, 0));  // back 25 minutes: nothing until 07:35 has passed
        // 7:35 was handed out before the clock went back, so coming round to it again adds no
        // span.
        rig.tickAt(QTime(7, 35, 30));
        rig.tickAt(QTime(7, 36, 0));
        rig.tickAt(QTime(4, 0, 0));   // back over an hour: afresh
        // Each span starts where the one before ended, until the jump from 7:36 to 4:00. There the
        // loop starts over with the single minute 4:00, written as 3:59 to 4:00.
        const QList<MinuteSpan> expected{{minute(7, 28), minute(7, 29)}, {minute(7, 29), minute(7, 35)},
                                         {minute(7, 35), minute(7, 36)}, {minute(3, 59), minute(4, 0)}};
        QCOMPARE(rig.spans, expected);
    }

    void clockMovedAcrossMinuteAndHourGivesOneOfEach()
    {
        Rig rig(at(10, 5, 10));
        rig.tickAt(QTime(10, 5, 11));
        QCOMPARE(rig.tickAt(QTime(18, 42, 0)), checkAndChime());
        QCOMPARE(rig.tickAt(QTime(18, 42, 1)), plain());
    }

    void midnight()
    {
        Rig rig(at(23, 59, 58));
        rig.tickAt(QTime(23, 59, 59));
        // Set directly because the date has to change too; the hour goes from 23 to 0 and must
        // count as a change.
        rig.clock.set(QDateTime(QDate(2025, 1, 7), QTime(0, 0, 0)));
        rig.calls.clear();
        rig.loop.tick();
        QCOMPARE(rig.calls, checkAndChime());
    }

    void trayResetOnceAtTick300()
    {
        Rig rig(at(9, 0, 0));
        int resets = 0;
        // 700 ticks go past 600 as well, so a reset repeated every 300 ticks would be caught.
        for (int i = 1; i <= 700; ++i) {
            rig.clock.advance(1000);
            rig.calls.clear();
            rig.loop.tick();
            if (rig.calls.contains(QStringLiteral("reset"))) {
                ++resets;
                QCOMPARE(i, 300);
                // the normal refresh still follows
                QCOMPARE(rig.calls.value(rig.calls.indexOf(QStringLiteral("reset")) + 1), QStringLiteral("icons"));
            }
        }
        QCOMPARE(resets, 1);
        // The counter stands still at 300 after the reset, though 400 more ticks followed.
        QCOMPARE(rig.loop.TickCount, qint16(300));
        QCOMPARE(rig.loop.TrayResetDone, qint16(1));
    }

    void tickInsideATickIsSkipped()
    {
        ManualClock clock(at(8, 59, 30));
        int checks = 0, chimes = 0;
        // The hooks are needed to build the loop and the chime hook needs the loop, so the pointer
        // is captured by reference and filled in before the first tick.
        ClockLoop* loopPtr = nullptr;
        ClockLoop::Hooks h;
        h.checkAlarms = [&](const MinuteSpan&) { ++checks; };
        // A chime plays while events are processed: further ticks arrive.
        h.hourlyChime = [&] {
            ++chimes;
            for (int i = 0; i < 3; ++i) {
                clock.advance(1000);
                loopPtr->tick();
            }
        };
        ClockLoop loop(clock, h);
        loopPtr = &loop;
        loop.rememberCurrentHour();
        loop.tick(); // 8:59, first check
        clock.set(QDateTime(clock.today(), QTime(9, 0, 0)));
        loop.tick();
        QCOMPARE(checks, 2);
        QCOMPARE(chimes, 1);
        // One for each tick made inside the chime, at 9:00:01, 9:00:02 and 9:00:03.
        QCOMPARE(loop.skippedChecks(), 3);
        clock.advance(1000);
        loop.tick();
        QCOMPARE(checks, 2);
        QCOMPARE(chimes, 1);
    }

    void displayKeepsRunningDuringALongAlarm()
    {
        // An alarm's sound plays for 90 s inside the check: the ticks that
        // arrive meanwhile show the time and the icons, and the minutes they
        // pass are checked as soon as the sound has ended.
        ManualClock clock(at(7, 29, 58));
        QStringList calls;
        QList<MinuteSpan> spans;
        ClockLoop* loopPtr = nullptr;
        ClockLoop::Hooks h;
        h.showTime = [&] { calls << QStringLiteral("time"); };
        h.updateTrayIcons = [&](bool) { calls << QStringLiteral("icons"); };
        h.checkAlarms = [&](const MinuteSpan& span) {
            spans << span;
            // The second check must return at once, or it would play another 90 seconds and clear
            // the calls again.
            if (spans.size() > 1)
                return;
            calls.clear();
            for (int i = 0; i < 90; ++i) {
                clock.advance(1000);
                loopPtr->tick();
            }
            // A failed comparison here leaves only the lambda; the test is still marked as failed
            // and runs on.
            QCOMPARE(calls.count(QStringLiteral("time")), 90);
            QCOMPARE(calls.count(QStringLiteral("icons")), 90);
        };
        ClockLoop loop(clock, h);
        loopPtr = &loop;
        loop.rememberCurrentHour();
        clock.set(at(7, 30, 0));
        loop.tick();
        // No tick came during 7:29, so the first span starts at 7:28 and takes in both 7:29 and
        // 7:30. The 90 seconds end at 7:31:30, and 7:31 follows as a second span within the same
        // outer tick.
        const QList<MinuteSpan> expected{{minute(7, 28), minute(7, 30)}, {minute(7, 30), minute(7, 31)}};
        QCOMPARE(spans, expected);
        QCOMPARE(loop.skippedChecks(), 90);
    }

    void checkRunsAfterTheTickWhenToldTo()
    {
        // The program's timer does not fire while its own handler runs: the
        // check is handed out to run after the tick, and ticks meanwhile
        // leave it alone.
        Rig rig(at(7, 29, 58));
        std::function<void()> pending;
        ClockLoop::Hooks h = rig.hooks();
        h.later = [&pending](std::function<void()> work) { pending = std::move(work); };
        // A second loop on the Rig's clock and records; the Rig's own loop is never ticked here,
        // so every recorded call comes from this one.
        ClockLoop loop(rig.clock, h);
        loop.rememberCurrentHour();
        rig.clock.set(at(7, 30, 0));
        loop.tick();
        QCOMPARE(rig.calls, plain());
        QVERIFY(pending);
        rig.calls.clear();
        rig.clock.set(at(7, 30, 1));
        loop.tick();
        QCOMPARE(rig.calls, plain());
        QCOMPARE(loop.skippedChecks(), 1);
        rig.calls.clear();
        // Empties pending before the work runs, so anything the work might hand out anew would be
        // kept and show up in the last check below.
        std::exchange(pending, nullptr)();
        QCOMPARE(rig.calls, QStringList{"alarms"});
        // The span ends at 7:30, and the tick at 7:30:01 added no second one.
        QCOMPARE(rig.spans, (QList<MinuteSpan>{{minute(7, 28), minute(7, 30)}}));
        rig.calls.clear();
        rig.clock.set(at(7, 30, 2));
        loop.tick();
        QCOMPARE(rig.calls, plain());
        QVERIFY(!pending);
    }

    // The time goes to the status bar in the normal window state only (a window
    // hidden in the tray is in it too); the tray icons go on in any state.
    void timeShownInTheNormalWindowStateOnly_data()
    {
        QTest::addColumn<bool>("normal");
        QTest::newRow("normal") << true;
        QTest::newRow("minimized or maximized") << false;
    }
    void timeShownInTheNormalWindowStateOnly()
    {
        QFETCH(bool, normal);
        Rig rig(at(10, 0, 0));
        rig.normal = normal;
        const QStringList calls = rig.tickAt(QTime(10, 0, 1));
        QCOMPARE(calls.contains(QStringLiteral("time")), normal);
        QVERIFY(calls.contains(QStringLiteral("icons")));
    }
};

// No application object is made: the tests call tick() themselves and need neither an event loop
// nor a display.
QTEST_APPLESS_MAIN(TestClockLoop)
#include "tst_clockloop.moc"
