#include "TavrinCal.h"

#include "CenterForm.h"
#include "MonthCalendar.h"
#include "NoTrayNotice.h"
#include "StatusPanel.h"
#include "TavCalMenu.h"
#include "about/ProgramAbout.h"
#include "about/frmAbout.h"
#include "alarms/AlarmScheduler.h"
#include "alarms/AlarmWindows.h"
#include "alarms/frmCalAlarms.h"
#include "appearance/CalendarLook.h"
#include "appearance/frmCustomColors.h"
#include "events/frmEvents.h"
#include "events/frmICalImport.h"
#include "alarms/AlarmFile.h"
#include "events/EventFile.h"
#include "platform/Clock.h"
#include "platform/LazyIcon.h"
#include "platform/ScreenMetrics.h"
#include "platform/SettingsStore.h"
#include "platform/TimeText.h"
#include "platform/TrayBackground.h"
#include "storage/AppState.h"
#include "storage/DataFolder.h"
#include "storage/Settings.h"
#include "sound/ChimeMenu.h"
#include "sound/HourlyChime.h"
#include "sound/WavePlayer.h"

#include <QApplication>
#include <QCloseEvent>
#include <algorithm>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

#include <unistd.h>

namespace {
const char* const LockedTip = "Locked Calendar Scrolling (Click to Change)";
const char* const IndependentTip = "Independent Calendar Scrolling (Click to Change)";
const int GapPx = 2;
// After the start-up work and the docking of the icons.
const int BuildHiddenPartsMs = 1000;
} // namespace

TavrinCal::TavrinCal(AppState& state, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                              | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_state(state)
    , m_trayIcons(state)
    , m_menuPopup([](QMenu* menu) { menu->popup(QCursor::pos()); })
    , m_processExit([](int code) { ::_exit(code); })
{
    setObjectName(QStringLiteral("TavrinCal"));
    setWindowTitle(QLatin1String(DesignCaption));
    setWindowIcon(LazyFileIcon(QStringLiteral(":/icons/tavrincal-256.png")));

    m_grid = new QWidget(this);
    m_grid->setObjectName(QStringLiteral("calendarGrid"));
    setCentralWidget(m_grid);
    buildMenus();

    // The chime and the spoken time play on the window's own player, made at
    // the first of them: the sound libraries are loaded with it.
    auto player = [this]() -> WavePlayer& {
        if (!m_mmcon) {
            m_mmcon = new WavePlayer(this);
            m_mmcon->setObjectName(QStringLiteral("MMCon"));
        }
        return *m_mmcon;
    };
    m_windows.hourlyChime = [this, player] { HourlyChime(m_state, player()); };
    m_windows.sayTheTime = [this, player] { SayTheTime(m_state, player()); };
    m_chimeMenu = new ChimeMenu(m_state, [this] { SaveSettings(); }, this);
    setChimeMenu(m_chimeMenu->menu());
    connect(this, &TavrinCal::settingsLoaded, m_chimeMenu, &ChimeMenu::updateFromState);

    // The scheduler decides which alarms ring; each rings in a window of its own.
    m_alarmScheduler = new AlarmScheduler(m_state, this);
    auto* alarmWindows = new AlarmWindows(m_state, this);
    connect(m_alarmScheduler, &AlarmScheduler::ringing, alarmWindows, &AlarmWindows::open);
    connect(alarmWindows, &AlarmWindows::snoozeRequested, m_alarmScheduler, &AlarmScheduler::snooze);
    m_windows.checkAlarms = [this](const MinuteSpan& span) { m_alarmScheduler->check(span); };
    m_windows.alarmList = [this] {
        frmCalAlarms dialog(m_state, this);
        dialog.exec();
    };
    m_windows.events = [this](const QDate& day) {
        frmEvents events(m_state, this);
        events.setHomeScreen(windowScreen());
        events.LoadEvents(day);
        events.exec();
    };
    m_windows.displayOptions = [this] {
        frmCustomColors dialog(Cal1(1)->appearance(), m_state.clock().today(), this);
        dialog.setCalendarHooks({
            [this](const CalendarAppearance& look) { Cal1(1)->setAppearance(look); },
            [this] { UpdateCaledarDisplay(); },
            [this] { SaveSettings(); },
        });
        dialog.exec();
    };
    m_windows.about = [this] {
        ShowAboutWindow(ProgramAboutProduct(m_state.EditionText), windowIcon(), 1, ProgramProductWeb(), this);
    };

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(1000);
    connect(m_timer1, &QTimer::timeout, this, &TavrinCal::Timer1_Timer);

    ClockLoop::Hooks hooks;
    hooks.windowIsNormal = [this] { return !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)); };
    hooks.showTime = [this] { showTime(); };
    hooks.updateTrayIcons = [this](bool force) { UpdateTrayIcons(force); };
    hooks.checkAlarms = [this](const MinuteSpan& span) { if (m_windows.checkAlarms) m_windows.checkAlarms(span); };
    hooks.hourlyChime = [this] { if (m_windows.hourlyChime) m_windows.hourlyChime(); };
    hooks.later = [this](std::function<void()> work) { QTimer::singleShot(0, this, std::move(work)); };
    m_clockLoop = std::make_unique<ClockLoop>(m_state.clock(), std::move(hooks));

    connect(&m_state, &AppState::eventFileLoaded, this, &TavrinCal::UpdateBold);

    m_noTray = new NoTrayNotice([this] { return trayHostPresent(); }, this);
    connect(m_noTray, &NoTrayNotice::noHostChanged, this, &TavrinCal::setNoTrayHost);
    connect(m_noTray, &NoTrayNotice::showRequested, this, [this] { ShowCalendarWindow(); });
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

// ---- building the window -------------------------------------------------

MonthCalendar* TavrinCal::Cal1(int index) const
{
    if (!calendarsBuilt())
        const_cast<TavrinCal*>(this)->buildCalendars();
    return m_cal.at(size_t(index - 1));
}

void TavrinCal::buildCalendars()
{
    std::array<MonthCalendar*, CalendarCount> made{};
    for (int i = 1; i <= CalendarCount; ++i) {
        auto* cal = new MonthCalendar(i, m_grid);
        made[size_t(i - 1)] = cal;
        connect(cal, &QCalendarWidget::currentPageChanged, this, [this, i] { Cal1_GetDayBold(i); });
        connect(cal, &QCalendarWidget::activated, this, [this, i](QDate d) { Cal1_DateDblClick(i, d); });
    }
    m_cal = made;
    buildStatusBar();
    // What the settings and the event file asked of them meanwhile.
    m_cal[0]->setAppearance(m_look);
    showWeekNumbers(m_mnuWeekNumbers->isChecked());
    UpdateBold();
    UpdateCaledarDisplay();
}

StatusPanel* TavrinCal::statusPanel(int index) const
{
    if (!calendarsBuilt())
        const_cast<TavrinCal*>(this)->buildCalendars();
    return m_panels.at(size_t(index - 1));
}

const CalendarAppearance& TavrinCal::calendarLook() const
{
    return calendarsBuilt() ? m_cal[0]->appearance() : m_look;
}

void TavrinCal::setCalendarLook(const CalendarAppearance& look)
{
    if (calendarsBuilt())
        m_cal[0]->setAppearance(look);
    else
        m_look = look;
}

void TavrinCal::setVisible(bool visible)
{
    if (visible && !calendarsBuilt())
        buildCalendars();
    QMainWindow::setVisible(visible);
}

void TavrinCal::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    for (int p = 1; p <= 4; ++p) {
        auto* panel = new StatusPanel(p, bar);
        m_panels[size_t(p - 1)] = panel;
        connect(panel, &StatusPanel::clicked, this, &TavrinCal::StatusBar1_PanelClick);
    }
    m_panels[0]->setText(QStringLiteral("Double Click on a Day to View Events"));
    m_panels[0]->setMinimumWidth(ScreenMetrics::twipsToPixelsX(1440));
    m_panels[1]->setMinimumWidth(ScreenMetrics::twipsToPixelsX(1200));
    m_panels[2]->setMinimumWidth(ScreenMetrics::twipsToPixelsX(1000));
    m_panels[2]->setToolTip(QStringLiteral("Click here to goto Today"));
    m_panels[1]->setAlignment(Qt::AlignCenter);
    m_panels[2]->setAlignment(Qt::AlignCenter);
    m_panels[3]->setAlignment(Qt::AlignCenter);
    bar->addWidget(m_panels[0], 1);
    bar->addWidget(m_panels[1]);
    bar->addWidget(m_panels[2]);
    bar->addWidget(m_panels[3]);
    setScrollPicture(ScrollLocked);
}

void TavrinCal::buildMenus()
{
    QMenuBar* bar = menuBar();
    QMenu* mainMenu = bar->addMenu(QStringLiteral("&Main"));
    mainMenu->setObjectName(QStringLiteral("mnuMainA_1"));
    const char* mainCaptions[6] = {"&Say The Time", "-", "&Minimize", "Exit && &Unload", "-", "&About"};
    for (int i = 1; i <= 6; ++i) {
        const bool separator = i == 2 || i == 5;
        QAction* a = mainMenu->addAction(separator ? QString() : QLatin1String(mainCaptions[i - 1]));
        a->setObjectName(QStringLiteral("mnuMain_%1").arg(i));
        a->setSeparator(separator);
        connect(a, &QAction::triggered, this, [this, i] { mnuMain_Click(i); });
        m_mnuMain[size_t(i - 1)] = a;
    }
    // The calendar exchange sits between the spoken time and the window commands.
    // Access keys E and I: the menu's own items take S, M, U and A.
    QAction* exportICal = new QAction(QStringLiteral("&Export to iCalendar..."), mainMenu);
    exportICal->setObjectName(QStringLiteral("mnuExportICal"));
    connect(exportICal, &QAction::triggered, this, [this] {
        runModal([this] { ExportICalendarCommand(m_state, this); });
    });
    QAction* importICal = new QAction(QStringLiteral("&Import from iCalendar..."), mainMenu);
    importICal->setObjectName(QStringLiteral("mnuImportICal"));
    connect(importICal, &QAction::triggered, this, [this] {
        runModal([this] { ImportICalendarCommand(m_state, this); });
    });
    mainMenu->insertActions(m_mnuMain[2], {exportICal, importICal});
    mainMenu->insertSeparator(m_mnuMain[2])->setObjectName(QStringLiteral("mnuICalJunk"));

    m_optionsMenu = bar->addMenu(QStringLiteral("&Options"));
    m_optionsMenu->setObjectName(QStringLiteral("mnuMainA_2"));
    m_optionsFirstSeparator = m_optionsMenu->addSeparator();
    m_optionsFirstSeparator->setObjectName(QStringLiteral("mnuOptJunkA"));
    m_mnuShowDOW = m_optionsMenu->addAction(QStringLiteral("Show Day Of Week"));
    m_mnuShowDOW->setObjectName(QStringLiteral("mnuShowDOW"));
    m_mnuShowDOW->setCheckable(true);
    m_mnuShowDOW->setChecked(true);
    connect(m_mnuShowDOW, &QAction::triggered, this, [this] { mnuShowDOW_Click(); });
    m_mnuShowDate = m_optionsMenu->addAction(QStringLiteral("Show Date"));
    m_mnuShowDate->setObjectName(QStringLiteral("mnuShowDate"));
    m_mnuShowDate->setCheckable(true);
    m_mnuShowDate->setChecked(true);
    connect(m_mnuShowDate, &QAction::triggered, this, [this] { mnuShowDate_Click(); });

    QMenu* iconSets = m_optionsMenu->addMenu(QStringLiteral("Tray Icon Set"));
    iconSets->setObjectName(QStringLiteral("mnuTrayIcon"));
    const char* setCaptions[4] = {"Black Standard", "White Standard", "-", "Custom ()"};
    for (int i = 0; i < 4; ++i) {
        QAction* a = iconSets->addAction(i == 2 ? QString() : QLatin1String(setCaptions[i]));
        a->setObjectName(QStringLiteral("mnuIconColor_%1").arg(i));
        a->setSeparator(i == 2);
        a->setCheckable(i != 2);
        connect(a, &QAction::triggered, this, [this, i] { mnuIconColor_Click(i); });
        m_mnuIconColor[size_t(i)] = a;
    }

    // For tray hosts whose order nothing here knows.
    m_mnuReverseIcons = m_optionsMenu->addAction(QStringLiteral("Reverse Icon Order"));
    m_mnuReverseIcons->setObjectName(QStringLiteral("mnuReverseIcons"));
    m_mnuReverseIcons->setCheckable(true);
    connect(m_mnuReverseIcons, &QAction::triggered, this, [this](bool on) {
        m_state.settings().write(QStringLiteral("Extras"), QStringLiteral("ReverseIconOrder"),
                                 on ? QStringLiteral("True") : QStringLiteral("False"));
        const bool saved = m_state.settings().sync();
        m_trayIcons.setReverseOrder(on);
        UpdateTrayIcons(true);
        if (!saved)
            ReportFileResult(nullptr, FileResult::failure(Settings::saveFailureMessage(m_state.settings())));
    });
    m_optionsMenu->addSeparator()->setObjectName(QStringLiteral("mnuOptJunkC"));
    m_mnuDisplayOpt = m_optionsMenu->addAction(QStringLiteral("Set Calendar Display Options..."));
    m_mnuDisplayOpt->setObjectName(QStringLiteral("mnuDisplayOpt"));
    connect(m_mnuDisplayOpt, &QAction::triggered, this, [this] {
        if (m_windows.displayOptions)
            m_windows.displayOptions();
    });
    m_mnuWeekNumbers = m_optionsMenu->addAction(QStringLiteral("Show &Week Numbers"));
    m_mnuWeekNumbers->setObjectName(QStringLiteral("mnuWeekNumbers"));
    m_mnuWeekNumbers->setCheckable(true);
    connect(m_mnuWeekNumbers, &QAction::triggered, this, &TavrinCal::mnuWeekNumbers_Click);
    m_optionsMenu->addSeparator()->setObjectName(QStringLiteral("mnuOptJunkD"));
    m_mnuDailyAlarm = m_optionsMenu->addAction(QStringLiteral("Daily Alarms..."));
    m_mnuDailyAlarm->setObjectName(QStringLiteral("mnuDailyAlarm"));
    connect(m_mnuDailyAlarm, &QAction::triggered, this, &TavrinCal::EditAlarms);
}

void TavrinCal::setChimeMenu(QMenu* menu)
{
    menu->setTitle(QStringLiteral("&Hourly Chime"));
    menu->setObjectName(QStringLiteral("mnuChimeA"));
    m_optionsMenu->insertMenu(m_optionsFirstSeparator, menu);
}

QMenu* TavrinCal::trayMenu() const
{
    return m_trayMenuWindow ? m_trayMenuWindow->mnuMainA() : nullptr;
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
    exportTrayMenu();
    const FileResult alarms = LoadAlarms(m_state);
    const FileResult events = LoadEventFile(m_state);
    m_timer1->start();
    m_clockLoop->rememberCurrentHour();
    LoadSettings();
    ChooseIconSetForPanel();
    UpdateTrayIcons(false);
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
    QTimer::singleShot(1500, this, &TavrinCal::ChooseIconSetForPanel); // a panel that came up late
    // A panel that starts later or comes back in another theme, once drawn.
    connect(&m_trayIcons, &TrayDateIcons::trayHostChanged, this,
            [this] { QTimer::singleShot(1500, this, &TavrinCal::ChooseIconSetForPanel); });
    // The hidden parts of the window, once the icons are up: the first
    // showing then finds the window laid out and settled, as it always has.
    QTimer::singleShot(BuildHiddenPartsMs, this, [this] {
        if (!calendarsBuilt())
            buildCalendars();
    });
    ScrollLocked = true;
    setScrollPicture(true);
    hide();
}

void TavrinCal::CheckOSVersion()
{
    // Which side the host adds icons on comes from the tray control, which
    // knows the program that hosts them.
    m_trayIcons.LearnHostOrder();
}

void TavrinCal::Timer1_Timer()
{
    m_clockLoop->tick();
}

void TavrinCal::showTime()
{
    // Nobody reads the status bar of a hidden window: it is brought up to
    // date as the window is shown.
    if (!isVisible())
        return;
    const QDateTime now = m_state.clock().now();
    m_panels[1]->setText(TimeText::systemTime(now.time()));
    m_panels[2]->setText(TimeText::shortDate(now.date()));
    if (calendarsBuilt()) {
        for (MonthCalendar* cal : m_cal)
            cal->setToday(now.date());
    }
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
    for (int i = 0; i < 3; ++i) {
        if (QObject* c = m_trayIcons.control(i))
            c->setProperty("InTray", false);
    }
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

void TavrinCal::ShowCalendarWindow(QScreen* screen)
{
    if (!screen)
        screen = trayIconScreen(0);
    // Made before the events below run, so that their layout has settled by
    // the time the window is centred.
    if (!calendarsBuilt())
        buildCalendars();
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    QCoreApplication::processEvents();
    CalendarToday();
    CenterForm(this, screen);
    show();
    QCoreApplication::processEvents();
    CenterForm(this, screen); // the frame is known only once the window is shown
    raise();
    activateWindow();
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

QScreen* TavrinCal::trayIconScreen(int index) const
{
    // The screen that holds the tray, where the host tells where its icons are.
    for (const int i : {index, 0, 1, 2}) {
        const QObject* c = m_trayIcons.control(i);
        const QRect r = c ? c->property("IconGeometry").toRect() : QRect();
        if (!r.isEmpty()) {
            if (QScreen* s = QGuiApplication::screenAt(r.center()))
                return s;
        }
    }
    return nullptr;
}

void TavrinCal::CalendarToday()
{
    const QDate today = m_state.clock().today();
    for (int i = 1; i <= CalendarCount; ++i)
        Cal1(i)->setToday(today);
    // Which calendar's month happens to change first depends on what they
    // showed before; keep the locked scrolling from moving calendar 1 back to
    // the 1st on the way.
    const bool wasSyncing = SyncingMonths;
    SyncingMonths = true;
    for (int i = 1; i <= CalendarCount; ++i) {
        const QDate d = today.addMonths(i - 1);
        Cal1(i)->showDate(QDate(d.year(), d.month(), 1));
        if (i == 1)
            Cal1(1)->showDate(today);
    }
    SyncingMonths = wasSyncing;
}

void TavrinCal::Cal1_GetDayBold(int index)
{
    if (ScrollLocked && !SyncingMonths) {
        SyncingMonths = true;
        MonthCalendar* moved = Cal1(index);
        const int year = moved->yearShown();
        const int base = moved->monthShown() - index + 1;
        for (int i = 1; i <= CalendarCount; ++i) {
            int m = base + i - 1;
            int y = year;
            if (m > 12) {
                m -= 12;
                y = year + 1;
            } else if (m < 1) {
                m += 12;
                y = year - 1;
            }
            Cal1(i)->showDate(QDate(y, m, 1));
        }
        SyncingMonths = false;
    }
    MonthCalendar* cal = Cal1(index);
    for (int k = 1; k <= MonthCalendar::CellCount; ++k) {
        const QDate d = cal->VisibleDays(k);
        cal->setDayBold(d, !m_state.EventDays.value(TimeText::mddKey(d)).isEmpty());
    }
}

void TavrinCal::UpdateBold()
{
    if (!calendarsBuilt())
        return; // done as they are made
    for (int c = 1; c <= CalendarCount; ++c) {
        MonthCalendar* cal = Cal1(c);
        for (int k = 1; k <= MonthCalendar::CellCount; ++k) {
            const QDate d = cal->VisibleDays(k);
            cal->setDayBold(d, !m_state.EventDays.value(TimeText::mddKey(d)).isEmpty());
        }
    }
}

void TavrinCal::ResizeForm()
{
    if (!calendarsBuilt())
        return; // laid out as they are made
    const auto layOut = [this] {
        const QSize calSize = CalendarSizeHint(Cal1(1));
        for (MonthCalendar* cal : m_cal)
            cal->resize(calSize);
        Cal1(1)->move(0, 0);
        Cal1(2)->move(calSize.width() + GapPx, 0);
        Cal1(3)->move(0, calSize.height() + GapPx);
        Cal1(4)->move(calSize.width() + GapPx, calSize.height() + GapPx);
        // The client area is exactly the grid plus the menu and status bars.
        m_grid->setFixedSize(Cal1(2)->x() + calSize.width(), Cal1(3)->y() + calSize.height());
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        adjustSize();
        setFixedSize(sizeHint());
        return size();
    };
    ApplyAppearanceWithin({m_cal.begin(), m_cal.end()}, Cal1(1)->appearance(), layOut, WindowRoom(this));
    CenterForm(this, isVisible() ? screen() : nullptr);
}

void TavrinCal::UpdateCaledarDisplay()
{
    if (!calendarsBuilt())
        return;
    for (int i = 2; i <= CalendarCount; ++i)
        Cal1(i)->setAppearance(Cal1(1)->appearance());
    ResizeForm();
}

void TavrinCal::setScrollPicture(bool locked)
{
    if (!calendarsBuilt())
        return; // set as the status bar is made
    StatusPanel* panel = m_panels[3];
    panel->setPixmap(QPixmap(locked ? QStringLiteral(":/statusbar/locked.png")
                                    : QStringLiteral(":/statusbar/independent.png")));
    panel->setToolTip(QLatin1String(locked ? LockedTip : IndependentTip));
}

void TavrinCal::StatusBar1_PanelClick(int panel)
{
    if (panel == 3) {
        CalendarToday();
    } else if (panel == 4) {
        ScrollLocked = !ScrollLocked;
        setScrollPicture(ScrollLocked);
    }
}

void TavrinCal::runModal(const std::function<void()>& window)
{
    if (!window)
        return;
    m_state.ModalOpen = true;
    setTrayMenuEnabled(false);
    window();
    m_state.ModalOpen = false;
    setTrayMenuEnabled(true);
}

void TavrinCal::setTrayMenuEnabled(bool enabled)
{
    // A host's own menu (StatusNotifierItem) must not act while a modal window is open.
    if (QMenu* menu = trayMenu()) {
        for (QAction* a : menu->actions())
            a->setEnabled(enabled);
    }
}

void TavrinCal::Cal1_DateDblClick(int, const QDate& date)
{
    if (!m_windows.events)
        return;
    runModal([this, date] { m_windows.events(date); });
}

// ---- settings ------------------------------------------------------------

void TavrinCal::LoadSettings()
{
    Settings::LoadOptions(m_state);
    m_mnuShowDOW->setChecked(m_state.DOWIcon);
    m_mnuShowDate->setChecked(m_state.DateIcons);
    m_trayIcons.setReverseOrder(m_state.settings().read(QStringLiteral("Extras"), QStringLiteral("ReverseIconOrder"),
                                                        QStringLiteral("False")) == QLatin1String("True"));
    m_mnuReverseIcons->setChecked(m_trayIcons.ReverseOrder());
    emit settingsLoaded(); // the chime menu's check mark and custom caption
    for (int i = 0; i < 4; ++i) {
        if (i != 2)
            m_mnuIconColor[size_t(i)]->setChecked(i == m_state.IconSet);
    }
    CalendarAppearance look = calendarLook();
    Settings::LoadAppearance(m_state.settings(), look);
    setCalendarLook(look);
    m_mnuWeekNumbers->setChecked(Settings::LoadWeekNumbers(m_state.settings()));
    showWeekNumbers(m_mnuWeekNumbers->isChecked());
    UpdateCaledarDisplay();
}

void TavrinCal::mnuWeekNumbers_Click()
{
    const bool shown = m_mnuWeekNumbers->isChecked();
    if (!Settings::SaveWeekNumbers(m_state.settings(), shown))
        ReportFileResult(nullptr, FileResult::failure(Settings::saveFailureMessage(m_state.settings())));
    showWeekNumbers(shown);
    ResizeForm();
}

void TavrinCal::showWeekNumbers(bool shown)
{
    if (!calendarsBuilt())
        return;
    for (MonthCalendar* cal : m_cal)
        cal->setVerticalHeaderFormat(shown ? QCalendarWidget::ISOWeekNumbers : QCalendarWidget::NoVerticalHeader);
}

void TavrinCal::SaveSettings()
{
    if (!Settings::SaveSettings(m_state, calendarLook()))
        ReportFileResult(nullptr, FileResult::failure(Settings::saveFailureMessage(m_state.settings())));
}

// ---- tray icons ----------------------------------------------------------

void TavrinCal::setTrayControls(const std::array<QObject*, 3>& controls)
{
    m_trayIcons.setControls(controls);
    exportTrayMenu();
}

void TavrinCal::exportTrayMenu()
{
    // Hosts that show their own menu (StatusNotifierItem) get ours to show.
    if (!trayMenu())
        return;
    for (int i = 0; i < 3; ++i) {
        if (QObject* control = m_trayIcons.control(i))
            control->setProperty("TrayMenu", QVariant::fromValue<QObject*>(trayMenu()));
    }
}

bool TavrinCal::createTrayControls(QString* error)
{
    const QVariantMap saved{
        {QStringLiteral("TrayTip"), QStringLiteral("Tavrin Calendar:  Click for Calendar, Double Click for Events.")},
        {QStringLiteral("InTray"), false},
        {QStringLiteral("TrayIcon"), QVariant::fromValue(windowIcon())},
    };
    if (!m_orvSysTray.Create(3, saved)) {
        if (error)
            *error = m_orvSysTray.LastError;
        return false;
    }
    connect(&m_orvSysTray, &TrayControlArray::MouseClick, this, &TavrinCal::orvSysTray_MouseClick);
    connect(&m_orvSysTray, &TrayControlArray::MouseDblClick, this, &TavrinCal::orvSysTray_MouseDblClick);
    setTrayControls({m_orvSysTray.at(0), m_orvSysTray.at(1), m_orvSysTray.at(2)});
    return true;
}

int TavrinCal::trayHostPresent() const
{
    // Asked of the tray control, which knows the hosts of both protocols;
    // a control that does not say (or none at all) leaves it open.
    QObject* control = m_trayIcons.control(0);
    const QVariant present = control ? control->property("TrayHostPresent") : QVariant();
    return present.isValid() ? int(present.toBool()) : -1;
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

QScreen* TavrinCal::windowScreen() const
{
    // Where the calendar window goes: the screen of the tray icons, else the
    // one it is on now, else the one under the mouse.
    if (QScreen* s = trayIconScreen(0))
        return s;
    if (isVisible())
        return screen();
    return QGuiApplication::screenAt(QCursor::pos());
}

QScreen* TavrinCal::clickedIconScreen(int index) const
{
    if (QScreen* s = trayIconScreen(index))
        return s;
    // Hosts that keep icon positions to themselves: the click was at the cursor.
    return QGuiApplication::screenAt(QCursor::pos());
}

void TavrinCal::orvSysTray_MouseClick(int index, int button)
{
    if (m_state.ModalOpen)
        return;
    if (button == 1)
        ShowCalendarWindow(clickedIconScreen(index));
    else if (button == 2 && trayMenu())
        m_menuPopup(trayMenu());
}

void TavrinCal::ChooseIconSetForPanel()
{
    // Only until the user has chosen a set; the choice is not stored.
    if (m_state.settings().contains(Settings::ConfigSection, QStringLiteral("IconSet")))
        return;
    const QColor panel = TrayBackground::panelColour();
    if (!panel.isValid())
        return;
    const int set = TrayBackground::contrastingIconSet(panel);
    if (set == m_state.IconSet)
        return;
    m_state.IconSet = qint16(set);
    for (int i = 0; i < 4; ++i) {
        if (i != 2)
            m_mnuIconColor[size_t(i)]->setChecked(i == m_state.IconSet);
    }
    UpdateTrayIcons(false);
}

void TavrinCal::orvSysTray_MouseDblClick(int, int)
{
    if (m_state.ModalOpen)
        return;
    ShowTodaysEvents();
}

void TavrinCal::mnuShowDate_Click()
{
    toggleIconKind(m_state.DateIcons, m_state.DOWIcon, m_mnuShowDate);
}

void TavrinCal::mnuShowDOW_Click()
{
    toggleIconKind(m_state.DOWIcon, m_state.DateIcons, m_mnuShowDOW);
}

void TavrinCal::toggleIconKind(bool& shown, bool otherShown, QAction* item)
{
    // The action toggles its own mark on a click; the command decides.
    if (shown && !otherShown) {
        item->setChecked(true); // the last kind shown stays, nothing is written
        return;
    }
    shown = !shown;
    item->setChecked(shown);
    SaveSettings();
    UpdateTrayIcons(true);
}

void TavrinCal::mnuIconColor_Click(int index)
{
    if (index != 3) {
        m_state.IconSet = qint16(index);
        for (QAction* a : m_mnuIconColor)
            a->setChecked(false);
        m_mnuIconColor[size_t(index)]->setChecked(true);
        SaveSettings();
    } else {
        // "Custom ()" changes nothing; undo the mark the click toggled.
        for (int i = 0; i < 4; ++i) {
            if (i != 2)
                m_mnuIconColor[size_t(i)]->setChecked(i == m_state.IconSet);
        }
    }
    UpdateTrayIcons(false);
}

// ---- menu commands -------------------------------------------------------

void TavrinCal::mnuMain_Click(int index)
{
    switch (index) {
    case 1:
        if (m_windows.sayTheTime)
            m_windows.sayTheTime();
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
        ShowAbout();
        break;
    case 3:
        if (m_windows.sayTheTime)
            m_windows.sayTheTime();
        break;
    case 5:
        ShowTodaysEvents();
        break;
    case 6:
        EditAlarms();
        break;
    case 8:
        orvSysTray_MouseClick(0, 1);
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
    if (!m_windows.events)
        return;
    const QDate today = m_state.clock().today();
    runModal([this, today] { m_windows.events(today); });
}

void TavrinCal::EditAlarms()
{
    runModal(m_windows.alarmList);
}

void TavrinCal::ShowAbout()
{
    runModal(m_windows.about);
}
