#pragma once

#include "alarms/AlarmCatchUp.h"
#include "platform/Clock.h"

#include <QtGlobal>
#include <functional>

// The one-second clock loop of the main window: the status bar time, the single
// tray reset at tick 300, the tray icon refresh, then the alarm check of every
// minute not yet checked and the chime on a new hour.
//
// The alarm check and the chime play their sounds to the end, processing
// events meanwhile. A timer does not fire again while its own handler still
// runs, so they run after the tick has returned (see Hooks::later): the ticks
// go on, doing the display work (the clock and the date icons never stop),
// and leave the alarm and chime part to the running one, which checks every
// minute that passed meanwhile before it returns.
class ClockLoop
{
public:
    struct Hooks
    {
        std::function<bool()> windowIsNormal;
        std::function<void()> showTime;
        std::function<void(bool forceReset)> updateTrayIcons;
        std::function<void(const MinuteSpan&)> checkAlarms;
        std::function<void()> hourlyChime;
        // Runs the alarm and chime part once the tick has returned; without
        // it, the part runs inside the tick.
        std::function<void(std::function<void()>)> later;
    };

    static constexpr qint16 TrayResetTick = 300;

    ClockLoop(const Clock& clock, Hooks hooks);

    // Start-up step: remember the current hour so no chime sounds at start,
    // and the minute the alarm check starts from.
    void rememberCurrentHour();
    void tick();

    qint16 LastHour = 0;
    qint16 LastMinute = 0;
    qint16 TickCount = 0;
    qint16 TrayResetDone = 0;

    // The alarm and chime part is running (a sound plays inside it).
    bool inCheck() const { return m_inCheck; }
    // Ticks that left the alarm and chime part to a running one.
    int skippedChecks() const { return m_skipped; }

private:
    void checkPart();

    const Clock& m_clock;
    ClockMinute m_clockMinute;
    Hooks m_hooks;
    MinuteTracker m_minutes;
    bool m_inDisplay = false;
    bool m_inCheck = false;
    int m_skipped = 0;
};
