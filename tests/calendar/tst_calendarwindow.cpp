/*
 * Runs the calendar window against a clock set by hand, three fake tray controls, and hooks for
 * ending the program, popping up the tray menu and opening the events window. A Rig loads the
 * window as a program start does; a test then moves the clock and ticks the clock loop, triggers
 * menu actions or emits a tray host's signals, and compares calendars, menus, settings and the log
 * of what the icons were sent. The settings file is removed before each test, and two rigs in one
 * test share it, which plays a restart. Answers to a host's signals come later from the event
 * loop, so those checks wait with QTRY.
 */
#include "alarms/frmTavCalAlarm.h"
#include "appearance/frmCustomColors.h"
#include "events/frmEvents.h"
#include "shared/CenterForm.h"
#include "calendar/MonthCalendar.h"
#include "calendar/StatusPanel.h"
#include "calendar/TavCalMenu.h"
#include "calendar/TavrinCal.h"
#include "common/TestHome.h"
#include "platform/Clock.h"
#include "platform/LocaleFormats.h"
#include "platform/TrayGlyph.h"
#include "platform/SettingsStore.h"
#include "platform/TimeText.h"
#include "storage/AppState.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScopeGuard>
#include <QSet>
#include <QStatusBar>
#include <QtTest>

// Stands in for a tray icon control: records every property put.
class FakeTrayControl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QIcon TrayIcon READ trayIcon WRITE setTrayIcon)
    Q_PROPERTY(bool InTray READ inTray WRITE setInTray)
    Q_PROPERTY(QRect IconGeometry READ iconGeometry)
    Q_PROPERTY(int TrayHostOrder READ trayHostOrder)
    Q_PROPERTY(QStringList HostKnownItems READ hostKnownItems)
    Q_PROPERTY(QString ItemId READ itemId WRITE setItemId)
public:
    // Where a host placed the icon, which side it adds new ones on, and the
    // icon names it remembers, left to right.
    QRect geometry;
    // 0 stands for a host that tells no side, where the tests expect the weekday to be added
    // first; -1 is a host that puts new icons on the left.
    int hostOrder = 0;
    // Empty by default, which means the host remembers none of the icons and their names need not
    // change.
    QStringList known;
    // An icon outside the tray has no place, so a place is given out just while the control is
    // switched on.
    QRect iconGeometry() const { return m_inTray ? geometry : QRect(); }
    int trayHostOrder() const { return hostOrder; }
    QStringList hostKnownItems() const { return known; }
    QString itemId() const { return m_itemId; }
    void setItemId(const QString& id)
    {
        // A name put again unchanged leaves no trace in the log, so an id entry there means a real
        // renaming.
        if (id == m_itemId)
            return;
        m_itemId = id;
        *m_log << QStringLiteral("%1:id %2").arg(m_index).arg(id);
    }
signals:
    // The tests emit these themselves to play the host: the first when a host comes or changes,
    // the second when it has placed an icon.
    void TrayHostChanged();
    void IconPlaced();

public:
    // The log belongs to the rig and is shared by the three controls, so it keeps the order of
    // puts across them and not just within one. An entry starts with the control's index, as in
    // "0:pic49" or "2:off".
    FakeTrayControl(int index, QStringList* log)
        : m_index(index)
        , m_log(log)
    {
    }
    QIcon trayIcon() const { return m_icon; }
    void setTrayIcon(const QIcon& icon)
    {
        // Stored before the log line is made, because pictureNumber looks up the stored icon.
        m_icon = icon;
        *m_log << QStringLiteral("%1:pic%2").arg(m_index).arg(pictureNumber());
        // The hook is emptied before it is called. It therefore runs once, and pictures sent as a
        // result of what it does cannot start it again.
        if (whileSendingPicture)
            std::exchange(whileSendingPicture, {})();
    }
    // Set by a test to act in the middle of an update, right after the picture has been logged and
    // before the icon is switched on.
    std::function<void()> whileSendingPicture;
    bool inTray() const { return m_inTray; }
    void setInTray(bool on)
    {
        // Both the state and the log entry are in place before the hook below runs, so an update
        // interrupted here has already left "on" in the log.
        m_inTray = on;
        *m_log << QStringLiteral("%1:%2").arg(m_index).arg(on ? "on" : "off");
        // What the event loop runs while the real control yields.
        if (on && whileSwitchingOn)
            std::exchange(whileSwitchingOn, {})();
    }
    std::function<void()> whileSwitchingOn;
    // Finds the number of the icon held by comparing cache keys, which copies of one QIcon share.
    // With set at -1 the sets are searched in turn, otherwise just the one given; 0 means the icon
    // is none of those pictures, as for one drawn from text.
    int pictureNumber(int set = -1) const
    {
        for (int s = 0; s < TrayDateIcons::SetCount; ++s) {
            if (set >= 0 && s != set)
                continue;
            for (int n = 1; n <= TrayDateIcons::PictureCount; ++n) {
                if (TrayDateIcons::picture(s, n).cacheKey() == m_icon.cacheKey())
                    return n;
            }
        }
        return 0;
    }

private:
    int m_index;
    QStringList* m_log;
    QIcon m_icon;
    bool m_inTray = false;
    QString m_itemId;
};

class TestCalendarWindow : public QObject
{
    Q_OBJECT
    TestHome m_home;

    // One program start on a given date and time. Members are initialised as declared, so the
    // clock and store exist before the state, the state before the window, and the log before the
    // controls that keep its address.
    struct Rig
    {
        ManualClock clock;
        SettingsStore store;
        AppState state;
        TavrinCal window;
        QStringList log;
        FakeTrayControl c0{0, &log}, c1{1, &log}, c2{2, &log};
        QList<QDate> eventsOpened;
        // Taken inside the events hook, so it shows whether ModalOpen was set while the events
        // window would have been open.
        QList<bool> modalDuringEvents;
        int popups = 0;
        // -1 means that ending the program was never asked for; otherwise this is the exit code,
        // which is 0 for a normal end.
        int exits = -1;

        explicit Rig(const QDateTime& now)
            : clock(now)
            , state(clock, store)
            , window(state)
        {
            // The fakes and hooks go in before Form_Load, because loading already sends the icons.
            // Those first puts are cleared from the log at the end, so a test sees just what
            // happens after the start.
            window.tray().setTrayControls({&c0, &c1, &c2});
            window.setProcessExit([this](int code) { exits = code; });
            window.tray().setMenuPopup([this](QMenu*) { ++popups; });
            window.windowOpeners().events = [this](const QDate& d) {
                eventsOpened << d;
                modalDuringEvents << state.ModalOpen;
            };
            window.Form_Load();
            log.clear();
        }
        // The four pages as one text, such as "2025-1 2025-2 2025-3 2025-4", so one comparison
        // covers year and month of each calendar.
        QString months()
        {
            QStringList out;
            for (int i = 1; i <= 4; ++i)
                out << QStringLiteral("%1-%2").arg(window.Cal1(i)->yearShown()).arg(window.Cal1(i)->monthShown());
            return out.join(QLatin1Char(' '));
        }
    };

private slots:
    void init()
    {
        // Runs before each test and data row, so each begins as a first run with default settings.
        // Within a test the file stays, which lets a second rig read what the first one saved.
        QFile::remove(m_home.settingsPath());
    }

    void startsHiddenWithCaption()
    {
        Rig rig(QDateTime(QDate(2025, 1, 31), QTime(10, 0)));
        // The blank at the end is part of the caption.
        QCOMPARE(rig.window.windowTitle(), QStringLiteral("Tavrin Calendar v3.0 "));
        QVERIFY(!rig.window.isVisible());
        QVERIFY(rig.window.Timer1()->isActive());
        QCOMPARE(rig.window.Timer1()->interval(), 1000);
        QVERIFY(rig.window.calendarGrid().ScrollLocked);
        QCOMPARE(rig.window.calendarGrid().statusPanel(4)->toolTip(), QStringLiteral("Locked Calendar Scrolling (Click to Change)"));
        QVERIFY(!QFile::exists(m_home.settingsPath())); // first run writes no settings
    }

    void closeBoxHidesAndKeepsRunning()
    {
        Rig rig(QDateTime(QDate(2025, 1, 31), QTime(10, 0)));
        rig.window.ShowCalendarWindow();
        QVERIFY(rig.window.isVisible());
        // close() returns false when the window turns the close event down: it hides itself
        // instead, while the timer, the tray icon and the program go on.
        QVERIFY(!rig.window.close());
        QVERIFY(!rig.window.isVisible());
        QVERIFY(rig.window.Timer1()->isActive());
        QCOMPARE(rig.exits, -1);
        QVERIFY(rig.c0.inTray());
    }

    void exitRemovesIconsThenEnds()
    {
        Rig rig(QDateTime(QDate(2025, 1, 31), QTime(10, 0)));
        // Command 4 is "Exit && &Unload". The icons have to be switched off before the end, or a
        // tray could go on showing icons of a program that is gone.
        rig.window.mnuMain_Click(4);
        QCOMPARE(rig.exits, 0);
        QCOMPARE(rig.log, (QStringList{"0:off", "1:off", "2:off"}));
        QVERIFY(!rig.window.Timer1()->isActive());
    }

    void showingOnLastJanuary()
    {
        Rig rig(QDateTime(QDate(2025, 1, 31), QTime(10, 0)));
        rig.window.ShowCalendarWindow();
        QCOMPARE(rig.months(), QStringLiteral("2025-1 2025-2 2025-3 2025-4"));
        QCOMPARE(rig.window.Cal1(1)->selectedDate(), QDate(2025, 1, 31));
        // Calendar 1 selects today, the 31st. The later calendars select the 1st, a day found in
        // every month, while February and April have no 31st.
        for (int i = 2; i <= 4; ++i)
            QCOMPARE(rig.window.Cal1(i)->selectedDate().day(), 1);
        // Scrolled away and shown again: back at this month.
        rig.window.Cal1(1)->setCurrentPage(2026, 7);
        // Leaves calendar 1 far from today, so the months compared below can come just from
        // showing the window anew.
        rig.window.hide();
        rig.window.ShowCalendarWindow();
        QCOMPARE(rig.months(), QStringLiteral("2025-1 2025-2 2025-3 2025-4"));
    }

    void showingOnTheRealTodaySelectsToday()
    {
        // The calendars start at the real month: only later calendars' months change.
        Rig rig(QDateTime(QDate::currentDate(), QTime(12, 0)));
        rig.window.ShowCalendarWindow();
        QCOMPARE(rig.window.Cal1(1)->selectedDate(), QDate::currentDate());
        // The expected day is the 1st of the month three months on. addMonths may shorten the day,
        // and addDays(1 - day) then steps back to the 1st: 30 November 2025 becomes 28 February
        // 2026, and 27 days back is 1 February.
        QCOMPARE(rig.window.Cal1(4)->selectedDate(), QDate::currentDate().addMonths(3).addDays(1 - QDate::currentDate().addMonths(3).day()));
    }

    void lockedAndIndependentScrolling_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<int>("calendar");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("expected");
        // When locked, calendar i shows the month i - 1 after calendar 1, whichever one is moved.
        // Calendar 4 at February 2025 puts calendar 1 at November 2024, and calendar 2 at December
        // 2025 puts calendar 4 at February 2026, so the rows also cross the year in both
        // directions.
        QTest::newRow("locked, 4 to Feb 2025") << true << 4 << 2025 << 2 << "2024-11 2024-12 2025-1 2025-2";
        QTest::newRow("locked, 1 to Nov 2024") << true << 1 << 2024 << 11 << "2024-11 2024-12 2025-1 2025-2";
        QTest::newRow("locked, 2 to Dec 2025") << true << 2 << 2025 << 12 << "2025-11 2025-12 2026-1 2026-2";
        QTest::newRow("independent, 3 to Aug") << false << 3 << 2025 << 8 << "2025-1 2025-2 2025-8 2025-4";
    }
    void lockedAndIndependentScrolling()
    {
        QFETCH(bool, locked);
        QFETCH(int, calendar);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(QString, expected);
        Rig rig(QDateTime(QDate(2025, 1, 31), QTime(10, 0)));
        rig.window.ShowCalendarWindow();
        // The window starts locked, so a single click on panel 4 gives independent scrolling.
        if (!locked)
            rig.window.calendarGrid().StatusBar1_PanelClick(4);
        rig.window.Cal1(calendar)->setCurrentPage(year, month);
        QCOMPARE(rig.months(), expected);
        // A locked move selects the 1st in each calendar. An independent move of calendar 3 must
        // leave calendar 1 alone, so its 31 January stays selected.
        if (locked) {
            for (int i = 1; i <= 4; ++i)
                QCOMPARE(rig.window.Cal1(i)->selectedDate().day(), 1);
        } else {
            QCOMPARE(rig.window.Cal1(1)->selectedDate(), QDate(2025, 1, 31));
        }
        // Has to be false again once the move is over, in the locked rows as in the independent
        // one.
        QVERIFY(!rig.window.calendarGrid().SyncingMonths);
    }

    void panelFourTogglesTwice()
    {
        Rig rig(QDateTime(QDate(2025, 1, 31), QTime(10, 0)));
        rig.window.calendarGrid().StatusBar1_PanelClick(4);
        QVERIFY(!rig.window.calendarGrid().ScrollLocked);
        QCOMPARE(rig.window.calendarGrid().statusPanel(4)->toolTip(), QStringLiteral("Independent Calendar Scrolling (Click to Change)"));
        rig.window.calendarGrid().StatusBar1_PanelClick(4);
        QVERIFY(rig.window.calendarGrid().ScrollLocked);
        QCOMPARE(rig.window.calendarGrid().statusPanel(4)->toolTip(), QStringLiteral("Locked Calendar Scrolling (Click to Change)"));
        // Moves away first, as panel 3 is to bring back this month and its three followers; from
        // the starting page the check would pass without the click.
        rig.window.Cal1(1)->setCurrentPage(2030, 5);
        rig.window.calendarGrid().StatusBar1_PanelClick(3);
        QCOMPARE(rig.months(), QStringLiteral("2025-1 2025-2 2025-3 2025-4"));
    }

    void boldDays()
    {
        Rig rig(QDateTime(QDate(2024, 1, 15), QTime(10, 0)));
        // The index is month * 100 + day: 229 is 29 February, 303 is 3 March and 1230 is 30
        // December. It holds no year, so a mark returns each year, and a text that is not empty
        // marks the day.
        rig.state.EventDays[229] = QStringLiteral("1");
        rig.state.EventDays[303] = QStringLiteral("2");
        rig.state.EventDays[1230] = QStringLiteral("3");
        // Writing to EventDays alone changes no calendar; UpdateBold carries the index over to the
        // marks.
        rig.window.UpdateBold();
        rig.window.ShowCalendarWindow(); // Jan .. Apr 2024
        MonthCalendar* jan = rig.window.Cal1(1);
        MonthCalendar* feb = rig.window.Cal1(2);
        MonthCalendar* mar = rig.window.Cal1(3);
        QVERIFY(feb->DayBold(QDate(2024, 2, 29)));
        QVERIFY(mar->DayBold(QDate(2024, 3, 3))); // an event of 3 March 2023 recurs
        QVERIFY(!mar->DayBold(QDate(2024, 3, 4)));
        // The leading grey 30 December cell of January.
        bool leadingCell = false;
        // Looks for the grey day among the 42 visible ones first. The mark check after the loop
        // would mean little for a date that is not on the page.
        for (int k = 1; k <= 42; ++k)
            leadingCell = leadingCell || jan->VisibleDays(k) == QDate(2023, 12, 30);
        QVERIFY(leadingCell);
        QVERIFY(jan->DayBold(QDate(2023, 12, 30)));
        // A non-leap year shows no 29 February; clearing the index clears the marks.
        rig.window.Cal1(1)->setCurrentPage(2025, 1);
        // With calendar 1 at January 2025 the second shows February 2025, which has 28 days. The
        // entry for 29 February must be dropped and not spill over to 1 March.
        QVERIFY(!rig.window.Cal1(2)->DayBold(QDate(2025, 3, 1)));
        // Emptying the text is how an entry is taken out; the fixed array slot stays.
        rig.state.EventDays[303].clear();
        rig.window.UpdateBold();
        QVERIFY(!rig.window.Cal1(3)->DayBold(QDate(2025, 3, 3)));
        emit rig.state.eventFileLoaded();
    }

    void doubleClickOnLeadingDayOpensItsEvents()
    {
        Rig rig(QDateTime(QDate(2024, 1, 15), QTime(10, 0)));
        rig.window.Cal1_DateDblClick(1, QDate(2023, 12, 30));
        QCOMPARE(rig.eventsOpened, QList<QDate>{QDate(2023, 12, 30)});
        // ModalOpen has to be true while the events window is up and false again afterwards; left
        // on, it would go on blocking the tray, as modalOpenBlocksTrayClicks shows.
        QCOMPARE(rig.modalDuringEvents, QList<bool>{true});
        QVERIFY(!rig.state.ModalOpen);
    }

    void visibleDaysStartBeforeTheFirst()
    {
        Rig rig(QDateTime(QDate(2024, 9, 1), QTime(10, 0)));
        MonthCalendar* cal = rig.window.Cal1(1);
        cal->setFirstDayOfWeek(Qt::Sunday);
        cal->setCurrentPage(2024, 9); // 1 September 2024 is a Sunday
        // Though the 1st falls in the first column, a whole week of August is shown before it. Day
        // 1 of the page is 25 August, day 8 is 1 September, and day 42 is 41 days after the first,
        // 5 October.
        QCOMPARE(cal->VisibleDays(1), QDate(2024, 8, 25));
        QCOMPARE(cal->VisibleDays(8), QDate(2024, 9, 1));
        QCOMPARE(cal->VisibleDays(42), QDate(2024, 10, 5));
    }

    void trayPictures_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("weekday");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        // Numbers 1 to 31 are the days, 31 + month the months and 44 to 50 the weekdays from
        // Sunday. Thursday 15 December 2022 is therefore 44 + 4 = 48, 31 + 12 = 43 and 15.
        QTest::newRow("Thursday 15 December 2022") << QDate(2022, 12, 15) << 48 << 43 << 15;
        QTest::newRow("a Sunday") << QDate(2025, 1, 5) << 44 << 32 << 5;
        QTest::newRow("a Saturday") << QDate(2025, 1, 11) << 50 << 32 << 11;
    }
    void trayPictures()
    {
        QFETCH(QDate, date);
        QFETCH(int, weekday);
        QFETCH(int, month);
        QFETCH(int, day);
        Rig rig(QDateTime(date, QTime(12, 0)));
        // Asking in set 0 also checks the colour: a picture of the right number from another set
        // would give 0.
        QCOMPARE(rig.c0.pictureNumber(0), weekday);
        QCOMPARE(rig.c1.pictureNumber(0), month);
        QCOMPARE(rig.c2.pictureNumber(0), day);
        QVERIFY(rig.c0.inTray() && rig.c1.inTray() && rig.c2.inTray());
    }

    // The icons' titles name what each shows, for panels and screen readers:
    // icon 2 is the day where the locale puts the day first. The original
    // titles under en_US and C.
    void trayTitles_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("us");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("third");
        // Where the locale puts the day first, icons 2 and 3 change places, but the number in a
        // title stays with the position.
        const QString month2 = QStringLiteral("Tavrin Calendar 2 (month)"), day3 = QStringLiteral("Tavrin Calendar 3 (day)");
        const QString day2 = QStringLiteral("Tavrin Calendar 2 (day)"), month3 = QStringLiteral("Tavrin Calendar 3 (month)");
        QTest::newRow("en_US") << "en_US" << false << month2 << day3;
        QTest::newRow("C") << "C" << false << month2 << day3;
        QTest::newRow("ja_JP") << "ja_JP" << false << month2 << day3;
        QTest::newRow("de_DE") << "de_DE" << false << day2 << month3;
        QTest::newRow("fr_FR") << "fr_FR" << false << day2 << month3;
        QTest::newRow("en_GB") << "en_GB" << false << day2 << month3;
        // The chosen US formats win over the German locale, so the titles are those of en_US.
        QTest::newRow("US formats on de_DE") << "de_DE" << true << month2 << day3;
    }
    void trayTitles()
    {
        QFETCH(QString, locale);
        QFETCH(bool, us);
        QFETCH(QString, second);
        QFETCH(QString, third);
        const LocaleFormats before = LocaleFormats::current();
        // QCOMPARE leaves the function when it fails, so the formats, which are shared by the
        // whole process, are put back by a guard and not by a last line.
        const auto restore = qScopeGuard([&] { LocaleFormats::setCurrent(before); });
        LocaleFormats::Choice choice;
        if (us)
            choice.formats = LocaleFormats::Formats::US;
        // Set before the rig is made, since loading the window already gives the icons their
        // titles.
        LocaleFormats::setCurrent(LocaleFormats(QLocale(locale), choice));
        Rig rig(QDateTime(QDate(2026, 12, 17), QTime(12, 0)));
        QCOMPARE(rig.c0.property("ItemTitle").toString(), QStringLiteral("Tavrin Calendar 1 (weekday)"));
        QCOMPARE(rig.c1.property("ItemTitle").toString(), second);
        QCOMPARE(rig.c2.property("ItemTitle").toString(), third);
        // The names hosts remember stay.
        QCOMPARE(rig.c1.itemId(), QStringLiteral("TavrinCal-2-month"));
    }

    void iconsFollowMidnightWithinOneTick()
    {
        Rig rig(QDateTime(QDate(2025, 1, 31), QTime(23, 59, 59)));
        // 31 January 2025 is a Friday, and the month picture is 31 + 1 = 32. After midnight the
        // day becomes 1, the month 33 and the weekday 50.
        QCOMPARE(rig.c2.pictureNumber(), 31);
        QCOMPARE(rig.c1.pictureNumber(), 32);
        rig.clock.set(QDateTime(QDate(2025, 2, 1), QTime(0, 0, 0)));
        rig.window.clockLoop().tick();
        QCOMPARE(rig.c2.pictureNumber(), 1);
        QCOMPARE(rig.c1.pictureNumber(), 33);
        QCOMPARE(rig.c0.pictureNumber(), 50); // Saturday
    }

    // Ticks send the icons only what changed: a new date at once, whether by
    // midnight or by the clock being set; in the same minute nothing.
    void ticksSendTheIconsWhatChanged_data()
    {
        QTest::addColumn<QDateTime>("next");
        QTest::addColumn<QStringList>("sent");
        const QDate friday(2025, 1, 31);
        const QStringList sameDate{"0:pic49", "0:on", "1:pic32", "1:on", "2:pic31", "2:on"};
        QTest::newRow("same minute") << QDateTime(friday, QTime(23, 59, 58)) << QStringList();
        QTest::newRow("midnight") << QDateTime(friday.addDays(1), QTime(0, 0))
                                  << QStringList{"0:pic50", "0:on", "1:pic33", "1:on", "2:pic1", "2:on"};
        // The time stays within 23:59, so a check of hour and minute alone would miss this change;
        // the date has to be compared as well.
        QTest::newRow("set back a day, same time of day")
            << QDateTime(friday.addDays(-1), QTime(23, 59, 10))
            << QStringList{"0:pic48", "0:on", "1:pic32", "1:on", "2:pic30", "2:on"};
        // 31 January 2026 is a Saturday, so just the weekday picture differs. The month and the
        // day are sent along all the same, because an update covers the three icons together.
        QTest::newRow("set forward a year") << QDateTime(friday.addYears(1), QTime(23, 59, 30))
                                            << QStringList{"0:pic50", "0:on", "1:pic32", "1:on", "2:pic31", "2:on"};
        // Once a minute all is sent again, for icons a host lost without telling.
        QTest::newRow("new minute, same date") << QDateTime(friday, QTime(12, 0)) << sameDate;
    }

    void ticksSendTheIconsWhatChanged()
    {
        QFETCH(QDateTime, next);
        QFETCH(QStringList, sent);
        Rig rig(QDateTime(QDate(2025, 1, 31), QTime(23, 59, 10)));
        // With the window's own timer stopped, the ticks called below are the only ones, and the
        // log cannot pick up a stray entry.
        rig.window.Timer1()->stop();
        // A first tick in the minute of loading: the icons were sent at the start, so nothing may
        // be sent again.
        rig.window.clockLoop().tick();
        QCOMPARE(rig.log, QStringList());
        rig.clock.set(next);
        rig.window.clockLoop().tick();
        QCOMPARE(rig.log, sent);
        // A second tick at the same moment checks that what was just sent is remembered and not
        // repeated.
        rig.log.clear();
        rig.window.clockLoop().tick();
        QCOMPARE(rig.log, QStringList());
    }

    // A host that restarted lost the icons: they come back in the same minute.
    void hostChangeResendsTheIcons()
    {
        Rig rig(QDateTime(QDate(2025, 1, 31), QTime(12, 0, 10)));
        rig.window.Timer1()->stop();
        rig.window.clockLoop().tick();
        QCOMPARE(rig.log, QStringList());
        // The host's order is still 0 here, so the icons are just sent again, with no "off"
        // entries before them. The clock has not moved, which rules out the once-a-minute repeat
        // as the cause.
        emit rig.c1.TrayHostChanged();
        QTRY_COMPARE(rig.log, (QStringList{"0:pic49", "0:on", "1:pic32", "1:on", "2:pic31", "2:on"}));
    }

    void addingOrderFollowsTheHost()
    {
        Rig rig(QDateTime(QDate(2025, 1, 31), QTime(12, 0)));
        rig.window.tray().UpdateTrayIcons(true);
        // An update with true switches the three icons off before adding them again, since their
        // order comes from the order of adding.
        QCOMPARE(rig.log, (QStringList{"0:off", "1:off", "2:off", "0:pic49", "0:on", "1:pic32", "1:on", "2:pic31", "2:on"}));
        rig.log.clear();
        // With this flag on, the day is added first and the weekday last, the same three icons the
        // other way round.
        rig.window.tray().icons().IsXPOrLater = true;
        rig.window.tray().UpdateTrayIcons(true);
        QCOMPARE(rig.log, (QStringList{"0:off", "1:off", "2:off", "2:pic31", "2:on", "1:pic32", "1:on", "0:pic49", "0:on"}));
    }

    void orderFollowsTheHostMeasuresAndTheUser()
    {
        Rig rig(QDateTime(QDate(2025, 1, 31), QTime(12, 0)));
        rig.window.Timer1()->stop(); // only the order's own puts in the log
        FakeTrayControl* c[3] = {&rig.c0, &rig.c1, &rig.c2};
        const QStringList weekdayFirst{"0:off", "1:off", "2:off", "0:pic49", "0:on", "1:pic32", "1:on", "2:pic31", "2:on"};
        const QStringList dayFirst{"0:off", "1:off", "2:off", "2:pic31", "2:on", "1:pic32", "1:on", "0:pic49", "0:on"};
        // A host known to add new icons on the left.
        for (FakeTrayControl* f : c)
            f->hostOrder = -1;
        // On such a host the icon added last ends up leftmost. Adding day, month, weekday
        // therefore reads weekday, month, day from left to right.
        emit rig.c0.TrayHostChanged();
        QTRY_COMPARE(rig.log, dayFirst);

        // Docked where the host tells places, reading wrongly: once re-added
        // the other way round, and not again when still wrong.
        rig.log.clear();
        // Places the weekday at x = 100, the month at 80 and the day at 60, so the row reads day,
        // month, weekday: the wrong way round, whatever the host said about its side.
        for (int i = 0; i < 3; ++i)
            c[i]->geometry = QRect(100 - 20 * i, 0, 16, 16);
        emit rig.c1.IconPlaced();
        QTRY_COMPARE(rig.log, weekdayFirst);
        rig.log.clear();
        // The fake places do not move when the icons are re-added, so the row still reads wrongly.
        // A second attempt must not follow, or icons on such a host would be re-added without end;
        // the wait gives a delayed one time to show.
        emit rig.c2.IconPlaced();
        QTest::qWait(400);
        QCOMPARE(rig.log, QStringList());

        // The user reverses the order: kept in the settings, and a reading
        // right to left is then the wanted one.
        rig.window.menus().mnuReverseIcons()->trigger();
        // The measured host took the weekday first for the normal order, so the reversed wish
        // turns that into the day first, and it is carried out within the trigger call.
        QCOMPARE(rig.log, dayFirst);
        QVERIFY(rig.window.menus().mnuReverseIcons()->isChecked());
        rig.log.clear();
        // The places still read day, month, weekday, which is now what the user asked for, so a
        // report of a placed icon changes nothing.
        emit rig.c0.IconPlaced();
        QTest::qWait(400);
        QCOMPARE(rig.log, QStringList());
        // QSettings may hold back its writing. Without the sync the second reader of the same file
        // could miss the new value.
        rig.state.settings().sync();
        QSettings ini(m_home.settingsPath(), QSettings::IniFormat);
        QCOMPARE(ini.value("Extras/ReverseIconOrder").toString(), QStringLiteral("True"));
        // Reversing the order writes its own key and must not bring the other settings into the
        // file.
        QCOMPARE(ini.childGroups(), (QStringList{"Extras"}));

        // The next start reads the choice.
        Rig again(QDateTime(QDate(2025, 1, 31), QTime(12, 0)));
        // The second rig loads from the file the first one wrote. Its host tells no side, so the
        // day coming first below is the work of the stored choice alone.
        QVERIFY(again.window.menus().mnuReverseIcons()->isChecked());
        again.window.tray().UpdateTrayIcons(true);
        QCOMPARE(again.log, dayFirst);
    }

    // A clock tick between a host's coming and its handling adds nothing:
    // the icons reach the host once, in its order.
    void tickBeforeTheHostIsLearntAddsNothing()
    {
        Rig rig(QDateTime(QDate(2025, 1, 31), QTime(12, 0)));
        rig.window.Timer1()->stop();
        for (FakeTrayControl* f : {&rig.c0, &rig.c1, &rig.c2})
            f->hostOrder = -1;
        emit rig.c0.TrayHostChanged();
        // An update with false, sent while the host's news still waits for the event loop. Sending
        // now would add the icons in the old order, just to take them out again a moment later.
        rig.window.tray().UpdateTrayIcons(false);
        QCOMPARE(rig.log, QStringList());
        QTRY_COMPARE(rig.log, (QStringList{"0:off", "1:off", "2:off", "2:pic31", "2:on", "1:pic32", "1:on", "0:pic49", "0:on"}));
    }

    // A host that comes while the icons are being added, with a clock tick
    // handled before or after its news, gets them once, in its own order:
    // the rest of the update under way is dropped, and the tick waits.
    void hostComingDuringAnUpdate_data()
    {
        QTest::addColumn<bool>("duringPicture");
        QTest::addColumn<bool>("tickFirst");
        QTest::addColumn<QStringList>("before");
        // What the log holds when the host comes. The picture is logged before its hook runs and
        // "on" before the other, so just the rows that interrupt the switching have "0:on" as a
        // last entry.
        const QStringList picture{"0:off", "1:off", "2:off", "0:pic49"};
        QTest::newRow("while switching on, news then a tick") << false << false << picture + QStringList{"0:on"};
        QTest::newRow("while switching on, a tick then news") << false << true << picture + QStringList{"0:on"};
        QTest::newRow("while sending the picture") << true << false << picture;
    }
    void hostComingDuringAnUpdate()
    {
        QFETCH(bool, duringPicture);
        QFETCH(bool, tickFirst);
        QFETCH(QStringList, before);
        Rig rig(QDateTime(QDate(2025, 1, 31), QTime(12, 0)));
        rig.window.Timer1()->stop();
        (duringPicture ? rig.c0.whileSendingPicture : rig.c0.whileSwitchingOn) = [&] {
            // The new host adds on the left, so the order the update began with is already out of
            // date while its first icon is being added.
            for (FakeTrayControl* f : {&rig.c0, &rig.c1, &rig.c2})
                f->hostOrder = -1;
            // The tick and the host's signal are tried in both orders, because either may be
            // waiting when the event loop gets to run.
            if (tickFirst)
                rig.window.clockLoop().tick();
            emit rig.c0.TrayHostChanged();
            if (!tickFirst)
                rig.window.clockLoop().tick();
        };
        // This starts weekday first, and the hook breaks in at icon 0. No entry for icons 1 and 2
        // may follow from this run.
        rig.window.tray().UpdateTrayIcons(true);
        const QStringList dayFirst{"0:off", "1:off", "2:off", "2:pic31", "2:on", "1:pic32", "1:on", "0:pic49", "0:on"};
        QTRY_COMPARE(rig.log, before + dayFirst);
        rig.log.clear();
        // The tick that had to wait must be settled by the new adding, so a further one in the
        // same minute sends nothing.
        rig.window.clockLoop().tick();
        QCOMPARE(rig.log, QStringList());
    }

    // A host that remembers icons in the wrong order from an earlier session
    // places them by its list: the icons take names it has not seen, before
    // they are added, and keep names it holds in reading order.
    void namesAHostRemembersWrongAreGivenUp()
    {
        Rig rig(QDateTime(QDate(2025, 1, 31), QTime(12, 0)));
        rig.window.Timer1()->stop();
        FakeTrayControl* c[3] = {&rig.c0, &rig.c1, &rig.c2};
        QCOMPARE(rig.c0.itemId(), QStringLiteral("TavrinCal-1-weekday"));
        QCOMPARE(rig.c2.itemId(), QStringLiteral("TavrinCal-3-day"));
        for (FakeTrayControl* f : c) {
            // The host remembers day, weekday, month, which is not a reading order, and an entry
            // of another program in between must not disturb the comparison.
            f->hostOrder = -1;
            f->known = QStringList{"TavrinCal-3-day", "other", "TavrinCal-1-weekday", "TavrinCal-2-month"};
        }
        emit rig.c0.TrayHostChanged();
        // The new names stand before the first "off": an icon gets its name before it is added, as
        // the host chooses its place by that name.
        const QStringList renamedDayFirst{"0:id TavrinCal-1-weekday-1", "1:id TavrinCal-2-month-1", "2:id TavrinCal-3-day-1",
                                          "0:off", "1:off", "2:off", "2:pic31", "2:on", "1:pic32", "1:on", "0:pic49", "0:on"};
        QTRY_COMPARE(rig.log, renamedDayFirst);

        // Next time the host knows the new names in reading order: kept.
        rig.log.clear();
        // The names ending in -1 are known in reading order now. The old names still stand behind
        // them in the wrong order, which must no longer matter.
        for (FakeTrayControl* f : c)
            f->known = QStringList{"TavrinCal-1-weekday-1", "TavrinCal-2-month-1", "TavrinCal-3-day-1", "TavrinCal-3-day",
                                   "TavrinCal-1-weekday", "TavrinCal-2-month"};
        emit rig.c1.TrayHostChanged();
        QTRY_VERIFY(!rig.log.isEmpty());
        // The first entry shows that the answer has begun; the wait lets the rest arrive, so that
        // a late renaming would be in the log too.
        QTest::qWait(100);
        QCOMPARE(rig.log.filter("id"), QStringList());
        QCOMPARE(rig.c1.itemId(), QStringLiteral("TavrinCal-2-month-1"));

        // A new start finds the same names.
        Rig again(QDateTime(QDate(2025, 1, 31), QTime(12, 0)));
        again.window.Timer1()->stop();
        FakeTrayControl* d[3] = {&again.c0, &again.c1, &again.c2};
        for (FakeTrayControl* f : d) {
            f->hostOrder = -1;
            f->known = rig.c0.known;
        }
        // The second rig starts with the plain names, as the id entries expected below show, and
        // finds the names ending in -1 again from the host's list.
        again.log.clear();
        emit again.c2.TrayHostChanged();
        QTRY_COMPARE(again.log, renamedDayFirst);
    }

    void nameRounds_data()
    {
        QTest::addColumn<QStringList>("known");
        QTest::addColumn<bool>("reverse");
        QTest::addColumn<int>("round");
        const QString w = QStringLiteral("TavrinCal-1-weekday"), m = QStringLiteral("TavrinCal-2-month"),
                      d = QStringLiteral("TavrinCal-3-day");
        // Builds the name used in a later round: the plain name is round 0, and round 1 adds "-1"
        // to it.
        const auto r = [](const QString& id, int round) { return id + QStringLiteral("-%1").arg(round); };
        // The result is the first round whose names would be shown in the wanted order. Names the
        // host does not know yet are counted as going in front of those it knows.
        QTest::newRow("none known") << QStringList() << false << 0;
        QTest::newRow("in order, others between") << QStringList{"x", w, "y", m, d} << false << 0;
        QTest::newRow("wrong order") << QStringList{m, w, d} << false << 1;
        // New names go before the known ones: fine when those end the row.
        QTest::newRow("only the day known") << QStringList{d} << false << 0;
        QTest::newRow("month and day known") << QStringList{m, "x", d} << false << 0;
        // Month and day are new and would go in front of the weekday, giving month, day, weekday;
        // so round 0 is given up for round 1, of which nothing is known.
        QTest::newRow("only the weekday known") << QStringList{w} << false << 1;
        QTest::newRow("weekday and day known") << QStringList{w, d} << false << 1;
        QTest::newRow("second round in order") << QStringList{r(w, 1), r(m, 1), r(d, 1), d, w, m} << false << 1;
        QTest::newRow("second round wrong too") << QStringList{r(d, 1), r(w, 1), r(m, 1), d, w, m} << false << 2;
        // Round 0 is known in the wrong order. Of round 1 just the day is known, and the new
        // weekday and month go before it, which is right, so round 1 is kept.
        QTest::newRow("second round in part") << QStringList{r(d, 1), m, w, d} << false << 1;
        QTest::newRow("second round wrong in part") << QStringList{r(m, 1), r(d, 1), r(w, 1), m, w, d} << false << 2;
        QTest::newRow("reversed, in its order") << QStringList{d, m, w} << true << 0;
        // Reversed, the wanted row is day, month, weekday. Day and month are new and go before the
        // weekday, so what fails in reading order is fine here.
        QTest::newRow("reversed, only the weekday") << QStringList{w} << true << 0;
        QTest::newRow("reversed, reading order known") << QStringList{w, m, d} << true << 1;
    }
    void nameRounds()
    {
        QFETCH(QStringList, known);
        QFETCH(bool, reverse);
        QFETCH(int, round);
        QCOMPARE(TrayDateIcons::NameRound(known, reverse), round);
    }

    void showCommands()
    {
        Rig rig(QDateTime(QDate(2025, 1, 31), QTime(12, 0)));
        // Weekday off: all three leave, month and day come back.
        rig.window.menus().mnuShowDOW()->trigger();
        QVERIFY(!rig.state.DOWIcon);
        QVERIFY(!rig.window.menus().mnuShowDOW()->isChecked());
        // Turning one kind off takes the three icons out and adds the remaining two again in
        // order; the weekday gets its "off" and nothing more.
        QCOMPARE(rig.log, (QStringList{"0:off", "1:off", "2:off", "1:pic32", "1:on", "2:pic31", "2:on"}));
        QVERIFY(QFile::exists(m_home.settingsPath()));
        QVERIFY(!rig.c0.inTray());

        // The last kind shown cannot be switched off, and nothing is written.
        QFile::remove(m_home.settingsPath());
        rig.log.clear();
        // With the weekday already off, this would leave no icon at all, and with it no way to the
        // program from the tray. The command is turned down, and the action's check mark, which a
        // click flips by itself, has to be set again.
        rig.window.menus().mnuShowDate()->trigger();
        QVERIFY(rig.state.DateIcons);
        QVERIFY(rig.window.menus().mnuShowDate()->isChecked());
        QVERIFY(rig.log.isEmpty());
        // Forces out a write that might still be held back, so that the check for no file means
        // that nothing was stored.
        rig.state.settings().sync();
        QVERIFY(!QFile::exists(m_home.settingsPath()));

        // Weekday on again: all three, in order.
        rig.window.menus().mnuShowDOW()->trigger();
        QVERIFY(rig.state.DOWIcon && rig.window.menus().mnuShowDOW()->isChecked());
        // The first three entries are the "off" ones of the update, as above, so the comparison
        // starts after them.
        QCOMPARE(rig.log.mid(3), (QStringList{"0:pic49", "0:on", "1:pic32", "1:on", "2:pic31", "2:on"}));
    }

    void iconSetCommand()
    {
        Rig rig(QDateTime(QDate(2025, 1, 31), QTime(12, 0)));
        rig.window.menus().mnuIconColor(1)->trigger();
        QCOMPARE(rig.state.IconSet, qint16(1));
        QVERIFY(!rig.window.menus().mnuIconColor(0)->isChecked());
        QVERIFY(rig.window.menus().mnuIconColor(1)->isChecked());
        // The day's picture is looked up in both sets: number 31 in the white one, and 0, not
        // found, in the black one.
        QCOMPARE(rig.c2.pictureNumber(1), 31);
        QCOMPARE(rig.c2.pictureNumber(0), 0); // no longer the black picture
        QVERIFY(QFile::exists(m_home.settingsPath()));

        QFile::remove(m_home.settingsPath());
        // Entry 3 is the custom set, which has no name in this rig: its caption is "Custom ()".
        // Choosing it is refused, so set 1 stays in use and checked, and nothing is written.
        rig.window.menus().mnuIconColor(3)->trigger();
        QCOMPARE(rig.state.IconSet, qint16(1));
        QVERIFY(rig.window.menus().mnuIconColor(1)->isChecked());
        QVERIFY(!rig.window.menus().mnuIconColor(3)->isChecked());
        rig.state.settings().sync();
        QVERIFY(!QFile::exists(m_home.settingsPath()));
    }

    void resizeFormGeometry()
    {
        Rig rig(QDateTime(QDate(2025, 1, 31), QTime(12, 0)));
        rig.window.ShowCalendarWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
        // Checks the two by two layout with its gap of 2 pixels, measured from calendar 1, and
        // hands that size back through s. For calendars of 200 by 150, number 4 stands at 202, 152
        // and the middle part is 402 by 302. The centre may be off by one pixel through rounding.
        auto check = [&](QSize& s) {
            MonthCalendar* c1 = rig.window.Cal1(1);
            s = c1->size();
            QCOMPARE(rig.window.Cal1(2)->pos(), QPoint(s.width() + 2, 0));
            QCOMPARE(rig.window.Cal1(3)->pos(), QPoint(0, s.height() + 2));
            QCOMPARE(rig.window.Cal1(4)->pos(), QPoint(s.width() + 2, s.height() + 2));
            for (int i = 2; i <= 4; ++i)
                QCOMPARE(rig.window.Cal1(i)->size(), s);
            QCOMPARE(rig.window.centralWidget()->size(), QSize(2 * s.width() + 2, 2 * s.height() + 2));
            QCOMPARE(rig.window.width(), rig.window.centralWidget()->width());
            QCOMPARE(rig.window.height(), rig.window.menuBar()->height() + rig.window.centralWidget()->height()
                                              + rig.window.statusBar()->height());
            const QRect screen = QGuiApplication::primaryScreen()->geometry();
            QVERIFY(qAbs(rig.window.frameGeometry().center().x() - screen.center().x()) <= 1);
            QVERIFY(qAbs(rig.window.frameGeometry().center().y() - screen.center().y()) <= 1);
        };
        QSize before, after;
        check(before);
        CalendarAppearance look = rig.window.Cal1(1)->appearance();
        look.FontName = QStringLiteral("DejaVu Sans");
        look.FontSize = 14;
        // Just calendar 1 gets the new look here. UpdateCaledarDisplay has to pass it on to the
        // others and lay out the window anew, so calendar 4 is the one compared.
        rig.window.Cal1(1)->setAppearance(look);
        rig.window.UpdateCaledarDisplay();
        QCOMPARE(rig.window.Cal1(4)->appearance(), look);
        check(after);
        QVERIFY(after.width() > before.width() && after.height() > before.height());
    }

    void weekNumbers()
    {
        // Reads the first column of the calendar's own model from row 1 on, as row 0 holds the
        // weekday names.
        auto weekColumn = [](MonthCalendar* cal) {
            QStringList numbers;
            const QAbstractItemModel* model =
                cal->findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview"))->model();
            for (int row = 1; row < model->rowCount(); ++row)
                numbers << model->index(row, 0).data().toString();
            return numbers.join(QLatin1Char(' '));
        };
        {
            // Each rig has a block of its own, so the first window is gone before the second one
            // loads; the settings file in between carries the choice over.
            Rig rig(QDateTime(QDate(2026, 12, 31), QTime(12, 0)));
            QVERIFY(!rig.window.menus().mnuWeekNumbers()->isChecked());
            rig.window.ShowCalendarWindow();
            QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
            const int narrow = rig.window.width();
            const QSize calendar = rig.window.Cal1(1)->size();

            rig.window.menus().mnuWeekNumbers()->trigger();
            for (int i = 1; i <= 4; ++i)
                QCOMPARE(rig.window.Cal1(i)->verticalHeaderFormat(), QCalendarWidget::ISOWeekNumbers);
            // ISO weeks: 2026 has 53, and the row of 28 December 2026 is week 53
            // in December's calendar and the first row of January 2027's.
            QCOMPARE(weekColumn(rig.window.Cal1(1)), QStringLiteral("49 50 51 52 53 1"));
            QCOMPARE(weekColumn(rig.window.Cal1(2)), QStringLiteral("53 1 2 3 4 5"));
            // The window grows by the new column and stays laid out and centred.
            QVERIFY(rig.window.Cal1(1)->width() > calendar.width());
            QCOMPARE(rig.window.Cal1(2)->x(), rig.window.Cal1(1)->width() + 2);
            QCOMPARE(rig.window.width(), 2 * rig.window.Cal1(1)->width() + 2);
            QVERIFY(rig.window.width() > narrow);
            const QRect screen = QGuiApplication::primaryScreen()->geometry();
            QVERIFY(qAbs(rig.window.frameGeometry().center().x() - screen.center().x()) <= 1);
            QCOMPARE(rig.store.read(QStringLiteral("Extras"), QStringLiteral("WeekNumbers"), {}), QStringLiteral("True"));
            // The command stores its key under Extras and leaves the settings of the Config
            // section unwritten.
            QVERIFY(!rig.store.contains(QStringLiteral("Config"), QStringLiteral("DOWIcon")));
        }
        {
            // Kept: the next start shows them at once.
            Rig rig(QDateTime(QDate(2025, 1, 31), QTime(12, 0)));
            QVERIFY(rig.window.menus().mnuWeekNumbers()->isChecked());
            QCOMPARE(rig.window.Cal1(4)->verticalHeaderFormat(), QCalendarWidget::ISOWeekNumbers);
            rig.window.menus().mnuWeekNumbers()->trigger();
            QVERIFY(!rig.window.menus().mnuWeekNumbers()->isChecked());
            QCOMPARE(rig.window.Cal1(3)->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);
            // Switching off stores "False" and does not take the key out.
            QCOMPARE(rig.store.read(QStringLiteral("Extras"), QStringLiteral("WeekNumbers"), {}), QStringLiteral("False"));
        }
    }

    // Options > Formats: the US forms and English on a German desktop, the
    // 24-hour clock, and back; kept under [Extras], shown at once in the tray
    // and in times.
    void formatsChoice()
    {
        const LocaleFormats before = LocaleFormats::current();
        const auto restore = qScopeGuard([&] { LocaleFormats::setCurrent(before); });
        // The formats are shared by the whole process, so the German ones have to be current
        // before the rig loads its menus and icons.
        LocaleFormats::setCurrent(LocaleFormats(QLocale(QStringLiteral("de_DE"))));
        Rig rig(QDateTime(QDate(2026, 12, 17), QTime(19, 30)));
        CalendarMenus& m = rig.window.menus();
        const int set = rig.state.IconSet;
        // Icons with text are drawn anew and have no picture number, and two icons made separately
        // have different cache keys. So the drawn 16 pixel images are compared.
        const auto drawn = [&](FakeTrayControl& c, const QString& text) {
            return c.trayIcon().pixmap(16).toImage() == TrayGlyph::icon(text, set).pixmap(16).toImage();
        };
        QVERIFY(m.mnuFormatsSystem()->isChecked());
        QVERIFY(!m.mnuFormatsUS()->isChecked());
        QVERIFY(m.mnuClock24()->isChecked()); // the German clock
        // 17 December 2026 is a Thursday, Donnerstag in German, and the German order puts the day
        // on icon 2 and the month on icon 3.
        QVERIFY(drawn(rig.c0, QStringLiteral("Do")));
        QVERIFY(drawn(rig.c1, QStringLiteral("17.")));
        QVERIFY(drawn(rig.c2, QStringLiteral("12.")));
        QVERIFY(rig.c0.property("TrayTip").toString().startsWith(QStringLiteral("Donnerstag, 17. Dezember 2026\n")));
        QCOMPARE(LocaleFormats::current().timeText(QTime(19, 30)), QStringLiteral("19:30"));

        m.mnuFormatsUS()->trigger();
        QCOMPARE(rig.store.read(QStringLiteral("Extras"), QStringLiteral("Formats"), {}), QStringLiteral("US"));
        // Choosing the formats stores no choice for the clock. The clock's check mark goes off
        // because it now follows the US forms.
        QVERIFY(rig.store.read(QStringLiteral("Extras"), QStringLiteral("Clock24"), {}).isEmpty());
        QVERIFY(!LocaleFormats::useSystemLanguage());
        QVERIFY(!m.mnuClock24()->isChecked());
        // With the US forms the numbered pictures are back: Thursday is 44 + 4 = 48, December 31 +
        // 12 = 43, and the day 17.
        QCOMPARE(rig.c0.pictureNumber(), 48); // Th
        QCOMPARE(rig.c1.pictureNumber(), 43); // 12/
        QCOMPARE(rig.c2.pictureNumber(), 17);
        QCOMPARE(rig.c1.property("ItemTitle").toString(), QStringLiteral("Tavrin Calendar 2 (month)"));
        QCOMPARE(rig.c2.property("ItemTitle").toString(), QStringLiteral("Tavrin Calendar 3 (day)"));
        QVERIFY(!rig.c0.property("TrayTip").toString().contains(QStringLiteral("Dezember")));
        QCOMPARE(LocaleFormats::current().timeText(QTime(19, 30)), QStringLiteral("07:30 PM"));

        // 24 hours differs from the US clock, so it is stored as a choice of its own.
        m.mnuClock24()->trigger();
        QCOMPARE(rig.store.read(QStringLiteral("Extras"), QStringLiteral("Clock24"), {}), QStringLiteral("True"));
        QCOMPARE(LocaleFormats::current().timeText(QTime(19, 30)), QStringLiteral("19:30"));
        QCOMPARE(rig.c1.pictureNumber(), 43); // the date keeps the US order

        // Back to the desktop's forms: the chosen clock stays, the same as
        // the German one; switched off and on it is the desktop's again.
        m.mnuFormatsSystem()->trigger();
        QCOMPARE(rig.store.read(QStringLiteral("Extras"), QStringLiteral("Formats"), {}), QStringLiteral("System"));
        QVERIFY(LocaleFormats::useSystemLanguage());
        QVERIFY(m.mnuClock24()->isChecked());
        // Off chooses 12 hours against the German clock. On again agrees with the desktop, so the
        // stored choice is taken back and the key reads as empty, not as "True".
        m.mnuClock24()->trigger();
        m.mnuClock24()->trigger();
        QVERIFY(rig.store.read(QStringLiteral("Extras"), QStringLiteral("Clock24"), {}).isEmpty());
        QCOMPARE(LocaleFormats::current().choice(), LocaleFormats::Choice{});
        QVERIFY(drawn(rig.c1, QStringLiteral("17.")));
        QCOMPARE(rig.c1.property("ItemTitle").toString(), QStringLiteral("Tavrin Calendar 2 (day)"));
        // [Config] keeps only its own keys.
        QVERIFY(!rig.store.contains(QStringLiteral("Config"), QStringLiteral("Formats")));

        // A 12-hour clock on the German desktop, kept for the next start.
        m.mnuClock24()->trigger();
        QCOMPARE(rig.store.read(QStringLiteral("Extras"), QStringLiteral("Clock24"), {}), QStringLiteral("False"));
        QCOMPARE(LocaleFormats::current().timeText(QTime(19, 30)), QStringLiteral("07:30 PM"));
        // Loading takes the formats from the store again, as the next start does, so the 12-hour
        // choice checked next comes from the stored key.
        LocaleFormats::load(rig.store);
        QCOMPARE(LocaleFormats::current().choice().clock, LocaleFormats::Clock::Hours12);
    }

    void modalOpenBlocksTrayClicks()
    {
        Rig rig(QDateTime(QDate(2025, 1, 31), QTime(12, 0)));
        rig.state.ModalOpen = true;
        // The first argument is the icon and the second the button, 1 for left and 2 for right.
        // Neither a click nor a double click nor Restore may get past an open modal window.
        rig.window.tray().orvSysTray_MouseClick(1, 1);
        rig.window.tray().orvSysTray_MouseClick(2, 2);
        rig.window.tray().orvSysTray_MouseDblClick(0, 1);
        rig.window.mnuMainB(8);
        QVERIFY(!rig.window.isVisible());
        QCOMPARE(rig.popups, 0);
        QVERIFY(rig.eventsOpened.isEmpty());

        rig.state.ModalOpen = false;
        // The same calls with the flag down do work, which shows that it was the flag that held
        // them back.
        rig.window.tray().orvSysTray_MouseClick(2, 2);
        QCOMPARE(rig.popups, 1);
        rig.window.tray().orvSysTray_MouseDblClick(1, 2); // any button
        QCOMPARE(rig.eventsOpened, QList<QDate>{QDate(2025, 1, 31)});
        rig.window.mnuMainB(8);
        QVERIFY(rig.window.isVisible());
    }

    // The whole-program tests pick items of "&Options" by their place in a
    // list of names (tests/e2e/options-menu.txt): it has to be the menu as the
    // keyboard meets it, with the submenus it lists.
    void optionsMenuAsTheWholeProgramTestsListIt()
    {
        // QFINDTESTDATA searches relative to the source and build places, so the list is found
        // from whichever directory the test is started in.
        const QString path = QFINDTESTDATA("../e2e/options-menu.txt");
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(path));
        QStringList listed;
        QSet<QString> expanded;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const bool subItem = line.at(0).isSpace();
            // An indented line belongs to the entry above it, whose submenu is then to be opened.
            // For a second indented line that entry is the first one, kept with its four blanks,
            // so it matches no caption of the menu and does no harm.
            if (subItem && !listed.isEmpty())
                expanded.insert(listed.last());
            listed << (subItem ? QStringLiteral("    ") : QString()) + line.trimmed();
        }
        // Leaves out separators, hidden and disabled entries, so that a position in the list is
        // the number of steps an arrow key takes.
        const auto reachable = [](const QMenu* menu) {
            QList<QAction*> out;
            for (QAction* a : menu->actions())
                if (!a->isSeparator() && a->isVisible() && a->isEnabled())
                    out << a;
            return out;
        };
        Rig rig(QDateTime(QDate(2025, 1, 31), QTime(12, 0)));
        QStringList shown;
        for (QAction* a : reachable(rig.window.menus().optionsMenu())) {
            shown << a->text();
            // A submenu is spelt out just where the file lists its entries; of the others the
            // caption alone is compared.
            if (a->menu() && expanded.contains(a->text()))
                for (QAction* sub : reachable(a->menu()))
                    shown << QStringLiteral("    ") + sub->text();
        }
        QCOMPARE(listed, shown);
    }

    void menuCaptions()
    {
        Rig rig(QDateTime(QDate(2025, 1, 31), QTime(12, 0)));
        // The bar is made with the rest of the window, at the latest as it shows.
        rig.window.ShowCalendarWindow();
        QStringList top;
        for (QAction* a : rig.window.menuBar()->actions())
            top << a->text();
        QCOMPARE(top, (QStringList{"&Main", "&Options"}));
        QStringList main;
        for (int i = 1; i <= 6; ++i)
            main << (rig.window.menus().mnuMain(i)->isSeparator() ? QStringLiteral("-") : rig.window.menus().mnuMain(i)->text());
        QCOMPARE(main, (QStringList{"&Say The Time", "-", "&Minimize", "Exit && &Unload", "-", "&About"}));
        QStringList options;
        for (QAction* a : rig.window.menus().optionsMenu()->actions())
            options << (a->isSeparator() ? QStringLiteral("-") : a->text());
        // Compares the last twelve entries, from the separator before "Show Day Of Week" on. The
        // entries in front of them are left out of this check.
        QCOMPARE(options.mid(options.size() - 12), (QStringList{"-", "Show Day Of Week", "Show Date", "Tray Icon Set",
                                             "&Reverse Icon Order", "-",
                                             "Set Calendar Display Options...", "Show &Week Numbers", "&Formats",
                                             "Other &Calendars...", "-", "Daily Alarms..."}));
        QStringList mainWithExchange;
        // The menu as shown also has export and import, which mnuMain(i) does not count. So the
        // numbers used with mnuMain are not positions in this menu.
        for (QAction* a : rig.window.findChild<QMenu*>(QStringLiteral("mnuMainA_1"))->actions())
            mainWithExchange << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(mainWithExchange, (QStringList{"&Say The Time", "-", "&Export to iCalendar...", "&Import from iCalendar...",
                                                "-", "&Minimize", "Exit && &Unload", "-", "&About"}));
        // Each command of "&Main" has an access key of its own.
        QList<QKeySequence> keys;
        for (const QString& caption : std::as_const(mainWithExchange)) {
            if (caption == QLatin1String("-"))
                continue;
            // A double ampersand is a plain "&" in a caption, so "Exit && &Unload" has Alt+U as
            // its key.
            const QKeySequence key = QKeySequence::mnemonic(caption);
            QVERIFY2(!key.isEmpty(), qPrintable(caption));
            QVERIFY2(!keys.contains(key), qPrintable(caption));
            keys << key;
        }
        QStringList sets;
        for (int i = 0; i < 4; ++i)
            sets << (rig.window.menus().mnuIconColor(i)->isSeparator() ? QStringLiteral("-") : rig.window.menus().mnuIconColor(i)->text());
        QCOMPARE(sets, (QStringList{"Black Standard", "White Standard", "-", "Custom ()"}));
        QVERIFY(rig.window.menus().mnuIconColor(0)->isChecked());
        QVERIFY(rig.window.menus().mnuShowDOW()->isChecked() && rig.window.menus().mnuShowDate()->isChecked());

        QStringList tray;
        for (int i = 1; i <= frmTavCalMenu::ItemCount; ++i) {
            QAction* a = rig.window.trayMenuWindow()->mnuMainB(i);
            tray << (a->isSeparator() ? QStringLiteral("-") : a->text());
        }
        // The positions count from 1 and other tests rely on them: 5 is today's events and 8 is
        // Restore.
        QCOMPARE(tray, (QStringList{"Tavrin  Calendar", "-", "Say the Time", "-", "Today's Events...", "Daily Alarms...",
                                    "-", "Restore", "Exit && Unload"}));
        QVERIFY(rig.window.trayMenuWindow()->bannerShown());
        QVERIFY(!rig.window.trayMenuWindow()->isVisible());
    }

    void minimizeHides()
    {
        Rig rig(QDateTime(QDate(2025, 1, 31), QTime(12, 0)));
        rig.window.ShowCalendarWindow();
        // Entry 3, "&Minimize", hides the window and leaves it to the tray to bring it back.
        rig.window.menus().mnuMain(3)->trigger();
        QVERIFY(!rig.window.isVisible());
        rig.window.trayMenuWindow()->mnuMainB(8)->trigger(); // Restore
        QVERIFY(rig.window.isVisible());
    }

    // A window manager may minimize the window all the same (no button of its
    // own offers it): each way the tray brings it up brings it back, and the
    // windows the tray opens over it are not kept away with it.
    void minimizedComesBackFromTheTray_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("left click") << "click";
        QTest::newRow("Restore") << "restore";
        QTest::newRow("double click: today's events") << "double";
        QTest::newRow("Today's Events...") << "events";
    }
    void minimizedComesBackFromTheTray()
    {
        QFETCH(QString, path);
        Rig rig(QDateTime(QDate(2025, 1, 31), QTime(12, 0)));
        rig.window.ShowCalendarWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
        // Starts as minimized, so the last check fails if the events hook was never called.
        Qt::WindowStates underEvents = Qt::WindowMinimized;
        // Takes the place of the rig's own hook to see the window's state at the moment the events
        // open; being restored after that would be too late.
        rig.window.windowOpeners().events = [&](const QDate& d) {
            rig.eventsOpened << d;
            underEvents = rig.window.windowState();
        };
        rig.window.showMinimized();
        QVERIFY(rig.window.windowState() & Qt::WindowMinimized);
        if (path == QLatin1String("click"))
            rig.window.tray().orvSysTray_MouseClick(0, 1);
        else if (path == QLatin1String("restore"))
            rig.window.trayMenuWindow()->mnuMainB(8)->trigger();
        else if (path == QLatin1String("double"))
            rig.window.tray().orvSysTray_MouseDblClick(0, 1);
        else
            rig.window.trayMenuWindow()->mnuMainB(5)->trigger();
        QVERIFY(rig.window.isVisible());
        // The minimized bit alone is looked at, so other state bits the window manager may set do
        // not matter.
        QCOMPARE(rig.window.windowState() & Qt::WindowMinimized, Qt::WindowStates());
        QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
        if (path == QLatin1String("double") || path == QLatin1String("events")) {
            QCOMPARE(rig.eventsOpened, QList<QDate>{QDate(2025, 1, 31)});
            QCOMPARE(underEvents & Qt::WindowMinimized, Qt::WindowStates());
        }
    }

    // The calendar, alarm and events windows offer a close box only; the flags
    // are what Qt turns into the window manager's hints and its own title bar.
    void closeBoxOnly_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("calendar") << "calendar";
        QTest::newRow("alarm") << "alarm";
        QTest::newRow("events") << "events";
    }
    void closeBoxOnly()
    {
        QFETCH(QString, window);
        Rig rig(QDateTime(QDate(2025, 1, 31), QTime(12, 0)));
        // Declared after the rig, so the window made here is destroyed before the state and the
        // parent window it uses. For the calendar row it stays empty and w keeps pointing at the
        // rig's window.
        std::unique_ptr<QWidget> own;
        QWidget* w = &rig.window;
        if (window == QLatin1String("alarm"))
            own = std::make_unique<frmTavCalAlarm>(rig.state);
        else if (window == QLatin1String("events"))
            own = std::make_unique<frmEvents>(rig.state, &rig.window);
        if (own)
            w = own.get();
        const Qt::WindowFlags flags = w->windowFlags();
        // With this flag Qt adds no title bar buttons by itself, so the hints checked below are
        // what the window offers.
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowFullscreenButtonHint));
    }

    void statusBarShowsTimeAndDate()
    {
        Rig rig(QDateTime(QDate(2025, 1, 31), QTime(22, 42, 7)));
        rig.window.Timer1()->stop();
        rig.window.clockLoop().tick();
        // Ticks while hidden leave the panels alone; showing brings them up to date.
        rig.clock.set(QDateTime(QDate(2025, 1, 31), QTime(23, 59, 58)));
        // The clock stood at 22:42:07 for the tick while hidden. Showing the window has to read it
        // anew, or the old time would stay until the next tick.
        rig.window.ShowCalendarWindow();
        QCOMPARE(rig.window.calendarGrid().statusPanel(2)->text(), TimeText::systemTime(QTime(23, 59, 58)));
        QCOMPARE(rig.window.calendarGrid().statusPanel(3)->text(), TimeText::shortDate(QDate(2025, 1, 31)));
        // Crosses midnight with the window shown: one tick has to bring both the time and the date
        // panel to the new day.
        rig.clock.set(QDateTime(QDate(2025, 2, 1), QTime(0, 0, 1)));
        rig.window.clockLoop().tick();
        QCOMPARE(rig.window.calendarGrid().statusPanel(2)->text(), TimeText::systemTime(QTime(0, 0, 1)));
        QCOMPARE(rig.window.calendarGrid().statusPanel(3)->text(), TimeText::shortDate(QDate(2025, 2, 1)));
        QCOMPARE(rig.window.calendarGrid().statusPanel(1)->text(), QStringLiteral("Double Click on a Day to View Events"));
        QCOMPARE(rig.window.calendarGrid().statusPanel(3)->toolTip(), QStringLiteral("Click here to goto Today"));
    }

    // Minimized or maximized, the status bar time stands still; back in the
    // normal state it follows the clock again.
    void statusBarTimeInTheNormalStateOnly_data()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("minimized") << int(Qt::WindowMinimized);
        QTest::newRow("maximized") << int(Qt::WindowMaximized);
    }
    void statusBarTimeInTheNormalStateOnly()
    {
        QFETCH(int, state);
        const QDate day(2025, 1, 31);
        Rig rig(QDateTime(day, QTime(10, 0, 0)));
        rig.window.Timer1()->stop();
        rig.window.ShowCalendarWindow();
        rig.window.setWindowState(Qt::WindowStates(state));
        rig.clock.set(QDateTime(day, QTime(10, 0, 5)));
        rig.window.clockLoop().tick();
        // Five seconds and a tick have passed, yet the panel still has the time from when the
        // window was shown.
        QCOMPARE(rig.window.calendarGrid().statusPanel(2)->text(), TimeText::systemTime(QTime(10, 0, 0)));
        rig.window.setWindowState(Qt::WindowNoState);
        rig.window.ShowCalendarWindow();
        // A new second, 10:00:06, shows that the tick itself moves the panel again, and not just
        // the showing before it.
        rig.clock.set(QDateTime(day, QTime(10, 0, 6)));
        rig.window.clockLoop().tick();
        QCOMPARE(rig.window.calendarGrid().statusPanel(2)->text(), TimeText::systemTime(QTime(10, 0, 6)));
    }

    // The largest size the font dialog offers, on a small screen: the windows
    // show a smaller font rather than grow past the screen; the stored size stays.
    void largeFontFitsTheScreen()
    {
        // The settings are written by hand before the rig exists, because the look is read during
        // loading. On a first run the directory may not be there yet.
        QDir().mkpath(QFileInfo(m_home.settingsPath()).absolutePath());
        QFile ini(m_home.settingsPath());
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[CalendarDisplay]\nFont.Size=72\n");
        ini.close();
        Rig rig(QDateTime(QDate(2025, 1, 31), QTime(12, 0)));
        // The available area leaves out panels and docks, and the window is measured with its
        // frame, so title bar and borders have to fit as well.
        const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
        QCOMPARE(rig.window.Cal1(1)->appearance().FontSize, 72.0);
        rig.window.ShowCalendarWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
        QVERIFY2(rig.window.frameGeometry().width() <= room.width() && rig.window.frameGeometry().height() <= room.height(),
                 qPrintable(QStringLiteral("%1x%2 on %3x%4").arg(rig.window.frameGeometry().width())
                                .arg(rig.window.frameGeometry().height()).arg(room.width()).arg(room.height())));
        for (int i = 1; i <= 4; ++i) {
            // The font in use has to shrink while the look keeps 72. The lower bound catches a
            // shrinking that runs down to nothing.
            QVERIFY(rig.window.Cal1(i)->font().pointSizeF() < 72.0);
            QVERIFY(rig.window.Cal1(i)->font().pointSizeF() >= 1.0);
        }
        QCOMPARE(rig.window.Cal1(1)->appearance().FontSize, 72.0);
        // What is saved is the stored size, not the one shown.
        rig.window.menus().mnuIconColor(1)->trigger();
        // The icon set command just before saved the settings. A fresh store reads them back, so a
        // shrunken size that had slipped into the saved look would be seen here.
        SettingsStore reread;
        QCOMPARE(reread.read(QStringLiteral("CalendarDisplay"), QStringLiteral("Font.Size"), QString()), QStringLiteral("72"));

        // The options window gets the stored look with size 72 and has to shrink its own sample
        // calendar in the same way.
        frmCustomColors options(rig.window.Cal1(1)->appearance(), QDate(2025, 1, 31));
        options.show();
        QVERIFY(QTest::qWaitForWindowExposed(&options));
        QVERIFY(options.frameGeometry().width() <= room.width() && options.frameGeometry().height() <= room.height());
        QVERIFY(options.findChild<QCalendarWidget*>()->font().pointSizeF() < 72.0);
    }
};

QTEST_MAIN(TestCalendarWindow)
#include "tst_calendarwindow.moc"
