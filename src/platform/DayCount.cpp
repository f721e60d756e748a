#include "DayCount.h"

#include <cmath>

namespace {
constexpr qint64 MsPerDay = 86400000;
}

namespace DayCount {

QDate epoch()
{
    return QDate(1899, 12, 30);
}

double fromDateTime(const QDateTime& when)
{
    const qint64 days = epoch().daysTo(when.date());
    const double frac = double(when.time().msecsSinceStartOfDay()) / MsPerDay;
    return days >= 0 ? double(days) + frac : double(days) - frac;
}

double fromDate(const QDate& date)
{
    return double(epoch().daysTo(date));
}

double fromTime(const QTime& time)
{
    return double(time.msecsSinceStartOfDay()) / MsPerDay;
}

QDateTime toDateTime(double days)
{
    if (!std::isfinite(days) || std::fabs(days) > 1e8)
        return QDateTime(epoch(), QTime(0, 0));
    double whole = std::trunc(days);
    qint64 ms = std::llround(std::fabs(days - whole) * MsPerDay);
    if (ms >= MsPerDay) { // rounding reached midnight
        ms -= MsPerDay;
        whole += days < 0 ? -1 : 1;
    }
    return QDateTime(epoch().addDays(qint64(whole)), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

QDate dateOf(double days)
{
    return toDateTime(days).date();
}

QTime timeOf(double days)
{
    return toDateTime(days).time();
}

} // namespace DayCount
