#pragma once

#include <optional>

#include "foundation/Canvas.h"
#include "foundation/OleDate.h"

namespace gadgets {

// A small month calendar on a picture: the shown day as the title, a band of
// weekday letters, the day numbers coloured by weekday (Sunday red, Saturday
// blue), a red frame around today, and after a click the chosen day in bold.
// The weigh-in window shows and picks its day with it.

// The geometry of one drawing, in pixels of the picture.
struct CalendarLayout {
    foundation::OleDate First = 0;  // the first day of the month shown
    int FirstWeekday = 1;           // of First: 1 Sunday .. 7 Saturday
    int MonthDays = 30;             // 28 to 31
    double CellWidth = 0;           // (W − 12) / 7
    double CellHeight = 0;          // (H − 28) / (week rows + 2)

    // Column 0 (Sunday) to 6 and row (2 for the first week) of day d.
    int ColumnOf(int day) const { return (day + FirstWeekday - 2) % 7; }
    int RowOf(int day) const { return (day + FirstWeekday - 2) / 7 + 2; }
    foundation::OleDate DateOf(int day) const { return First + (day - 1); }
};

// The layout of the month of `shownDate` on a picture `width` by `height`.
CalendarLayout ComputeCalendarLayout(foundation::OleDate shownDate, int width, int height);

// The colour of a weekday column: red for 0 (Sunday), blue for 6
// (Saturday), black otherwise.
foundation::Rgb WeekdayColour(int column);

// Draws the month of `shownDate`, with today framed when it lies in that
// month, and returns the layout for the hit test.
CalendarLayout DrawCalendar(foundation::Canvas& canvas, foundation::OleDate shownDate, foundation::OleDate today);

// The day number under (x, y), or nullopt above the first day, after the
// last one, left of the first column or right of the last.
std::optional<int> CalendarDayNumberAt(const CalendarLayout& layout, double x, double y);

// A click at (x, y): the day under it becomes the shown day. The month is
// drawn again with the chosen number in bold, and the day is returned; a
// point on no day of the month changes and draws nothing and gives nullopt.
std::optional<foundation::OleDate> CalendarDayAt(foundation::Canvas& canvas, CalendarLayout& layout, double x,
                                                 double y, foundation::OleDate today);

}  // namespace gadgets
