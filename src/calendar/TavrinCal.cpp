#include "TavrinCal.h"

#include "shared/CenterForm.h"
#include "MonthCalendar.h"
#include "NoTrayNotice.h"
#include "TavCalMenu.h"
#include "TrayTipText.h"
#include "frmOtherCalendars.h"
#include "about/ProgramAbout.h"
#include "about/frmAbout.h"
#include "alarms/AlarmFile.h"
#include "alarms/AlarmScheduler.h"
#include "alarms/AlarmWindows.h"
#include "alarms/frmCalAlarms.h"
#include "appearance/CalendarLook.h"
#include "appearance/frmCustomColors.h"
#include "events/EventFile.h"
#include "events/frmEvents.h"
#include "events/frmICalImport.h"
#include "othercalendars/OtherCalendars.h"
#include "sync/EventSync.h"
#include "platform/Clock.h"
#include "platform/DesktopNotifier.h"
#include "platform/LazyIcon.h"
#include "platform/LocaleFormats.h"
#include "platform/SettingsStore.h"
#include "platform/MinimizeWatch.h"
#include "platform/WindowFront.h"
#include "storage/AppState.h"
#include "storage/DataFolder.h"
#include "storage/Settings.h"
#include "sound/ChimeMenu.h"
#include "sound/HourlyChime.h"
#include "sound/WavePlayer.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDateEdit>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcSync, "tavrin.sync", QtWarningMsg)

namespace {
// After the start-up work and the docking of the icons.
const int BuildHiddenPartsMs = 1000;
} // namespace

TavrinCal::TavrinCal(AppState& state, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                              | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_state(state)
    , m_grid(new CalendarGrid(state, *this))
    , m_menus(*this)
    , m_tray(state, m_menus, [this] { SaveSettings(); })
    , m_processExit([](int code) { ::_exit(code); })
{
    setObjectName(QStringLiteral("TavrinCal"));
    setWindowTitle(QLatin1String(DesignCaption));
    setWindowIcon(LazyFileIcon(QStringLiteral(":/icons/tavrincal-256.png")));

    // The menu bar comes with the rest of the window, before its size is set.
    connect(m_grid, &CalendarGrid::built, this, [this] { m_menus.attachTo(*menuBar()); });
    connect(m_grid, &CalendarGrid::built, this, &TavrinCal::UpdateCaledarDisplay);
    connect(m_grid, &CalendarGrid::dayDoubleClicked, this, &TavrinCal::Cal1_DateDblClick);
    connect(&m_state, &AppState::eventFileLoaded, this, &TavrinCal::UpdateBold);

    // The menu bar's commands; the tray controller carries out its own items.
    for (int i = 1; i <= 6; ++i)
        connect(m_menus.mnuMain(i), &QAction::triggered, this, [this, i] { mnuMain_Click(i); });
    connect(m_menus.mnuExportICal(), &QAction::triggered, this,
            [this] { runModal([this] { ExportICalendarCommand(m_state, this); }); });
    connect(m_menus.mnuImportICal(), &QAction::triggered, this,
            [this] { runModal([this] { ImportICalendarCommand(m_state, this); }); });
    connect(m_menus.mnuDisplayOpt(), &QAction::triggered, this, [this] {
        if (m_openers.displayOptions)
            m_openers.displayOptions();
    });
    connect(m_menus.mnuWeekNumbers(), &QAction::triggered, this, &TavrinCal::mnuWeekNumbers_Click);
    for (QAction* a : {m_menus.mnuFormatsSystem(), m_menus.mnuFormatsUS(), m_menus.mnuClock24()})
        connect(a, &QAction::triggered, this, [this, a] { mnuFormats_Click(a == m_menus.mnuClock24()); });
    connect(m_menus.mnuDailyAlarm(), &QAction::triggered, this, &TavrinCal::EditAlarms);
    connect(m_menus.mnuOtherCalendars(), &QAction::triggered, this, &TavrinCal::EditOtherCalendars);
    m_chimeMenu = new ChimeMenu(m_state, [this] { SaveSettings(); }, this);
    m_menus.setChimeMenu(m_chimeMenu->menu());
    connect(this, &TavrinCal::settingsLoaded, m_chimeMenu, &ChimeMenu::updateFromState);

    connect(&m_tray, &TrayController::calendarWanted, this, [this](QScreen* s) { ShowCalendarWindow(s); });
    connect(&m_tray, &TrayController::todaysEventsWanted, this, &TavrinCal::ShowTodaysEvents);

    // The scheduler decides which alarms ring; each rings in a window of its own.
    m_alarmScheduler = new AlarmScheduler(m_state, this);
    auto* alarmWindows = new AlarmWindows(m_state, this);
    connect(m_alarmScheduler, &AlarmScheduler::ringing, alarmWindows, &AlarmWindows::open);
    connect(alarmWindows, &AlarmWindows::snoozeRequested, m_alarmScheduler, &AlarmScheduler::snooze);
    connect(alarmWindows, &AlarmWindows::reminderSnoozeRequested, m_alarmScheduler, &AlarmScheduler::snoozeReminder);

    // The other calendars: marks in the four months, lines in the events
    // window, the tool tip and their reminders. They stay read-only here.
    m_otherCalendars = new OtherCalendars(state.clock(), state.settings(), this);
    m_grid->setDayMarkSource([this](const QDate& first, const QDate& last) {
        QMap<QDate, QVector<QColor>> marks = m_otherCalendars->markedDays(first, last);
        // Items of the synced calendar that are not the program's own.
        if (m_eventSync) {
            const auto foreign = m_eventSync->foreignMarkedDays(first, last);
            for (auto it = foreign.cbegin(); it != foreign.cend(); ++it)
                for (const QColor& c : it.value())
                    if (!marks[it.key()].contains(c))
                        marks[it.key()].append(c);
        }
        return marks;
    });
    m_alarmScheduler->setReminderSource([this](const QDateTime& after, const QDateTime& upTo) {
        return m_otherCalendars->remindersBetween(after, upTo);
    });
    const auto itemsChanged = [this] {
        m_grid->UpdateMarks();
        updateTrayTip();
    };
    connect(m_otherCalendars, &OtherCalendars::changed, this, itemsChanged);
    connect(m_otherCalendars, &OtherCalendars::listChanged, this, itemsChanged);
    connect(m_otherCalendars, &OtherCalendars::refreshFailed, this, &TavrinCal::notifyCalendarError);

    // The windows the commands open.
    m_openers.alarmList = [this] {
        frmCalAlarms dialog(m_state, this);
        dialog.exec();
    };
    m_openers.events = [this](const QDate& day) {
        frmEvents events(m_state, this);
        events.setHomeScreen(windowScreen());
        events.setOtherItems([this](const QDate& d) {
            QVector<OtherOccurrence> items = m_otherCalendars->occurrencesOn(d);
            if (m_eventSync)
                items += m_eventSync->foreignOccurrencesOn(d);
            return items;
        });
        // A refresh while it is open shows the day as it now is.
        connect(m_otherCalendars, &OtherCalendars::changed, &events, [&events] {
            if (events.isVisible())
                events.LoadEvents(QDate(events.dtpDate->date()));
        });
        events.LoadEvents(day);
        events.exec();
    };
    m_openers.otherCalendars = [this] {
        frmOtherCalendars dialog(*m_otherCalendars, this);
        dialog.setNow([this] { return m_state.clock().now(); });
        dialog.setEventSync(m_eventSync, [this] { applySyncSetting(); });
        m_otherCalendarsDialog = &dialog;
        dialog.exec();
        m_otherCalendarsDialog = nullptr;
    };
    m_openers.calendarFile = [this](const QString& path) {
        OpenICalendarFileCommand(m_state, path, this, [this](const QString& p) { showFileAsCalendar(p); });
    };
    m_openers.displayOptions = [this] {
        frmCustomColors dialog(Cal1(1)->appearance(), m_state.clock().today(), this);
        dialog.setCalendarHooks({
            [this](const CalendarAppearance& look) { Cal1(1)->setAppearance(look); },
            [this] { UpdateCaledarDisplay(); },
            [this] { SaveSettings(); },
        });
        dialog.exec();
    };
    m_openers.about = [this] {
        ShowAboutWindow(ProgramAboutProduct(m_state.EditionText), windowIcon(), 1, ProgramProductWeb(), this);
    };

    // The clock loop, ticked by Timer1 once started.
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(1000);
    connect(m_timer1, &QTimer::timeout, this, &TavrinCal::Timer1_Timer);

    ClockLoop::Hooks hooks;
    hooks.windowIsNormal = [this] { return !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)); };
    hooks.showTime = [this] { showTime(); };
    hooks.updateTrayIcons = [this](bool force) { m_tray.UpdateTrayIcons(force); };
    hooks.checkAlarms = [this](const MinuteSpan& span) {
        // Minutes that passed unchecked: a resume or a clock set forward,
        // after which the other calendars are read again.
        if (span.upTo - span.after > 2) {
            m_otherCalendars->clockJumped();
            if (m_eventSync)
                m_eventSync->syncNow();
        }
        m_alarmScheduler->check(span);
    };
    hooks.hourlyChime = [this] { HourlyChime(m_state, player()); };
    hooks.later = [this](std::function<void()> work) { QTimer::singleShot(0, this, std::move(work)); };
    m_clockLoop = std::make_unique<ClockLoop>(m_state.clock(), std::move(hooks));

    m_noTray = new NoTrayNotice([this] { return m_tray.hostPresent(); }, this);
    connect(m_noTray, &NoTrayNotice::noHostChanged, this, &TavrinCal::setNoTrayHost);
    connect(m_noTray, &NoTrayNotice::showRequested, this, [this] { ShowCalendarWindow(); });
    // The minimize button of the title bar Qt draws on Wayland puts the
    // window away into the tray, as "Minimize" does; without a tray it is the
    // way in, and minimizes.
    new MinimizeWatch(this, [this] {
        if (!m_noTray->noHost())
            hide();
    });
}

TavrinCal::~TavrinCal() = default;

QString TavrinCal::captionFor(const QString& editionText)
{
    return QStringLiteral("%1 v%2.%3 %4")
        .arg(QLatin1String(DesignCaption))
        .arg(TAVRIN_VERSION_MAJOR)
        .arg(TAVRIN_VERSION_MINOR)
        .arg(editionText);
}

WavePlayer& TavrinCal::player()
{
    // The chime and the spoken time play on the window's own player, made at
    // the first of them: the sound libraries are loaded with it.
    if (!m_mmcon) {
        m_mmcon = new WavePlayer(this);
        m_mmcon->setObjectName(QStringLiteral("MMCon"));
    }
    return *m_mmcon;
}

// ---- start-up, clock loop, shutdown --------------------------------------

void TavrinCal::Form_Load()
{
    m_state.allocateEventDays();
    m_state.EditionText = QString();
    setWindowTitle(captionFor(m_state.EditionText));
    CheckOSVersion();
    InitDataFolder(m_state);
    m_trayMenuWindow = new frmTavCalMenu(this);
    connect(m_trayMenuWindow, &frmTavCalMenu::itemClicked, this, &TavrinCal::mnuMainB);
    m_tray.setTrayMenu(m_trayMenuWindow->mnuMainA());
    const FileResult alarms = LoadAlarms(m_state);
    const FileResult events = LoadEventFile(m_state);
    m_timer1->start();
    m_clockLoop->rememberCurrentHour();
    LoadSettings();
    m_tray.ChooseIconSetForPanel();
    m_tray.UpdateTrayIcons(false);
    // Told once the icons and the clock run: a message waiting for the user
    // must not keep the icons away or an alarm from ringing.
    if (m_state.alarmsFileDamaged && !m_state.alarmsFileBlocked)
        ShowDamagedFileLater(alarms, [this] { return StartFreshAlarmFile(m_state); });
    else
        ShowFileResultLater(alarms);
    if (m_state.eventsFileDamaged && !m_state.eventsFileBlocked)
        ShowDamagedFileLater(events, [this] { return StartFreshEventFile(m_state); });
    else
        ShowFileResultLater(events);
    m_noTray->start();
    m_tray.followPanelColour();
    // The hidden parts of the window, once the icons are up: the first
    // showing then finds the window laid out and settled, as it always has.
    QTimer::singleShot(BuildHiddenPartsMs, m_grid, &CalendarGrid::build);
    // The synced calendar is left out of the other calendars from their first
    // query on.
    applySyncSetting();
    // The cached copies and the network, once the icons are up too.
    QTimer::singleShot(BuildHiddenPartsMs, m_otherCalendars, &OtherCalendars::start);
    // The own events and alarms with a calendar server, once that network is there.
    QTimer::singleShot(BuildHiddenPartsMs, this, [this] {
        m_eventSync = new EventSync(m_state, [this]() -> NetworkSession& { return m_otherCalendars->network(); }, this);
        // An open window may hold a slot of the tables: changes from the
        // server wait until it closes.
        m_eventSync->setTablesFree([this] {
            // "Other Calendars" holds no slot of the tables: its "Refresh
            // Now" and sync status work while it is open.
            QWidget* modal = QApplication::activeModalWidget();
            if (m_otherCalendarsDialog && (!modal || modal == m_otherCalendarsDialog))
                return true;
            return !m_state.ModalOpen && !modal;
        });
        m_eventSync->followSaves(true);
        m_eventSync->setRefreshMinutes(OtherCalendarEntry().refreshMinutes);
        connect(m_eventSync, &EventSync::failed, this, [this](const QString& error) {
            if (!m_notifier)
                m_notifier = new DesktopNotifier(this);
            DesktopNotifier::Message n;
            n.summary = tr("Tavrin Calendar: sync of your events and alarms");
            n.body = error.toHtmlEscaped();
            m_notifier->notify(n);
        });
        // Each pass's end, for the log (tests wait on it).
        connect(m_eventSync, &EventSync::finished, this, [this](bool ok) {
            const EventSync::Status& st = m_eventSync->status();
            qCDebug(lcSync, "sync pass %d %s: %d requests, %d up, %d deleted, %d fetched, %d conflicts: %s",
                    ++m_syncPasses, ok ? "ok" : "failed", st.requests, st.uploaded, st.deleted, st.fetched,
                    st.conflicts, qUtf8Printable(m_eventSync->statusText()));
        });
        connect(m_eventSync, &EventSync::foreignItemsChanged, this, [this] {
            m_grid->UpdateMarks();
            updateTrayTip();
        });
        applySyncSetting();
    });
    m_grid->ScrollLocked = true;
    m_grid->setScrollPicture(true);
    hide();
}

void TavrinCal::CheckOSVersion()
{
    // Which side the host adds icons on comes from the tray control, which
    // knows the program that hosts them.
    m_tray.icons().LearnHostOrder();
}

void TavrinCal::Timer1_Timer()
{
    m_clockLoop->tick();
    // The tip's "next" items move on with the minutes.
    const qint64 minute = WallMinute::of(m_state.clock().now());
    if (minute != m_tipMinute) {
        m_tipMinute = minute;
        updateTrayTip();
    }
}

void TavrinCal::updateTrayTip()
{
    // Without other calendars the controls keep their own, fixed tip.
    if (m_otherCalendars->count() == 0 && m_longTip.isEmpty())
        return;
    QString tip;
    if (m_otherCalendars->count() > 0) {
        const QDateTime now = m_state.clock().now();
        QVector<OtherOccurrence> today = m_otherCalendars->occurrencesOn(now.date());
        QVector<OtherOccurrence> tomorrow = m_otherCalendars->occurrencesOn(now.date().addDays(1));
        if (m_eventSync) {
            // The synced calendar's foreign items, in the day's order too.
            const auto byStart = [](const OtherOccurrence& a, const OtherOccurrence& b) {
                return a.allDay != b.allDay ? a.allDay : a.start < b.start;
            };
            today += m_eventSync->foreignOccurrencesOn(now.date());
            tomorrow += m_eventSync->foreignOccurrencesOn(now.date().addDays(1));
            std::stable_sort(today.begin(), today.end(), byStart);
            std::stable_sort(tomorrow.begin(), tomorrow.end(), byStart);
        }
        tip = TrayTipText::compose(now, true, today, tomorrow);
    }
    if (tip == m_longTip)
        return;
    m_longTip = tip;
    m_tray.setLongTip(tip);
}

void TavrinCal::notifyCalendarError(int index, const QString& errorText)
{
    // Said once, beside the dialog's row, never in a box that waits. The
    // synced calendar's server failing is told by the sync itself.
    const QUrl synced = m_otherCalendars->excluded();
    if (!synced.isEmpty() && QUrl(m_otherCalendars->entries().value(index).url) == synced)
        return;
    if (!m_notifier)
        m_notifier = new DesktopNotifier(this);
    DesktopNotifier::Message n;
    const QString name = m_otherCalendars->entries().value(index).name;
    n.summary = tr("Tavrin Calendar: %1").arg(name);
    n.body = errorText.toHtmlEscaped();
    m_notifier->notify(n);
}

void TavrinCal::applySyncSetting()
{
    const QUrl collection = EventSync::configuredCollection(m_state.settings());
    // The synced calendar's items show as the own events and the sync's
    // foreign items: as an other calendar too they would show (and ring) twice.
    m_otherCalendars->setExcluded(collection);
    if (!m_eventSync)
        return;
    if (!collection.isValid()) {
        if (m_eventSync->collection().isValid())
            m_eventSync->turnOff();
        return;
    }
    // Shown as the calendar added in the dialog for it, when there is one.
    QString name = collection.host();
    QColor color = OtherCalendarList::paletteColor(m_otherCalendars->count());
    for (const OtherCalendarEntry& e : m_otherCalendars->entries()) {
        if (QUrl(e.url) == collection) {
            name = e.name;
            color = e.color;
        }
    }
    m_eventSync->setForeignLook(name, color);
    // The password is the one the other calendars keep for that server.
    QPointer<EventSync> sync = m_eventSync;
    m_otherCalendars->credentials().read(collection, collection.userName(), [sync, collection](Credentials c) {
        if (!sync)
            return;
        sync->setCollection(collection, c);
        sync->syncNow();
    });
}

void TavrinCal::showFileAsCalendar(const QString& path)
{
    OtherCalendarEntry entry;
    entry.url = QFileInfo(path).absoluteFilePath();
    entry.name = QFileInfo(path).completeBaseName();
    entry.color = OtherCalendarList::paletteColor(m_otherCalendars->count());
    entry.reminders = defaultReminders(CalendarKind::File);
    if (!m_otherCalendars->add(entry))
        ReportFileResult(this, FileResult::failure(Settings::saveFailureMessage(m_state.settings())));
}

void TavrinCal::showTime()
{
    // Nobody reads the status bar of a hidden window: it is brought up to
    // date as the window is shown.
    if (!isVisible())
        return;
    m_grid->showTime(m_state.clock().now());
}

void TavrinCal::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    showTime();
}

void TavrinCal::closeEvent(QCloseEvent* event)
{
    if (!m_closingForGood) {
        // The close box only puts the program back into the tray.
        event->ignore();
        hide();
        return;
    }
    event->accept();
    Form_Unload();
}

void TavrinCal::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    m_timer1->stop();
    m_tray.removeIcons();
}

void TavrinCal::ExitProgram()
{
    m_closingForGood = true;
    close();
    Form_Unload(); // close() skips the handler when the window was never shown
    m_processExit(0);
}

void TavrinCal::CloseForOtherReason()
{
    ExitProgram();
}

// ---- calendar window -----------------------------------------------------

void TavrinCal::setVisible(bool visible)
{
    if (visible)
        m_grid->build();
    QMainWindow::setVisible(visible);
}

void TavrinCal::ShowCalendarWindow(QScreen* screen)
{
    if (!screen)
        screen = m_tray.iconScreen(0);
    // Made before the events below run, so that their layout has settled by
    // the time the window is centred.
    m_grid->build();
    // Minimized by a window manager all the same, it comes back.
    WindowFront::restore(this);
    QCoreApplication::processEvents();
    CalendarToday();
    CenterForm(this, screen);
    show();
    QCoreApplication::processEvents();
    CenterForm(this, screen); // the frame is known only once the window is shown
    WindowFront::activate(this);
    // Enter then opens today's events, whichever calendar was used last.
    Cal1(1)->setFocus(Qt::ActiveWindowFocusReason);
    // A dialog that blocks only this window (the colour dialog) stays in
    // front of it; not every window manager keeps it there by itself.
    QList<QWidget*> blocking;
    for (QWidget* w = QApplication::activeModalWidget(); w && w != this; w = w->parentWidget()) {
        if (w->isWindow())
            blocking.prepend(w);
        if (!w->parentWidget())
            blocking.clear(); // not one of this window's
    }
    for (QWidget* w : std::as_const(blocking)) {
        w->raise();
        w->activateWindow();
    }
}

QScreen* TavrinCal::windowScreen() const
{
    // Where the calendar window goes: the screen of the tray icons, else the
    // one it is on now, else the one under the mouse.
    if (QScreen* s = m_tray.iconScreen(0))
        return s;
    if (isVisible())
        return screen();
    return QGuiApplication::screenAt(QCursor::pos());
}

void TavrinCal::setNoTrayHost(bool noHost)
{
    // A minimize button while the window is the only way in; changing the
    // flags re-creates the native window, so show it again if it was up.
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowMinimizeButtonHint, noHost);
    if (shown)
        show();
}

void TavrinCal::ResizeForm()
{
    if (!m_grid->isBuilt())
        return; // laid out as they are made
    const auto layOut = [this] {
        m_grid->layOut();
        // The client area is exactly the grid plus the menu and status bars.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        adjustSize();
        setFixedSize(sizeHint());
        return size();
    };
    ApplyAppearanceWithin(m_grid->calendars(), Cal1(1)->appearance(), layOut, WindowRoom(this));
    CenterForm(this, isVisible() ? screen() : nullptr);
}

void TavrinCal::UpdateCaledarDisplay()
{
    if (!m_grid->isBuilt())
        return;
    m_grid->copyAppearance();
    ResizeForm();
}

void TavrinCal::Cal1_DateDblClick(int, const QDate& date)
{
    if (!m_openers.events)
        return;
    runModal([this, date] { m_openers.events(date); });
}

// ---- settings ------------------------------------------------------------

void TavrinCal::LoadSettings()
{
    Settings::LoadOptions(m_state);
    m_tray.applySettings();
    emit settingsLoaded(); // the chime menu's check mark and custom caption
    CalendarAppearance look = m_grid->appearance();
    Settings::LoadAppearance(m_state.settings(), look);
    m_grid->setAppearance(look);
    m_menus.mnuWeekNumbers()->setChecked(Settings::LoadWeekNumbers(m_state.settings()));
    m_grid->showWeekNumbers(m_menus.mnuWeekNumbers()->isChecked());
    checkFormats();
    UpdateCaledarDisplay();
}

void TavrinCal::SaveSettings()
{
    if (!Settings::SaveSettings(m_state, m_grid->appearance()))
        ReportFileResult(nullptr, FileResult::failure(Settings::saveFailureMessage(m_state.settings())));
}

// ---- menu commands -------------------------------------------------------

void TavrinCal::runModal(const std::function<void()>& window)
{
    if (!window)
        return;
    m_state.ModalOpen = true;
    m_tray.setTrayMenuEnabled(false);
    window();
    m_state.ModalOpen = false;
    m_tray.setTrayMenuEnabled(true);
}

void TavrinCal::mnuWeekNumbers_Click()
{
    const bool shown = m_menus.mnuWeekNumbers()->isChecked();
    if (!Settings::SaveWeekNumbers(m_state.settings(), shown))
        ReportFileResult(nullptr, FileResult::failure(Settings::saveFailureMessage(m_state.settings())));
    m_grid->showWeekNumbers(shown);
    ResizeForm();
}

void TavrinCal::checkFormats()
{
    const LocaleFormats& formats = LocaleFormats::current();
    const bool us = formats.choice().formats == LocaleFormats::Formats::US;
    m_menus.mnuFormatsUS()->setChecked(us);
    m_menus.mnuFormatsSystem()->setChecked(!us);
    m_menus.mnuClock24()->setChecked(formats.uses24HourClock());
}

void TavrinCal::mnuFormats_Click(bool clockItem)
{
    LocaleFormats::Choice choice = LocaleFormats::current().choice();
    choice.formats = m_menus.mnuFormatsUS()->isChecked() ? LocaleFormats::Formats::US : LocaleFormats::Formats::System;
    // A clock the user chose stays with other formats; the clock item is kept
    // as a choice only where it differs from the formats' own clock.
    if (clockItem) {
        const bool clock24 = m_menus.mnuClock24()->isChecked();
        choice.clock = LocaleFormats::Clock::Locale;
        if (LocaleFormats::current().withChoice(choice).uses24HourClock() != clock24)
            choice.clock = clock24 ? LocaleFormats::Clock::Hours24 : LocaleFormats::Clock::Hours12;
    }
    LocaleFormats::writeChoice(m_state.settings(), choice);
    if (!m_state.settings().sync())
        ReportFileResult(nullptr, FileResult::failure(Settings::saveFailureMessage(m_state.settings())));
    // Times, the tray and windows opened from now on follow at once; the
    // language and the calendars' first weekday at the next start.
    LocaleFormats::setCurrent(LocaleFormats::current().withChoice(choice));
    checkFormats();
    m_tray.UpdateTrayIcons(true);
    showTime();
}

void TavrinCal::mnuMain_Click(int index)
{
    switch (index) {
    case 1:
        SayTheTime(m_state, player());
        break;
    case 3:
        // With no tray to come back from, minimize to the task list instead.
        if (m_noTray->noHost())
            showMinimized();
        else
            hide();
        break;
    case 4:
        ExitProgram();
        break;
    case 6:
        ShowAbout();
        break;
    default:
        break;
    }
}

void TavrinCal::mnuMainB(int index)
{
    switch (index) {
    case 1:
        parentBackFromTray();
        ShowAbout();
        break;
    case 3:
        SayTheTime(m_state, player());
        break;
    case 5:
        ShowTodaysEvents();
        break;
    case 6:
        parentBackFromTray();
        EditAlarms();
        break;
    case 8:
        m_tray.orvSysTray_MouseClick(0, 1);
        break;
    case 9:
        ExitProgram();
        break;
    default:
        break;
    }
}

void TavrinCal::ShowTodaysEvents()
{
    if (!m_openers.events)
        return;
    parentBackFromTray();
    const QDate today = m_state.clock().today();
    runModal([this, today] { m_openers.events(today); });
}

void TavrinCal::parentBackFromTray()
{
    // The windows the tray opens are this one's: a window manager keeps them
    // away with it while it is minimized.
    if (isVisible())
        WindowFront::bringBack(this);
}

void TavrinCal::EditOtherCalendars()
{
    runModal(m_openers.otherCalendars);
}

void TavrinCal::OpenCalendarFile(const QString& path)
{
    if (!m_openers.calendarFile)
        return;
    // After the window the user has open now.
    if (m_state.ModalOpen) {
        QTimer::singleShot(500, this, [this, path] { OpenCalendarFile(path); });
        return;
    }
    parentBackFromTray();
    runModal([this, path] { m_openers.calendarFile(path); });
}

void TavrinCal::EditAlarms()
{
    runModal(m_openers.alarmList);
}

void TavrinCal::ShowAbout()
{
    runModal(m_openers.about);
}
