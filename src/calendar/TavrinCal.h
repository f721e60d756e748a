#pragma once

#include "ClockLoop.h"
#include "TrayDateIcons.h"
#include "storage/CalendarAppearance.h"
#include "platform/TrayControlArray.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>

class AlarmScheduler;
class AppState;
class MonthCalendar;
class NoTrayNotice;
class QAction;
class QMenu;
class QScreen;
class QTimer;
class StatusPanel;
class frmTavCalMenu;
class ChimeMenu;
class WavePlayer;

// The main window: the calendar window, and the owner of everything that runs
// in the background (clock timer, tray icons, menus, chime player).
class TavrinCal : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr const char* DesignCaption = "Tavrin Calendar";
    static constexpr int CalendarCount = 4;

    explicit TavrinCal(AppState& state, QWidget* parent = nullptr);
    ~TavrinCal() override;

    // The start-up sequence (the load handler).
    void Form_Load();

    // The program's own exit: close for good, then end the process at once.
    void ExitProgram();
    // Close for any reason other than the user's close box (logout, SIGTERM):
    // the close proceeds and the process ends as with the exit command.
    void CloseForOtherReason();
    // How the process ends; tests replace it.
    void setProcessExit(std::function<void(int)> exitFn) { m_processExit = std::move(exitFn); }

    static QString captionFor(const QString& editionText);

    // Calendar window.
    // Shows the window centred on `screen`, or on the screen of the tray icons.
    void ShowCalendarWindow(QScreen* screen = nullptr);
    void CalendarToday();
    void UpdateBold();
    void ResizeForm();
    void UpdateCaledarDisplay();
    // The calendars and the status bar are made a second after start or when
    // first wanted, whichever comes first: none of them is seen before, and
    // making them (with the font database they load) was most of the work
    // before the tray icons appeared.
    MonthCalendar* Cal1(int index) const;
    bool ScrollLocked = true;
    bool SyncingMonths = false;
    StatusPanel* statusPanel(int index) const;
    void StatusBar1_PanelClick(int panel);
    void Cal1_DateDblClick(int index, const QDate& date);

    // Settings.
    void LoadSettings();
    void SaveSettings();

    // Tray icons and their commands.
    TrayDateIcons& trayIcons() { return m_trayIcons; }
    void UpdateTrayIcons(bool forceReset) { m_trayIcons.UpdateTrayIcons(forceReset); }
    void setTrayControls(const std::array<QObject*, 3>& controls);
    // Creates the three tray icon controls from their saved data through the
    // component loader; false when the control library cannot be loaded.
    bool createTrayControls(QString* error = nullptr);
    void orvSysTray_MouseClick(int index, int button);
    void orvSysTray_MouseDblClick(int index, int button);
    void mnuShowDate_Click();
    void mnuShowDOW_Click();
    void mnuIconColor_Click(int index);
    // "Show &Week Numbers": ISO week numbers beside the rows of all four calendars.
    void mnuWeekNumbers_Click();
    // With no stored set: the set that stands out on the tray host's panel.
    void ChooseIconSetForPanel();

    // Menus and commands.
    void mnuMain_Click(int index);
    void mnuMainB(int index);
    void EditAlarms();
    void ShowAbout();
    void ShowTodaysEvents();
    QAction* mnuMain(int index) const { return m_mnuMain.at(size_t(index - 1)); }
    QAction* mnuShowDOW() const { return m_mnuShowDOW; }
    QAction* mnuShowDate() const { return m_mnuShowDate; }
    QAction* mnuReverseIcons() const { return m_mnuReverseIcons; }
    QAction* mnuIconColor(int index) const { return m_mnuIconColor.at(size_t(index)); }
    QAction* mnuDisplayOpt() const { return m_mnuDisplayOpt; }
    QAction* mnuDailyAlarm() const { return m_mnuDailyAlarm; }
    QAction* mnuWeekNumbers() const { return m_mnuWeekNumbers; }
    frmTavCalMenu* trayMenuWindow() const { return m_trayMenuWindow; }
    QMenu* trayMenu() const;
    // Pops the tray menu up at the mouse position; tests replace it.
    void setMenuPopup(std::function<void(QMenu*)> popup) { m_menuPopup = std::move(popup); }

    // Windows opened by commands. Each is a modal window the caller guards
    // with ModalOpen; tests replace them.
    struct Windows
    {
        std::function<void(const QDate&)> events;   // LoadEvents(date) + modal
        std::function<void()> alarmList;            // modal alarm list
        std::function<void()> about;                // modal About window
        std::function<void()> displayOptions;       // colour dialog (no ModalOpen)
        std::function<void()> sayTheTime;
        std::function<void(const MinuteSpan&)> checkAlarms;
        std::function<void()> hourlyChime;
    };
    Windows& windows() { return m_windows; }

    // The chime's player; null until the first chime or spoken time.
    WavePlayer* MMCon() const { return m_mmcon; }
    ChimeMenu* chimeMenu() const { return m_chimeMenu; }

    AppState& state() const { return m_state; }
    ClockLoop& clockLoop() { return *m_clockLoop; }
    AlarmScheduler* alarmScheduler() const { return m_alarmScheduler; }
    QTimer* Timer1() const { return m_timer1; }
    NoTrayNotice* noTrayNotice() const { return m_noTray; }
    QMenu* optionsMenu() const { return m_optionsMenu; }
    // Puts the "&Hourly Chime" submenu at the top of "&Options".
    void setChimeMenu(QMenu* menu);

signals:
    // LoadSettings has set the options; the chime menu refreshes its marks.
    void settingsLoaded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
public:
    void setVisible(bool visible) override;

private:
    void buildCalendars();
    bool calendarsBuilt() const { return m_cal[0] != nullptr; }
    // The look of the calendars, held by calendar 1 once it exists.
    const CalendarAppearance& calendarLook() const;
    void setCalendarLook(const CalendarAppearance& look);
    void buildStatusBar();
    void buildMenus();
    void Timer1_Timer();
    void Form_Unload();
    void showTime();
    void CheckOSVersion();
    void Cal1_GetDayBold(int index);
    void setScrollPicture(bool locked);
    void runModal(const std::function<void()>& window);
    void setTrayMenuEnabled(bool enabled);
    void exportTrayMenu();
    void toggleIconKind(bool& shown, bool otherShown, QAction* item);
    void showWeekNumbers(bool shown);
    int trayHostPresent() const;
    void setNoTrayHost(bool noHost);
    QScreen* trayIconScreen(int index) const;
    QScreen* clickedIconScreen(int index) const;
    // The screen the windows opened from the tray or the calendar centre on.
    QScreen* windowScreen() const;

    AppState& m_state;
    std::array<MonthCalendar*, CalendarCount> m_cal{};
    std::array<StatusPanel*, 4> m_panels{};
    QWidget* m_grid = nullptr;
    CalendarAppearance m_look;
    QTimer* m_timer1 = nullptr;
    std::unique_ptr<ClockLoop> m_clockLoop;
    AlarmScheduler* m_alarmScheduler = nullptr;
    TrayDateIcons m_trayIcons;
    frmTavCalMenu* m_trayMenuWindow = nullptr;
    TrayControlArray m_orvSysTray;
    WavePlayer* m_mmcon = nullptr;
    ChimeMenu* m_chimeMenu = nullptr;
    NoTrayNotice* m_noTray = nullptr;

    std::array<QAction*, 6> m_mnuMain{};
    QMenu* m_optionsMenu = nullptr;
    QAction* m_optionsFirstSeparator = nullptr;
    QAction* m_mnuShowDOW = nullptr;
    QAction* m_mnuShowDate = nullptr;
    QAction* m_mnuReverseIcons = nullptr;
    std::array<QAction*, 4> m_mnuIconColor{};
    QAction* m_mnuDisplayOpt = nullptr;
    QAction* m_mnuDailyAlarm = nullptr;
    QAction* m_mnuWeekNumbers = nullptr;

    Windows m_windows;
    std::function<void(QMenu*)> m_menuPopup;
    bool m_closingForGood = false;
    bool m_unloaded = false;
    std::function<void(int)> m_processExit;
};
