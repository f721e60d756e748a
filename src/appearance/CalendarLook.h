#pragma once

#include "CalendarAppearance.h"

#include <QFont>
#include <QSize>

class QCalendarWidget;

// Shows a calendar in the stored look: colours (system colours resolved against
// the application palette) and font.
void ApplyCalendarAppearance(QCalendarWidget* calendar, const CalendarAppearance& look);
QFont CalendarFont(const CalendarAppearance& look);
// The size a calendar needs in its current font, every weekday name whole.
QSize CalendarSizeHint(const QCalendarWidget* calendar);
