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

namespace {

// Splits a day count into whole days from the epoch and milliseconds into the day.
void split(double days, qint64& whole, qint64& ms)
{
    if (!std::isfinite(days) || std::fabs(days) > 1e8) {
        whole = 0;
        ms = 0;
        return;
    }
    double w = std::trunc(days);
    ms = std::llround(std::fabs(days - w) * MsPerDay);
    if (ms >= MsPerDay) { // rounding reached midnight
        ms -= MsPerDay;
        w += days < 0 ? -1 : 1;
    }
    whole = qint64(w);
}

} // namespace

QDateTime toDateTime(double days)
{
    qint64 whole = 0, ms = 0;
    split(days, whole, ms);
    return QDateTime(epoch().addDays(whole), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

// Without a QDateTime: that one looks up the local time zone, which is slow
// when thousands of records are indexed.
QDate dateOf(double days)
{
    qint64 whole = 0, ms = 0;
    split(days, whole, ms);
    return epoch().addDays(whole);
}

QTime timeOf(double days)
{
    qint64 whole = 0, ms = 0;
    split(days, whole, ms);
    return QTime::fromMSecsSinceStartOfDay(int(ms));
}

} // namespace DayCount
