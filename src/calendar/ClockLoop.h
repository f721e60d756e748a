#pragma once

#include <QtGlobal>
#include <functional>

class Clock;

// The one-second clock loop of the main window: the status bar time, the single
// tray reset at tick 300, the alarm check on a new minute, the chime on a new
// hour, then the tray icon refresh.
class ClockLoop
{
public:
    struct Hooks
    {
        std::function<bool()> windowIsNormal;
        std::function<void()> showTime;
        std::function<void(bool forceReset)> updateTrayIcons;
        std::function<void()> checkAlarms;
        std::function<void()> hourlyChime;
        std::function<void()> yield;
    };

    static constexpr qint16 TrayResetTick = 300;

    ClockLoop(const Clock& clock, Hooks hooks);

    // Start-up step: remember the current hour so no chime sounds at start.
    void rememberCurrentHour();
    // One tick. A tick that arrives while an earlier one still runs (a chime
    // plays inside a tick while events are processed) is skipped.
    void tick();

    qint16 LastHour = 0;
    qint16 LastMinute = 0;
    qint16 TickCount = 0;
    qint16 TrayResetDone = 0;

    bool inTick() const { return m_inTick; }
    int skippedTicks() const { return m_skipped; }

private:
    const Clock& m_clock;
    Hooks m_hooks;
    bool m_inTick = false;
    int m_skipped = 0;
};
