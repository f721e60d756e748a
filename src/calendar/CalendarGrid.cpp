/*
 * Runs four month calendars and a status bar as one view. build() makes them once; the look and
 * week number setting given earlier wait in members and are applied at its end, and from then on
 * calendar 1 holds the look. A page change in any calendar goes to Cal1_GetDayBold(), which moves
 * the others along while scrolling is locked and then renews the day marks. ScrollLocked says
 * whether months move together, and SyncingMonths keeps the moves made here from starting another
 * round.
 */
#include "CalendarGrid.h"

#include "MonthCalendar.h"
#include "StatusPanel.h"
#include "appearance/CalendarLook.h"
#include "platform/Clock.h"
#include "platform/PngImage.h"
#include "shared/ScreenMetrics.h"
#include "platform/TimeText.h"
#include "storage/AppState.h"

#include <QMainWindow>
#include <QStatusBar>

namespace {
const char* const LockedTip = QT_TRANSLATE_NOOP("CalendarGrid", "Locked Calendar Scrolling (Click to Change)");
const char* const IndependentTip =
    QT_TRANSLATE_NOOP("CalendarGrid", "Independent Calendar Scrolling (Click to Change)");
const int GapPx = 2;
} // namespace

CalendarGrid::CalendarGrid(AppState& state, QMainWindow& window)
    : QWidget(&window)
    , m_state(state)
    , m_window(window)
{
    setObjectName(QStringLiteral("calendarGrid"));
    window.setCentralWidget(this);
}

void CalendarGrid::build()
{
    if (isBuilt())
        return;
    // isBuilt() looks at the first entry of m_cal, so the calendars are gathered here and put
    // there only when all four exist.
    std::array<MonthCalendar*, CalendarCount> made{};
    for (int i = 1; i <= CalendarCount; ++i) {
        auto* cal = new MonthCalendar(i, this);
        made[size_t(i - 1)] = cal;
        connect(cal, &QCalendarWidget::currentPageChanged, this, [this, i] { Cal1_GetDayBold(i); });
        connect(cal, &QCalendarWidget::activated, this, [this, i](QDate d) { emit dayDoubleClicked(i, d); });
    }
    // Has to come before buildStatusBar(), which ends with setScrollPicture(), and that does
    // nothing until isBuilt() is true.
    m_cal = made;
    buildStatusBar();
    // What the settings and the event file asked of them meanwhile.
    m_cal[0]->setAppearance(m_look);
    showWeekNumbers(m_weekNumbers);
    UpdateBold();
    emit built();
}

// Makes the calendars if need be. The index runs from 1 to 4; others, 0 included, make at() throw.
MonthCalendar* CalendarGrid::Cal1(int index)
{
    build();
    return m_cal.at(size_t(index - 1));
}

QList<QCalendarWidget*> CalendarGrid::calendars()
{
    build();
    return {m_cal.begin(), m_cal.end()};
}

StatusPanel* CalendarGrid::statusPanel(int index)
{
    build();
    return m_panels.at(size_t(index - 1));
}

void CalendarGrid::buildStatusBar()
{
    QStatusBar* bar = m_window.statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    for (int p = 1; p <= 4; ++p) {
        auto* panel = new StatusPanel(p, bar);
        m_panels[size_t(p - 1)] = panel;
        connect(panel, &StatusPanel::clicked, this, &CalendarGrid::StatusBar1_PanelClick);
    }
    m_panels[0]->setText(tr("Double Click on a Day to View Events"));
    m_panels[0]->setMinimumWidth(ScreenMetrics::twipsToPixelsX(1440));
    m_panels[1]->setMinimumWidth(ScreenMetrics::twipsToPixelsX(1200));
    m_panels[2]->setMinimumWidth(ScreenMetrics::twipsToPixelsX(1000));
    m_panels[2]->setToolTip(tr("Click here to goto Today"));
    m_panels[2]->makeControl(tr("Go to today"));
    m_panels[3]->makeControl(tr("Lock calendar scrolling"));
    m_panels[3]->setCheckable(true);
    m_panels[1]->setAlignment(Qt::AlignCenter);
    m_panels[2]->setAlignment(Qt::AlignCenter);
    m_panels[3]->setAlignment(Qt::AlignCenter);
    // The stretch of 1 gives the first panel all the spare width; the others keep to what they
    // need.
    bar->addWidget(m_panels[0], 1);
    bar->addWidget(m_panels[1]);
    bar->addWidget(m_panels[2]);
    bar->addWidget(m_panels[3]);
    setScrollPicture(ScrollLocked);
}

// Once the calendars exist, m_look is no longer updated, so the look has to be read through here.
const CalendarAppearance& CalendarGrid::appearance() const
{
    return isBuilt() ? m_cal[0]->appearance() : m_look;
}

void CalendarGrid::setAppearance(const CalendarAppearance& look)
{
    if (isBuilt())
        m_cal[0]->setAppearance(look);
    else
        m_look = look;
}

// build() gives the look to calendar 1 only, and setAppearance() changes only that one, so this
// call must follow for the four to match. Before build() it does nothing.
void CalendarGrid::copyAppearance()
{
    if (!isBuilt())
        return;
    for (int i = 2; i <= CalendarCount; ++i)
        m_cal[size_t(i - 1)]->setAppearance(m_cal[0]->appearance());
}

void CalendarGrid::showWeekNumbers(bool shown)
{
    m_weekNumbers = shown;
    if (!isBuilt())
        return;
    for (MonthCalendar* cal : m_cal)
        cal->setVerticalHeaderFormat(shown ? QCalendarWidget::ISOWeekNumbers : QCalendarWidget::NoVerticalHeader);
}

void CalendarGrid::layOut()
{
    // Calendar 1's size serves for all four. With a hint of 200 x 150, calendar 2 starts at x =
    // 202, calendar 3 at y = 152, and the grid becomes 402 x 302.
    const QSize calSize = CalendarSizeHint(Cal1(1));
    for (MonthCalendar* cal : m_cal)
        cal->resize(calSize);
    m_cal[0]->move(0, 0);
    m_cal[1]->move(calSize.width() + GapPx, 0);
    m_cal[2]->move(0, calSize.height() + GapPx);
    m_cal[3]->move(calSize.width() + GapPx, calSize.height() + GapPx);
    setFixedSize(m_cal[1]->x() + calSize.width(), m_cal[2]->y() + calSize.height());
}

void CalendarGrid::showTime(const QDateTime& now)
{
    m_panels[1]->setText(TimeText::systemTime(now.time()));
    m_panels[2]->setText(TimeText::shortDate(now.date()));
    if (isBuilt()) {
        for (MonthCalendar* cal : m_cal)
            cal->setToday(now.date());
    }
}

void CalendarGrid::CalendarToday()
{
    const QDate today = m_state.clock().today();
    for (int i = 1; i <= CalendarCount; ++i)
        Cal1(i)->setToday(today);
    // Which calendar's month happens to change first depends on what they
    // showed before; keep the locked scrolling from moving calendar 1 back to
    // the 1st on the way.
    const bool wasSyncing = SyncingMonths;
    SyncingMonths = true;
    for (int i = 1; i <= CalendarCount; ++i) {
        // Only month and year are used: from 31 January, addMonths(1) stops at the end of
        // February, and the 1st of that month is shown.
        const QDate d = today.addMonths(i - 1);
        Cal1(i)->showDate(QDate(d.year(), d.month(), 1));
        if (i == 1)
            Cal1(1)->showDate(today);
    }
    SyncingMonths = wasSyncing;
}

// Handles a page change of one calendar. The showDate() calls change the pages of the others,
// which brings each back here with SyncingMonths set; those inner calls skip the block and only
// mark their own days.
void CalendarGrid::Cal1_GetDayBold(int index)
{
    if (ScrollLocked && !SyncingMonths) {
        SyncingMonths = true;
        MonthCalendar* moved = Cal1(index);
        const int year = moved->yearShown();
        // The month calendar 1 should show, perhaps outside 1 to 12. If calendar 3 moves to
        // January 2025, base is 1 - 3 + 1 = -1, and the four get November and December 2024,
        // January and February 2025. The values stay between -2 and 15, so one correction by 12 is
        // enough.
        const int base = moved->monthShown() - index + 1;
        for (int i = 1; i <= CalendarCount; ++i) {
            int m = base + i - 1;
            int y = year;
            if (m > 12) {
                m -= 12;
                y = year + 1;
            } else if (m < 1) {
                m += 12;
                y = year - 1;
            }
            Cal1(i)->showDate(QDate(y, m, 1));
        }
        SyncingMonths = false;
    }
    markBoldDays(Cal1(index));
}

void CalendarGrid::UpdateBold()
{
    if (!isBuilt())
        return; // done as they are made
    for (MonthCalendar* cal : m_cal)
        markBoldDays(cal);
}

void CalendarGrid::markBoldDays(MonthCalendar* cal)
{
    for (int k = 1; k <= MonthCalendar::CellCount; ++k) {
        const QDate d = cal->VisibleDays(k);
        // Days without events are set to false as well, so a day that has lost its events also
        // loses its bold.
        cal->setDayBold(d, !m_state.EventDays.value(TimeText::mddKey(d)).isEmpty());
    }
    markOtherDays(cal);
}

void CalendarGrid::setDayMarkSource(DayMarkSource source)
{
    m_markSource = std::move(source);
    UpdateMarks();
}

void CalendarGrid::UpdateMarks()
{
    if (!isBuilt())
        return; // done as they are made
    for (MonthCalendar* cal : m_cal)
        markOtherDays(cal);
}

void CalendarGrid::markOtherDays(MonthCalendar* cal)
{
    const QDate first = cal->VisibleDays(1);
    const QDate last = cal->VisibleDays(MonthCalendar::CellCount);
    // The source is asked once for the whole range shown, not once per day. Without a source the
    // map is empty, and the loop below clears the marks.
    const QMap<QDate, QVector<QColor>> marks = m_markSource ? m_markSource(first, last) : QMap<QDate, QVector<QColor>>();
    for (QDate d = first; d <= last; d = d.addDays(1))
        cal->setDayMarks(d, marks.value(d));
}

void CalendarGrid::setScrollPicture(bool locked)
{
    if (!isBuilt())
        return; // set as the status bar is made
    StatusPanel* panel = m_panels[3];
    panel->setPixmap(QPixmap::fromImage(readPng(locked ? QStringLiteral(":/statusbar/locked.png")
                                                       : QStringLiteral(":/statusbar/independent.png"))));
    panel->setToolTip(tr(locked ? LockedTip : IndependentTip));
    panel->setChecked(locked);
}

// Panels 1 and 2 do nothing. Locking again does not line up the months at once; that happens at
// the next page change.
void CalendarGrid::StatusBar1_PanelClick(int panel)
{
    if (panel == 3) {
        CalendarToday();
    } else if (panel == 4) {
        ScrollLocked = !ScrollLocked;
        setScrollPicture(ScrollLocked);
    }
}
