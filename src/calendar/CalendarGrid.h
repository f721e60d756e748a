#pragma once

#include "storage/CalendarAppearance.h"

#include <QDate>
#include <QColor>
#include <QList>
#include <QMap>
#include <QVector>
#include <QWidget>
#include <array>
#include <functional>

class AppState;
class MonthCalendar;
class QCalendarWidget;
class QDateTime;
class QMainWindow;
class StatusPanel;

// The calendar window's content: the four month calendars in a 2 x 2 grid,
// their bold days and locked scrolling, and the status bar below them.
//
// The calendars and the status bar are made a second after start or when
// first wanted, whichever comes first: none of them is seen before, and
// making them (with the font database they load) was most of the work
// before the tray icons appeared. What is asked of them meanwhile waits.
class CalendarGrid : public QWidget
{
    Q_OBJECT
public:
    static constexpr int CalendarCount = 4;

    // Becomes the central widget of `window`, whose status bar it fills.
    CalendarGrid(AppState& state, QMainWindow& window);

    void build();
    bool isBuilt() const { return m_cal[0] != nullptr; }

    // Calendar 1 top left, 2 top right, 3 bottom left, 4 bottom right.
    MonthCalendar* Cal1(int index);
    QList<QCalendarWidget*> calendars();
    // StatusBar1's panels 1 .. 4.
    StatusPanel* statusPanel(int index);

    bool ScrollLocked = true;
    bool SyncingMonths = false;

    void CalendarToday();
    void UpdateBold();
    // The other calendars' colours per day of a range of days (first, last).
    using DayMarkSource = std::function<QMap<QDate, QVector<QColor>>(const QDate& first, const QDate& last)>;
    void setDayMarkSource(DayMarkSource source);
    // The other calendars' items changed: their marks are drawn again.
    void UpdateMarks();
    // The look, held by calendar 1 once it exists.
    const CalendarAppearance& appearance() const;
    void setAppearance(const CalendarAppearance& look);
    // Calendars 2 .. 4 take calendar 1's look.
    void copyAppearance();
    void showWeekNumbers(bool shown);
    // Puts the calendars 2 px apart and sizes the grid around them.
    void layOut();
    void showTime(const QDateTime& now);
    void setScrollPicture(bool locked);
    void StatusBar1_PanelClick(int panel);

signals:
    // The calendars were made; the window lays itself out around them.
    void built();
    void dayDoubleClicked(int index, const QDate& date);

private:
    void buildStatusBar();
    void Cal1_GetDayBold(int index);
    void markBoldDays(MonthCalendar* cal);
    void markOtherDays(MonthCalendar* cal);

    AppState& m_state;
    QMainWindow& m_window;
    std::array<MonthCalendar*, CalendarCount> m_cal{};
    std::array<StatusPanel*, 4> m_panels{};
    CalendarAppearance m_look;
    bool m_weekNumbers = false;
    DayMarkSource m_markSource;
};
