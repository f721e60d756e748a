// The tray icons' tool tip with and without other calendars, and its way
// past the tray record's 64-character field to the host.
#include "calendar/TrayTipText.h"
#include "common/TestOccurrences.h"

#include <QtTest>

// Checks the composed tool tip text against whole expected strings, so wording, line order and
// line breaks all count. Each data row supplies a calendar flag, the items of today and tomorrow
// and the wanted tip; the test function passes them on with a fixed clock, which makes the result
// independent of when the test runs.
class TestTrayTip : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before the first row. The expected strings hold English day names and
    // AM/PM times, which the host's own locale might not give.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void compose_data()
    {
        QTest::addColumn<bool>("anyCalendar");
        QTest::addColumn<QVector<OtherOccurrence>>("today");
        QTest::addColumn<QVector<OtherOccurrence>>("tomorrow");
        QTest::addColumn<QString>("tip");
        const QDate d(2027, 1, 8); // a Friday
        const QString hint = QStringLiteral("Tavrin Calendar:  Click for Calendar, Double Click for Events.");
        // Day is an offset from d: 0 is today, 1 tomorrow, so at(1, 0, 0) is the midnight that
        // ends 8 January.
        const auto at = [&](int day, int h, int m) { return QDateTime(d.addDays(day), QTime(h, m)); };
        const auto item = [&](const char* text, int day, int h, int endH) {
            return occurrence(QStringLiteral("Work"), Qt::red, QLatin1String(text), at(day, h, 0), at(day, endH, 0));
        };
        const OtherOccurrence holiday = occurrence(QStringLiteral("Holidays"), Qt::blue, QStringLiteral("Feast"),
                                                   at(0, 0, 0), at(1, 0, 0), true);

        // An item is passed on purpose: with the flag false, neither it nor the date line may
        // show.
        QTest::newRow("no calendar: the fixed hint, whatever is passed")
            << false << QVector<OtherOccurrence>{item("Review", 0, 15, 16)} << QVector<OtherOccurrence>{} << hint;
        QTest::newRow("calendars without items: the date first")
            << true << QVector<OtherOccurrence>{} << QVector<OtherOccurrence>{}
            << QStringLiteral("Friday, January 8, 2027\n") + hint;
        // At 10:00 Breakfast (7 to 8) is over and gets no line, while Workshop (9 to 11) is still
        // running and keeps its own.
        QTest::newRow("over, running, next, tomorrow")
            << true
            << QVector<OtherOccurrence>{holiday, item("Breakfast", 0, 7, 8), item("Workshop", 0, 9, 11),
                                        item("Review", 0, 15, 16)}
            << QVector<OtherOccurrence>{item("Dentist", 1, 8, 9)}
            << QStringLiteral("Friday, January 8, 2027\n"
                              "Today: all day Feast\n"
                              "Today: 09:00 AM - 11:00 AM Workshop\n"
                              "Today: 03:00 PM - 04:00 PM Review\n"
                              "Tomorrow: 08:00 AM - 09:00 AM Dentist\n")
                   + hint;
        // Five items are still to come but four are listed: today's three come first, leaving room
        // for Four and not Five.
        QTest::newRow("a few at most")
            << true
            << QVector<OtherOccurrence>{item("One", 0, 12, 13), item("Two", 0, 13, 14), item("Three", 0, 14, 15)}
            << QVector<OtherOccurrence>{item("Four", 1, 8, 9), item("Five", 1, 9, 10)}
            << QStringLiteral("Friday, January 8, 2027\n"
                              "Today: 12:00 PM - 01:00 PM One\n"
                              "Today: 01:00 PM - 02:00 PM Two\n"
                              "Today: 02:00 PM - 03:00 PM Three\n"
                              "Tomorrow: 08:00 AM - 09:00 AM Four\n")
                   + hint;
    }

    void compose()
    {
        QFETCH(bool, anyCalendar);
        QFETCH(QVector<OtherOccurrence>, today);
        QFETCH(QVector<OtherOccurrence>, tomorrow);
        QFETCH(QString, tip);
        // Must stay on the same date as d in compose_data; the hour decides which of the rows'
        // items are over.
        const QDateTime now(QDate(2027, 1, 8), QTime(10, 0));
        QCOMPARE(TrayTipText::compose(now, anyCalendar, today, tomorrow), tip);
    }
};

// Runs on a QCoreApplication, so no display is needed; widgets and pixmaps can't be used here.
QTEST_GUILESS_MAIN(TestTrayTip)
#include "tst_traytip.moc"
