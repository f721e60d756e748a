// What screen readers and keyboard users get from the calendar window and the
// alarm window: names and roles, the status bar controls, which calendar has
// the focus, and the today ring's contrast.
#include "alarms/frmTavCalAlarm.h"
#include "appearance/CalendarLook.h"
#include "appearance/Contrast.h"
#include "calendar/CalendarGrid.h"
#include "calendar/MonthCalendar.h"
#include "calendar/StatusPanel.h"
#include "calendar/TavrinCal.h"
#include "calendar/frmCalendarEntry.h"
#include "calendar/frmOtherCalendars.h"
#include "common/TestHome.h"
#include "othercalendars/OtherCalendars.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "storage/AppState.h"

#include <QAccessible>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

namespace {

// Asks for the interface of the table view inside the calendar, since the days, headers and focus
// are read from there; the calendar widget has an interface of its own.
QAccessibleInterface* gridOf(MonthCalendar* cal)
{
    return QAccessible::queryAccessibleInterface(cal->cellView());
}

// The accessible cell of a date in the calendar's day grid.
QAccessibleInterface* cellOf(MonthCalendar* cal, const QDate& date)
{
    // Walks the accessible table with the same row and column numbers dateForCell takes, header
    // row included. The result is null when the date is not on the page shown or the view offers
    // no table interface, so a caller passes a date on the page or checks the result.
    QAccessibleTableInterface* table = gridOf(cal)->tableInterface();
    if (!table)
        return nullptr;
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            if (cal->dateForCell(row, column) == date)
                return table->cellAt(row, column);
        }
    }
    return nullptr;
}

// Pixels of an image within `fuzz` of a colour.
int pixelsLike(const QImage& image, const QColor& colour, int fuzz = 30)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The distance is the sum of the three channel differences, compared as a whole with
            // fuzz and added as 0 or 1. With fuzz 30, a pixel of 110, 110, 110 counts as like 100,
            // 100, 100 (10 + 10 + 10), while 111, 110, 110 gives 31 and does not.
            n += qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green()) + qAbs(c.blue() - colour.blue())
                <= fuzz;
        }
    }
    return n;
}

QImage cellPicture(MonthCalendar* cal, const QDate& date)
{
    // Grabs just the rectangle of one day, so colours elsewhere in the calendar cannot be counted.
    // For a date not on the page the image is null and pixelsLike finds 0 pixels in it, so a
    // caller has to pass a date that is shown.
    QTableView* view = cal->cellView();
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        for (int column = 0; column < view->model()->columnCount(); ++column) {
            if (cal->dateForCell(row, column) == date)
                return view->viewport()->grab(view->visualRect(view->model()->index(row, column))).toImage();
        }
    }
    return {};
}

// The whole calendar window, loaded and shown on Thursday 17 December 2026. The clock and store
// are declared before the state built on them, and the state before the window, as C++ initialises
// members in that order.
struct WindowRig {
    ManualClock clock{QDateTime(QDate(2026, 12, 17), QTime(9, 30))};
    SettingsStore store;
    AppState state{clock, store};
    TavrinCal window{state};

    WindowRig()
    {
        // Put in place before Form_Load, so that a request to end the program cannot end the test
        // process.
        window.setProcessExit([](int) {});
        window.Form_Load();
        window.ShowCalendarWindow();
    }
};

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT
    TestHome m_home;

private slots:
    // The expected names spell out English weekdays and months in US order, so the default locale
    // is fixed before the first window exists.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Runs before each test and data row, so a choice saved by one of them is not loaded by the
    // next.
    void init() { QFile::remove(m_home.settingsPath()); }

    // Each calendar's table is named after its place and month, and the name
    // follows the month.
    void calendarsAreNamed()
    {
        WindowRig rig;
        const QStringList months = {"December 2026", "January 2027", "February 2027", "March 2027"};
        for (int i = 1; i <= 4; ++i) {
            // Calendars count from 1 and the list from 0, hence months[i - 1]: calendar 3 is
            // compared with February 2027.
            QAccessibleInterface* grid = gridOf(rig.window.Cal1(i));
            QVERIFY(grid);
            QCOMPARE(grid->role(), QAccessible::Table);
            QVERIFY(grid->tableInterface());
            QCOMPARE(grid->text(QAccessible::Name), QStringLiteral("Calendar %1, %2").arg(i).arg(months[i - 1]));
        }
        // Locked: moving calendar 1 on moves all four.
        rig.window.Cal1(1)->showNextMonth();
        QCOMPARE(gridOf(rig.window.Cal1(1))->text(QAccessible::Name), QStringLiteral("Calendar 1, January 2027"));
        QCOMPARE(gridOf(rig.window.Cal1(4))->text(QAccessible::Name), QStringLiteral("Calendar 4, April 2027"));
        // This asks the calendar widget, not its table: both must answer with the same name.
        QCOMPARE(QAccessible::queryAccessibleInterface(rig.window.Cal1(2))->text(QAccessible::Name),
                 QStringLiteral("Calendar 2, February 2027"));
    }

    void monthButtonsAreNamed()
    {
        MonthCalendar cal(1);
        // These are the names Qt itself gives the children of a QCalendarWidget. They are the way
        // to reach the buttons from outside, so a Qt that named them otherwise would show up as a
        // null button here.
        for (const auto& [object, name] : {std::pair{"qt_calendar_prevmonth", "Previous month"},
                                          std::pair{"qt_calendar_nextmonth", "Next month"}}) {
            auto* button = cal.findChild<QToolButton*>(QLatin1String(object));
            QVERIFY(button);
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button);
            QCOMPARE(iface->role(), QAccessible::Button);
            QCOMPARE(iface->text(QAccessible::Name), QLatin1String(name));
        }
        // The year's field, shown by a click on the year.
        auto* year = cal.findChild<QWidget*>(QStringLiteral("qt_calendar_yearedit"));
        QVERIFY(year);
        QCOMPARE(QAccessible::queryAccessibleInterface(year)->text(QAccessible::Name), QStringLiteral("Year"));
    }

    void dayCellsSayTheirDate_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("hasEvents");
        QTest::addColumn<QString>("name");
        // The two additions to a date are independent of each other, and "today" is said before
        // the events.
        QTest::newRow("today") << QDate(2026, 12, 17) << false << "Thursday, December 17, 2026, today";
        QTest::newRow("today with events") << QDate(2026, 12, 17) << true
                                           << "Thursday, December 17, 2026, today, has events";
        QTest::newRow("a day with events") << QDate(2026, 12, 24) << true << "Thursday, December 24, 2026, has events";
        QTest::newRow("a plain day") << QDate(2026, 12, 1) << false << "Tuesday, December 1, 2026";
        // The grey days of the months before and after say their own month.
        QTest::newRow("a leading grey day") << QDate(2026, 11, 30) << true << "Monday, November 30, 2026, has events";
        QTest::newRow("a trailing grey day") << QDate(2027, 1, 2) << false << "Saturday, January 2, 2027";
    }

    void dayCellsSayTheirDate()
    {
        QFETCH(QDate, date);
        QFETCH(bool, hasEvents);
        QFETCH(QString, name);
        MonthCalendar cal(1);
        // 1 December 2026 is a Tuesday, so with Sunday in the first column the page runs from 29
        // November into January and holds both grey days of the data rows.
        cal.setFirstDayOfWeek(Qt::Sunday);
        cal.showDate(QDate(2026, 12, 1));
        cal.setToday(QDate(2026, 12, 17));
        cal.setDayBold(date, hasEvents);
        QAccessibleInterface* cell = cellOf(&cal, date);
        QVERIFY(cell);
        QCOMPARE(cell->role(), QAccessible::Cell);
        QCOMPARE(cell->text(QAccessible::Name), name);
        // The tree has to agree in both directions: the cell names the grid as its parent, and the
        // index the grid gives for the cell leads back to the same interface object, not just an
        // equal one.
        QCOMPARE(cell->parent(), gridOf(&cal));
        QCOMPARE(gridOf(&cal)->indexOfChild(cell) >= 0, true);
        QCOMPARE(gridOf(&cal)->child(gridOf(&cal)->indexOfChild(cell)), cell);
        // Compared with the calendar's own selection, so the test does not rest on which day
        // showDate selects.
        QCOMPARE(cell->state().selected, date == cal.selectedDate());
    }

    // The weekday row names the days in full; week numbers say so.
    void headersAreNamed()
    {
        MonthCalendar cal(1);
        cal.setFirstDayOfWeek(Qt::Sunday);
        cal.setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
        cal.showDate(QDate(2026, 12, 1));
        QAccessibleTableInterface* table = gridOf(&cal)->tableInterface();
        // One header row and six weeks make 7 rows; the week number and seven days make 8 columns.
        // Day cells therefore start at row 1, column 1.
        QCOMPARE(table->rowCount(), 7);
        QCOMPARE(table->columnCount(), 8);
        QCOMPARE(table->cellAt(0, 1)->text(QAccessible::Name), QStringLiteral("Sunday"));
        QCOMPARE(table->cellAt(0, 1)->role(), QAccessible::ColumnHeader);
        QCOMPARE(table->cellAt(1, 0)->role(), QAccessible::RowHeader);
        // The week number as the calendar shows it.
        QCOMPARE(table->cellAt(1, 0)->text(QAccessible::Name), QStringLiteral("Week 49"));
        // The row's Sunday, 29 November, still belongs to ISO week 48; the 49 beside it is the
        // week that begins on the Monday after, 30 November.
        QCOMPARE(table->cellAt(1, 1)->text(QAccessible::Name), QStringLiteral("Sunday, November 29, 2026"));
    }

    // The arrow keys move the focus from day to day, and the grid tells
    // which day has it.
    void arrowKeysMoveTheFocusedDay()
    {
        WindowRig rig;
        // Keyboard focus goes to widgets of the active window, so without this wait the focus
        // checks below could run too early.
        QVERIFY(QTest::qWaitForWindowActive(&rig.window));
        MonthCalendar* cal = rig.window.Cal1(1);
        cal->cellView()->setFocus();
        QTRY_VERIFY(cal->cellView()->hasFocus());
        // Right moves one day on and Down one week: 17 + 1 + 7 = 25 December.
        QTest::keyClick(cal->cellView(), Qt::Key_Right);
        QTest::keyClick(cal->cellView(), Qt::Key_Down);
        QCOMPARE(cal->selectedDate(), QDate(2026, 12, 25));
        QAccessibleInterface* focused = gridOf(cal)->focusChild();
        QVERIFY(focused);
        QVERIFY(focused->state().focused);
        QVERIFY(focused->state().selected);
        QCOMPARE(focused->text(QAccessible::Name), QStringLiteral("Friday, December 25, 2026"));
        QVERIFY(!cellOf(cal, QDate(2026, 12, 17))->state().focused);
        rig.window.Cal1(2)->cellView()->setFocus();
        QTRY_VERIFY(rig.window.Cal1(2)->cellView()->hasFocus());
        // The day that was focused here a moment ago must no longer be reported once another
        // calendar has the focus.
        QVERIFY(!gridOf(cal)->focusChild());
    }

    // The date panel and the lock picture: reached with Tab, named as
    // buttons, and Enter or Space does what a click does.
    void statusBarControlsByKeyboard()
    {
        WindowRig rig;
        QVERIFY(QTest::qWaitForWindowActive(&rig.window));
        CalendarGrid& grid = rig.window.calendarGrid();
        StatusPanel* date = grid.statusPanel(3);
        StatusPanel* lock = grid.statusPanel(4);
        // Brings the panels in step with the rig's clock before their texts are compared.
        rig.window.clockLoop().tick();

        QAccessibleInterface* dateIface = QAccessible::queryAccessibleInterface(date);
        QCOMPARE(dateIface->role(), QAccessible::Button);
        QCOMPARE(dateIface->text(QAccessible::Name), QStringLiteral("Go to today, ") + date->text());
        // Guards the comparison above, which would also hold for an empty date text.
        QVERIFY(!date->text().isEmpty());
        QCOMPARE(dateIface->text(QAccessible::Description), QStringLiteral("Click here to goto Today"));
        QAccessibleInterface* lockIface = QAccessible::queryAccessibleInterface(lock);
        QCOMPARE(lockIface->role(), QAccessible::Button);
        QCOMPARE(lockIface->text(QAccessible::Name), QStringLiteral("Lock calendar scrolling"));
        QVERIFY(lockIface->state().checkable);
        QVERIFY(lockIface->state().checked);
        // The other two panels stay plain text.
        QCOMPARE(QAccessible::queryAccessibleInterface(grid.statusPanel(1))->role(), QAccessible::StaticText);
        QCOMPARE(QAccessible::queryAccessibleInterface(grid.statusPanel(1))->text(QAccessible::Name),
                 grid.statusPanel(1)->text());

        // Away from today, then Tab round to the date panel and Enter.
        rig.window.Cal1(1)->cellView()->setFocus();
        QTRY_VERIFY(rig.window.Cal1(1)->cellView()->hasFocus());
        QTest::keyClick(rig.window.Cal1(1)->cellView(), Qt::Key_PageDown);
        QTest::keyClick(rig.window.Cal1(1)->cellView(), Qt::Key_PageDown);
        // Two pages on from December is February; without this check the return to today below
        // could pass with nothing moved.
        QCOMPARE(rig.window.Cal1(1)->monthShown(), 2);
        int tabs = 0;
        // The key goes to whichever widget has the focus at that moment, as a real Tab would. The
        // bound of 10 ends the loop if the date panel is not reached, and the comparison after it
        // then fails.
        while (QApplication::focusWidget() != date && tabs < 10) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ++tabs;
        }
        QCOMPARE(QApplication::focusWidget(), date);
        QCOMPARE(tabs, 4); // the four calendars, then the date
        QTest::keyClick(date, Qt::Key_Return);
        QCOMPARE(rig.window.Cal1(1)->selectedDate(), QDate(2026, 12, 17));
        // Calendar 4 is three months after December again, so the key brought the whole set back,
        // not just calendar 1.
        QCOMPARE(rig.window.Cal1(4)->monthShown(), 3);

        // Then the lock picture; Space switches it, and the picture's state
        // follows.
        QTest::keyClick(date, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), lock);
        QTest::keyClick(lock, Qt::Key_Space);
        QVERIFY(!grid.ScrollLocked);
        QVERIFY(!lockIface->state().checked);
        // The keypad's Enter is a key code of its own in Qt, apart from the Key_Return used above;
        // both have to work.
        QTest::keyClick(lock, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(grid.ScrollLocked);
        // And back into calendar 1.
        QTest::keyClick(lock, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), rig.window.Cal1(1)->cellView());
    }

    // A control that has the focus shows it.
    void focusedPanelShowsIt()
    {
        WindowRig rig;
        QVERIFY(QTest::qWaitForWindowActive(&rig.window));
        StatusPanel* date = rig.window.calendarGrid().statusPanel(3);
        // The focus frame is expected in the palette's highlight colour. None of it may be there
        // before the focus arrives, or the count afterwards would prove nothing.
        const QColor ring = date->palette().color(QPalette::Highlight);
        QCOMPARE(pixelsLike(date->grab().toImage(), ring, 10), 0);
        date->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(date->hasFocus());
        // A frame one pixel wide has 2 * (width + height) - 4 pixels, so the panel must draw more
        // than that: at 100 by 20 a thin frame has 236 pixels and the count must exceed 240.
        QVERIFY(pixelsLike(date->grab().toImage(), ring, 10) > 2 * (date->width() + date->height()));
    }

    // Only the calendar the keys go to fills its selected day.
    void focusedCalendarStandsOut()
    {
        WindowRig rig;
        QVERIFY(QTest::qWaitForWindowActive(&rig.window));
        const QColor fill = rig.window.Cal1(1)->palette().color(QPalette::Highlight);
        // Counts highlight pixels in the selected day's cell of calendar i. A filled day gives
        // many; a day marked more faintly has to give none within a distance of 12.
        const auto filled = [&](int i) {
            MonthCalendar* cal = rig.window.Cal1(i);
            return pixelsLike(cellPicture(cal, cal->selectedDate()), fill, 12);
        };
        rig.window.Cal1(1)->cellView()->setFocus();
        QTRY_VERIFY(rig.window.Cal1(1)->showsFocus());
        QVERIFY(filled(1) > 50);
        QCOMPARE(filled(2), 0);
        QCOMPARE(filled(4), 0);
        // The others still show their selected day, fainter.
        const QImage other = cellPicture(rig.window.Cal1(2), rig.window.Cal1(2)->selectedDate());
        const QColor base = rig.window.Cal1(2)->cellView()->palette().color(QPalette::Base);
        // Fewer than half of the cell's pixels may be the plain background, so the selected day of
        // an unfocused calendar still has to be tinted over much of its area.
        QVERIFY(pixelsLike(other, base, 6) < other.width() * other.height() / 2);

        QTest::keyClick(rig.window.Cal1(1)->cellView(), Qt::Key_Tab);
        QTRY_VERIFY(rig.window.Cal1(2)->showsFocus());
        QVERIFY(!rig.window.Cal1(1)->showsFocus());
        QVERIFY(filled(2) > 50);
        QCOMPARE(filled(1), 0);
    }

    // The ring stands out from the days' background by 3:1 or more, light
    // palette or dark; on a light one it keeps its red.
    void todayRingContrast_data()
    {
        QTest::addColumn<QColor>("base");
        QTest::addColumn<QColor>("text");
        QTest::newRow("white") << QColor(Qt::white) << QColor(Qt::black);
        QTest::newRow("light grey") << QColor(239, 239, 239) << QColor(Qt::black);
        QTest::newRow("cream") << QColor(255, 250, 220) << QColor(Qt::black);
        QTest::newRow("mid grey") << QColor(128, 128, 128) << QColor(Qt::black);
        QTest::newRow("dark grey") << QColor(60, 60, 60) << QColor(Qt::white);
        QTest::newRow("breeze dark") << QColor(35, 38, 41) << QColor(Qt::white);
        QTest::newRow("dark red") << QColor(90, 0, 0) << QColor(Qt::white);
        QTest::newRow("navy") << QColor(0, 0, 80) << QColor(Qt::white);
        QTest::newRow("black") << QColor(Qt::black) << QColor(Qt::white);
    }

    void todayRingContrast()
    {
        QFETCH(QColor, base);
        QFETCH(QColor, text);
        // The palette is set for the whole application, so the earlier one is kept and put back at
        // the end. The inner block has the calendar destroyed before that.
        const QPalette before = QApplication::palette();
        QPalette palette = before;
        palette.setColor(QPalette::Base, base);
        palette.setColor(QPalette::Text, text);
        QApplication::setPalette(palette);
        {
            MonthCalendar cal(1);
            cal.setAppearance(CalendarAppearance()); // system colours: the palette's
            cal.showDate(QDate(2026, 12, 1));
            cal.setToday(QDate(2026, 12, 17));
            cal.show();
            QVERIFY(QTest::qWaitForWindowExposed(&cal));
            const QColor ring = cal.todayRingColor();
            QVERIFY2(ContrastRatio(ring, base) >= 3.0,
                     qPrintable(QStringLiteral("%1 on %2: %3").arg(ring.name(), base.name()).arg(ContrastRatio(ring, base))));
            // Where TodayRingColor itself reaches 3:1, the calendar must use it unchanged; on the
            // other bases a different colour is accepted as long as it passed the check above.
            if (ContrastRatio(TodayRingColor(), base) >= 3.0)
                QCOMPARE(ring, TodayRingColor());
            // The colour the calendar reports must also be the one it paints, so some of it has to
            // be found in the cell of 17 December.
            QVERIFY(pixelsLike(cellPicture(&cal, QDate(2026, 12, 17)), ring, 20) > 20);
        }
        QApplication::setPalette(before);
    }

    void contrastRatios_data()
    {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        // The ratio is (lighter + 0.05) / (darker + 0.05) in relative luminance: white has 1 and
        // black 0, which gives 1.05 / 0.05 = 21, and equal colours give 1.
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("same") << QColor(100, 150, 200) << QColor(100, 150, 200) << 1.0;
        QTest::newRow("grey 777") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
        QTest::newRow("the old ring on dark grey") << QColor(220, 20, 20) << QColor(61, 61, 61) << 2.15;
    }

    void contrastRatios()
    {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        QVERIFY2(qAbs(ContrastRatio(a, b) - ratio) < 0.01, qPrintable(QString::number(ContrastRatio(a, b))));
        QCOMPARE(ContrastRatio(a, b), ContrastRatio(b, a));
    }

    // The alarm window is an alert, and its message box has a name.
    void alarmWindowIsAnAlert()
    {
        ManualClock clock(QDateTime(QDate(2026, 12, 17), QTime(9, 30)));
        SettingsStore store;
        AppState state(clock, store);
        auto* w = new frmTavCalAlarm(state);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        QCOMPARE(iface->role(), QAccessible::AlertMessage);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Tavrin Calendar Alarm"));
        QAccessibleInterface* message = QAccessible::queryAccessibleInterface(w->txtMessage);
        QCOMPARE(message->text(QAccessible::Name), QStringLiteral("Alarm message"));
        // The interfaces belong to Qt's accessibility cache, so the window is the one thing to
        // delete.
        delete w;
    }

    // The other calendars' lists are named, as a label beside them is not
    // read for a list, and the colour button says which colour is chosen.
    void otherCalendarsWindowsAreNamed()
    {
        ManualClock clock(QDateTime(QDate(2027, 1, 8), QTime(10, 0)));
        SettingsStore settings(m_home.settingsPath());
        OtherCalendars calendars(clock, settings);
        OtherCalendarEntry school;
        school.url = m_home.path() + QStringLiteral("/school.ics");
        school.name = QStringLiteral("School");
        school.color = QColor(0x00, 0x8b, 0x8b);
        QVERIFY(calendars.add(school));

        frmOtherCalendars list(calendars);
        QAccessibleInterface* calendarList = QAccessible::queryAccessibleInterface(list.lstCalendars);
        QCOMPARE(calendarList->role(), QAccessible::Tree);
        QCOMPARE(calendarList->text(QAccessible::Name), QStringLiteral("Calendars"));

        // Index 0 is the School entry added above, so its colour 00 8b 8b comes back in the
        // button's description as #008b8b.
        frmCalendarEntry entry(calendars, 0);
        QAccessibleInterface* found = QAccessible::queryAccessibleInterface(entry.lstCollections);
        QCOMPARE(found->text(QAccessible::Name), QStringLiteral("Calendars found"));
        QAccessibleInterface* colour = QAccessible::queryAccessibleInterface(entry.cmdColor);
        QCOMPARE(colour->role(), QAccessible::Button);
        QCOMPARE(colour->text(QAccessible::Name), QStringLiteral("Colour..."));
        QCOMPARE(colour->text(QAccessible::Description), QStringLiteral("The chosen colour: #008b8b"));
}
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
