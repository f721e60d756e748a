/*
 * Checks which alarms fire at a given minute, in what order and under which id. A test sets the
 * manual clock through reset(), fills the alarm or event tables of the shared state, runs
 * CheckAlarms() and compares the firings collected in m_fired with a list written out by hand.
 * Daily alarms are matched by weekday and time, events through a day index that ignores the year.
 * The later tests pin down what happens when the clock or the tables change during a check, or
 * when an event is absent from the index.
 */
#include "AlarmTestUtil.h"

#include "alarms/AlarmCheck.h"
#include "platform/TimeText.h"

#include <QtTest>

namespace {

// One call of the firing callback. The defaulted comparison lets QCOMPARE check whole lists, so a
// wrong id, kind, order or count fails the test.
struct Fired
{
    qint16 id;
    qint16 kind;
    bool operator==(const Fired&) const = default;
};

// A locale whose AM and PM designators are both empty (Qt's locale data has
// none, so the designators are left out by hand).
QString textWithoutDesignators(const QTime& t)
{
    // Folds the hour onto 1 to 12: 19 gives 7, while 0 and 12 both give 12. 07:30 and 19:30
    // therefore both become "07:30 ", including the space that would stand before a designator.
    int h12 = t.hour() % 12;
    if (h12 == 0)
        h12 = 12;
    return QStringLiteral("%1:%2 ").arg(h12, 2, 10, QLatin1Char('0')).arg(t.minute(), 2, 10, QLatin1Char('0'));
}

} // namespace

// QTest stores the values of a data row through the meta-type system, so the records are declared
// to it before they serve as columns.
Q_DECLARE_METATYPE(AlarmRecord)
Q_DECLARE_METATYPE(EventRecord)

class tst_AlarmCheck : public QObject
{
    Q_OBJECT

private:
    // Has to be declared before the two references below, which bind to its members: members are
    // initialised in order of declaration.
    AlarmFixture m_fixture;
    ManualClock& m_clock = m_fixture.clock;
    AppState& m_state = m_fixture.state;
    QList<Fired> m_fired;

    // The callback appends to m_fired through the captured this, so it must not outlive the test
    // object.
    AlarmFirer recorder()
    {
        return [this](qint16 id, qint16 kind) { m_fired.append({id, kind}); };
    }
    // QTest runs the tests and their data rows on one object, so the clock, the tables and m_fired
    // still hold the previous row until this is called.
    void reset(const QDateTime& now)
    {
        m_clock.set(now);
        m_fixture.reset();
        m_fired.clear();
    }

private slots:

    void dailyAlarm_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<AlarmRecord>("alarm");
        QTest::addColumn<bool>("noDesignators");
        QTest::addColumn<bool>("fires");

        // The list passed to makeAlarm() holds weekdays counted from Sunday as 0, so {1} means
        // Monday.
        const QDate monday(2025, 1, 6), tuesday(2025, 1, 7), sunday(2025, 1, 5), saturday(2025, 1, 11);
        const AlarmRecord mon0730 = makeAlarm(7, 30, {1});
        QTest::newRow("Monday 07:30, Monday alarm") << QDateTime(monday, QTime(7, 30)) << mon0730 << false << true;
        // Seconds do not count: 07:30:59 still lies in the alarm's minute, 07:31:00 no longer
        // does.
        QTest::newRow("late in the minute") << QDateTime(monday, QTime(7, 30, 59)) << mon0730 << false << true;
        QTest::newRow("next minute") << QDateTime(monday, QTime(7, 31)) << mon0730 << false << false;
        QTest::newRow("Tuesday") << QDateTime(tuesday, QTime(7, 30)) << mon0730 << false << false;
        QTest::newRow("19:30 is PM") << QDateTime(monday, QTime(19, 30)) << mon0730 << false << false;
        QTest::newRow("evening alarm at 19:30") << QDateTime(monday, QTime(19, 30)) << makeAlarm(19, 30, {1})
                                                << false << true;
        QTest::newRow("evening alarm at 07:30") << QDateTime(monday, QTime(7, 30)) << makeAlarm(19, 30, {1})
                                                << false << false;
        // Without designators both times read "07:30 ", so the morning alarm also fires in the
        // evening. The rows above show AM and PM keeping the two apart.
        QTest::newRow("no designators: 19:30 matches 07:30")
            << QDateTime(monday, QTime(19, 30)) << mon0730 << true << true;
        QTest::newRow("no designators: 07:30") << QDateTime(monday, QTime(7, 30)) << mon0730 << true << true;
        QTest::newRow("midnight is 12:00 AM") << QDateTime(monday, QTime(0, 0)) << makeAlarm(0, 0, {1}) << false
                                              << true;
        QTest::newRow("noon is not midnight") << QDateTime(monday, QTime(12, 0)) << makeAlarm(0, 0, {1}) << false
                                              << false;
        QTest::newRow("Enabled false") << QDateTime(monday, QTime(7, 30)) << makeAlarm(7, 30, {1}, 0) << false
                                       << false;
        // Being non-zero is not enough for the flag to count as true.
        QTest::newRow("Enabled 1 is not true") << QDateTime(monday, QTime(7, 30)) << makeAlarm(7, 30, {1}, 1)
                                               << false << false;
        QTest::newRow("no weekday") << QDateTime(monday, QTime(7, 30)) << makeAlarm(7, 30, {}) << false << false;
        QTest::newRow("Sunday is day 0") << QDateTime(sunday, QTime(7, 30)) << makeAlarm(7, 30, {0}) << false
                                         << true;
        QTest::newRow("Saturday is day 6") << QDateTime(saturday, QTime(7, 30)) << makeAlarm(7, 30, {6}) << false
                                           << true;
        QTest::newRow("every day but Saturday") << QDateTime(saturday, QTime(7, 30))
                                                << makeAlarm(7, 30, {0, 1, 2, 3, 4, 5}) << false << false;
        AlarmRecord weekdayOne = makeAlarm(7, 30, {});
        // Index 1 is Monday, so the day itself matches and the value 1 alone keeps the alarm
        // silent.
        weekdayOne.WeekDays[1] = 1;
        QTest::newRow("weekday flag 1 is not true") << QDateTime(monday, QTime(7, 30)) << weekdayOne << false
                                                    << false;
        AlarmRecord withDate = mon0730;
        // The time is the fraction of a day, 0.3125 for 07:30, so adding 45000 whole days leaves
        // it unchanged.
        withDate.TimeOfDay += 45000; // the date part of the time has no meaning
        QTest::newRow("date part ignored") << QDateTime(monday, QTime(7, 30)) << withDate << false << true;
    }

    void dailyAlarm()
    {
        QFETCH(QDateTime, now);
        QFETCH(AlarmRecord, alarm);
        QFETCH(bool, noDesignators);
        QFETCH(bool, fires);

        reset(now);
        // Slot 0 of the table is spare, so the appended alarm takes slot 1 and must fire with id
        // 1.
        m_state.Alarms.append(alarm);
        // Rows marked noDesignators replace the time text; the others pass a default-constructed
        // AlarmTimeText.
        CheckAlarms(m_state, recorder(), noDesignators ? AlarmTimeText(textWithoutDesignators) : AlarmTimeText());
        const QList<Fired> expected = fires ? QList<Fired>{{1, DailyAlarmKind}} : QList<Fired>{};
        QCOMPARE(m_fired, expected);
    }

    void eventAlarm_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<EventRecord>("event");
        QTest::addColumn<bool>("fires");

        // The 20 seconds must not spoil the match with 14:05.
        const QDateTime today(QDate(2026, 3, 5), QTime(14, 5, 20));
        QTest::newRow("same day, earlier year") << today << makeEvent(QDate(2001, 3, 5), QTime(14, 5), {}, -1) << true;
        QTest::newRow("same day, later year") << today << makeEvent(QDate(2030, 3, 5), QTime(14, 5), {}, -1) << true;
        QTest::newRow("alarm off") << today << makeEvent(QDate(2001, 3, 5), QTime(14, 5), {}, 0) << false;
        QTest::newRow("alarm flag 1 is not true") << today << makeEvent(QDate(2001, 3, 5), QTime(14, 5), {}, 1) << false;
        QTest::newRow("02:05 AM is not 02:05 PM") << today << makeEvent(QDate(2001, 3, 5), QTime(2, 5), {}, -1) << false;
        QTest::newRow("other minute") << today << makeEvent(QDate(2001, 3, 5), QTime(14, 6), {}, -1) << false;
        // On 6 March another day is looked up, so the event of 5 March stays silent although the
        // time agrees.
        QTest::newRow("next day") << today.addDays(1) << makeEvent(QDate(2001, 3, 5), QTime(14, 5), {}, -1) << false;
    }

    void eventAlarm()
    {
        QFETCH(QDateTime, now);
        QFETCH(EventRecord, event);
        QFETCH(bool, fires);

        reset(now);
        m_state.Events.append(makeEvent(QDate(2001, 1, 1), QTime(0, 0), {}, 0)); // slot 1 on another day
        m_state.Events.append(event);                                 // slot 2
        // One mark per slot, the spare slot 0 included: two events need three.
        m_state.DeleteMarks = QVector<QString>(3);
        // EventDays is indexed by month times 100 plus day, so 1 January is 101, and holds slot
        // numbers as text.
        m_state.EventDays[101] = QStringLiteral("1");
        m_state.EventDays[TimeText::mddKey(DayCount::dateOf(event.EventDate))] = QStringLiteral("2");
        CheckAlarms(m_state, recorder());
        // Id 2 shows that the slot number is reported, not the rank of the event among the
        // matches.
        const QList<Fired> expected = fires ? QList<Fired>{{2, EventAlarmKind}} : QList<Fired>{};
        QCOMPARE(m_fired, expected);
    }

    void dailyAlarmsBeforeEventsInOrder()
    {
        const QDateTime now(QDate(2025, 1, 6), QTime(7, 30)); // a Monday
        reset(now);
        m_state.Events.append(makeEvent(QDate(1999, 1, 6), QTime(7, 30), {}, -1)); // 1
        m_state.Events.append(makeEvent(QDate(1999, 1, 6), QTime(7, 31), {}, -1)); // 2: other minute
        m_state.Events.append(makeEvent(QDate(2020, 1, 6), QTime(7, 30), {}, -1)); // 3
        m_state.DeleteMarks = QVector<QString>(4);
        // Events fire in the order of this text, not of the table: 3 comes before 1, and 2 drops
        // out because its time is 07:31.
        m_state.EventDays[106] = QStringLiteral("3|1|2");
        m_state.Alarms.append(makeAlarm(7, 30, {1}));     // 1
        m_state.Alarms.append(makeAlarm(7, 30, {1}, 0));  // 2: off
        m_state.Alarms.append(makeAlarm(7, 30, {0, 1}));  // 3
        m_state.Alarms.append(makeAlarm(7, 30, {1, 2}));  // 4

        CheckAlarms(m_state, recorder());
        // Alarm 2 is off but still takes up its number, so the alarms behind it keep ids 3 and 4.
        const QList<Fired> expected{{1, DailyAlarmKind}, {3, DailyAlarmKind}, {4, DailyAlarmKind},
                                    {3, EventAlarmKind}, {1, EventAlarmKind}};
        QCOMPARE(m_fired, expected);
    }

    void timeIsReadOnce()
    {
        // A firing that lasts into the next minute does not shift the check.
        const QDateTime now(QDate(2025, 1, 6), QTime(7, 30, 58));
        reset(now);
        m_state.Alarms.append(makeAlarm(7, 30, {1}));
        m_state.Alarms.append(makeAlarm(7, 31, {1}));
        m_state.Alarms.append(makeAlarm(7, 30, {1}));
        // The first firing moves the clock from 07:30:58 to 07:31:58. If the time were read again
        // for each alarm, alarm 2 would now fire and alarm 3 would not.
        CheckAlarms(m_state, [this](qint16 id, qint16 kind) {
            m_fired.append({id, kind});
            m_clock.advance(60'000);
        });
        const QList<Fired> expected{{1, DailyAlarmKind}, {3, DailyAlarmKind}};
        QCOMPARE(m_fired, expected);
    }

    void tableChangedDuringFiring()
    {
        // While a window plays its sound the user may delete alarms: the check
        // never reads past the end of the table.
        reset(QDateTime(QDate(2025, 1, 6), QTime(7, 30)));
        for (int i = 0; i < 3; ++i)
            m_state.Alarms.append(makeAlarm(7, 30, {1}));
        m_state.Events.append(makeEvent(QDate(2000, 1, 6), QTime(7, 30), {}, -1));
        m_state.DeleteMarks = QVector<QString>(2);
        m_state.EventDays[106] = QStringLiteral("1|9");
        CheckAlarms(m_state, [this](qint16 id, qint16 kind) {
            m_fired.append({id, kind});
            // Leaves slots 1 and 2 while the check is still running, so the table size has to be
            // looked at again before each step; alarm 3 is never reached.
            if (kind == DailyAlarmKind && id == 1)
                m_state.Alarms.removeLast();
            // Only the spare slot remains. Slot 1 from the index now lies past the end and slot 9
            // never existed, so both must be skipped.
            if (kind == DailyAlarmKind && id == 2)
                m_state.Events.resize(1); // events reloaded with fewer slots
        });
        const QList<Fired> expected{{1, DailyAlarmKind}, {2, DailyAlarmKind}};
        QCOMPARE(m_fired, expected);
    }

    void emptyIndexEntryFiresNothing()
    {
        reset(QDateTime(QDate(2025, 1, 6), QTime(7, 30)));
        // Day and minute both match, but events are found through EventDays and not by searching
        // the table, so this one is never seen.
        m_state.Events.append(makeEvent(QDate(2000, 1, 6), QTime(7, 30), {}, -1)); // not indexed
        m_state.DeleteMarks = QVector<QString>(2);
        CheckAlarms(m_state, recorder());
        QVERIFY(m_fired.isEmpty());
    }
};

// Supplies main(). The moc output is included after it because the Q_OBJECT class is defined in
// this source file and not in a header.
QTEST_MAIN(tst_AlarmCheck)
#include "tst_alarmcheck.moc"
