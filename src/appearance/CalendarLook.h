#pragma once

#include "CalendarAppearance.h"

class QCalendarWidget;

// Shows a calendar in the stored look: colours (system colours resolved against
// the application palette) and font.
void ApplyCalendarAppearance(QCalendarWidget* calendar, const CalendarAppearance& look);
QFont CalendarFont(const CalendarAppearance& look);
