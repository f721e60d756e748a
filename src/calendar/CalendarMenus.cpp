#include "CalendarMenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

CalendarMenus::CalendarMenus(QMenuBar& bar)
{
    QMenu* mainMenu = bar.addMenu(QStringLiteral("&Main"));
    mainMenu->setObjectName(QStringLiteral("mnuMainA_1"));
    const char* mainCaptions[6] = {"&Say The Time", "-", "&Minimize", "Exit && &Unload", "-", "&About"};
    for (int i = 1; i <= 6; ++i) {
        const bool separator = i == 2 || i == 5;
        QAction* a = mainMenu->addAction(separator ? QString() : QLatin1String(mainCaptions[i - 1]));
        a->setObjectName(QStringLiteral("mnuMain_%1").arg(i));
        a->setSeparator(separator);
        m_mnuMain[size_t(i - 1)] = a;
    }
    // The calendar exchange sits between the spoken time and the window commands.
    // Access keys E and I: the menu's own items take S, M, U and A.
    m_mnuExportICal = new QAction(QStringLiteral("&Export to iCalendar..."), mainMenu);
    m_mnuExportICal->setObjectName(QStringLiteral("mnuExportICal"));
    m_mnuImportICal = new QAction(QStringLiteral("&Import from iCalendar..."), mainMenu);
    m_mnuImportICal->setObjectName(QStringLiteral("mnuImportICal"));
    mainMenu->insertActions(m_mnuMain[2], {m_mnuExportICal, m_mnuImportICal});
    mainMenu->insertSeparator(m_mnuMain[2])->setObjectName(QStringLiteral("mnuICalJunk"));

    m_optionsMenu = bar.addMenu(QStringLiteral("&Options"));
    m_optionsMenu->setObjectName(QStringLiteral("mnuMainA_2"));
    m_optionsFirstSeparator = m_optionsMenu->addSeparator();
    m_optionsFirstSeparator->setObjectName(QStringLiteral("mnuOptJunkA"));
    m_mnuShowDOW = m_optionsMenu->addAction(QStringLiteral("Show Day Of Week"));
    m_mnuShowDOW->setObjectName(QStringLiteral("mnuShowDOW"));
    m_mnuShowDOW->setCheckable(true);
    m_mnuShowDOW->setChecked(true);
    m_mnuShowDate = m_optionsMenu->addAction(QStringLiteral("Show Date"));
    m_mnuShowDate->setObjectName(QStringLiteral("mnuShowDate"));
    m_mnuShowDate->setCheckable(true);
    m_mnuShowDate->setChecked(true);

    QMenu* iconSets = m_optionsMenu->addMenu(QStringLiteral("Tray Icon Set"));
    iconSets->setObjectName(QStringLiteral("mnuTrayIcon"));
    const char* setCaptions[IconColorCount] = {"Black Standard", "White Standard", "-", "Custom ()"};
    for (int i = 0; i < IconColorCount; ++i) {
        QAction* a = iconSets->addAction(i == 2 ? QString() : QLatin1String(setCaptions[i]));
        a->setObjectName(QStringLiteral("mnuIconColor_%1").arg(i));
        a->setSeparator(i == 2);
        a->setCheckable(i != 2);
        m_mnuIconColor[size_t(i)] = a;
    }

    // For tray hosts whose order nothing here knows.
    m_mnuReverseIcons = m_optionsMenu->addAction(QStringLiteral("Reverse Icon Order"));
    m_mnuReverseIcons->setObjectName(QStringLiteral("mnuReverseIcons"));
    m_mnuReverseIcons->setCheckable(true);
    m_optionsMenu->addSeparator()->setObjectName(QStringLiteral("mnuOptJunkC"));
    m_mnuDisplayOpt = m_optionsMenu->addAction(QStringLiteral("Set Calendar Display Options..."));
    m_mnuDisplayOpt->setObjectName(QStringLiteral("mnuDisplayOpt"));
    m_mnuWeekNumbers = m_optionsMenu->addAction(QStringLiteral("Show &Week Numbers"));
    m_mnuWeekNumbers->setObjectName(QStringLiteral("mnuWeekNumbers"));
    m_mnuWeekNumbers->setCheckable(true);
    m_mnuOtherCalendars = m_optionsMenu->addAction(QStringLiteral("Other &Calendars..."));
    m_mnuOtherCalendars->setObjectName(QStringLiteral("mnuOtherCalendars"));
    m_optionsMenu->addSeparator()->setObjectName(QStringLiteral("mnuOptJunkD"));
    m_mnuDailyAlarm = m_optionsMenu->addAction(QStringLiteral("Daily Alarms..."));
    m_mnuDailyAlarm->setObjectName(QStringLiteral("mnuDailyAlarm"));
}

void CalendarMenus::setChimeMenu(QMenu* menu)
{
    menu->setTitle(QStringLiteral("&Hourly Chime"));
    menu->setObjectName(QStringLiteral("mnuChimeA"));
    m_optionsMenu->insertMenu(m_optionsFirstSeparator, menu);
}

void CalendarMenus::checkIconSet(int set)
{
    for (int i = 0; i < IconColorCount; ++i) {
        if (!m_mnuIconColor[size_t(i)]->isSeparator())
            m_mnuIconColor[size_t(i)]->setChecked(i == set);
    }
}
