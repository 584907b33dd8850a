#pragma once

#include <array>
#include <string_view>

#include "foundation/Canvas.h"

namespace gadgets {

// The main window's nutrient strip: a two-row table of thirteen nutrient
// titles over the values of the food picked in the palette or on a sheet.
// Label f × 13 + e is row f (0 titles, 1 values), column e.
constexpr int kStripColumns = 13;
constexpr int kStripLabels = 2 * kStripColumns;
constexpr double kStripRowHeight = 18;  // px

// The titles of labels 0..12.
constexpr std::array<std::string_view, kStripColumns> kStripTitles = {
    "ｶﾛﾘｰ", "蛋白", "脂質", "炭水", "ｶﾙｼｳ", "鉄", "A", "B1", "B2", "C", "繊維", "食塩", "重量"};

// A label's place in pixels of the strip.
struct StripCell {
    double x = 0, y = 0, width = 0, height = 0;
};

// The place of label f × 13 + e on a strip W pixels wide: column e spans
// from e × c + 1, c = (W − 4) / 13 wide; on a screen wider than 1.6 times its
// height the rows lie at y = f × 18 + 2, otherwise the titles at y = 4 and the
// values at y = 20; both rows 16 high. Label numbers outside 0..25 give an
// empty cell.
StripCell StripCellOf(int label, int stripWidth, double screenAspect);

// The screen's width divided by its height; 0 for a height of 0 or less.
double ScreenAspect(int screenWidth, int screenHeight);

// Draws the strip's table on the canvas: white, column lines in the
// button-shadow colour, a header band in the button-face colour with raised
// separators, and a black right edge. The labels are the window's.
void DrawNutrientStrip(foundation::Canvas& canvas);

}  // namespace gadgets
