#pragma once

#include "appearance/CalendarAppearance.h"

#include <QCalendarWidget>

// One of the four month calendars: a six-week grid of 42 day cells with the
// neighbouring months' days, per-day bold marks, and the stored look.
class MonthCalendar : public QCalendarWidget
{
    Q_OBJECT
public:
    static constexpr int CellCount = 42;

    MonthCalendar(int index, QWidget* parent = nullptr);

    int Index() const { return m_index; }

    // The date in day cell k (1 .. 42), counted row by row from the top left.
    QDate VisibleDays(int k) const;
    bool DayBold(const QDate& d) const;
    void setDayBold(const QDate& d, bool bold);

    // Shows the month of `date` and selects `date`.
    void showDate(const QDate& date);

    const CalendarAppearance& appearance() const { return m_look; }
    void setAppearance(const CalendarAppearance& look);

private:
    int m_index;
    CalendarAppearance m_look;
};
