/*
 * Turns local dates and times into one running minute count and back, and remembers the last
 * minute handed out so that the next span starts where the previous one ended.
 */
#include "AlarmCatchUp.h"

#include <QDateTime>

namespace WallMinute {

qint64 of(const QDate& date, const QTime& time)
{
    return date.toJulianDay() * 1440 + time.hour() * 60 + time.minute();
}

qint64 of(const QDateTime& local)
{
    return of(local.date(), local.time());
}

QDate date(qint64 minute)
{
    // Division truncates toward zero, so negative minutes are shifted first: -1 becomes -1440 /
    // 1440 = -1, the day before day 0.
    return QDate::fromJulianDay(minute >= 0 ? minute / 1440 : (minute - 1439) / 1440);
}

QTime time(qint64 minute)
{
    const qint64 m = ((minute % 1440) + 1440) % 1440;
    return QTime(int(m / 60), int(m % 60));
}

} // namespace WallMinute

void MinuteTracker::start(qint64 now)
{
    m_last = now % 60 == 0 ? now : now - 1;
}

std::optional<MinuteSpan> MinuteTracker::next(qint64 now)
{
    if (now == m_last)
        return std::nullopt;
    if (now < m_last) {
        if (m_last - now <= BackTolerance)
            return std::nullopt;
        m_last = now;
        return MinuteSpan{now - 1, now};
    }
    const MinuteSpan span{std::max(m_last, now - LongestCatchUp), now};
    m_last = now;
    return span;
}
