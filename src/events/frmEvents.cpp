/*
 * A modal window lists the events of one calendar day and lets the user add, edit or delete them.
 * LoadEvents is the single path that fills the list: it looks up the day's slots in the shared
 * AppState table, sorts them by time, and puts the read-only items of other calendars below them.
 * Each command changes the table, directly or through the editor dialog, and then runs LoadEvents
 * again. DayEventIDs ties list rows to table slots, so rows beyond its size belong to the other
 * calendars. While a command runs, m_busy holds back the refresh that a reload of the table would
 * trigger.
 */
#include "frmEvents.h"

#include "appearance/CalendarLook.h"
#include "shared/CenterForm.h"
#include "events/EventFile.h"
#include "events/QuickSort.h"
#include "events/frmEventSet.h"
#include "events/frmOtherItem.h"
#include "platform/WindowFront.h"
#include "platform/DayCount.h"
#include "platform/TimeText.h"
#include "storage/AppState.h"
#include "storage/FileResult.h"

#include <QApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

// LoadEvents appends this text and ShownLine looks for the same text at the end of a line, so both
// must go on using the one constant.
static constexpr const char* AlarmMark = " (Alarm)";

// What the list shows of the other calendars, for a person (or a test)
// reading the log: QT_LOGGING_RULES="tavrin.calendars.debug=true".
Q_LOGGING_CATEGORY(lcListedItems, "tavrin.calendars", QtWarningMsg)

QString EventLineDelegate::ShownLine(const QString& line, const QFontMetrics& fm, int width, int keptTail)
{
    if (fm.horizontalAdvance(line) <= width)
        return line;
    // A tail of 0 gives an empty mark, and the line is then cut at its end like plain text.
    // Without a tail the alarm mark is tried, which a line without an alarm normally lacks.
    const QString mark = keptTail >= 0 ? line.right(keptTail) : QLatin1String(AlarmMark);
    if (!line.endsWith(mark) || mark.isEmpty())
        return fm.elidedText(line, Qt::ElideRight, width);
    const QString body = line.chopped(mark.size());
    // The mark's width is set aside first and the body gets what is left. With 200 pixels and a
    // mark of 50, the body is elided to 150. qMax keeps the body's width from going negative when
    // the mark alone is wider than the cell.
    return fm.elidedText(body, Qt::ElideRight, qMax(0, width - fm.horizontalAdvance(mark))) + mark;
}

int EventLineDelegate::TextWidth(const QStyleOptionViewItem& option)
{
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    // The style's own text margin on both sides, as it draws item text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, option.widget) + 1;
    return option.rect.width() - 2 * margin;
}

QSize EventLineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The base class measures the text; the width is then capped at the viewport, because the list
    // has its horizontal scroll bar switched off and could not show the rest.
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
        size.setWidth(qMin(size.width(), view->viewport()->width()));
    return size;
}

void EventLineDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    int width = TextWidth(*option);
    // qMin means that the decoration can only narrow the width worked out above, never widen it.
    if (option->features & QStyleOptionViewItem::HasDecoration) {
        // The calendar's colour takes some of the line.
        const QStyle* style = option->widget ? option->widget->style() : QApplication::style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, option, option->widget) + 1;
        width = qMin(width, style->subElementRect(QStyle::SE_ItemViewItemText, option, option->widget).width()
                                - 2 * margin);
    }
    // Own events carry no such role, so the data is invalid and -1 makes ShownLine fall back to
    // the alarm mark. listOtherItems sets the role for its rows.
    const QVariant tail = index.data(KeptTailRole);
    option->text = ShownLine(option->text, option->fontMetrics, width, tail.isValid() ? tail.toInt() : -1);
}

static QPushButton* makeButton(const QString& caption, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter pressed in the
    // date field would then trigger one of them.
    b->setAutoDefault(false);
    return b;
}

frmEvents::frmEvents(AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_state(state)
{
    setObjectName(QStringLiteral("frmEvents"));
    setWindowTitle(QStringLiteral("Events for"));

    Label1 = new QLabel(QStringLiteral("Events For"), this);
    dtpDate = new QDateEdit(this);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate->setDisplayFormat(QStringLiteral("MMMM d"));
    dtpDate->setCalendarPopup(true);
    // Qt supplies a calendar widget only once the popup has been switched on, so this must follow
    // setCalendarPopup.
    ApplyPopupCalendarLook(dtpDate->calendarWidget());
    dtpDate->setMinimumDate(QDate(100, 1, 1));
    Label1->setBuddy(dtpDate);

    lstEvents = new QListWidget(this);
    lstEvents->setObjectName(QStringLiteral("lstEvents"));
    lstEvents->setSelectionMode(QAbstractItemView::SingleSelection);
    lstEvents->setMinimumSize(320, 180);
    lstEvents->setItemDelegate(new EventLineDelegate(lstEvents));
    lstEvents->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The delegate has already shortened the text. A second elision by the view could cut off the
    // tail that the delegate kept.
    lstEvents->setTextElideMode(Qt::ElideNone);

    cmdAdd = makeButton(QStringLiteral("Add"), "cmdAdd", this);
    cmdChange = makeButton(QStringLiteral("Edit"), "cmdChange", this);
    cmdDelete = makeButton(QStringLiteral("Delete"), "cmdDelete", this);
    cmdClose = makeButton(QStringLiteral("Close"), "cmdClose", this);
    cmdChange->setEnabled(false);
    cmdDelete->setEnabled(false);

    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(Label1);
    dateRow->addWidget(dtpDate, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdAdd);
    buttons->addWidget(cmdChange);
    buttons->addWidget(cmdDelete);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto* body = new QHBoxLayout;
    body->addWidget(lstEvents, 1);
    body->addLayout(buttons);
    auto* main = new QVBoxLayout(this);
    main->addLayout(dateRow);
    main->addLayout(body, 1);
    main->setSizeConstraint(QLayout::SetFixedSize);

    connect(dtpDate, &QDateEdit::dateChanged, this, &frmEvents::dtpDate_Change);
    connect(lstEvents, &QListWidget::itemSelectionChanged, this, &frmEvents::lstEvents_Click);
    connect(lstEvents, &QListWidget::itemDoubleClicked, this, &frmEvents::lstEvents_DblClick);
    connect(cmdAdd, &QPushButton::clicked, this, &frmEvents::cmdAdd_Click);
    connect(cmdChange, &QPushButton::clicked, this, &frmEvents::cmdChange_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmEvents::cmdDelete_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // A save made elsewhere (an alarm window disabling an event's alarm) reloads
    // the table; show the day as it now is.
    connect(&m_state, &AppState::eventFileLoaded, this, &frmEvents::refreshAfterReload);
}

void frmEvents::setVisible(bool visible)
{
    // On the screen, not over the calendar window (which may be hidden, or
    // moved aside); placed before it shows, as the frame is not known yet.
    if (visible && !isVisible()) {
        // The size has to be settled before centring, which depends on it.
        adjustSize();
        CenterForm(this, m_homeScreen);
    }
    QDialog::setVisible(visible);
}

void frmEvents::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Opened from the tray, the window must come to the front.
    WindowFront::activate(this);
}

// Rebuilds the whole list from the current table, so it can be called after any change. It ends
// with no row selected and Edit and Delete disabled; a caller that wants the selection back must
// restore it, as refreshAfterReload does.
void frmEvents::LoadEvents(const QDate& DateIn)
{
    lstEvents->clear();
    cmdChange->setEnabled(false);
    cmdDelete->setEnabled(false);
    setWindowTitle(QStringLiteral("Events for ") + TimeText::longDate(DateIn));
    {
        // Without the block, setDate would emit dateChanged, and dtpDate_Change would call this
        // method a second time.
        const QSignalBlocker block(dtpDate);
        dtpDate->setDate(DateIn);
    }
    DayKey = qint16(TimeText::mddKey(DateIn));

    const QVector<EventRecord>& events = m_state.Events;
    // Slot 0 is not a valid event. This also drops entries that are not numbers, since toInt
    // returns 0 for them.
    const auto validSlot = [&](int s) { return s >= 1 && s < events.size(); };

    QStringList ids;
    // A key outside the day index leaves ids empty, so the day simply has no own events.
    if (DayKey >= 0 && DayKey < m_state.EventDays.size())
        ids = m_state.EventDays.at(DayKey).split(QLatin1Char('|'), Qt::SkipEmptyParts);

    // For the sort, each id is prefixed with its time and a bar, so slot 12 becomes the time, a
    // bar and 12. Afterwards section(1) drops everything up to the first bar and leaves 12 again.
    // A single id needs no sorting.
    if (ids.size() >= 2) {
        for (QString& id : ids) {
            const int s = id.toInt();
            const double time = validSlot(s) ? events.at(s).EventTime : 0.0;
            id.prepend(TimeText::hhmm(DayCount::timeOf(time)) + QLatin1Char('|'));
        }
        QuickSort(ids, 0, qint32(ids.size() - 1));
        for (QString& id : ids)
            id = id.section(QLatin1Char('|'), 1);
    }

    // Only listed slots stay in DayEventIDs, so line k is always slot
    // DayEventIDs(k), even if a mark outlived a failed save.
    DayEventIDs.clear();
    for (const QString& id : std::as_const(ids)) {
        const int s = id.toInt();
        // value() returns an empty string for an index beyond the marks, so a slot without a mark
        // counts as not deleted.
        if (!validSlot(s) || m_state.DeleteMarks.value(s) == QLatin1String("D"))
            continue;
        const EventRecord& rec = events.at(s);
        QString text = rec.Description;
        text.replace(QLatin1String("\r\n"), QLatin1String("  "));
        // A lone CR or LF would break the line in two.
        text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        QString line = TimeText::mediumTime(DayCount::timeOf(rec.EventTime)) + QLatin1Char(' ') + text;
        // The alarm flag is a number, and -1 is the value that counts as switched on here.
        if (rec.AlarmEnabled == -1)
            line += QLatin1String(AlarmMark);
        lstEvents->addItem(line);
        lstEvents->item(lstEvents->count() - 1)->setToolTip(line);
        // Must stay paired with addItem above: the row number is the index into this list.
        DayEventIDs.append(id);
    }
    listOtherItems(DateIn);
}

// Adds its rows after the own events, and in the order of m_otherItems, so a row's index there is
// the row number less DayEventIDs.size(). lstEvents_DblClick relies on this.
void frmEvents::listOtherItems(const QDate& day)
{
    m_otherItems = m_otherSource ? m_otherSource(day) : QVector<OtherOccurrence>();
    m_otherDay = day;
    const QLocale locale;
    // Two thirds of the font height, but at least 8 pixels: a height of 18 gives 12, while 9 would
    // give 6 and is raised to 8.
    const int dot = qMax(8, fontMetrics().height() * 2 / 3);
    for (const OtherOccurrence& item : std::as_const(m_otherItems)) {
        const QString line = OtherItemText::line(item, day, locale);
        qCDebug(lcListedItems, "listed \"%s\"", qUtf8Printable(line));
        // Passing the list to the constructor appends the row, so no addItem call is needed.
        auto* row = new QListWidgetItem(line, lstEvents);
        row->setToolTip(line);
        // The calendar's name stays in view when the line is cut short.
        row->setData(EventLineDelegate::KeptTailRole, int(item.calendarName.size()) + 3);
        // The calendar's colour, as its marks in the month calendars.
        QPixmap swatch(dot, dot);
        swatch.fill(Qt::transparent);
        QPainter painter(&swatch);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(item.color.isValid() ? item.color : QColor(Qt::gray));
        painter.drawEllipse(QRectF(1, 1, dot - 2, dot - 2));
        // Painting has to be finished before the pixmap is copied into the icon.
        painter.end();
        row->setIcon(QIcon(swatch));
        // Read-only: shown in the colour of text that cannot be changed here.
        row->setForeground(palette().brush(QPalette::Disabled, QPalette::Text));
    }
}

bool frmEvents::ownEventSelected() const
{
    // The selection, not the current row: the selection changes first.
    const QList<QListWidgetItem*> selected = lstEvents->selectedItems();
    // With 3 own events and 2 other items, rows 0 to 2 are own events and rows 3 and 4 are not.
    return !selected.isEmpty() && lstEvents->row(selected.constFirst()) < DayEventIDs.size();
}

void frmEvents::lstEvents_DblClick()
{
    // With 3 own events, row 4 gives k = 1, the second other item. A negative k means an own event
    // or no current row; cmdChange_Click checks for the latter itself.
    const int k = lstEvents->currentRow() - int(DayEventIDs.size());
    if (k < 0) {
        cmdChange_Click();
        return;
    }
    if (k >= m_otherItems.size())
        return;
    frmOtherItem view(m_otherItems.at(k), m_otherDay, this);
    if (m_otherItemHook)
        m_otherItemHook(view);
    view.exec();
}

void frmEvents::dtpDate_Change(const QDate& date)
{
    LoadEvents(date);
}

void frmEvents::lstEvents_Click()
{
    // The other calendars' items are not the user's to edit here.
    const bool selected = ownEventSelected();
    cmdChange->setEnabled(selected);
    cmdDelete->setEnabled(selected);
}

// Builds a fresh editor for each use. The hook has to run before SetEvent, which returns only when
// the editor has closed.
void frmEvents::editSlot(qint16 slot, bool newEvent)
{
    frmEventSet editor(m_state, this);
    if (m_editorHook)
        m_editorHook(editor);
    editor.SetEvent(slot, newEvent);
}

void frmEvents::cmdAdd_Click()
{
    // Stops refreshAfterReload from refilling the list while the editor is open. The rollback
    // restores the flag on every way out, including the early return.
    const QScopedValueRollback busy(m_busy, true);
    // The table's size counts the unused slot 0. At size 32767 the new slot is 32767, the largest
    // a qint16 can hold; at 32768 the next number would no longer fit.
    if (m_state.Events.size() > MaxEvents) {
        QMessageBox::information(this, QCoreApplication::applicationName(),
                                 QStringLiteral("Sorry, but only %1 events are allowed.").arg(MaxEvents));
        return;
    }
    const qint16 n = qint16(m_state.Events.size());
    // Events and DeleteMarks are indexed by the same slot number and must grow together.
    m_state.Events.resize(n + 1);
    m_state.DeleteMarks.resize(n + 1);
    m_state.Events[n].EventDate = DayCount::fromDate(dtpDate->date());
    // The editor takes the new last slot out of the table at once, so after Cancel nothing has to
    // be undone here.
    editSlot(n, true);
    LoadEvents(dtpDate->date());
}

void frmEvents::cmdChange_Click()
{
    const int k = lstEvents->currentRow();
    // A row at or beyond DayEventIDs.size() belongs to another calendar and has no slot to edit. A
    // double click can get here without the Edit button being enabled, hence the checks.
    if (k < 0 || k >= DayEventIDs.size() || lstEvents->selectedItems().isEmpty())
        return;
    const QScopedValueRollback busy(m_busy, true);
    editSlot(qint16(DayEventIDs.at(k).toInt()), false);
    LoadEvents(dtpDate->date());
}

// Deleting means putting a "D" mark on the slot and then saving. LoadEvents skips marked slots, so
// clearing the mark after a failed save makes the event appear in the list again.
void frmEvents::cmdDelete_Click()
{
    const int k = lstEvents->currentRow();
    if (k < 0 || k >= DayEventIDs.size())
        return;
    const QScopedValueRollback busy(m_busy, true);
    const int slot = DayEventIDs.at(k).toInt();
    const auto answer = QMessageBox::question(this, QCoreApplication::applicationName(),
                                              QStringLiteral("Are you sure?"),
                                              QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes && slot >= 1 && slot < m_state.DeleteMarks.size())
        m_state.DeleteMarks[slot] = QStringLiteral("D");
    FileResult result = SaveEventFile(m_state);
    if (!result.ok) {
        // The event is still in the file; keep it in the table too.
        if (slot >= 1 && slot < m_state.DeleteMarks.size())
            m_state.DeleteMarks[slot].clear();
        result.message += QStringLiteral(" The event was not deleted.");
        ReportFileResult(this, result);
    }
    LoadEvents(dtpDate->date());
}

void frmEvents::refreshAfterReload()
{
    // A running command calls LoadEvents itself when it is done, and a hidden window is not
    // refreshed.
    if (m_busy || !isVisible())
        return;
    const int row = lstEvents->currentRow();
    // value() gives an empty string for a row of another calendar, so such a selection is not
    // restored after the refill.
    const QString selected = row >= 0 && !lstEvents->selectedItems().isEmpty() ? DayEventIDs.value(row) : QString();
    LoadEvents(dtpDate->date());
    const int again = selected.isEmpty() ? -1 : int(DayEventIDs.indexOf(selected));
    if (again >= 0)
        lstEvents->setCurrentRow(again);
}

// No source of other items is set here, so this window lists own events only. The day is loaded
// before exec, which blocks until the window closes.
void ShowEventsFor(AppState& state, const QDate& day, QWidget* parent)
{
    state.ModalOpen = true;
    frmEvents window(state, parent);
    window.LoadEvents(day);
    window.exec();
    state.ModalOpen = false;
}
