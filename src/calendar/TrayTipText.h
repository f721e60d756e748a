#pragma once

#include "events/OtherItemText.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>

// The tray icons' tool tip. Without other calendars it is the fixed hint;
// with them the date comes first, then the next few items of today and
// tomorrow, then the hint.
namespace TrayTipText {

inline constexpr int MaxItems = 4;

QString hint();
// `today` and `tomorrow` are the items of those days in their listed order.
QString compose(const QDateTime& now, bool anyCalendar, const QVector<OtherOccurrence>& today,
                const QVector<OtherOccurrence>& tomorrow, const QLocale& locale = QLocale());

} // namespace TrayTipText
