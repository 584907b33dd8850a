/*
 * Lays out and paints the two-row nutrient strip. StripCellOf gives a label's pixel box from its
 * index, the strip width and the ratio ScreenAspect returns. DrawNutrientStrip paints the table
 * those boxes sit in, using the same column width c = (W − 4) / 13 and row height, so the two must
 * change together.
 */
#include "gadgets/NutrientStrip.h"

#include "foundation/Numbers.h"

namespace gadgets {

StripCell StripCellOf(int label, int stripWidth, double screenAspect)
{
    if (label < 0 || label >= kStripLabels) return {};
    // Example: label 15 is row 1, column 2; on a 264 px strip c = 20, so x = 41.
    const int f = label / kStripColumns, e = label % kStripColumns;
    const double c = (stripWidth - 4) / static_cast<double>(kStripColumns);
    const double r = kStripRowHeight;
    StripCell cell;
    cell.x = e * c + 1;
    cell.width = c;
    cell.height = r - 2;
    // Only the title row moves between the two layouts, to y = 2 or y = 4; values land at y = 20
    // either way.
    if (screenAspect > 1.6) cell.y = f * r + 2;
    else cell.y = f == 0 ? 4 : r + 2;
    return cell;
}

double ScreenAspect(int screenWidth, int screenHeight)
{
    return screenHeight > 0 ? static_cast<double>(screenWidth) / screenHeight : 0;
}

void DrawNutrientStrip(foundation::Canvas& canvas)
{
    const int W = canvas.Width();
    canvas.Clear(foundation::kRgbWhite);
    const double c = (W - 4) / static_cast<double>(kStripColumns);
    const double r = kStripRowHeight;
    const foundation::Rgb face = canvas.ButtonFace(), shadow = canvas.ButtonShadow();
    for (int i = 0; i < kStripColumns; ++i) canvas.Line(i * c, r + 1, i * c, r + 1 + 2 * r, shadow);
    canvas.Rectangle(1, 1, 1 + kStripColumns * c, r - 1 + 1, face, foundation::Fill::Filled);
    for (int i = 1; i < kStripColumns; ++i) {
        const double x = foundation::RoundEven(i * c);
        canvas.Line(x + 1, 0, x + 1, r - 1, face, 2);
        canvas.Line(x, 0, x, r - 1, foundation::kRgbBlack, 1);
    }
    canvas.Line(0, r + 1, kStripColumns * c, r + 1, face, 2);
    canvas.Line(0, r, kStripColumns * c, r, foundation::kRgbBlack, 1);
    canvas.Line(W - 1, 0, W - 1, 2 * r + 4, foundation::kRgbBlack);
}

}  // namespace gadgets
