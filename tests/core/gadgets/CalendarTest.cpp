#include "gadgets/Calendar.h"

#include <cmath>

#include <gtest/gtest.h>

#include "foundation/RecordingCanvas.h"

using namespace gadgets;
using foundation::DateFromYmd;
using foundation::RecordingCanvas;

namespace {

constexpr int kWidth = 210;   // cells 198 / 7 px wide
constexpr int kHeight = 168;  // 140 px for the rows

// The centre of day d's cell.
foundation::CanvasPoint centreOf(const CalendarLayout& layout, int day)
{
    return {(layout.ColumnOf(day) + 0.5) * layout.CellWidth, (layout.RowOf(day) + 0.5) * layout.CellHeight - 2};
}

}  // namespace

TEST(Calendar, LaysOutTheWeeksOfTheMonth)
{
    const struct {
        int year, month, firstWeekday, days, rows;
    } cases[] = {
        {2024, 9, 1, 30, 5},  // starts on a Sunday
        {2025, 3, 7, 31, 6},  // 31 days from a Saturday: six week rows
        {2024, 2, 5, 29, 5},  // leap February
        {2026, 2, 1, 28, 4},  // four full weeks
    };
    for (const auto& c : cases) {
        const CalendarLayout layout = ComputeCalendarLayout(DateFromYmd(c.year, c.month, 17), kWidth, kHeight);
        EXPECT_EQ(layout.First, DateFromYmd(c.year, c.month, 1));
        EXPECT_EQ(layout.FirstWeekday, c.firstWeekday) << c.month;
        EXPECT_EQ(layout.MonthDays, c.days) << c.month;
        EXPECT_DOUBLE_EQ(layout.CellWidth, 198.0 / 7);
        // H − 28 is shared by the rows up to the last week's row index (weeks + 1);
        // that last row reaches into the 28 px left below.
        EXPECT_DOUBLE_EQ(layout.CellHeight, 140.0 / (c.rows + 1)) << c.month;
    }
    const CalendarLayout september = ComputeCalendarLayout(DateFromYmd(2024, 9, 1), kWidth, kHeight);
    EXPECT_EQ(september.ColumnOf(1), 0);
    EXPECT_EQ(september.RowOf(1), 2);
    EXPECT_EQ(september.ColumnOf(30), 1);
    EXPECT_EQ(september.RowOf(30), 6);
}

TEST(Calendar, HitTestAtTheMonthEdges)
{
    // May 2024 starts on a Wednesday and ends on a Friday.
    const CalendarLayout may = ComputeCalendarLayout(DateFromYmd(2024, 5, 10), kWidth, kHeight);
    for (int d : {1, 4, 5, 15, 31}) {
        const auto p = centreOf(may, d);
        EXPECT_EQ(CalendarDayNumberAt(may, p.x, p.y), d) << d;
    }
    const double cw = may.CellWidth, ch = may.CellHeight;
    // Row 2 before Wednesday, the weekday band, the title, after the 31st, below the last row.
    EXPECT_FALSE(CalendarDayNumberAt(may, 2.5 * cw, 2.5 * ch));
    EXPECT_FALSE(CalendarDayNumberAt(may, 0.5 * cw, 2.5 * ch));
    EXPECT_FALSE(CalendarDayNumberAt(may, 3.5 * cw, 1.5 * ch));
    EXPECT_FALSE(CalendarDayNumberAt(may, 3.5 * cw, 0.5 * ch));
    EXPECT_FALSE(CalendarDayNumberAt(may, 6.5 * cw, 6.5 * ch));
    EXPECT_FALSE(CalendarDayNumberAt(may, 0.5 * cw, 7.5 * ch));
    // Right of Saturday (the margin) and left of the picture.
    EXPECT_FALSE(CalendarDayNumberAt(may, 7 * cw + 2, 3.5 * ch));
    EXPECT_FALSE(CalendarDayNumberAt(may, -1, 3.5 * ch));
    // The row starts 2 px above the cell, as the numbers are drawn.
    EXPECT_EQ(CalendarDayNumberAt(may, 3.5 * cw, 2 * ch - 1.5), 1);
    EXPECT_FALSE(CalendarDayNumberAt(may, 3.5 * cw, 2 * ch - 2.5));
}

TEST(Calendar, DrawsTheMonthWithTodayFramed)
{
    RecordingCanvas canvas(kWidth, kHeight);
    const CalendarLayout layout = DrawCalendar(canvas, DateFromYmd(2024, 9, 17), DateFromYmd(2024, 9, 10));
    const double cw = layout.CellWidth, ch = layout.CellHeight;

    const foundation::CanvasCall* title = canvas.FindText("2024/9/17");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->x1, 8);
    EXPECT_EQ(title->y1, 4);
    EXPECT_EQ(title->font.size, 11);

    const auto boxes = canvas.Of(RecordingCanvas::Kind::Rectangle);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].colour, foundation::RgbOf(210, 210, 255));
    EXPECT_EQ(boxes[0].x1, 4);
    EXPECT_DOUBLE_EQ(boxes[0].y1, ch + 2);
    EXPECT_EQ(boxes[0].x2 - boxes[0].x1, kWidth - 10);
    EXPECT_DOUBLE_EQ(boxes[0].y2 - boxes[0].y1, ch - 6);
    // Today, 10 September 2024, a Tuesday in the third row.
    EXPECT_EQ(boxes[1].colour, foundation::RgbOf(255, 0, 0));
    EXPECT_EQ(boxes[1].fill, foundation::Fill::Outline);
    EXPECT_EQ(boxes[1].x1, std::round(2 * cw + 8));
    EXPECT_EQ(boxes[1].y1, std::round(3 * ch));
    EXPECT_DOUBLE_EQ(boxes[1].x2 - boxes[1].x1, 0.8 * cw);

    // Sunday red, Saturday blue, weekdays black; numbers right-aligned on two digits.
    const foundation::CanvasCall* first = canvas.FindText("1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->colour, foundation::RgbOf(255, 0, 0));
    EXPECT_EQ(first->x1, 12 + 5.5);
    EXPECT_EQ(first->y1, std::round(2 * ch));
    EXPECT_EQ(canvas.FindText("7")->colour, foundation::RgbOf(0, 0, 255));
    EXPECT_EQ(canvas.FindText("30")->colour, foundation::kRgbBlack);
    EXPECT_EQ(canvas.FindText("30")->x1, std::round(cw) + 12);
    EXPECT_EQ(canvas.FindText("31"), nullptr);
    const auto texts = canvas.Of(RecordingCanvas::Kind::Text);
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const auto& c) { return c.text == "S"; }), 2);

    // Another year's September: no frame.
    canvas.Forget();
    DrawCalendar(canvas, DateFromYmd(2023, 9, 17), DateFromYmd(2024, 9, 10));
    EXPECT_EQ(canvas.Of(RecordingCanvas::Kind::Rectangle).size(), 1u);
}

TEST(Calendar, AClickChoosesTheDayAndShowsItBold)
{
    RecordingCanvas canvas(kWidth, kHeight);
    CalendarLayout layout = DrawCalendar(canvas, DateFromYmd(2024, 2, 3), DateFromYmd(2024, 5, 10));
    canvas.Forget();
    const auto p = centreOf(layout, 29);
    const auto chosen = CalendarDayAt(canvas, layout, p.x, p.y, DateFromYmd(2024, 5, 10));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, DateFromYmd(2024, 2, 29));
    ASSERT_NE(canvas.FindText("2024/2/29"), nullptr);
    const auto texts = canvas.Of(RecordingCanvas::Kind::Text);
    const auto plain = std::find_if(texts.begin(), texts.end(), [](const auto& c) { return c.text == "29"; });
    ASSERT_NE(plain, texts.end());
    EXPECT_EQ(texts.back().text, "29");
    EXPECT_EQ(texts.back().x1, plain->x1 + 1);
    EXPECT_EQ(texts.back().y1, plain->y1 + 1);

    canvas.Forget();
    EXPECT_FALSE(CalendarDayAt(canvas, layout, 0.5 * layout.CellWidth, 0.5 * layout.CellHeight, 0));
    EXPECT_TRUE(canvas.calls().empty());

    // Drawing again (as navigation does) removes the emphasis.
    canvas.Forget();
    layout = DrawCalendar(canvas, *chosen, DateFromYmd(2024, 5, 10));
    const auto again = canvas.Of(RecordingCanvas::Kind::Text);
    EXPECT_EQ(std::count_if(again.begin(), again.end(), [](const auto& c) { return c.text == "29"; }), 1);
}
