/*
 * Starts the alarm, event and delete-mark tables at size 1, the spare slot alone, and builds both
 * file paths from whatever DataFolder holds at the call.
 */
#include "AppState.h"

AppState::AppState(Clock& clock, SettingsStore& settings, QObject* parent)
    : QObject(parent)
    , Alarms(1)
    , Events(1)
    , DeleteMarks(1)
    , m_clock(clock)
    , m_settings(settings)
{
}

void AppState::allocateEventDays()
{
    EventDays = QVector<QString>(EventDaysSize);
}

QString AppState::alarmsPath() const
{
    return DataFolder + QStringLiteral("/Alarms.dat");
}

QString AppState::eventsPath() const
{
    return DataFolder + QStringLiteral("/Events.dat");
}
