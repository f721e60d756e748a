#include "MonthCalendar.h"

#include "CalendarAccessible.h"
#include "appearance/CalendarLook.h"

#include <QApplication>
#include <cmath>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QTableView>
#include <QTextCharFormat>
#include <QToolButton>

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

    m_view = findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    if (m_view) {
        m_view->viewport()->installEventFilter(this);
        m_view->installEventFilter(this);
        UseCalendarAccessibility(m_view);
    }
    if (auto* prev = findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth")))
        prev->setAccessibleName(tr("Previous month"));
    if (auto* next = findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth")))
        next->setAccessibleName(tr("Next month"));
    if (auto* year = findChild<QWidget*>(QStringLiteral("qt_calendar_yearedit")))
        year->setAccessibleName(tr("Year"));
    connect(this, &QCalendarWidget::currentPageChanged, this, &MonthCalendar::nameForScreenReaders);
    nameForScreenReaders();
    showSelectionForFocus();
    m_pendingTimer.setSingleShot(true);
    connect(&m_pendingTimer, &QTimer::timeout, this, &MonthCalendar::turnToPendingDay);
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

QDate MonthCalendar::dateAt(const QPoint& viewportPos) const
{
    if (!m_view)
        return {};
    const QModelIndex cell = m_view->indexAt(viewportPos);
    if (!cell.isValid())
        return {};
    return dateForCell(cell.row(), cell.column());
}

QDate MonthCalendar::dateForCell(int row, int column) const
{
    // The header row of weekday names and the week number column are cells too.
    row -= horizontalHeaderFormat() == NoHorizontalHeader ? 0 : 1;
    column -= verticalHeaderFormat() == NoVerticalHeader ? 0 : 1;
    if (row < 0 || column < 0 || row >= 6 || column >= 7)
        return {};
    return VisibleDays(row * 7 + column + 1);
}

QString MonthCalendar::dayText(const QDate& d) const
{
    QString text = locale().toString(d, QLocale::LongFormat);
    if (d == m_today)
        text = tr("%1, today").arg(text);
    if (DayBold(d))
        text = tr("%1, has events").arg(text);
    return text;
}

void MonthCalendar::nameForScreenReaders()
{
    const QString month = tr("%1 %2", "month name, year")
                              .arg(locale().standaloneMonthName(monthShown()), QString::number(yearShown()));
    const QString name = tr("Calendar %1, %2").arg(m_index).arg(month);
    if (name == accessibleName())
        return;
    setAccessibleName(name);
    if (m_view)
        m_view->setAccessibleName(name);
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
    showSelectionForFocus();
    updateGeometry();
}

bool MonthCalendar::showsFocus() const
{
    // The window's focus, kept while another window is active: the look
    // does not change with every click elsewhere.
    return m_view && window()->focusWidget() == m_view;
}

void MonthCalendar::showSelectionForFocus()
{
    if (!m_view)
        return;
    // The four selected days would look alike: only the calendar the keys
    // go to fills its own, the others tint theirs.
    const bool focused = showsFocus();
    QPalette cells = m_view->palette();
    const QPalette before = cells;
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        QColor fill = palette().color(group, QPalette::Highlight);
        QColor text = palette().color(group, QPalette::HighlightedText);
        if (!focused) {
            const QColor base = cells.color(group, QPalette::Base);
            const qreal share = 0.3;
            fill = QColor::fromRgbF(float(fill.redF() * share + base.redF() * (1 - share)),
                                    float(fill.greenF() * share + base.greenF() * (1 - share)),
                                    float(fill.blueF() * share + base.blueF() * (1 - share)));
            text = cells.color(group, QPalette::Text);
        }
        cells.setColor(group, QPalette::Highlight, fill);
        cells.setColor(group, QPalette::HighlightedText, text);
    }
    if (cells != before)
        m_view->setPalette(cells);
}

QColor MonthCalendar::todayRingColor() const
{
    const QPalette& cells = m_view ? m_view->palette() : palette();
    return TodayRingColor(cells.color(QPalette::Active, QPalette::Base));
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
    painter->setPen(QPen(todayRingColor(), width));
    painter->setBrush(Qt::NoBrush);
    const qreal inset = width / 2 + 0.5;
    painter->drawRoundedRect(QRectF(rect).adjusted(inset, inset, -inset, -inset), rect.height() / 3.0,
                             rect.height() / 3.0);
    painter->restore();
}

bool MonthCalendar::isOtherMonth(const QDate& d) const
{
    return d.isValid() && (d.month() != monthShown() || d.year() != yearShown());
}

bool MonthCalendar::eventFilter(QObject* watched, QEvent* event)
{
    if (m_view && watched == m_view->viewport() && filterCellMouse(event))
        return true;
    // A new look sets the view's palette afresh.
    if (m_view && watched == m_view
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut
            || event->type() == QEvent::PaletteChange))
        showSelectionForFocus();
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
    emit clicked(day);
}
