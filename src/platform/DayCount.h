#pragma once

#include <QDateTime>

// The stored date-time form: days since 1899-12-30 as a double, the fraction
// being the time of day. For negative counts the fraction is still the time of
// day (-1.25 is 1899-12-29 06:00), as the record files written on Windows have it.
namespace DayCount {

QDate epoch();
double fromDateTime(const QDateTime& when);
double fromDate(const QDate& date);
double fromTime(const QTime& time); // day part 0
QDateTime toDateTime(double days);
QDate dateOf(double days);
QTime timeOf(double days);

} // namespace DayCount
