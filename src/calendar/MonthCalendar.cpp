#include "MonthCalendar.h"

#include "appearance/CalendarLook.h"

#include <QTextCharFormat>

MonthCalendar::MonthCalendar(int index, QWidget* parent)
    : QCalendarWidget(parent)
    , m_index(index)
{
    setObjectName(QStringLiteral("Cal1_%1").arg(index));
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    setDateEditEnabled(false);
    setGridVisible(false);
    setFirstDayOfWeek(locale().firstDayOfWeek());
    setAppearance(m_look);
}

QDate MonthCalendar::VisibleDays(int k) const
{
    const QDate first(yearShown(), monthShown(), 1);
    int column = (first.dayOfWeek() - int(firstDayOfWeek()) + 7) % 7;
    // Like the view itself, always show at least one day of the previous month.
    if (column < 1)
        column += 7;
    return first.addDays(qint64(k - 1 - column));
}

bool MonthCalendar::DayBold(const QDate& d) const
{
    return dateTextFormat(d).fontWeight() >= QFont::Bold;
}

void MonthCalendar::setDayBold(const QDate& d, bool bold)
{
    if (DayBold(d) == bold)
        return;
    QTextCharFormat f;
    if (bold)
        f.setFontWeight(QFont::Bold);
    setDateTextFormat(d, f);
}

void MonthCalendar::showDate(const QDate& date)
{
    setSelectedDate(date);
    setCurrentPage(date.year(), date.month());
}

void MonthCalendar::setAppearance(const CalendarAppearance& look)
{
    m_look = look;
    ApplyCalendarAppearance(this, m_look);
    updateGeometry();
}
