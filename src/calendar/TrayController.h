#pragma once

#include "TrayDateIcons.h"
#include "platform/TrayControlArray.h"

#include <QObject>
#include <QPointer>
#include <array>
#include <functional>

class AppState;
class CalendarMenus;
class QAction;
class QIcon;
class QMenu;
class QScreen;

// The three tray icons of the date: the controls that show them, what their
// clicks do, the tray menu they pop up, and the "&Options" items that choose
// which icons show and in which set.
class TrayController : public QObject
{
    Q_OBJECT
public:
    // `saveSettings` saves the options after a choice in the menus.
    TrayController(AppState& state, CalendarMenus& menus, std::function<void()> saveSettings);

    TrayDateIcons& icons() { return m_icons; }
    const TrayDateIcons& icons() const { return m_icons; }
    void UpdateTrayIcons(bool forceReset) { m_icons.UpdateTrayIcons(forceReset); }
    // A tool tip longer than the controls' own (the other calendars' next
    // items); empty gives back their fixed one.
    void setLongTip(const QString& tip);

    void setTrayControls(const std::array<QObject*, 3>& controls);
    // Creates the three tray icon controls from their saved data through the
    // component loader; false when the control library cannot be loaded.
    bool createTrayControls(const QIcon& placeholder, QString* error = nullptr);
    // The unload handler's part: all three icons leave the tray.
    void removeIcons();

    // The menu a right click pops up; hosts that show their own menu get it too.
    void setTrayMenu(QMenu* menu);
    QMenu* trayMenu() const;
    // A host's own menu (StatusNotifierItem) must not act while a modal window is open.
    void setTrayMenuEnabled(bool enabled);
    // Pops the tray menu up at the mouse position; tests replace it.
    void setMenuPopup(std::function<void(QMenu*)> popup) { m_menuPopup = std::move(popup); }

    // 1 a tray host runs, 0 none, -1 cannot tell.
    int hostPresent() const;
    // The screen that holds the tray, where the host tells where icon `index` is.
    QScreen* iconScreen(int index) const;

    // The check marks and the icon order as the settings say.
    void applySettings();
    // With no stored set: the set that stands out on the tray host's panel.
    void ChooseIconSetForPanel();
    // Reads the panel again once a late panel or a restarted host is drawn.
    void followPanelColour();

    void orvSysTray_MouseClick(int index, int button);
    void orvSysTray_MouseDblClick(int index, int button);
    void mnuShowDate_Click();
    void mnuShowDOW_Click();
    void mnuIconColor_Click(int index);
    void mnuReverseIcons_Click(bool on);

signals:
    // A left click (or "Restore"): the calendar window, on that screen.
    void calendarWanted(QScreen* screen);
    // A double click: today's events.
    void todaysEventsWanted();

private:
    void exportTrayMenu();
    void toggleIconKind(bool& shown, bool otherShown, QAction* item);
    QScreen* clickedIconScreen(int index) const;

    AppState& m_state;
    CalendarMenus& m_menus;
    std::function<void()> m_saveSettings;
    TrayDateIcons m_icons;
    TrayControlArray m_orvSysTray;
    QPointer<QMenu> m_trayMenu;
    std::function<void(QMenu*)> m_menuPopup;
};
