/*
 * Gives screen readers a table with one object per cell for a MonthCalendar's day grid. The
 * installed factory recognises the calendar's view and answers with a grid object, which makes
 * cell objects when they are first asked for and keeps their ids until it is destroyed. A cell
 * stores only its child number; its model index, date, text, role and state are worked out again
 * at each call from the view and the calendar. Grid and cells must therefore agree on how a row
 * and column turn into a child number.
 */
#include "CalendarAccessible.h"

#include "MonthCalendar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>

namespace {

class DayGridAccessible;

// One cell of the grid. Child numbers follow Qt's own for table views, which
// counts a header row and column whether they are shown or not; the view's
// focus events name cells by these numbers. Those header places exist but
// are never shown.
class DayCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    DayCellAccessible(QTableView* view, MonthCalendar* calendar, int child)
        : m_view(view)
        , m_calendar(calendar)
        , m_child(child)
    {
    }

    int childNumber() const { return m_child; }

    // The view's model cell; invalid for the header places.
    QModelIndex modelIndex() const
    {
        if (!m_view || !m_view->model())
            return {};
        // One more than the model's columns, for the header column. With 7 model columns a row has
        // 8 places: child 9 gives row 9 / 8 - 1 = 0 and column 9 % 8 - 1 = 0, the first model
        // cell, while child 8 gives column -1 and so an invalid index. DayGridAccessible::cellAt()
        // does the reverse sum; change both together.
        const int columns = m_view->model()->columnCount() + 1;
        return m_view->model()->index(m_child / columns - 1, m_child % columns - 1);
    }

    // Both pointers clear themselves when their widget is destroyed, so a cell still held by a
    // client then reports itself invalid instead of reaching into a dead widget.
    bool isValid() const override { return m_view && m_calendar; }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_view); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

    // Tries the meanings of a cell in turn: a day, a week number, a weekday name, and last
    // whatever text the model shows. Only the name is answered; other kinds of text are empty.
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !isValid())
            return {};
        const QModelIndex index = modelIndex();
        if (!index.isValid())
            return {};
        const QDate date = m_calendar->dateForCell(index.row(), index.column());
        if (date.isValid())
            return m_calendar->dayText(date);
        if (isWeekNumber(index))
            return MonthCalendar::tr("Week %1").arg(index.data(Qt::DisplayRole).toString());
        // A weekday name of the header row: in full.
        const QDate below = m_calendar->dateForCell(index.row() + 1, index.column());
        // The weekday comes from the day one row further down: if that is a Monday, the header
        // cell says "Monday" in the calendar's own language. Where the cell below has no date
        // either, the model's text is used.
        if (below.isValid())
            return m_calendar->locale().dayName(below.dayOfWeek(), QLocale::LongFormat);
        return index.data(Qt::DisplayRole).toString();
    }

    QRect rect() const override
    {
        const QModelIndex index = modelIndex();
        if (!isValid() || !index.isValid())
            return {};
        // visualRect() answers in viewport coordinates, but accessibility clients expect screen
        // coordinates, so the corner is mapped and the size kept.
        const QRect cell = m_view->visualRect(index);
        return QRect(m_view->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }

    QAccessible::Role role() const override
    {
        const QModelIndex index = modelIndex();
        // The order of the tests matters: isDay() uses m_calendar without checking it, so
        // isValid() has to come first. Places without a model cell also answer Cell.
        if (!isValid() || !index.isValid() || isDay(index))
            return QAccessible::Cell;
        return isWeekNumber(index) ? QAccessible::RowHeader : QAccessible::ColumnHeader;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        const QModelIndex index = modelIndex();
        // A header place is invisible and nothing else; the day tests below need a valid index and
        // a living calendar.
        if (!isValid() || !index.isValid()) {
            s.invisible = true;
            return s;
        }
        if (!m_view->isVisible())
            s.invisible = true;
        if (isDay(index)) {
            s.focusable = true;
            s.selectable = true;
            s.selected = isSelected();
            // The current cell counts as focused only while the view has the keyboard focus, which
            // matches DayGridAccessible::focusChild().
            s.focused = m_view->hasFocus() && m_view->currentIndex() == index;
        }
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // The cast picks the right base of the two before the pointer becomes a void*; returning
        // plain this would hand out the address of the wrong base.
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override
    {
        const QModelIndex index = modelIndex();
        return isValid() && index.isValid() && m_calendar->dateForCell(index.row(), index.column()) == m_calendar->selectedDate();
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    // An invalid index answers -1, so the header places have row and column -1.
    int columnIndex() const override { return modelIndex().column(); }
    int rowIndex() const override { return modelIndex().row(); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    bool isDay(const QModelIndex& index) const
    {
        return m_calendar->dateForCell(index.row(), index.column()).isValid();
    }
    bool isWeekNumber(const QModelIndex& index) const
    {
        // Week numbers stand in column 0 while the vertical header is on. Row 0 is left out when
        // weekday names are shown, since its first cell is then the corner above the numbers;
        // without weekday names row 0 already holds a week.
        return index.column() == 0 && m_calendar->verticalHeaderFormat() != QCalendarWidget::NoVerticalHeader
            && (index.row() > 0 || m_calendar->horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader);
    }

    QPointer<QTableView> m_view;
    QPointer<MonthCalendar> m_calendar;
    int m_child;
};

// The table around the cells. Each cell object is tied to a place, not to a day: when the month
// changes, the same object answers for the day now shown there.
class DayGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    DayGridAccessible(QTableView* view, MonthCalendar* calendar)
        : QAccessibleWidget(view, QAccessible::Table)
        , m_calendar(calendar)
    {
    }

    ~DayGridAccessible() override
    {
        // The cells were handed to Qt's registry, which would keep them after the grid is gone, so
        // they are deleted through it by id.
        for (const QAccessible::Id id : std::as_const(m_cells))
            QAccessible::deleteAccessibleInterface(id);
    }

    // The cast holds because calendarFactory() makes a grid only for an object that calendarOf()
    // has found to be a QTableView.
    QTableView* view() const { return static_cast<QTableView*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && m_calendar)
            return m_calendar->accessibleName();
        return QAccessibleWidget::text(t);
    }

    int childCount() const override
    {
        const QAbstractItemModel* model = view()->model();
        // Counts the header places too: 7 rows and 7 columns make 8 * 8 = 64 children, though
        // rowCount() and columnCount() both say 7.
        return model ? (model->rowCount() + 1) * (model->columnCount() + 1) : 0;
    }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount() || !m_calendar)
            return nullptr;
        // An id of 0 means the cell has not been made yet. Otherwise the same object is returned
        // each time, so clients can compare cells by pointer.
        if (const QAccessible::Id id = m_cells.value(index))
            return QAccessible::accessibleInterface(id);
        auto* cell = new DayCellAccessible(view(), m_calendar, index);
        m_cells.insert(index, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // The class check turns away other interfaces, the parent check a cell that belongs to
        // another calendar's grid.
        if (const auto* cell = dynamic_cast<const DayCellAccessible*>(child)) {
            if (cell->parent() == this)
                return cell->childNumber();
        }
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The point arrives in screen coordinates, while indexAt() wants those of the viewport.
        const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        if (!view()->hasFocus())
            return nullptr;
        const QModelIndex current = view()->currentIndex();
        return current.isValid() ? cellAt(current.row(), current.column()) : nullptr;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // The model's rows and columns: the weekday names are its first row.
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        const QAbstractItemModel* model = view()->model();
        if (!model || row < 0 || column < 0 || row >= model->rowCount() || column >= model->columnCount())
            return nullptr;
        // Adds 1 to row and column for the header places: with 7 columns, row 0 and column 0 give
        // 1 * 8 + 0 + 1 = 9, which DayCellAccessible::modelIndex() turns back into (0, 0).
        return child((row + 1) * (model->columnCount() + 1) + column + 1);
    }
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int columnCount() const override { return view()->model() ? view()->model()->columnCount() : 0; }
    int rowCount() const override { return view()->model() ? view()->model()->rowCount() : 0; }
    int selectedCellCount() const override { return selectedCells().size(); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        // A view without a model has no selection model.
        if (!view()->selectionModel())
            return cells;
        for (const QModelIndex& index : view()->selectionModel()->selectedIndexes()) {
            if (QAccessibleInterface* cell = cellAt(index.row(), index.column()))
                cells.append(cell);
        }
        return cells;
    }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    QPointer<MonthCalendar> m_calendar;
    mutable QHash<int, QAccessible::Id> m_cells;
};

// Returns the calendar that owns this view, or null for any other object. The name is the one Qt
// gives the table inside a QCalendarWidget; the last test makes sure the calendar itself knows the
// view as its cell view.
MonthCalendar* calendarOf(QObject* object)
{
    auto* view = qobject_cast<QTableView*>(object);
    if (!view || view->objectName() != QLatin1String("qt_calendar_calendarview"))
        return nullptr;
    auto* calendar = qobject_cast<MonthCalendar*>(view->parentWidget());
    return calendar && calendar->cellView() == view ? calendar : nullptr;
}

// Asked for every class of an object from the most derived up, so it sees the
// view before Qt's table factory does.
QAccessibleInterface* calendarFactory(const QString&, QObject* object)
{
    MonthCalendar* calendar = calendarOf(object);
    // Null lets Qt go on to its other factories, so other widgets keep their usual interfaces.
    return calendar ? new DayGridAccessible(static_cast<QTableView*>(object), calendar) : nullptr;
}

} // namespace

void UseCalendarAccessibility(QTableView* view)
{
    // Can be called again for each calendar: Qt ignores a factory that is already installed.
    QAccessible::installFactory(calendarFactory);
    if (!QAccessible::isActive())
        return;
    // Something may have asked for the view while the calendar was being
    // made, before it could be known as ours: give it the grid instead.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view);
    // Deleting the cached interface is enough: the next query asks the factories again, and
    // calendarOf() now recognises the view.
    if (iface && !dynamic_cast<DayGridAccessible*>(iface))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}
