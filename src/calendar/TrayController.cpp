/*
 * Joins the tray controls, the options menu and the application state: clicks on the icons become
 * signals or a popup menu, and menu commands become icon updates. Controls enter through
 * setTrayControls, whether created here or handed in, and are afterwards reached through m_icons,
 * where an entry may be null. A menu command first settles the state and the check mark, then
 * stores the choice, then has the icons redrawn. The tray menu and the controls may be set in
 * either order, because each setter exports the menu again.
 */
#include "TrayController.h"

#include "CalendarMenus.h"
#include "platform/SettingsStore.h"
#include "platform/TrayBackground.h"
#include "storage/AppState.h"
#include "storage/FileResult.h"
#include "storage/Settings.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTimer>

namespace {
// Once a panel that came up late, or a restarted host, has been drawn.
const int PanelDrawnMs = 1500;
} // namespace

TrayController::TrayController(AppState& state, CalendarMenus& menus, std::function<void()> saveSettings)
    : m_state(state)
    , m_menus(menus)
    , m_saveSettings(std::move(saveSettings))
    , m_icons(state)
    , m_menuPopup([](QMenu* menu) { menu->popup(QCursor::pos()); })
{
    connect(m_menus.mnuShowDOW(), &QAction::triggered, this, [this] { mnuShowDOW_Click(); });
    connect(m_menus.mnuShowDate(), &QAction::triggered, this, [this] { mnuShowDate_Click(); });
    for (int i = 0; i < CalendarMenus::IconColorCount; ++i)
        connect(m_menus.mnuIconColor(i), &QAction::triggered, this, [this, i] { mnuIconColor_Click(i); });
    // Connected directly because the slot needs the new checked state that triggered carries; the
    // other commands work from the stored state instead.
    connect(m_menus.mnuReverseIcons(), &QAction::triggered, this, &TrayController::mnuReverseIcons_Click);
}

void TrayController::setTrayControls(const std::array<QObject*, 3>& controls)
{
    // Must come before the export, which finds the controls through m_icons.
    m_icons.setControls(controls);
    exportTrayMenu();
}

bool TrayController::createTrayControls(const QIcon& placeholder, QString* error)
{
    const QVariantMap saved{
        {QStringLiteral("TrayTip"), QStringLiteral("Tavrin Calendar:  Click for Calendar, Double Click for Events.")},
        {QStringLiteral("InTray"), false},
        {QStringLiteral("TrayIcon"), QVariant::fromValue(placeholder)},
    };
    if (!m_orvSysTray.Create(3, saved)) {
        if (error)
            *error = m_orvSysTray.LastError;
        return false;
    }
    // Reached only after a successful Create, so a failed call leaves no connections and no
    // controls set.
    connect(&m_orvSysTray, &TrayControlArray::MouseClick, this, &TrayController::orvSysTray_MouseClick);
    connect(&m_orvSysTray, &TrayControlArray::MouseDblClick, this, &TrayController::orvSysTray_MouseDblClick);
    setTrayControls({m_orvSysTray.at(0), m_orvSysTray.at(1), m_orvSysTray.at(2)});
    return true;
}

void TrayController::setLongTip(const QString& tip)
{
    for (int i = 0; i < 3; ++i) {
        if (QObject* c = m_icons.control(i))
            c->setProperty("LongTip", tip);
    }
}

void TrayController::removeIcons()
{
    // Clears only the property. The record in m_icons of what is shown stays, so an unforced
    // update in the same minute would not bring the icons back.
    for (int i = 0; i < 3; ++i) {
        if (QObject* c = m_icons.control(i))
            c->setProperty("InTray", false);
    }
}

void TrayController::setTrayMenu(QMenu* menu)
{
    // Held by a QPointer and not owned: once the menu is deleted the pointer reads null, which the
    // users of m_trayMenu test for.
    m_trayMenu = menu;
    exportTrayMenu();
}

QMenu* TrayController::trayMenu() const
{
    return m_trayMenu;
}

void TrayController::exportTrayMenu()
{
    // Hosts that show their own menu (StatusNotifierItem) get ours to show.
    if (!m_trayMenu)
        return;
    for (int i = 0; i < 3; ++i) {
        if (QObject* control = m_icons.control(i))
            control->setProperty("TrayMenu", QVariant::fromValue<QObject*>(m_trayMenu.data()));
    }
}

void TrayController::setTrayMenuEnabled(bool enabled)
{
    if (!m_trayMenu)
        return;
    // Reaches only the actions in the menu at this moment; one added later keeps its own state.
    for (QAction* a : m_trayMenu->actions())
        a->setEnabled(enabled);
}

int TrayController::hostPresent() const
{
    // Asked of the tray control, which knows the hosts of both protocols;
    // a control that does not say (or none at all) leaves it open.
    QObject* control = m_icons.control(0);
    // A property the control lacks reads as an invalid QVariant, which keeps "does not say" (-1)
    // apart from a plain false (0).
    const QVariant present = control ? control->property("TrayHostPresent") : QVariant();
    return present.isValid() ? int(present.toBool()) : -1;
}

QScreen* TrayController::iconScreen(int index) const
{
    // The asked icon goes first, then any neighbour that tells its place: index 1 tries 1, 0, 1,
    // 2. The index must be 0 to 2, as control() throws outside that range.
    for (const int i : {index, 0, 1, 2}) {
        const QObject* c = m_icons.control(i);
        const QRect r = c ? c->property("IconGeometry").toRect() : QRect();
        if (!r.isEmpty()) {
            if (QScreen* s = QGuiApplication::screenAt(r.center()))
                return s;
        }
    }
    return nullptr;
}

QScreen* TrayController::clickedIconScreen(int index) const
{
    if (QScreen* s = iconScreen(index))
        return s;
    // Hosts that keep icon positions to themselves: the click was at the cursor.
    return QGuiApplication::screenAt(QCursor::pos());
}

void TrayController::applySettings()
{
    // setChecked does not emit triggered, so setting the marks here runs no command and saves
    // nothing.
    m_menus.mnuShowDOW()->setChecked(m_state.DOWIcon);
    m_menus.mnuShowDate()->setChecked(m_state.DateIcons);
    // Only the exact text "True" reverses the order. This sets the order without redrawing, so the
    // icons follow at a later update.
    m_icons.setReverseOrder(m_state.settings().read(QStringLiteral("Extras"), QStringLiteral("ReverseIconOrder"),
                                                    QStringLiteral("False")) == QLatin1String("True"));
    m_menus.mnuReverseIcons()->setChecked(m_icons.ReverseOrder());
    m_menus.checkIconSet(m_state.IconSet);
}

void TrayController::ChooseIconSetForPanel()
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
    m_menus.checkIconSet(m_state.IconSet);
    // Unforced is enough, since the set is among the values the update compares; the icons stay in
    // place and only change picture.
    UpdateTrayIcons(false);
}

void TrayController::followPanelColour()
{
    // Call this once: the timer covers the start, the connection each later host change, and a
    // second call would add a second connection.
    QTimer::singleShot(PanelDrawnMs, this, &TrayController::ChooseIconSetForPanel);
    connect(&m_icons, &TrayDateIcons::trayHostChanged, this,
            [this] { QTimer::singleShot(PanelDrawnMs, this, &TrayController::ChooseIconSetForPanel); });
}

void TrayController::orvSysTray_MouseClick(int index, int button)
{
    if (m_state.ModalOpen)
        return;
    // The screen passed on may be null, when no icon tells its place and the cursor is on no known
    // screen.
    if (button == 1)
        emit calendarWanted(clickedIconScreen(index));
    else if (button == 2 && m_trayMenu)
        m_menuPopup(m_trayMenu);
}

void TrayController::orvSysTray_MouseDblClick(int, int)
{
    if (m_state.ModalOpen)
        return;
    emit todaysEventsWanted();
}

void TrayController::mnuShowDate_Click()
{
    toggleIconKind(m_state.DateIcons, m_state.DOWIcon, m_menus.mnuShowDate());
}

void TrayController::mnuShowDOW_Click()
{
    toggleIconKind(m_state.DOWIcon, m_state.DateIcons, m_menus.mnuShowDOW());
}

void TrayController::toggleIconKind(bool& shown, bool otherShown, QAction* item)
{
    // The action toggles its own mark on a click; the command decides.
    if (shown && !otherShown) {
        item->setChecked(true); // the last kind shown stays, nothing is written
        return;
    }
    // `shown` refers to the field in the state itself, so it must be flipped before the save and
    // the update read it.
    shown = !shown;
    item->setChecked(shown);
    m_saveSettings();
    // Forced because an unforced update only adds the enabled icons; a kind just switched off
    // would stay in the tray.
    UpdateTrayIcons(true);
}

void TrayController::mnuIconColor_Click(int index)
{
    // "Custom ()" changes nothing; the marks undo what the click toggled.
    if (index != 3) {
        m_state.IconSet = qint16(index);
        m_menus.checkIconSet(index);
        m_saveSettings();
    } else {
        m_menus.checkIconSet(m_state.IconSet);
    }
    UpdateTrayIcons(false);
}

void TrayController::mnuReverseIcons_Click(bool on)
{
    m_state.settings().write(QStringLiteral("Extras"), QStringLiteral("ReverseIconOrder"),
                             on ? QStringLiteral("True") : QStringLiteral("False"));
    // The result is kept while the icons take the new order, so a failed write still changes this
    // session and is reported afterwards.
    const bool saved = m_state.settings().sync();
    m_icons.setReverseOrder(on);
    // Places follow the order of adding, so all icons must leave and come back.
    UpdateTrayIcons(true);
    if (!saved)
        ReportFileResult(nullptr, FileResult::failure(Settings::saveFailureMessage(m_state.settings())));
}
