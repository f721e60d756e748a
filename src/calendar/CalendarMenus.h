#pragma once

#include <array>
#include <cstddef>

class QAction;
class QMenu;
class QMenuBar;

// The calendar window's menu bar, "&Main" and "&Options", with the items'
// captions and names. Whoever carries out an item connects to it.
class CalendarMenus
{
public:
    explicit CalendarMenus(QMenuBar& bar);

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

    // Puts the "&Hourly Chime" submenu at the top of "&Options".
    void setChimeMenu(QMenu* menu);
    // Checks the item of the icon set in use, and only that one.
    void checkIconSet(int set);

private:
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
};
