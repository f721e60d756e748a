#include "MonthCalendar.h"

#include "appearance/CalendarLook.h"

#include <QApplication>
#include <cmath>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QTableView>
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

    // Looked up by the object name Qt gives its inner view. If the lookup fails, m_view stays
    // null, dateAt returns invalid dates and no click is held back.
    m_view = findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    if (m_view)
        m_view->viewport()->installEventFilter(this);
    m_pendingTimer.setSingleShot(true);
    connect(&m_pendingTimer, &QTimer::timeout, this, &MonthCalendar::turnToPendingDay);
}

QDate MonthCalendar::VisibleDays(int k) const
{
    const QDate first(yearShown(), monthShown(), 1);
    // Column of the 1st, with + 7 keeping the remainder from going negative. With Monday first (1)
    // and the 1st on a Wednesday (3), this gives 2, so cell 3 is the 1st.
    int column = (first.dayOfWeek() - int(firstDayOfWeek()) + 7) % 7;
    // Like the view itself, always show at least one day of the previous month.
    if (column < 1)
        column += 7;
    return first.addDays(qint64(k - 1 - column));
}

QDate MonthCalendar::dateAt(const QPoint& viewportPos) const
{
    if (!m_view)
        return {};
    const QModelIndex cell = m_view->indexAt(viewportPos);
    if (!cell.isValid())
        return {};
    // The header row of weekday names and the week number column are cells too.
    const int row = cell.row() - (horizontalHeaderFormat() == NoHorizontalHeader ? 0 : 1);
    const int column = cell.column() - (verticalHeaderFormat() == NoVerticalHeader ? 0 : 1);
    if (row < 0 || column < 0 || row >= 6 || column >= 7)
        return {};
    // Cells count from 1 while row and column count from 0: row 1, column 2 is cell 10.
    return VisibleDays(row * 7 + column + 1);
}

bool MonthCalendar::DayBold(const QDate& d) const
{
    return dateTextFormat(d).fontWeight() >= QFont::Bold;
}

void MonthCalendar::setDayBold(const QDate& d, bool bold)
{
    if (DayBold(d) == bold)
        return;
    // The new format replaces the date's whole format, so removing bold also drops any other
    // formatting set for that date.
    QTextCharFormat f;
    if (bold)
        f.setFontWeight(QFont::Bold);
    setDateTextFormat(d, f);
}

void MonthCalendar::setDayMarks(const QDate& d, const QList<QColor>& colours)
{
    const QList<QColor> shown = colours.mid(0, MaxMarks);
    if (m_marks.value(d) == shown)
        return;
    if (shown.isEmpty())
        m_marks.remove(d);
    else
        m_marks.insert(d, shown);
    if (m_view)
        m_view->viewport()->update();
}

void MonthCalendar::showDate(const QDate& date)
{
    // Drops a held click, whose timer would otherwise turn the page away from the date shown here.
    m_pendingTimer.stop();
    m_pendingDay = QDate();
    setSelectedDate(date);
    setCurrentPage(date.year(), date.month());
}

void MonthCalendar::setToday(const QDate& today)
{
    if (today == m_today)
        return;
    m_today = today;
    if (m_view)
        m_view->viewport()->update();
}

void MonthCalendar::setAppearance(const CalendarAppearance& look)
{
    m_look = look;
    ApplyCalendarAppearance(this, m_look);
    updateGeometry();
}

void MonthCalendar::paintCell(QPainter* painter, const QRect& rect, QDate date) const
{
    QCalendarWidget::paintCell(painter, rect, date);
    const auto marks = m_marks.constFind(date);
    if (marks != m_marks.cend()) {
        // A bar along the foot of the cell, one piece per calendar, clear of
        // the figure and apart from the bold of the own events.
        painter->save();
        painter->setPen(Qt::NoPen);
        const qreal thick = qMax<qreal>(2.0, std::round(rect.height() / 8.0));
        const qreal total = std::round(rect.width() * 0.7);
        const qreal gap = 1.0;
        const int n = int(marks->size());
        const qreal piece = (total - gap * (n - 1)) / n;
        qreal x = rect.left() + std::round((rect.width() - total) / 2.0);
        // Inside today's ring, which is drawn over the cell's edge.
        const qreal ring = date == m_today ? qMax<qreal>(1.5, rect.height() / 10.0) : 0.0;
        const qreal y = rect.bottom() + 1 - thick - 1 - std::ceil(ring);
        for (const QColor& c : *marks) {
            painter->fillRect(QRectF(x, y, piece, thick), c);
            x += piece + gap;
        }
        painter->restore();
    }
    if (date != m_today || !m_today.isValid())
        return;
    // A ring, so today stays apart from the selection's fill and from the
    // bold event days.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const qreal width = qMax<qreal>(1.5, rect.height() / 10.0);
    painter->setPen(QPen(TodayRingColor(), width));
    painter->setBrush(Qt::NoBrush);
    const qreal inset = width / 2 + 0.5;
    painter->drawRoundedRect(QRectF(rect).adjusted(inset, inset, -inset, -inset), rect.height() / 3.0,
                             rect.height() / 3.0);
    painter->restore();
}

bool MonthCalendar::isOtherMonth(const QDate& d) const
{
    // An invalid date counts as not being in another month, so presses on header cells go on to
    // the view.
    return d.isValid() && (d.month() != monthShown() || d.year() != yearShown());
}

bool MonthCalendar::eventFilter(QObject* watched, QEvent* event)
{
    if (m_view && watched == m_view->viewport() && filterCellMouse(event))
        return true;
    return QCalendarWidget::eventFilter(watched, event);
}

bool MonthCalendar::filterCellMouse(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton || !isEnabled())
        return false;

    // The view turns the page on the first click of a grey day, so the second
    // click would land on another date: hold the first click back instead.
    if (type == QEvent::MouseButtonDblClick) {
        QDate day = m_pendingDay;
        if (!day.isValid()) {
            const QDate under = dateAt(mouse->position().toPoint());
            if (!isOtherMonth(under))
                return false;
            day = under;
        }
        // Cleared before the signal, since a slot that processes events could otherwise let the
        // timer turn the page meanwhile.
        m_pendingTimer.stop();
        m_pendingDay = QDate();
        emit activated(day);
        return true;
    }
    if (m_pendingDay.isValid())
        return true; // the second press of a double click
    const QDate day = dateAt(mouse->position().toPoint());
    if (!isOtherMonth(day))
        return false;
    m_pendingDay = day;
    m_pendingTimer.start(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    if (m_view)
        m_view->setFocus(Qt::MouseFocusReason);
    return true;
}

void MonthCalendar::turnToPendingDay()
{
    // A single click on a grey day: what the view would have done at once.
    const QDate day = m_pendingDay;
    m_pendingDay = QDate();
    if (!day.isValid())
        return;
    setSelectedDate(day);
    setCurrentPage(day.year(), day.month());
    // The view never received the press, so the signal has to be emitted here.
    emit clicked(day);
}
