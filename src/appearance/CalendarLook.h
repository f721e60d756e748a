#pragma once

#include "CalendarAppearance.h"

#include <QColor>
#include <QFont>
#include <QSize>

class QCalendarWidget;

// Shows a calendar in the stored look: colours (system colours resolved against
// the application palette) and font.
void ApplyCalendarAppearance(QCalendarWidget* calendar, const CalendarAppearance& look);
QFont CalendarFont(const CalendarAppearance& look);
// The ring that marks today in every month calendar.
QColor TodayRingColor();
// A date editor's pop-up calendar in the month calendars' manner: weekends
// in the days' colour like every other day.
void ApplyPopupCalendarLook(QCalendarWidget* calendar);
// The size a calendar needs in its current font, every weekday name whole.
QSize CalendarSizeHint(const QCalendarWidget* calendar);
