#pragma once

#include <QCoreApplication>
#include <array>
#include <cstddef>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The calendar window's menus, "&Main" and "&Options", with the items'
// captions and names. Whoever carries out an item connects to it. The menus
// exist from the start (the tray menu shares their items); the menu bar that
// shows them is made with the rest of the window, after the tray icons: Qt
// looks for a global menu service and the style's icons when it makes one.
class CalendarMenus
{
    Q_DECLARE_TR_FUNCTIONS(CalendarMenus)

public:
    explicit CalendarMenus(QWidget& window);
    // Puts the menus into the window's menu bar (once).
    void attachTo(QMenuBar& bar);

    // mnuMain(1 .. 6); separators are actions too.
    QAction* mnuMain(int index) const { return m_mnuMain.at(std::size_t(index - 1)); }
    QAction* mnuExportICal() const { return m_mnuExportICal; }
    QAction* mnuImportICal() const { return m_mnuImportICal; }
    QMenu* optionsMenu() const { return m_optionsMenu; }
    QAction* mnuShowDOW() const { return m_mnuShowDOW; }
    QAction* mnuShowDate() const { return m_mnuShowDate; }
    // mnuIconColor(0 .. 3): black, white, a separator, "Custom ()".
    QAction* mnuIconColor(int index) const { return m_mnuIconColor.at(std::size_t(index)); }
    static constexpr int IconColorCount = 4;
    QAction* mnuReverseIcons() const { return m_mnuReverseIcons; }
    QAction* mnuDisplayOpt() const { return m_mnuDisplayOpt; }
    QAction* mnuWeekNumbers() const { return m_mnuWeekNumbers; }
    QAction* mnuOtherCalendars() const { return m_mnuOtherCalendars; }
    QAction* mnuDailyAlarm() const { return m_mnuDailyAlarm; }
    // "Formats": the desktop's language and formats, or the US ones in
    // English; and the 24-hour clock.
    QAction* mnuFormatsSystem() const { return m_mnuFormatsSystem; }
    QAction* mnuFormatsUS() const { return m_mnuFormatsUS; }
    QAction* mnuClock24() const { return m_mnuClock24; }

    // Puts the "&Hourly Chime" submenu at the top of "&Options".
    void setChimeMenu(QMenu* menu);
    // Checks the item of the icon set in use, and only that one.
    void checkIconSet(int set);

private:
    QMenu* m_mainMenu = nullptr;
    bool m_attached = false;
    std::array<QAction*, 6> m_mnuMain{};
    QAction* m_mnuExportICal = nullptr;
    QAction* m_mnuImportICal = nullptr;
    QMenu* m_optionsMenu = nullptr;
    QAction* m_optionsFirstSeparator = nullptr;
    QAction* m_mnuShowDOW = nullptr;
    QAction* m_mnuShowDate = nullptr;
    std::array<QAction*, IconColorCount> m_mnuIconColor{};
    QAction* m_mnuReverseIcons = nullptr;
    QAction* m_mnuDisplayOpt = nullptr;
    QAction* m_mnuWeekNumbers = nullptr;
    QAction* m_mnuOtherCalendars = nullptr;
    QAction* m_mnuDailyAlarm = nullptr;
    QAction* m_mnuFormatsSystem = nullptr;
    QAction* m_mnuFormatsUS = nullptr;
    QAction* m_mnuClock24 = nullptr;
};
