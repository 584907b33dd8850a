/*
 * Tests the nutrient strip layout. ScreenAspect gives the width-to-height ratio, or 0 when the
 * height is zero. StripCellOf places a column's cell, and its vertical offset depends on that
 * aspect. DrawNutrientStrip draws the titled table with its header.
 */
#include "gadgets/NutrientStrip.h"

#include <gtest/gtest.h>

#include "foundation/RecordingCanvas.h"

using namespace gadgets;
using foundation::RecordingCanvas;
using Kind = foundation::CanvasCall::Kind;

TEST(NutrientStrip, RowsSitByTheScreenAspect)
{
    const double wide = ScreenAspect(1920, 1080), square = ScreenAspect(1280, 1024);
    EXPECT_NEAR(wide, 1.78, 0.01);
    EXPECT_DOUBLE_EQ(ScreenAspect(1280, 0), 0);
    // 264 px wide: columns of 20 px.
    EXPECT_DOUBLE_EQ(StripCellOf(0, 264, wide).y, 2);
    EXPECT_DOUBLE_EQ(StripCellOf(13, 264, wide).y, 20);
    EXPECT_DOUBLE_EQ(StripCellOf(0, 264, square).y, 4);
    EXPECT_DOUBLE_EQ(StripCellOf(25, 264, square).y, 20);
    const StripCell last = StripCellOf(25, 264, wide);
    // Cell 25 is column 12 of the second row: x = 12 * 20 + 1.
    EXPECT_DOUBLE_EQ(last.x, 12 * 20 + 1);
    EXPECT_DOUBLE_EQ(last.width, 20);
    EXPECT_DOUBLE_EQ(last.height, 16);
    // Index 26 is past the 26 cells and gets a zero width.
    EXPECT_DOUBLE_EQ(StripCellOf(26, 264, wide).width, 0);
}

TEST(NutrientStrip, TableHasThirteenColumnsAndARaisedHeader)
{
    RecordingCanvas c(264, 40);
    DrawNutrientStrip(c);
    int columnLines = 0, blackSeparators = 0;
    for (const auto& l : c.Of(Kind::Line)) {
        // There are 13 column borders in the shadow colour, and 12 black separators spanning the
        // header height from y 0 to 17.
        if (l.colour == c.ButtonShadow() && l.x1 == l.x2) ++columnLines;
        if (l.colour == 0 && l.x1 == l.x2 && l.y1 == 0 && l.y2 == 17) ++blackSeparators;
    }
    EXPECT_EQ(columnLines, 13);
    EXPECT_EQ(blackSeparators, 12);
    const auto header = c.Of(Kind::Rectangle);
    ASSERT_EQ(header.size(), 1u);
    EXPECT_EQ(header[0].colour, c.ButtonFace());
    EXPECT_EQ(kStripTitles[12], "重量");
}
