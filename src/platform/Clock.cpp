#include "Clock.h"

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

qint64 SystemClock::msecsSinceEpoch() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

const ClockMinute::Reading& ClockMinute::read() const
{
    const qint64 ms = m_clock.msecsSinceEpoch();
    if (ms >= m_from && ms < m_to)
        return m_reading;
    const QDateTime now = m_clock.now();
    const QTime t = now.time();
    // The local minute's bounds from the reading itself: a change of the
    // offset from UTC falls on a minute's edge, never inside one.
    m_from = now.toMSecsSinceEpoch() - (t.second() * 1000 + t.msec());
    m_to = m_from + 60 * 1000;
    m_reading = {now.date(), QTime(t.hour(), t.minute())};
    return m_reading;
}
