/*
 * Checks how expandCalendar() turns iCalendar text into instances and reminders in local wall
 * time. calendar() wraps the event text of a test into a full file, the expansion runs over a
 * window of days around a fixed date, and wallText() and instanceText() turn the result back into
 * short strings that are compared with lists written by hand. The table in rules_data() covers
 * recurrence, exceptions, time zones and day marking. The other tests cover the limits on endless
 * rules, events that cannot be read, input that is no calendar, and alarms.
 */
#include "othercalendars/CalendarExpansion.h"

#include <QTest>

namespace {

// Fixed, so that the window does not move with the date of the run. With 400 days each way it
// reaches from 2024-05-11 to 2026-07-20.
const QDate Today(2025, 6, 15);

// Lets tests write events with plain line feeds and with or without one at the end; the result has
// the CRLF line ends that iCalendar asks for.
QByteArray calendar(const QString& body)
{
    QString text = QStringLiteral("BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//test//EN\n") + body;
    // Without this line feed END:VCALENDAR would be glued to the last line of a body such as
    // "...END:VEVENT".
    if (!text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    text += QStringLiteral("END:VCALENDAR\n");
    text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return text.toUtf8();
}

// A WallTime counts milliseconds, so taking away the start of its day leaves the time of day. That
// is below 86,400,000 and fits an int. All-day values print the date alone.
QString wallText(WallTime w, bool allDay)
{
    const QDate d = wallDate(w);
    const QTime t = QTime::fromMSecsSinceStartOfDay(int(w - wallTimeOf(d)));
    return allDay ? d.toString(Qt::ISODate) : d.toString(Qt::ISODate) + QLatin1Char(' ') + t.toString(QStringLiteral("HH:mm"));
}

// Prints the end as it is stored, which for all-day items is the day after the last one: a single
// day on 1 March reads 2025-03-01..2025-03-02. The index counts instances, and itemOf() leads from
// there to the item they share.
QString instanceText(const ExpandedCalendar& c, int i)
{
    const ExpandedInstance& x = c.instances[i];
    const ExpandedItem& item = c.itemOf(i);
    return wallText(x.start, item.allDay) + QLatin1String("..") + wallText(x.end, item.allDay) + QLatin1Char(' ')
        + item.summary;
}

// The New York rules in use: summer time from the second Sunday in March to the first Sunday in
// November, both changes at 02:00. Only one row includes it; others name the same zone without
// defining it.
const char* const NewYorkZone = "BEGIN:VTIMEZONE\n"
                                "TZID:America/New_York\n"
                                "BEGIN:DAYLIGHT\n"
                                "TZOFFSETFROM:-0500\nTZOFFSETTO:-0400\nTZNAME:EDT\n"
                                "DTSTART:19700308T020000\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\n"
                                "END:DAYLIGHT\n"
                                "BEGIN:STANDARD\n"
                                "TZOFFSETFROM:-0400\nTZOFFSETTO:-0500\nTZNAME:EST\n"
                                "DTSTART:19701101T020000\nRRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\n"
                                "END:STANDARD\n"
                                "END:VTIMEZONE\n";

// A zone no system knows, so only the file's definition can give it.
const char* const FileOnlyZone = "BEGIN:VTIMEZONE\n"
                                 "TZID:Tavrin Test Zone\n"
                                 "BEGIN:STANDARD\n"
                                 "TZOFFSETFROM:+0300\nTZOFFSETTO:+0300\nTZNAME:TTZ\n"
                                 "DTSTART:19700101T000000\n"
                                 "END:STANDARD\n"
                                 "END:VTIMEZONE\n";

} // namespace

class TestExpansion : public QObject
{
    Q_OBJECT

private slots:
    void rules_data();
    void rules();
    void boundsEndlessRules();
    void countsWhatCannotBeRead();
    void refusesWhatIsNotICalendar();
    void reminders_data();
    void reminders();
};

// The dates from and to are the days a row asks about, not the window of the expansion, which is
// the same for all rows. An empty list is a real expectation too: nothing may be found.
void TestExpansion::rules_data()
{
    QTest::addColumn<QString>("events");
    QTest::addColumn<QByteArray>("localZone");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("instances"); // start..end summary, local wall time
    QTest::addColumn<QStringList>("markedDays");

    const QByteArray utc = "UTC";
    const QByteArray berlin = "Europe/Berlin";

    // 6 January 2025 is a Monday. COUNT counts single dates and not weeks, so the fifth is Monday
    // the 20th and Wednesday the 22nd is no longer part of it.
    QTest::newRow("weekly on two days, COUNT")
        << "BEGIN:VEVENT\nUID:w\nSUMMARY:Gym\nDTSTART:20250106T090000\nDTEND:20250106T100000\n"
           "RRULE:FREQ=WEEKLY;BYDAY=MO,WE;COUNT=5\nEND:VEVENT"
        << utc << QDate(2025, 1, 1) << QDate(2025, 1, 31)
        << QStringList{"2025-01-06 09:00..2025-01-06 10:00 Gym", "2025-01-08 09:00..2025-01-08 10:00 Gym",
                       "2025-01-13 09:00..2025-01-13 10:00 Gym", "2025-01-15 09:00..2025-01-15 10:00 Gym",
                       "2025-01-20 09:00..2025-01-20 10:00 Gym"}
        << QStringList{"2025-01-06", "2025-01-08", "2025-01-13", "2025-01-15", "2025-01-20"};
    // Sixty dates at two per active week make 30 active weeks. The last begins 29 times 14 days
    // after 2 January 2024, on 11 February 2025. The count has to run from the start of the
    // series, months before the window opens. Without an end or a duration the event ends when it
    // starts.
    QTest::newRow("every second week, COUNT running out inside the window")
        << "BEGIN:VEVENT\nUID:b\nSUMMARY:Choir\nDTSTART:20240102T180000\n"
           "RRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=TU,TH;COUNT=60\nEND:VEVENT"
        << utc << QDate(2025, 2, 1) << QDate(2025, 3, 31)
        << QStringList{"2025-02-11 18:00..2025-02-11 18:00 Choir", "2025-02-13 18:00..2025-02-13 18:00 Choir"}
        << QStringList{"2025-02-11", "2025-02-13"};
    // UNTIL includes its own date, so the 10th is still there. An all-day event without DTEND
    // lasts one day, and the day it ends on is not marked.
    QTest::newRow("every third day UNTIL a date")
        << "BEGIN:VEVENT\nUID:3\nSUMMARY:Water\nDTSTART;VALUE=DATE:20250301\nRRULE:FREQ=DAILY;INTERVAL=3;UNTIL=20250310\nEND:VEVENT"
        << utc << QDate(2025, 2, 1) << QDate(2025, 3, 31)
        << QStringList{"2025-03-01..2025-03-02 Water", "2025-03-04..2025-03-05 Water", "2025-03-07..2025-03-08 Water",
                       "2025-03-10..2025-03-11 Water"}
        << QStringList{"2025-03-01", "2025-03-04", "2025-03-07", "2025-03-10"};
    // RFC 5545's own example of what WKST changes.
    QTest::newRow("WKST=MO")
        << "BEGIN:VEVENT\nUID:k1\nSUMMARY:K\nDTSTART:20250805T090000\nRRULE:FREQ=WEEKLY;INTERVAL=2;COUNT=4;BYDAY=TU,SU;WKST=MO\nEND:VEVENT"
        << utc << QDate(2025, 8, 1) << QDate(2025, 9, 30)
        << QStringList{"2025-08-05 09:00..2025-08-05 09:00 K", "2025-08-10 09:00..2025-08-10 09:00 K",
                       "2025-08-19 09:00..2025-08-19 09:00 K", "2025-08-24 09:00..2025-08-24 09:00 K"}
        << QStringList{"2025-08-05", "2025-08-10", "2025-08-19", "2025-08-24"};
    // 5 August 2025 is a Tuesday. With weeks from Sunday, its week is 3 to 9 August and that
    // Sunday lies before the start; the next active week, from the 17th, gives the 17th and 19th,
    // then follows the 31st. With weeks from Monday, Sunday the 10th still belongs to the first
    // week.
    QTest::newRow("WKST=SU")
        << "BEGIN:VEVENT\nUID:k2\nSUMMARY:K\nDTSTART:20250805T090000\nRRULE:FREQ=WEEKLY;INTERVAL=2;COUNT=4;BYDAY=TU,SU;WKST=SU\nEND:VEVENT"
        << utc << QDate(2025, 8, 1) << QDate(2025, 9, 30)
        << QStringList{"2025-08-05 09:00..2025-08-05 09:00 K", "2025-08-17 09:00..2025-08-17 09:00 K",
                       "2025-08-19 09:00..2025-08-19 09:00 K", "2025-08-31 09:00..2025-08-31 09:00 K"}
        << QStringList{"2025-08-05", "2025-08-17", "2025-08-19", "2025-08-31"};
    // January 2025 has five Thursdays, so the fourth, the 23rd, is not the last one. A mix-up of
    // "fourth" and "last" would show here.
    QTest::newRow("monthly, fourth Thursday")
        << "BEGIN:VEVENT\nUID:t\nSUMMARY:Club\nDTSTART:20250123T190000\nRRULE:FREQ=MONTHLY;BYDAY=4TH;COUNT=3\nEND:VEVENT"
        << utc << QDate(2025, 1, 1) << QDate(2025, 12, 31)
        << QStringList{"2025-01-23 19:00..2025-01-23 19:00 Club", "2025-02-27 19:00..2025-02-27 19:00 Club",
                       "2025-03-27 19:00..2025-03-27 19:00 Club"}
        << QStringList{"2025-01-23", "2025-02-27", "2025-03-27"};
    // Months without a 31st are left out, not moved to their last day, and use up nothing of
    // COUNT: the three dates are in January, March and May.
    QTest::newRow("monthly on the 31st skips short months")
        << "BEGIN:VEVENT\nUID:m\nSUMMARY:Rent\nDTSTART;VALUE=DATE:20250131\nRRULE:FREQ=MONTHLY;BYMONTHDAY=31;COUNT=3\nEND:VEVENT"
        << utc << QDate(2025, 1, 1) << QDate(2025, 12, 31)
        << QStringList{"2025-01-31..2025-02-01 Rent", "2025-03-31..2025-04-01 Rent", "2025-05-31..2025-06-01 Rent"}
        << QStringList{"2025-01-31", "2025-03-31", "2025-05-31"};
    // The row asks from 2020 on, but the window opens on 2024-05-11, so the years 2020 to 2023
    // must be missing. UNTIL removes 2026, which would still be inside.
    QTest::newRow("yearly until, from before the window")
        << "BEGIN:VEVENT\nUID:y\nSUMMARY:Fourth\nDTSTART;VALUE=DATE:20200704\nDTEND;VALUE=DATE:20200705\n"
           "RRULE:FREQ=YEARLY;UNTIL=20251231\nEND:VEVENT"
        << utc << QDate(2020, 1, 1) << QDate(2030, 12, 31)
        << QStringList{"2024-07-04..2024-07-05 Fourth", "2025-07-04..2025-07-05 Fourth"}
        << QStringList{"2024-07-04", "2025-07-04"};
    // The rule gives 1 to 4 February. EXDATE takes the 2nd away and the 5th does not take its
    // place, because COUNT is applied first; RDATE then adds the 10th.
    QTest::newRow("EXDATE and RDATE")
        << "BEGIN:VEVENT\nUID:x\nSUMMARY:Daily\nDTSTART:20250201T100000\nRRULE:FREQ=DAILY;COUNT=4\n"
           "EXDATE:20250202T100000\nRDATE:20250210T100000\nEND:VEVENT"
        << utc << QDate(2025, 2, 1) << QDate(2025, 2, 28)
        << QStringList{"2025-02-01 10:00..2025-02-01 10:00 Daily", "2025-02-03 10:00..2025-02-03 10:00 Daily",
                       "2025-02-04 10:00..2025-02-04 10:00 Daily", "2025-02-10 10:00..2025-02-10 10:00 Daily"}
        << QStringList{"2025-02-01", "2025-02-03", "2025-02-04", "2025-02-10"};
    // The rule gives the Mondays 3, 10, 17 and 24 March. The other two events share the UID and
    // name the original start they replace: the 10th becomes noon on the 11th, and the 17th
    // disappears. The 10th must not stay marked.
    QTest::newRow("RECURRENCE-ID moves one instance, another is cancelled")
        << "BEGIN:VEVENT\nUID:r\nSUMMARY:Standup\nDTSTART:20250303T080000\nDTEND:20250303T081500\n"
           "RRULE:FREQ=WEEKLY;COUNT=4\nEND:VEVENT\n"
           "BEGIN:VEVENT\nUID:r\nRECURRENCE-ID:20250310T080000\nSUMMARY:Moved\n"
           "DTSTART:20250311T120000\nDTEND:20250311T130000\nEND:VEVENT\n"
           "BEGIN:VEVENT\nUID:r\nRECURRENCE-ID:20250317T080000\nSUMMARY:Standup\nSTATUS:CANCELLED\n"
           "DTSTART:20250317T080000\nEND:VEVENT"
        << utc << QDate(2025, 3, 1) << QDate(2025, 3, 31)
        << QStringList{"2025-03-03 08:00..2025-03-03 08:15 Standup", "2025-03-11 12:00..2025-03-11 13:00 Moved",
                       "2025-03-24 08:00..2025-03-24 08:15 Standup"}
        << QStringList{"2025-03-03", "2025-03-11", "2025-03-24"};
    // rules() also expects nothing to be skipped, so a cancelled event counts as read and merely
    // yields no instances.
    QTest::newRow("cancelled series")
        << "BEGIN:VEVENT\nUID:c\nSUMMARY:Off\nSTATUS:CANCELLED\nDTSTART:20250303T080000\nRRULE:FREQ=DAILY\nEND:VEVENT"
        << utc << QDate(2025, 3, 1) << QDate(2025, 3, 31) << QStringList{} << QStringList{};
    // New York moves to summer time on 9 March, Berlin on 30 March: the
    // same 10:00 in New York is 16:00, then 15:00, then 16:00 again here.
    const QStringList acrossChanges{"2025-03-04 16:00..2025-03-04 17:00 Call", "2025-03-11 15:00..2025-03-11 16:00 Call",
                                    "2025-03-25 15:00..2025-03-25 16:00 Call", "2025-04-01 16:00..2025-04-01 17:00 Call"};
    // One arg() call fills all the places for the zone. The five dates run from 4 March to 1
    // April, and the EXDATE, given in the same zone, takes out 18 March, which leaves the four
    // above. Each row puts BEGIN:VEVENT and a UID in front.
    const QString callRule = "SUMMARY:Call\nDTSTART;TZID=%1:20250304T100000\nDTEND;TZID=%1:20250304T110000\n"
                             "RRULE:FREQ=WEEKLY;COUNT=5\nEXDATE;TZID=%1:20250318T100000\nEND:VEVENT";
    QTest::newRow("daylight saving, by the file's VTIMEZONE")
        << QString::fromLatin1(NewYorkZone) + "BEGIN:VEVENT\nUID:d1\n" + callRule.arg("America/New_York")
        << berlin << QDate(2025, 3, 1) << QDate(2025, 4, 30) << acrossChanges
        << QStringList{"2025-03-04", "2025-03-11", "2025-03-25", "2025-04-01"};
    // The file names the zone but does not define it, so the rules have to come from the system's
    // time zone data.
    QTest::newRow("daylight saving, by the system's zones")
        << "BEGIN:VEVENT\nUID:d2\n" + callRule.arg("America/New_York") << berlin << QDate(2025, 3, 1)
        << QDate(2025, 4, 30) << acrossChanges << QStringList{"2025-03-04", "2025-03-11", "2025-03-25", "2025-04-01"};
    // In Windows this name covers the summer months as well, in spite of "Standard". The result
    // has to be the same as for America/New_York.
    QTest::newRow("daylight saving, Windows zone name")
        << "BEGIN:VEVENT\nUID:d3\n" + callRule.arg("Eastern Standard Time") << berlin << QDate(2025, 3, 1)
        << QDate(2025, 4, 30) << acrossChanges << QStringList{"2025-03-04", "2025-03-11", "2025-03-25", "2025-04-01"};
    // The definition says three hours ahead of UTC, so noon becomes 09:00. Were the zone ignored
    // and the time kept as written, the row would show 12:00.
    QTest::newRow("a zone only the file defines")
        << QString::fromLatin1(FileOnlyZone)
               + "BEGIN:VEVENT\nUID:z\nSUMMARY:Far\nDTSTART;TZID=Tavrin Test Zone:20250310T120000\nEND:VEVENT"
        << utc << QDate(2025, 3, 1) << QDate(2025, 3, 31) << QStringList{"2025-03-10 09:00..2025-03-10 09:00 Far"}
        << QStringList{"2025-03-10"};
    // Berlin is two hours ahead of UTC in July, so 12:00 UTC shows as 14:00, while the floating
    // time stays 12:00. The floating event comes second in the file but first in the result: a day
    // is listed by start. Two events on one day mark it once.
    QTest::newRow("UTC time, and a floating one that stays as written")
        << "BEGIN:VEVENT\nUID:u\nSUMMARY:Utc\nDTSTART:20250710T120000Z\nEND:VEVENT\n"
           "BEGIN:VEVENT\nUID:f\nSUMMARY:Floating\nDTSTART:20250710T120000\nEND:VEVENT"
        << berlin << QDate(2025, 7, 1) << QDate(2025, 7, 31)
        << QStringList{"2025-07-10 12:00..2025-07-10 12:00 Floating", "2025-07-10 14:00..2025-07-10 14:00 Utc"}
        << QStringList{"2025-07-10"};
    // The start lies 25 years before the days asked for and nothing ends the rule, so dates
    // outside the window must not crowd out these three.
    QTest::newRow("weekly for ever, from long ago")
        << "BEGIN:VEVENT\nUID:e\nSUMMARY:Bins\nDTSTART:20000103T070000\nDTEND:20000103T071000\nRRULE:FREQ=WEEKLY\nEND:VEVENT"
        << utc << QDate(2025, 6, 1) << QDate(2025, 6, 20)
        << QStringList{"2025-06-02 07:00..2025-06-02 07:10 Bins", "2025-06-09 07:00..2025-06-09 07:10 Bins",
                       "2025-06-16 07:00..2025-06-16 07:10 Bins"}
        << QStringList{"2025-06-02", "2025-06-09", "2025-06-16"};
    // An end is exclusive when days are marked. The trip ends on the 23rd and marks the 20th to
    // the 22nd; the late event ends at midnight and leaves the 29th unmarked. The night shift runs
    // until 02:00 and marks both its days.
    QTest::newRow("all-day over three days, a night shift, one ending at midnight")
        << "BEGIN:VEVENT\nUID:a\nSUMMARY:Trip\nDTSTART;VALUE=DATE:20250420\nDTEND;VALUE=DATE:20250423\nEND:VEVENT\n"
           "BEGIN:VEVENT\nUID:n\nSUMMARY:Night\nDTSTART:20250425T220000\nDTEND:20250426T020000\nEND:VEVENT\n"
           "BEGIN:VEVENT\nUID:l\nSUMMARY:Late\nDTSTART:20250428T220000\nDURATION:PT2H\nEND:VEVENT"
        << utc << QDate(2025, 4, 1) << QDate(2025, 4, 30)
        << QStringList{"2025-04-20..2025-04-23 Trip", "2025-04-25 22:00..2025-04-26 02:00 Night",
                       "2025-04-28 22:00..2025-04-29 00:00 Late"}
        << QStringList{"2025-04-20", "2025-04-21", "2025-04-22", "2025-04-25", "2025-04-26", "2025-04-28"};
}

// Asks day by day, as a calendar view would, so that the lookup by day is tested together with the
// expansion.
void TestExpansion::rules()
{
    QFETCH(QString, events);
    QFETCH(QByteArray, localZone);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, instances);
    QFETCH(QStringList, markedDays);

    // A system without this zone in its data fails here, rather than with times that are off.
    const QTimeZone local(localZone);
    QVERIFY(local.isValid());
    const ExpandedCalendar c = expandCalendar({calendar(events)}, ExpansionWindow::around(Today, 400), local);
    QCOMPARE(c.error, QString());
    QCOMPARE(c.skipped, 0);

    QStringList found;
    QStringList marked;
    // An event over several days comes up on each of them. Remembering its index prints it once,
    // under the first day in the range that lists it.
    QSet<int> listed;
    for (QDate d = from; d <= to; d = d.addDays(1)) {
        for (int i : c.instancesOn(d)) {
            if (!listed.contains(i))
                found << instanceText(c, i);
            listed.insert(i);
        }
        // The mark is asked for separately from the list, so the two can be found to disagree with
        // what a row expects of each.
        if (c.isMarked(d))
            marked << d.toString(Qt::ISODate);
    }
    QCOMPARE(found, instances);
    QCOMPARE(marked, markedDays);
}

// Rules without COUNT or UNTIL have to stop at the window and at a limit on the number of
// instances; both are tried with series that began decades ago.
void TestExpansion::boundsEndlessRules()
{
    // The last argument is the limit of 1000 instances. The weekly series stays far below it, so
    // there only the window can be what ends it.
    const ExpansionWindow window = ExpansionWindow::around(Today, 400, 1000);
    const ExpandedCalendar weekly = expandCalendar(
        {calendar("BEGIN:VEVENT\nUID:e\nSUMMARY:W\nDTSTART:19900101T070000\nRRULE:FREQ=WEEKLY\nEND:VEVENT")}, window,
        QTimeZone::utc());
    // 801 days hold 114 or 115 Mondays; none outside the window is kept.
    QVERIFY2(weekly.instances.size() >= 114 && weekly.instances.size() <= 115,
             qPrintable(QString::number(weekly.instances.size())));
    QVERIFY(wallDate(weekly.instances.first().start) >= window.first);
    QVERIFY(wallDate(weekly.instances.last().start) <= window.last);

    const ExpandedCalendar hourly = expandCalendar(
        {calendar("BEGIN:VEVENT\nUID:h\nSUMMARY:H\nDTSTART:20000101T000000\nRRULE:FREQ=MINUTELY\nEND:VEVENT")}, window,
        QTimeZone::utc());
    // One instance a minute makes 1440 a day, so the limit is reached within the first day of the
    // window, at 16:39. That the first instance lies on that day shows that the years since 2000
    // are not counted against the limit.
    QCOMPARE(hourly.instances.size(), 1000);
    QCOMPARE(wallDate(hourly.instances.first().start), window.first);
}

// The first event has no start and the second has one that is no date. Each is counted as skipped
// and costs neither the good event nor the calendar as a whole.
void TestExpansion::countsWhatCannotBeRead()
{
    const ExpandedCalendar c = expandCalendar(
        {calendar("BEGIN:VEVENT\nUID:1\nSUMMARY:No start\nEND:VEVENT\n"
                  "BEGIN:VEVENT\nUID:2\nSUMMARY:Broken start\nDTSTART:2025-13-45\nEND:VEVENT\n"
                  "BEGIN:VEVENT\nUID:3\nSUMMARY:Good\nDTSTART:20250615T100000\nEND:VEVENT\n")},
        ExpansionWindow::around(Today, 400), QTimeZone::utc());
    QCOMPARE(c.error, QString());
    QCOMPARE(c.skipped, 2);
    // Counts only the events that were read, so together with the skipped ones it accounts for all
    // three.
    QCOMPARE(c.itemCount, 1);
    QCOMPARE(c.instances.size(), 1);
    QCOMPARE(c.itemOf(0).summary, QStringLiteral("Good"));
}

// Input without any calendar sets the error for the whole, unlike a broken event inside a
// calendar, which only raises the count of skipped ones. A server's error page is the usual case.
void TestExpansion::refusesWhatIsNotICalendar()
{
    const ExpandedCalendar c = expandCalendar({QByteArray("<html><body>Not found</body></html>")},
                                              ExpansionWindow::around(Today, 400), QTimeZone::utc());
    QVERIFY(!c.error.isEmpty());
    QVERIFY(c.instances.isEmpty());
}

// The expected texts are in order of time, whatever the order of the alarms in the file. They show
// the alarm's own DESCRIPTION, which differs from the event's summary in most rows.
void TestExpansion::reminders_data()
{
    QTest::addColumn<QString>("events");
    QTest::addColumn<QStringList>("triggers"); // trigger text summary

    // The alarm is written once and has to ring for both dates: 09:00 less 15 minutes is 08:45 on
    // each.
    QTest::newRow("relative to the start, each instance")
        << "BEGIN:VEVENT\nUID:a\nSUMMARY:Dentist\nDTSTART:20250610T090000\nRRULE:FREQ=DAILY;COUNT=2\n"
           "BEGIN:VALARM\nACTION:DISPLAY\nDESCRIPTION:Go\nTRIGGER:-PT15M\nEND:VALARM\nEND:VEVENT"
        << QStringList{"2025-06-10 08:45 Go", "2025-06-11 08:45 Go"};
    // The shift ends at 17:00, so five minutes before the end is 16:55. The absolute time is in
    // UTC, which is also the local zone here, so it stays 20:00. It comes first, being on the day
    // before.
    QTest::newRow("relative to the end, and absolute")
        << "BEGIN:VEVENT\nUID:b\nSUMMARY:Shift\nDTSTART:20250610T090000\nDTEND:20250610T170000\n"
           "BEGIN:VALARM\nACTION:DISPLAY\nDESCRIPTION:End\nTRIGGER;RELATED=END:-PT5M\nEND:VALARM\n"
           "BEGIN:VALARM\nACTION:DISPLAY\nDESCRIPTION:Abs\nTRIGGER;VALUE=DATE-TIME:20250609T200000Z\nEND:VALARM\nEND:VEVENT"
        << QStringList{"2025-06-09 20:00 Abs", "2025-06-10 16:55 End"};
    // An all-day event starts at 00:00 on the 12th, so six hours earlier is 18:00 on the 11th.
    QTest::newRow("all day: the evening before")
        << "BEGIN:VEVENT\nUID:c\nSUMMARY:Holiday\nDTSTART;VALUE=DATE:20250612\n"
           "BEGIN:VALARM\nACTION:DISPLAY\nDESCRIPTION:Tomorrow\nTRIGGER:-PT6H\nEND:VALARM\nEND:VEVENT"
        << QStringList{"2025-06-11 18:00 Tomorrow"};
    // Cancelling the date through RECURRENCE-ID has to take its alarm along: 10 June stays silent,
    // and the 11th rings at 08:50.
    QTest::newRow("cancelled instance rings not")
        << "BEGIN:VEVENT\nUID:d\nSUMMARY:Class\nDTSTART:20250610T090000\nRRULE:FREQ=DAILY;COUNT=2\n"
           "BEGIN:VALARM\nACTION:DISPLAY\nDESCRIPTION:Class\nTRIGGER:-PT10M\nEND:VALARM\nEND:VEVENT\n"
           "BEGIN:VEVENT\nUID:d\nRECURRENCE-ID:20250610T090000\nSTATUS:CANCELLED\nDTSTART:20250610T090000\nEND:VEVENT"
        << QStringList{"2025-06-11 08:50 Class"};
}

void TestExpansion::reminders()
{
    QFETCH(QString, events);
    QFETCH(QStringList, triggers);
    const ExpandedCalendar c =
        expandCalendar({calendar(events)}, ExpansionWindow::around(Today, 400), QTimeZone::utc());
    QStringList found;
    // The call returns indexes into c.reminders. A reminder points to its instance and to the
    // position of the alarm in that instance's item, since all instances of a series share the
    // item's alarms. The range covers all of June, so a trigger computed on a wrong day still
    // shows up.
    for (int r : c.remindersBetween(wallTimeOf(QDate(2025, 6, 1)), wallTimeOf(QDate(2025, 7, 1)))) {
        const ExpandedReminder& x = c.reminders[r];
        found << wallText(x.trigger, false) + QLatin1Char(' ') + c.itemOf(x.instance).alarms[x.alarm].text;
    }
    QCOMPARE(found, triggers);
}

QTEST_GUILESS_MAIN(TestExpansion)
#include "tst_expansion.moc"
