#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

// The named date and time texts the program compares and shows.
namespace TimeText {

// "hh:mm AMPM": 12-hour hour and minute with two digits each, a blank and the
// locale's AM or PM text. Alarms compare times in this form.
QString hhmmAmPm(const QTime& t, const QLocale& locale = QLocale());
// "Medium Time", the form lists show times in; the same text as hhmmAmPm.
QString mediumTime(const QTime& t, const QLocale& locale = QLocale());
// "HHMM": 24-hour hour and minute, four digits, used as a sort key.
QString hhmm(const QTime& t);
// "Mdd" read as a number: month * 100 + day (101 .. 1231).
int mddKey(const QDate& d);
// "Long Date".
QString longDate(const QDate& d, const QLocale& locale = QLocale());
// The short date the status bar shows for today.
QString shortDate(const QDate& d, const QLocale& locale = QLocale());
// The system's long time format without the time zone, for the status bar clock.
QString systemTime(const QTime& t, const QLocale& locale = QLocale());

} // namespace TimeText
