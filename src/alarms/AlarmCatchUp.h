#pragma once

#include <QDate>
#include <QList>
#include <QTime>
#include <optional>

class QDateTime;

// Minutes of the wall clock (the local date and time the user reads) as one
// count. Alarms are set by the wall clock, so a daylight-saving change is what
// it looks like to the user: the clock moving forward or back.
namespace WallMinute {
qint64 of(const QDateTime& local);
qint64 of(const QDate& date, const QTime& time);
QDate date(qint64 minute);
QTime time(qint64 minute);
} // namespace WallMinute

// The minutes of the wall clock: every minute after `after`, up to and
// including `upTo`.
struct MinuteSpan
{
    qint64 after = 0;
    qint64 upTo = 0;
    bool operator==(const MinuteSpan&) const = default;
};

// Which minutes the alarm check still has to look at. Each minute is handed
// out once; minutes that passed unchecked (a long sound, a blocked tick, a
// suspend, the clock set forward) come with the next call.
class MinuteTracker
{
public:
    // The clock set back by at most this many minutes (a daylight-saving
    // fall-back, a time correction) hands out nothing until it has passed the
    // last minute checked again, so nothing rings twice. Further back starts afresh.
    static constexpr qint64 BackTolerance = 60;
    // Minutes older than this before the current one are not caught up.
    static constexpr qint64 LongestCatchUp = 7 * 24 * 60;

    // The first span covers the current minute, except at minute 0 of an hour,
    // which waits for the next minute as the first check always has.
    void start(qint64 now);
    std::optional<MinuteSpan> next(qint64 now);
    // Whether next(now) would hand out a span.
    bool hasNew(qint64 now) const { return now > m_last || m_last - now > BackTolerance; }
    qint64 lastChecked() const { return m_last; }

private:
    qint64 m_last = 0;
};

namespace CatchUp {
// An alarm caught up later than this rings silently: its window opens, but a
// sound hours after the fact would only startle.
inline constexpr qint64 SoundBoundMinutes = 12 * 60;
} // namespace CatchUp
