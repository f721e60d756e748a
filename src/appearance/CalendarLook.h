#pragma once

#include "storage/CalendarAppearance.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QSize>

#include <functional>

class QCalendarWidget;

// Shows a calendar in the stored look: colours (system colours resolved against
// the application palette) and font.
void ApplyCalendarAppearance(QCalendarWidget* calendar, const CalendarAppearance& look);
QFont CalendarFont(const CalendarAppearance& look);
// The ring that marks today in every month calendar.
QColor TodayRingColor();
// The ring as drawn on the days' background: red, lightened or darkened where
// red would not stand out from it by 3:1.
QColor TodayRingColor(const QColor& background);
constexpr double TodayRingContrast = 3.0;
// A date editor's pop-up calendar in the month calendars' manner: weekends
// in the days' colour like every other day.
void ApplyPopupCalendarLook(QCalendarWidget* calendar);
// The size a calendar needs in its current font, every weekday name whole.
QSize CalendarSizeHint(const QCalendarWidget* calendar);

// Applies `look` to the calendars of a window, with a smaller font where the
// window (as `layOut` sizes it and reports its size) would not fit `room`: an
// absurd stored size must not make a window larger than the screen. The look
// keeps its own size; returns the size shown.
double ApplyAppearanceWithin(const QList<QCalendarWidget*>& calendars, const CalendarAppearance& look,
                             const std::function<QSize()>& layOut, const QSize& room);
// The room a window has on the screen it is on (or the primary one), less its frame.
QSize WindowRoom(const QWidget* window);
