#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

class AppState;
class QTime;

// Kinds of alarm a window can be opened for.
inline constexpr qint16 DailyAlarmKind = 1;
inline constexpr qint16 EventAlarmKind = 2;

// Opens the window of one due alarm and returns once its sound has ended.
using AlarmFirer = std::function<void(qint16 alarmId, qint16 alarmKind)>;
// Turns a time into the text alarms are compared by.
using AlarmTimeText = std::function<QString(const QTime&)>;

// The minute's alarm check: every due daily alarm in slot order, then today's
// due event alarms in index order. Each due alarm is fired (by default in a new
// frmTavCalAlarm) and the check goes on only when that firing has returned.
// The time is compared as "hh:mm AMPM" text of the current locale unless
// `timeText` says otherwise.
void CheckAlarms(AppState& state, const AlarmFirer& fire = {}, const AlarmTimeText& timeText = {});

// The real firing: a new alarm window that deletes itself when closed.
void FireAlarmWindow(AppState& state, qint16 alarmId, qint16 alarmKind);
