/*
 * Draws a one-month calendar on a canvas and turns clicks on it back into days.
 * ComputeCalendarLayout derives the month's first day, its weekday and the cell size from the
 * shown date and the picture size. DrawCalendar paints the title, the weekday band, the numbers
 * and today's frame from that layout and returns it. CalendarDayNumberAt inverts the layout's row
 * and column arithmetic, and CalendarDayAt redraws for the chosen day. A caller keeps the layout
 * returned by the last drawing for its hit tests; CalendarDayAt replaces it in place.
 */
#include "gadgets/Calendar.h"

#include <cmath>
#include <string>

namespace gadgets {

using foundation::OleDate;

namespace {

constexpr foundation::Rgb kBand = foundation::RgbOf(210, 210, 255);
const foundation::CanvasFont kFont{foundation::kDisplayFontName, 11};

// Where day d's number starts: right-aligned in the width of two digits.
foundation::CanvasPoint numberPlace(const foundation::Canvas& canvas, const CalendarLayout& layout, int day)
{
    const std::string text = std::to_string(day);
    // Right-aligns within two digits: a one-digit number starts later by the width difference. For
    // example, with cell width 40 in column 3, "5" starts at 120 + 12 + w("00") − w("5").
    const double x = std::round(layout.ColumnOf(day) * layout.CellWidth) + 12 + canvas.TextWidth("00", kFont) -
                     canvas.TextWidth(text, kFont);
    return {x, std::round(layout.RowOf(day) * layout.CellHeight)};
}

void drawNumber(foundation::Canvas& canvas, const CalendarLayout& layout, int day, double shift)
{
    const foundation::CanvasPoint at = numberPlace(canvas, layout, day);
    // The same number drawn again with shift 1 lands one pixel right and down, overprinting it so
    // it looks bold.
    canvas.Text(at.x + shift, at.y + shift, std::to_string(day), kFont, WeekdayColour(layout.ColumnOf(day)));
}

}  // namespace

CalendarLayout ComputeCalendarLayout(OleDate shownDate, int width, int height)
{
    const foundation::CivilTime c = foundation::CivilOf(shownDate);
    CalendarLayout layout;
    layout.First = foundation::DateFromYmd(c.year, c.month, 1);
    layout.FirstWeekday = foundation::Weekday(layout.First);
    layout.MonthDays = foundation::DaysInMonth(c.year, c.month);
    layout.CellWidth = (width - 12) / 7.0;
    // Equals RowOf of the last day, so that week's row starts at height − 28. For example, a
    // Saturday start (7) with 31 days gives 36 / 7 + 2 = 7 rows, and day 31 sits in row 7.
    const int rows = (layout.FirstWeekday + layout.MonthDays - 2) / 7 + 2;
    layout.CellHeight = (height - 28) / static_cast<double>(rows);
    return layout;
}

foundation::Rgb WeekdayColour(int column)
{
    if (column == 0) return foundation::RgbOf(255, 0, 0);
    if (column == 6) return foundation::RgbOf(0, 0, 255);
    return foundation::kRgbBlack;
}

CalendarLayout DrawCalendar(foundation::Canvas& canvas, OleDate shownDate, OleDate today)
{
    const CalendarLayout layout = ComputeCalendarLayout(shownDate, canvas.Width(), canvas.Height());
    const double cw = layout.CellWidth, ch = layout.CellHeight;
    canvas.Clear(foundation::kRgbWhite);
    // Row 1 holds the weekday letters on a band inset 4 pixels on the left and 6 on the right.
    canvas.Rectangle(4, ch + 2, 4 + canvas.Width() - 10, ch + 2 + ch - 6, kBand, foundation::Fill::Filled);
    const char* const letters[] = {"S", "M", "T", "W", "T", "F", "S"};
    for (int i = 0; i < 7; ++i) canvas.Text(i * cw + 16, ch + 2, letters[i], kFont, WeekdayColour(i));
    for (int d = 1; d <= layout.MonthDays; ++d) drawNumber(canvas, layout, d, 0);

    const foundation::CivilTime now = foundation::CivilOf(today);
    const foundation::CivilTime shown = foundation::CivilOf(shownDate);
    // Today is framed only when it lies in the shown month.
    if (now.year == shown.year && now.month == shown.month) {
        const double x = std::round(layout.ColumnOf(now.day) * cw + 8);
        const double y = std::round(layout.RowOf(now.day) * ch);
        canvas.Rectangle(x, y, x + 0.8 * cw, y + 0.78 * ch, foundation::RgbOf(255, 0, 0), foundation::Fill::Outline, 1);
    }
    canvas.Text(8, 4, foundation::FormatDate(shownDate, "yyyy/m/dd"), kFont, foundation::kRgbBlack);
    return layout;
}

std::optional<int> CalendarDayNumberAt(const CalendarLayout& layout, double x, double y)
{
    // A zero-sized cell would divide by zero below. A point left of or above the grid has no day.
    if (layout.CellWidth <= 0 || layout.CellHeight <= 0 || x < 0 || y + 2 < 0) return std::nullopt;
    const int column = static_cast<int>(x / layout.CellWidth);
    // The 2-pixel shift counts the two pixels above a row's top as part of that row.
    const int row = static_cast<int>((y + 2) / layout.CellHeight);
    if (column > 6) return std::nullopt;
    // Inverts ColumnOf and RowOf: weeks start at row 2, hence −14. With FirstWeekday 4, column 3,
    // row 2 gives 3 + 14 − 14 − 4 + 2 = 1; column 0 gives −2 and is rejected.
    const int day = column + row * 7 - 14 - layout.FirstWeekday + 2;
    if (day < 1 || day > layout.MonthDays) return std::nullopt;
    return day;
}

std::optional<OleDate> CalendarDayAt(foundation::Canvas& canvas, CalendarLayout& layout, double x, double y,
                                     OleDate today)
{
    const std::optional<int> day = CalendarDayNumberAt(layout, x, y);
    if (!day) return std::nullopt;
    // The date comes from the old layout's First, so it stays in the month that was clicked.
    const OleDate chosen = layout.DateOf(*day);
    // Redraws with the chosen day as the title. The caller's layout is replaced so that later
    // clicks use it.
    layout = DrawCalendar(canvas, chosen, today);
    drawNumber(canvas, layout, *day, 1);
    return chosen;
}

}  // namespace gadgets
