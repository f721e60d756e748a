#pragma once

class QTableView;

// Lets screen readers read a month calendar's day grid: the table is named
// after the calendar and month, and every day cell says its full date,
// whether it is today and whether it has events (Qt's own table would read
// bare day numbers). Call with the calendar's cell view once it is made.
void UseCalendarAccessibility(QTableView* view);
