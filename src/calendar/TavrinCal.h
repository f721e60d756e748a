#pragma once

#include "CalendarGrid.h"
#include "CalendarMenus.h"
#include "ClockLoop.h"
#include "TrayController.h"

#include <QDialog>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

class AlarmScheduler;
class AppState;
class ChimeMenu;
class MonthCalendar;
class DesktopNotifier;
class NoTrayNotice;
class OtherCalendars;
class EventSync;
class QMenu;
class QScreen;
class QTimer;
class WavePlayer;
class frmTavCalMenu;

// The main window: the calendar window and its commands. It puts together
// what runs in the background (clock timer, tray icons, alarms, chime
// player) and lives for the whole run.
class TavrinCal : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr const char* DesignCaption = "Tavrin Calendar";
    static constexpr int CalendarCount = CalendarGrid::CalendarCount;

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
    void CalendarToday() { m_grid->CalendarToday(); }
    void UpdateBold() { m_grid->UpdateBold(); }
    void ResizeForm();
    void UpdateCaledarDisplay();
    MonthCalendar* Cal1(int index) { return m_grid->Cal1(index); }
    CalendarGrid& calendarGrid() { return *m_grid; }
    void Cal1_DateDblClick(int index, const QDate& date);

    // Settings.
    void LoadSettings();
    void SaveSettings();

    CalendarMenus& menus() { return m_menus; }
    TrayController& tray() { return m_tray; }
    // Creates the three tray icon controls from the window's saved data;
    // false when the control library cannot be loaded.
    bool createTrayControls(QString* error = nullptr) { return m_tray.createTrayControls(windowIcon(), error); }

    // Menus and commands.
    void mnuMain_Click(int index);
    void mnuMainB(int index);
    void mnuWeekNumbers_Click();
    void mnuFormats_Click(bool clockItem);
    void checkFormats();
    void EditAlarms();
    void ShowAbout();
    void ShowTodaysEvents();
    void EditOtherCalendars();
    // A calendar file handed to the program: its import summary, which also
    // offers to show it as another calendar.
    void OpenCalendarFile(const QString& path);
    OtherCalendars& otherCalendars() const { return *m_otherCalendars; }
    // Null until the network is up (after the tray icons show).
    EventSync* eventSync() const { return m_eventSync; }
    // Syncs the own events and alarms with the collection of the [Sync] setting, or stops.
    void applySyncSetting();
    frmTavCalMenu* trayMenuWindow() const { return m_trayMenuWindow; }

    // How the commands open the other windows. Each is a modal window the
    // caller guards with ModalOpen (the colour dialog excepted); tests
    // replace them.
    struct WindowOpeners
    {
        std::function<void(const QDate&)> events;   // LoadEvents(date) + modal
        std::function<void()> alarmList;            // modal alarm list
        std::function<void()> about;                // modal About window
        std::function<void()> displayOptions;       // colour dialog (no ModalOpen)
        std::function<void()> otherCalendars;       // modal list of other calendars
        std::function<void(const QString&)> calendarFile; // modal import summary of a file
    };
    WindowOpeners& windowOpeners() { return m_openers; }

    // The chime's player; null until the first chime or spoken time.
    WavePlayer* MMCon() const { return m_mmcon; }
    ChimeMenu* chimeMenu() const { return m_chimeMenu; }

    AppState& state() const { return m_state; }
    ClockLoop& clockLoop() { return *m_clockLoop; }
    AlarmScheduler* alarmScheduler() const { return m_alarmScheduler; }
    QTimer* Timer1() const { return m_timer1; }
    NoTrayNotice* noTrayNotice() const { return m_noTray; }

signals:
    // LoadSettings has set the options; the chime menu refreshes its marks.
    void settingsLoaded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
public:
    void setVisible(bool visible) override;

private:
    WavePlayer& player();
    void Timer1_Timer();
    void Form_Unload();
    void showTime();
    void CheckOSVersion();
    void runModal(const std::function<void()>& window);
    void parentBackFromTray();
    void setNoTrayHost(bool noHost);
    // The screen the windows opened from the tray or the calendar centre on.
    QScreen* windowScreen() const;
    void updateTrayTip();
    void notifyCalendarError(int index, const QString& errorText);
    void showFileAsCalendar(const QString& path);

    AppState& m_state;
    CalendarGrid* m_grid;
    CalendarMenus m_menus;
    TrayController m_tray;
    QTimer* m_timer1 = nullptr;
    std::unique_ptr<ClockLoop> m_clockLoop;
    AlarmScheduler* m_alarmScheduler = nullptr;
    frmTavCalMenu* m_trayMenuWindow = nullptr;
    WavePlayer* m_mmcon = nullptr;
    ChimeMenu* m_chimeMenu = nullptr;
    NoTrayNotice* m_noTray = nullptr;
    OtherCalendars* m_otherCalendars = nullptr;
    EventSync* m_eventSync = nullptr;
    int m_syncPasses = 0;
    QPointer<QDialog> m_otherCalendarsDialog; // while it is open
    DesktopNotifier* m_notifier = nullptr;
    QString m_longTip;
    qint64 m_tipMinute = -1;

    WindowOpeners m_openers;
    bool m_closingForGood = false;
    bool m_unloaded = false;
    std::function<void(int)> m_processExit;
};
