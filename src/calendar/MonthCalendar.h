#pragma once

#include "storage/CalendarAppearance.h"

#include <QCalendarWidget>
#include <QColor>
#include <QHash>
#include <QList>
#include <QTimer>

class QTableView;

// One of the four month calendars: a six-week grid of 42 day cells with the
// neighbouring months' days, per-day bold marks, today ringed, and the stored
// look.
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

    // A bar at the foot of a day's cell, a piece per other calendar with items
    // that day, in its colour; apart from the bold of the own events.
    static constexpr int MaxMarks = 3;
    QList<QColor> dayMarks(const QDate& d) const { return m_marks.value(d); }
    void setDayMarks(const QDate& d, const QList<QColor>& colours);

    // Shows the month of `date` and selects `date`.
    void showDate(const QDate& date);

    // The day drawn with the today ring; an invalid date rings none.
    QDate today() const { return m_today; }
    void setToday(const QDate& today);
    // The date of the day cell under a point of the cell view's viewport.
    QDate dateAt(const QPoint& viewportPos) const;
    QTableView* cellView() const { return m_view; }

    const CalendarAppearance& appearance() const { return m_look; }
    void setAppearance(const CalendarAppearance& look);

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isOtherMonth(const QDate& d) const;
    bool filterCellMouse(QEvent* event);
    void turnToPendingDay();

    int m_index;
    CalendarAppearance m_look;
    QDate m_today;
    QHash<QDate, QList<QColor>> m_marks;
    QTableView* m_view = nullptr;
    // A click on a grey day waits one double-click time before it turns the
    // page, so that a double click opens the day that was clicked.
    QDate m_pendingDay;
    QTimer m_pendingTimer;
};
