#include "ClockLoop.h"

#include "platform/Clock.h"

ClockLoop::ClockLoop(const Clock& clock, Hooks hooks)
    : m_clock(clock)
    , m_clockMinute(clock)
    , m_hooks(std::move(hooks))
{
}

void ClockLoop::rememberCurrentHour()
{
    const QDateTime now = m_clock.now();
    LastHour = qint16(now.time().hour());
    m_minutes.start(WallMinute::of(now));
}

void ClockLoop::tick()
{
    // The tray control may process events while it talks to the tray host: a
    // tick arriving then has nothing left to do.
    if (m_inDisplay)
        return;
    m_inDisplay = true;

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
    if (m_hooks.updateTrayIcons)
        m_hooks.updateTrayIcons(false);
    m_inDisplay = false;

    if (m_inCheck) {
        ++m_skipped;
        return;
    }
    const ClockMinute::Reading& minute = m_clockMinute.read();
    if (!m_minutes.hasNew(WallMinute::of(minute.date, minute.time)))
        return;
    // Taken now, so that ticks before it runs leave it alone.
    m_inCheck = true;
    if (m_hooks.later)
        m_hooks.later([this] { checkPart(); });
    else
        checkPart();
}

void ClockLoop::checkPart()
{
    m_inCheck = true;
    // Each round covers the minutes that passed while the previous one rang.
    while (const auto span = m_minutes.next(WallMinute::of(m_clock.now()))) {
        LastMinute = qint16(WallMinute::time(span->upTo).minute());
        if (m_hooks.checkAlarms)
            m_hooks.checkAlarms(*span);
        // Only the current hour chimes; hours passed meanwhile are not caught up.
        const int hour = m_clock.time().hour();
        if (hour != LastHour) {
            LastHour = qint16(hour);
            if (m_hooks.hourlyChime)
                m_hooks.hourlyChime();
        }
    }
    m_inCheck = false;
}
