/*
 * Lists the other calendars with their state and lets the user add, edit, remove and refresh them,
 * and choose one to sync with. The rows mirror m_calendars by position: row i shows entry i, so
 * the handlers use a row's position as the calendar's index. Changes go to m_calendars, whose
 * listChanged signal rebuilds the list through fill() and whose sourceChanged signal redraws one
 * row through updateRow(). Adding and editing run frmCalendarEntry and hand any typed password to
 * the credentials first. Syncing is optional and works once setEventSync() has supplied an
 * EventSync.
 */
#include "frmOtherCalendars.h"

#include "frmCalendarEntry.h"
#include "othercalendars/OtherCalendars.h"
#include "platform/LocaleFormats.h"
#include "sync/EventSync.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// How each calendar stands, as the list shows it, for the log.
Q_LOGGING_CATEGORY(lcCalendarRows, "tavrin.calendars", QtWarningMsg)

namespace {

// The values are column positions and must keep the order of the header labels set in the
// constructor.
enum Column { NameColumn, StateColumn, RemindersColumn };

// Draws a filled disc as the row's icon, grey when the colour is invalid.
QIcon swatch(const QColor& color, int size)
{
    QPixmap p(size, size);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color.darker(140), 1));
    painter.setBrush(color.isValid() ? color : QColor(Qt::gray));
    // The half-pixel inset keeps the one pixel wide outline sharp and inside the pixmap: at size
    // 16 the ellipse runs from 1.5 to 14.5 and its outline from 1 to 15.
    painter.drawEllipse(QRectF(1.5, 1.5, size - 3, size - 3));
    return QIcon(p);
}

// Gives the time alone for a moment on the same day as `now`, otherwise date and time, both in the
// current locale formats. A refresh at 23:50 thus gains its date ten minutes later.
QString when(const QDateTime& t, const QDateTime& now)
{
    const LocaleFormats& formats = LocaleFormats::current();
    const QString time = formats.timeText(t.time());
    if (t.date() == now.date())
        return time;
    // A free function has no tr(), so the context is named by hand; it has to match the class name
    // for the translation to be found with the window's other texts.
    return QCoreApplication::translate("frmOtherCalendars", "%1, %2")
        .arg(formats.locale().toString(t.date(), formats.monthDayEditFormat(true)), time);
}

QPushButton* button(const QString& caption, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Without this, Enter in the dialog could press whichever button is the auto-default, while in
    // the list it is meant to open the entry.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Builds the window, connects it and fills it from the current list. m_now supplies the current
// time to updateRow(), so the clock is read through one function.
frmOtherCalendars::frmOtherCalendars(OtherCalendars& calendars, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_calendars(calendars)
    , m_now([] { return QDateTime::currentDateTime(); })
{
    setObjectName(QStringLiteral("frmOtherCalendars"));
    setWindowTitle(tr("Other Calendars"));

    auto* listLabel = new QLabel(tr("&Calendars shown beside your own events:"), this);
    lstCalendars = new QTreeWidget(this);
    lstCalendars->setObjectName(QStringLiteral("lstCalendars"));
    lstCalendars->setRootIsDecorated(false);
    lstCalendars->setUniformRowHeights(true);
    lstCalendars->setAllColumnsShowFocus(true);
    lstCalendars->setHeaderLabels({tr("Name"), tr("State"), tr("Reminders")});
    lstCalendars->header()->setStretchLastSection(false);
    // The state text varies most in length, so its column takes the spare width; fill() fits the
    // other two to their contents.
    lstCalendars->header()->setSectionResizeMode(StateColumn, QHeaderView::Stretch);
    lstCalendars->setMinimumSize(560, 160);
    listLabel->setBuddy(lstCalendars);
    // A screen reader reads no buddy label for a list.
    lstCalendars->setAccessibleName(tr("Calendars"));

    lblSecretStore = new QLabel(
        tr("No secret store is available: passwords are kept only until the program ends."), this);
    lblSecretStore->setObjectName(QStringLiteral("lblSecretStore"));
    lblSecretStore->setWordWrap(true);
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    lblMessage->hide();

    cmdAdd = button(tr("&Add..."), "cmdAdd", this);
    cmdEdit = button(tr("&Edit..."), "cmdEdit", this);
    cmdRemove = button(tr("&Remove"), "cmdRemove", this);
    cmdRefresh = button(tr("Refresh &Now"), "cmdRefresh", this);
    cmdClose = button(tr("Cl&ose"), "cmdClose", this);
    cmdSync = button(tr("&Sync My Events and Alarms..."), "cmdSync", this);
    lblSync = new QLabel(this);
    lblSync->setObjectName(QStringLiteral("lblSync"));
    lblSync->setWordWrap(true);
    // Hidden until setEventSync() provides a sync with a collection.
    lblSync->hide();

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdAdd);
    buttons->addWidget(cmdEdit);
    buttons->addWidget(cmdRemove);
    buttons->addWidget(cmdRefresh);
    buttons->addWidget(cmdSync);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(listLabel);
    left->addWidget(lstCalendars, 1);
    left->addWidget(lblMessage);
    left->addWidget(lblSecretStore);
    left->addWidget(lblSync);
    body->addLayout(left, 1);
    body->addLayout(buttons);
    setLayout(body);

    connect(cmdAdd, &QPushButton::clicked, this, &frmOtherCalendars::cmdAdd_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmOtherCalendars::cmdEdit_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmOtherCalendars::cmdRemove_Click);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmOtherCalendars::cmdRefresh_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSync, &QPushButton::clicked, this, &frmOtherCalendars::cmdSync_Click);
    connect(lstCalendars, &QTreeWidget::itemSelectionChanged, this, &frmOtherCalendars::updateButtons);
    connect(lstCalendars, &QTreeWidget::itemActivated, this, &frmOtherCalendars::cmdEdit_Click);
    // The handlers below need not touch the rows themselves: a changed list is rebuilt, and a
    // change in one calendar redraws its row alone.
    connect(&m_calendars, &OtherCalendars::listChanged, this, &frmOtherCalendars::fill);
    connect(&m_calendars, &OtherCalendars::sourceChanged, this, &frmOtherCalendars::updateRow);
    connect(&m_calendars.credentials(), &CalendarCredentials::secretStoreAvailabilityChanged, this,
            &frmOtherCalendars::updateSecretStore);
    // The first fill is done by hand, as no signal has come yet.
    fill();
    updateSecretStore();
    // Said before any password is asked for; the answer comes as the signal.
    m_calendars.credentials().checkSecretStore();
    lstCalendars->setFocus();
}

// Turns a status into the State column's text. `now` is passed in and decides whether a time is
// shown with its date.
QString frmOtherCalendars::stateText(const CalendarStatus& status, const QDateTime& now)
{
    QString text;
    switch (status.state) {
    case CalendarStatus::State::Idle:
        // No refresh has run, but a copy with a valid time may already be there; without one there
        // is no time to show.
        text = status.lastRefresh.isValid() ? tr("Copy from %1").arg(when(status.lastRefresh, now))
                                            : tr("Not refreshed yet");
        break;
    case CalendarStatus::State::Refreshing:
        text = tr("Refreshing...");
        break;
    case CalendarStatus::State::Ok:
        // Data from the cache is worded as a copy, so that it does not pass for a fresh answer
        // from the server.
        text = status.fromCache ? tr("Copy from %1").arg(when(status.lastRefresh, now))
                                : tr("Refreshed %1").arg(when(status.lastRefresh, now));
        break;
    case CalendarStatus::State::Failed:
        text = status.errorText.isEmpty() ? tr("The refresh failed.") : status.errorText;
        // After a failure an earlier copy stays in view, and its age is added: an error "Timed
        // out." becomes "Timed out. Showing the copy from 09:30." when the locale writes times so.
        if (status.lastRefresh.isValid())
            text += tr(" Showing the copy from %1.").arg(when(status.lastRefresh, now));
        break;
    }
    // Skipped items are mentioned for any state but Failed, where the error is what matters. One
    // item has its own wording, so the number is filled in from 2 up.
    if (status.skippedItems > 0 && status.state != CalendarStatus::State::Failed)
        text += status.skippedItems == 1 ? tr(" (1 item could not be read)")
                                         : tr(" (%1 items could not be read)").arg(status.skippedItems);
    return text;
}

// Rebuilds all rows and keeps the selected position, not the selected calendar. An empty list is
// left without a current row.
void frmOtherCalendars::fill()
{
    // Must be read before clear(), which drops the current index. Without one the first row is
    // chosen.
    const int current = lstCalendars->currentIndex().isValid() ? lstCalendars->currentIndex().row() : 0;
    lstCalendars->clear();
    for (int i = 0; i < m_calendars.count(); ++i) {
        // The tree given as parent owns the item and appends it, so row i exists when updateRow(i)
        // looks it up.
        new QTreeWidgetItem(lstCalendars);
        updateRow(i);
    }
    // The old position is limited to the last row: after the last of 3 rows is removed, qMin(2, 1)
    // selects row 1.
    if (lstCalendars->topLevelItemCount() > 0)
        lstCalendars->setCurrentItem(lstCalendars->topLevelItem(qMin(current, lstCalendars->topLevelItemCount() - 1)));
    for (int c : {NameColumn, RemindersColumn})
        lstCalendars->resizeColumnToContents(c);
    // Needed also when the list is empty and no row is selected, so that Edit and Remove are
    // switched off.
    updateButtons();
}

// Writes one calendar's entry and status into its row. It serves both fill() and the sourceChanged
// signal.
void frmOtherCalendars::updateRow(int index)
{
    QTreeWidgetItem* row = lstCalendars->topLevelItem(index);
    // The signal may name an index the list does not show. topLevelItem() returns null for a
    // negative or too large one, and the second test guards the at() below.
    if (!row || index >= m_calendars.count())
        return;
    const OtherCalendarEntry& entry = m_calendars.entries().at(index);
    const CalendarStatus status = m_calendars.status(index);
    row->setText(NameColumn, entry.name);
    row->setIcon(NameColumn, swatch(entry.color, fontMetrics().height()));
    row->setToolTip(NameColumn, entry.url);
    const QString state = stateText(status, m_now());
    if (row->text(StateColumn) != state || row->text(NameColumn) != entry.name)
        qCDebug(lcCalendarRows, "calendar %d \"%s\": %s", index + 1, qUtf8Printable(entry.name),
                qUtf8Printable(state));
    row->setText(StateColumn, state);
    // The tool tip repeats the state, as a long error may be cut off in the column.
    row->setToolTip(StateColumn, state);
    // The normal brush is set explicitly, because a row that was red after a failure would
    // otherwise stay red once a refresh succeeds.
    row->setForeground(StateColumn, status.state == CalendarStatus::State::Failed
                                        ? QBrush(QColor(0xb0, 0, 0))
                                        : palette().brush(QPalette::Text));
    row->setText(RemindersColumn, entry.reminders ? tr("On") : tr("Off"));
}

// Edit and Remove act on a row and need a selection; refreshing covers all calendars, so it needs
// just one in the list.
void frmOtherCalendars::updateButtons()
{
    const bool selected = !lstCalendars->selectedItems().isEmpty();
    cmdEdit->setEnabled(selected);
    cmdRemove->setEnabled(selected);
    cmdRefresh->setEnabled(m_calendars.count() > 0);
}

void frmOtherCalendars::updateSecretStore()
{
    lblSecretStore->setVisible(!m_calendars.credentials().secretStoreAvailable());
}

// Hands a typed password to the credentials. An empty one means none was entered, and whatever is
// stored stays as it is. With no entries nothing is stored.
void frmOtherCalendars::storePassword(const QVector<OtherCalendarEntry>& entries, const QString& user,
                                      const QString& password)
{
    if (password.isEmpty())
        return;
    // One password per server and user: the first entry's address says which.
    for (const OtherCalendarEntry& entry : entries) {
        // The reply may come later. Storing can show whether a secret store works, so the notice
        // is brought up to date then, whatever the result.
        m_calendars.credentials().store(entry.fetchUrl(), {user, password}, [this](bool) { updateSecretStore(); });
        break;
    }
}

// Shows the entry window and adds each calendar chosen there; cancelling leaves everything as it
// was.
void frmOtherCalendars::cmdAdd_Click()
{
    frmCalendarEntry entry(m_calendars, this);
    // The hook, if set, gets the finished window before exec() blocks, which is the last chance to
    // reach its widgets from outside.
    if (m_entryHook)
        m_entryHook(entry);
    if (entry.exec() != QDialog::Accepted)
        return;
    const QVector<OtherCalendarEntry> chosen = entry.chosen();
    // The password first, so the first refresh finds it.
    storePassword(chosen, entry.user(), entry.password());
    int failed = 0;
    // A failed entry does not stop the rest: if the second of three fails, the other two are added
    // and the message counts 1. The message from an earlier attempt is hidden when all succeed.
    for (const OtherCalendarEntry& e : chosen) {
        if (!m_calendars.add(e))
            ++failed;
    }
    lblMessage->setVisible(failed > 0);
    if (failed > 0)
        lblMessage->setText(tr("The settings file could not be written: %1 calendar(s) not added.")
                                .arg(failed));
    // Moves to the last row, where a calendar just added stands; the rows have been rebuilt by
    // listChanged.
    if (m_calendars.count() > 0)
        lstCalendars->setCurrentItem(lstCalendars->topLevelItem(m_calendars.count() - 1));
}

// Opens the current row's calendar for changing. Both the Edit button and activating a row lead
// here, so the index is checked again rather than relying on the button being disabled.
void frmOtherCalendars::cmdEdit_Click()
{
    QTreeWidgetItem* row = lstCalendars->currentItem();
    const int index = row ? lstCalendars->indexOfTopLevelItem(row) : -1;
    if (index < 0 || index >= m_calendars.count())
        return;
    frmCalendarEntry entry(m_calendars, index, this);
    if (m_entryHook)
        m_entryHook(entry);
    if (entry.exec() != QDialog::Accepted)
        return;
    const QVector<OtherCalendarEntry> chosen = entry.chosen();
    if (chosen.isEmpty())
        return;
    // Stored before the update, so that a refresh started by it can already use the new password.
    storePassword(chosen, entry.user(), entry.password());
    // Compared before update() changes the list. When the entry is the same, the settings are not
    // written, and a typed password is still put to use by the refresh below.
    const bool passwordOnly = chosen.constFirst() == m_calendars.entries().at(index);
    const bool ok = passwordOnly || m_calendars.update(index, chosen.constFirst());
    lblMessage->setVisible(!ok);
    if (!ok)
        lblMessage->setText(tr("The settings file could not be written: nothing was changed."));
    else if (!entry.password().isEmpty())
        m_calendars.refreshNow(index); // with the password just given
}

// Removes the current calendar without asking first. The result decides whether the message is
// shown or an older one hidden.
void frmOtherCalendars::cmdRemove_Click()
{
    QTreeWidgetItem* row = lstCalendars->currentItem();
    const int index = row ? lstCalendars->indexOfTopLevelItem(row) : -1;
    if (index < 0 || index >= m_calendars.count())
        return;
    const bool ok = m_calendars.remove(index);
    lblMessage->setVisible(!ok);
    if (!ok)
        lblMessage->setText(tr("The settings file could not be written: nothing was removed."));
}

void frmOtherCalendars::cmdRefresh_Click()
{
    lblMessage->hide();
    // Without an index this refreshes the calendars as a whole, unlike the call for one calendar
    // after an edit.
    m_calendars.refreshNow();
    // The synced calendar is refreshed by its sync: the own events come too.
    if (m_sync && m_sync->collection().isValid())
        m_sync->syncNow();
}

// Connects the window to the sync; null is allowed and keeps the sync line hidden. `changed` is
// called after a new choice has been saved in cmdSync_Click.
void frmOtherCalendars::setEventSync(EventSync* sync, std::function<void()> changed)
{
    m_sync = sync;
    m_syncChanged = std::move(changed);
    if (m_sync)
        connect(m_sync, &EventSync::finished, this, &frmOtherCalendars::updateSync);
    // Shows the present state right away, as `finished` comes only after the next run.
    updateSync();
}

// The line is shown only while a sync exists and has a valid collection; the text is read only
// then, so a null m_sync is not touched.
void frmOtherCalendars::updateSync()
{
    const bool on = m_sync && m_sync->collection().isValid();
    lblSync->setVisible(on);
    if (on)
        lblSync->setText(m_sync->statusText());
}

void frmOtherCalendars::cmdSync_Click()
{
    // One CalDAV calendar of those added here, or none.
    QStringList names{tr("Do not sync")};
    // Runs parallel to `names`: the empty URL at position 0 belongs to "Do not sync", and each
    // calendar below is appended to both lists together.
    QVector<QUrl> urls{QUrl()};
    const QUrl current = EventSync::configuredCollection(m_calendars.settings());
    int chosen = 0;
    for (const OtherCalendarEntry& e : m_calendars.entries()) {
        if (calendarKindOf(e.url) != CalendarKind::CalDav)
            continue;
        // The size before appending is the position this name is about to get. With a file, then
        // calendars A and B on a CalDAV server, B is reached with two names present and gets
        // position 2.
        if (QUrl(e.url) == current)
            chosen = int(names.size());
        names << e.name;
        urls << QUrl(e.url);
    }
    QInputDialog ask(this);
    ask.setObjectName(QStringLiteral("frmSyncChoice"));
    ask.setWindowTitle(tr("Sync My Events and Alarms"));
    ask.setLabelText(tr("Keep your events and alarms the same as this calendar (on its server):"));
    ask.setComboBoxItems(names);
    // Preselects the present choice; `chosen` is still 0, "Do not sync", when no listed calendar
    // matches the configured one.
    ask.setTextValue(names.value(chosen));
    ask.setComboBoxEditable(false);
    if (ask.exec() != QDialog::Accepted)
        return;
    const QUrl url = urls.value(int(names.indexOf(ask.textValue())));
    if (!EventSync::saveConfiguredCollection(m_calendars.settings(), url)) {
        lblMessage->setText(tr("The setting could not be saved."));
        return;
    }
    // The owner is told after the setting is saved, so it can read the new value, and before
    // updateSync(), so the line shows what the owner made of it.
    if (m_syncChanged)
        m_syncChanged();
    updateSync();
}
