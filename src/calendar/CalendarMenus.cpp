/*
 * Builds the Main and Options menus in full in the constructor and puts them on a menu bar only
 * when attachTo() is called. The actions are kept in members and given object names, but no
 * signals are connected here. The chime menu is made elsewhere and is put in place by
 * setChimeMenu(), while checkIconSet() keeps the tray icon entries in step with the set in use.
 */
#include "CalendarMenus.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

CalendarMenus::CalendarMenus(QWidget& window)
{
    QMenu* mainMenu = new QMenu(tr("&Main"), &window);
    m_mainMenu = mainMenu;
    mainMenu->setObjectName(QStringLiteral("mnuMainA_1"));
    // The dashes only hold the separators' places, so that entry i keeps caption i - 1. A double
    // && shows as one ampersand: the fourth entry reads "Exit & Unload", with U as its access key.
    const char* mainCaptions[6] = {QT_TR_NOOP("&Say The Time"),   "-", QT_TR_NOOP("&Minimize"),
                                   QT_TR_NOOP("Exit && &Unload"), "-", QT_TR_NOOP("&About")};
    for (int i = 1; i <= 6; ++i) {
        const bool separator = i == 2 || i == 5;
        QAction* a = mainMenu->addAction(separator ? QString() : tr(mainCaptions[i - 1]));
        a->setObjectName(QStringLiteral("mnuMain_%1").arg(i));
        a->setSeparator(separator);
        // Separators are stored too, so the array position is always the entry's number less 1.
        m_mnuMain[size_t(i - 1)] = a;
    }
    // The calendar exchange sits between the spoken time and the window commands.
    // Access keys E and I: the menu's own items take S, M, U and A.
    m_mnuExportICal = new QAction(tr("&Export to iCalendar..."), mainMenu);
    m_mnuExportICal->setObjectName(QStringLiteral("mnuExportICal"));
    m_mnuImportICal = new QAction(tr("&Import from iCalendar..."), mainMenu);
    m_mnuImportICal->setObjectName(QStringLiteral("mnuImportICal"));
    // Position 2 is the third entry, Minimize, and both new actions go in just before it.
    mainMenu->insertActions(m_mnuMain[2], {m_mnuExportICal, m_mnuImportICal});
    // Must follow the insertion above: this also goes directly before Minimize and so lands below
    // the two actions. The other way round, the separator would stand above them.
    mainMenu->insertSeparator(m_mnuMain[2])->setObjectName(QStringLiteral("mnuICalJunk"));

    m_optionsMenu = new QMenu(tr("&Options"), &window);
    m_optionsMenu->setObjectName(QStringLiteral("mnuMainA_2"));
    // Kept in a member because setChimeMenu() needs it as the place to insert before.
    m_optionsFirstSeparator = m_optionsMenu->addSeparator();
    m_optionsFirstSeparator->setObjectName(QStringLiteral("mnuOptJunkA"));
    m_mnuShowDOW = m_optionsMenu->addAction(tr("Show Day Of Week"));
    m_mnuShowDOW->setObjectName(QStringLiteral("mnuShowDOW"));
    m_mnuShowDOW->setCheckable(true);
    m_mnuShowDOW->setChecked(true);
    m_mnuShowDate = m_optionsMenu->addAction(tr("Show Date"));
    m_mnuShowDate->setObjectName(QStringLiteral("mnuShowDate"));
    m_mnuShowDate->setCheckable(true);
    m_mnuShowDate->setChecked(true);

    QMenu* iconSets = m_optionsMenu->addMenu(tr("Tray Icon Set"));
    iconSets->setObjectName(QStringLiteral("mnuTrayIcon"));
    const char* setCaptions[IconColorCount] = {QT_TR_NOOP("Black Standard"), QT_TR_NOOP("White Standard"), "-",
                                               QT_TR_NOOP("Custom ()")};
    for (int i = 0; i < IconColorCount; ++i) {
        // Entry 2 is the separator, so its dash is never used as a caption.
        QAction* a = iconSets->addAction(i == 2 ? QString() : tr(setCaptions[i]));
        a->setObjectName(QStringLiteral("mnuIconColor_%1").arg(i));
        a->setSeparator(i == 2);
        a->setCheckable(i != 2);
        // These entries are in no action group, so a click changes only the one clicked;
        // checkIconSet() has to be called to clear the others.
        m_mnuIconColor[size_t(i)] = a;
    }

    // For tray hosts whose order nothing here knows.
    m_mnuReverseIcons = m_optionsMenu->addAction(tr("&Reverse Icon Order"));
    m_mnuReverseIcons->setObjectName(QStringLiteral("mnuReverseIcons"));
    m_mnuReverseIcons->setCheckable(true);
    m_optionsMenu->addSeparator()->setObjectName(QStringLiteral("mnuOptJunkC"));
    m_mnuDisplayOpt = m_optionsMenu->addAction(tr("Set Calendar Display Options..."));
    m_mnuDisplayOpt->setObjectName(QStringLiteral("mnuDisplayOpt"));
    m_mnuWeekNumbers = m_optionsMenu->addAction(tr("Show &Week Numbers"));
    m_mnuWeekNumbers->setObjectName(QStringLiteral("mnuWeekNumbers"));
    m_mnuWeekNumbers->setCheckable(true);

    QMenu* formats = m_optionsMenu->addMenu(tr("&Formats"));
    formats->setObjectName(QStringLiteral("mnuFormats"));
    m_mnuFormatsSystem = formats->addAction(tr("&Desktop's Language and Formats"));
    m_mnuFormatsSystem->setObjectName(QStringLiteral("mnuFormatsSystem"));
    m_mnuFormatsUS = formats->addAction(tr("&US Formats in English"));
    m_mnuFormatsUS->setObjectName(QStringLiteral("mnuFormatsUS"));
    // An action group is exclusive unless told otherwise, so checking one format unchecks the
    // other. The 24-hour clock below stays out of the group and can be combined with either.
    auto* formatGroup = new QActionGroup(formats);
    for (QAction* a : {m_mnuFormatsSystem, m_mnuFormatsUS}) {
        a->setCheckable(true);
        formatGroup->addAction(a);
    }
    m_mnuFormatsSystem->setChecked(true);
    formats->addSeparator();
    m_mnuClock24 = formats->addAction(tr("&24-Hour Clock"));
    m_mnuClock24->setObjectName(QStringLiteral("mnuClock24"));
    m_mnuClock24->setCheckable(true);
    m_mnuOtherCalendars = m_optionsMenu->addAction(tr("Other &Calendars..."));
    m_mnuOtherCalendars->setObjectName(QStringLiteral("mnuOtherCalendars"));
    m_optionsMenu->addSeparator()->setObjectName(QStringLiteral("mnuOptJunkD"));
    m_mnuDailyAlarm = m_optionsMenu->addAction(tr("Daily Alarms..."));
    m_mnuDailyAlarm->setObjectName(QStringLiteral("mnuDailyAlarm"));
}

// Only the first call has an effect; a later one is ignored even if it brings another bar. The bar
// does not take over the menus, which still belong to the window given to the constructor.
void CalendarMenus::attachTo(QMenuBar& bar)
{
    if (m_attached)
        return;
    m_attached = true;
    bar.addMenu(m_mainMenu);
    bar.addMenu(m_optionsMenu);
}

// Gives the caller's menu its title and object name and puts it above the first separator, at the
// top of Options. Inserting it does not change who owns it.
void CalendarMenus::setChimeMenu(QMenu* menu)
{
    menu->setTitle(tr("&Hourly Chime"));
    menu->setObjectName(QStringLiteral("mnuChimeA"));
    m_optionsMenu->insertMenu(m_optionsFirstSeparator, menu);
}

// Checks the entry for the given set and clears the rest. A number that matches no entry, or the
// separator's 2, leaves all of them unchecked. setChecked() does not raise triggered, so code
// listening for clicks is not called from here.
void CalendarMenus::checkIconSet(int set)
{
    for (int i = 0; i < IconColorCount; ++i) {
        if (!m_mnuIconColor[size_t(i)]->isSeparator())
            m_mnuIconColor[size_t(i)]->setChecked(i == set);
    }
}
