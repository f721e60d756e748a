#include "ClockLoop.h"

#include "platform/Clock.h"

ClockLoop::ClockLoop(const Clock& clock, Hooks hooks)
    : m_clock(clock)
    , m_hooks(std::move(hooks))
{
}

void ClockLoop::rememberCurrentHour()
{
    LastHour = qint16(m_clock.time().hour());
}

void ClockLoop::tick()
{
    if (m_inTick) {
        ++m_skipped;
        return;
    }
    m_inTick = true;

    if (!m_hooks.windowIsNormal || m_hooks.windowIsNormal()) {
        if (m_hooks.showTime)
            m_hooks.showTime();
    }

    if (TrayResetDone == 0) {
        ++TickCount;
        if (TickCount == TrayResetTick) {
            if (m_hooks.updateTrayIcons)
                m_hooks.updateTrayIcons(true);
            TrayResetDone = 1;
        }
    }

    // The time is read afresh for each comparison.
    if (m_clock.time().minute() != LastMinute) {
        LastMinute = qint16(m_clock.time().minute());
        if (m_hooks.checkAlarms)
            m_hooks.checkAlarms();
        if (m_clock.time().hour() != LastHour) {
            LastHour = qint16(m_clock.time().hour());
            if (m_hooks.hourlyChime)
                m_hooks.hourlyChime();
        }
    }

    if (m_hooks.updateTrayIcons)
        m_hooks.updateTrayIcons(false);

    m_inTick = false;
    if (m_hooks.yield)
        m_hooks.yield();
}
