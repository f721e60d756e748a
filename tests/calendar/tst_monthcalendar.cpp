// The month calendars' own look and mouse handling, and the reading of the
// tray host's panel colour.
#include "appearance/CalendarLook.h"
#include "calendar/MonthCalendar.h"
#include "calendar/TavrinCal.h"
#include "common/TestHome.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "platform/TrayBackground.h"
#include "storage/AppState.h"

#include <QSignalSpy>
#include <QStyleHints>
#include <QTableView>
#include <QTextCharFormat>
#include <QToolButton>
#include <QtTest>

namespace {

// Pixels of a widget's picture within `fuzz` of a colour.
int pixelsLike(QWidget* w, const QColor& colour, int fuzz = 40)
{
    const QImage image = w->grab().toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green()) + qAbs(c.blue() - colour.blue()) <= fuzz)
                ++n;
        }
    }
    return n;
}

// The middle of day cell k (1 .. 42) in the cell view's viewport.
QPoint cellCentre(MonthCalendar* cal, int k)
{
    QTableView* view = cal->cellView();
    const int headerRows = cal->horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader ? 0 : 1;
    const QModelIndex index = view->model()->index((k - 1) / 7 + headerRows, (k - 1) % 7);
    return view->visualRect(index).center();
}

} // namespace

class TestMonthCalendar : public QObject
{
    Q_OBJECT
    TestHome m_home;

private slots:
    void init() { QFile::remove(m_home.settingsPath()); }

    // The ring is on today in the calendar that shows it, and nowhere else;
    // after midnight it moves with the clock's next tick.
    void todayRingFollowsTheClock()
    {
        ManualClock clock(QDateTime(QDate(2025, 1, 31), QTime(23, 59, 59)));
        SettingsStore store;
        AppState state(clock, store);
        TavrinCal window(state);
        window.setProcessExit([](int) {});
        window.Form_Load();
        window.ShowCalendarWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QColor ring = TodayRingColor();
        QCOMPARE(window.Cal1(1)->today(), QDate(2025, 1, 31));
        QVERIFY(pixelsLike(window.Cal1(1), ring) > 20);
        QCOMPARE(pixelsLike(window.Cal1(3), ring), 0);

        clock.set(QDateTime(QDate(2025, 2, 1), QTime(0, 0, 0)));
        window.clockLoop().tick();
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(window.Cal1(i)->today(), QDate(2025, 2, 1));
        // 1 February: a trailing grey day of January (calendar 1) and the
        // first day of calendar 2; calendar 3 (March) does not show it.
        QVERIFY(pixelsLike(window.Cal1(2), ring) > 20);
        QCOMPARE(pixelsLike(window.Cal1(3), ring), 0);
    }

    // Days with other calendars' items carry dots in those calendars'
    // colours, apart from the bold of the own events, in whichever calendar
    // shows them, also after paging.
    void otherCalendarMarks()
    {
        ManualClock clock(QDateTime(QDate(2025, 1, 10), QTime(9, 0)));
        SettingsStore store;
        AppState state(clock, store);
        TavrinCal window(state);
        window.setProcessExit([](int) {});
        window.Form_Load();
        const QColor green(0, 170, 0), magenta(220, 0, 220);
        QList<QPair<QDate, QDate>> asked;
        window.calendarGrid().setDayMarkSource([&](const QDate& first, const QDate& last) {
            asked << qMakePair(first, last);
            QMap<QDate, QVector<QColor>> marks;
            for (const QDate d : {QDate(2025, 1, 15), QDate(2025, 5, 20)}) {
                if (d >= first && d <= last)
                    marks.insert(d, {green});
            }
            if (QDate(2025, 2, 3) >= first && QDate(2025, 2, 3) <= last)
                marks.insert(QDate(2025, 2, 3), {green, magenta});
            return marks;
        });
        window.ShowCalendarWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        MonthCalendar* jan = window.Cal1(1);
        // Asked for exactly the days each calendar shows.
        QVERIFY(asked.contains(qMakePair(jan->VisibleDays(1), jan->VisibleDays(MonthCalendar::CellCount))));
        QCOMPARE(jan->dayMarks(QDate(2025, 1, 15)), (QList<QColor>{green}));
        QVERIFY(jan->dayMarks(QDate(2025, 1, 16)).isEmpty());
        QVERIFY(!jan->DayBold(QDate(2025, 1, 15)));
        QCOMPARE(window.Cal1(2)->dayMarks(QDate(2025, 2, 3)), (QList<QColor>{green, magenta}));
        // Drawn: the dots in January's picture (3 February is one of its grey
        // days) and February's, none in March's, which shows no marked day.
        QVERIFY(pixelsLike(jan, green) >= 4);
        QVERIFY(pixelsLike(jan, magenta) >= 4);
        QVERIFY(pixelsLike(window.Cal1(2), magenta) >= 4);
        QCOMPARE(pixelsLike(window.Cal1(3), green), 0);
        QCOMPARE(pixelsLike(window.Cal1(3), magenta), 0);

        // Paging: May comes into calendar 2 with its mark.
        jan->showNextMonth();
        jan->showNextMonth();
        QCOMPARE(window.Cal1(2)->monthShown(), 4);
        QCOMPARE(window.Cal1(3)->monthShown(), 5);
        QCOMPARE(window.Cal1(3)->dayMarks(QDate(2025, 5, 20)), (QList<QColor>{green}));
        QVERIFY(pixelsLike(window.Cal1(3), green) >= 4);

        // The items changed: the marks follow at once.
        window.calendarGrid().setDayMarkSource({});
        QVERIFY(window.Cal1(3)->dayMarks(QDate(2025, 5, 20)).isEmpty());
        QCOMPARE(pixelsLike(window.Cal1(3), green), 0);
    }

    // A single click on a grey day turns the page one double-click time
    // later; a double click opens that very day and leaves the page.
    void greyDayClicks()
    {
        MonthCalendar cal(1);
        cal.showDate(QDate(2026, 12, 16));
        cal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cal));
        QCOMPARE(cal.VisibleDays(1), QDate(2026, 11, 30));
        QSignalSpy activated(&cal, &QCalendarWidget::activated);
        QWidget* viewport = cal.cellView()->viewport();
        const QPoint grey = cellCentre(&cal, 1);
        QCOMPARE(cal.dateAt(grey), QDate(2026, 11, 30));

        QTest::mouseDClick(viewport, Qt::LeftButton, {}, grey);
        QCOMPARE(activated.count(), 1);
        QCOMPARE(activated.at(0).at(0).toDate(), QDate(2026, 11, 30));
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
        QCOMPARE(cal.monthShown(), 12);

        QTest::mouseClick(viewport, Qt::LeftButton, {}, grey);
        QCOMPARE(cal.monthShown(), 12);
        QTRY_COMPARE(cal.monthShown(), 11);
        QCOMPARE(cal.selectedDate(), QDate(2026, 11, 30));
        QCOMPARE(activated.count(), 1);
    }

    // The month arrows take the title's colour, whatever the platform
    // theme's arrow icons look like.
    void arrowsInTheTitleColour()
    {
        MonthCalendar cal(1);
        CalendarAppearance look;
        look.TitleForeColor = 0x0000C0; // red, in Windows colour order
        look.TitleBackColor = 0xFFFFFF;
        cal.setAppearance(look);
        for (const char* name : {"qt_calendar_prevmonth", "qt_calendar_nextmonth"}) {
            auto* button = cal.findChild<QToolButton*>(QLatin1String(name));
            QVERIFY(button);
            const QImage arrow = button->icon().pixmap(16, 16).toImage();
            int red = 0;
            for (int y = 0; y < arrow.height(); ++y)
                for (int x = 0; x < arrow.width(); ++x)
                    red += arrow.pixelColor(x, y).alpha() > 200 && arrow.pixelColor(x, y).red() > 150
                        && arrow.pixelColor(x, y).green() < 60;
            QVERIFY2(red > 10, name);
        }
    }

    void popupCalendarHasNoRedWeekends()
    {
        QCalendarWidget popup;
        QVERIFY(popup.weekdayTextFormat(Qt::Saturday).foreground().color() == Qt::red);
        ApplyPopupCalendarLook(&popup);
        for (auto day : {Qt::Saturday, Qt::Sunday})
            QCOMPARE(popup.weekdayTextFormat(day).foreground().style(), Qt::NoBrush);
    }

    void iconSetForPanel_data()
    {
        QTest::addColumn<QColor>("panel");
        QTest::addColumn<int>("set");
        QTest::newRow("black") << QColor(0, 0, 0) << 1;
        QTest::newRow("#353535") << QColor(0x35, 0x35, 0x35) << 1;
        QTest::newRow("tint2's 60% black on grey") << QColor(0x3a, 0x3a, 0x3a) << 1;
        QTest::newRow("dark blue") << QColor(0x20, 0x30, 0x60) << 1;
        QTest::newRow("#edeceb") << QColor(0xed, 0xec, 0xeb) << 0;
        QTest::newRow("white") << QColor(255, 255, 255) << 0;
        QTest::newRow("light grey") << QColor(0xc0, 0xc0, 0xc0) << 0;
    }
    void iconSetForPanel()
    {
        QFETCH(QColor, panel);
        QFETCH(int, set);
        QCOMPARE(TrayBackground::contrastingIconSet(panel), set);
    }

    // The panel's colour is its most common one, whatever its icons add.
    void dominantColourOfAPanel()
    {
        QByteArray pixels;
        const auto add = [&](int count, uchar r, uchar g, uchar b) {
            for (int i = 0; i < count; ++i)
                pixels.append(char(b)).append(char(g)).append(char(r)).append(char(0));
        };
        add(60, 0x35, 0x35, 0x35);
        add(25, 255, 255, 255); // white glyphs
        add(15, 0x36, 0x34, 0x35); // the same bucket, a shade off
        QCOMPARE(TrayBackground::dominantColour(reinterpret_cast<const uchar*>(pixels.constData()), 100),
                 QColor(0x35, 0x34, 0x35));
        QVERIFY(!TrayBackground::dominantColour(nullptr, 0).isValid());
    }
};

QTEST_MAIN(TestMonthCalendar)
#include "tst_monthcalendar.moc"
