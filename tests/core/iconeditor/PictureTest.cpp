/*
 * Tests the free functions on Picture: line, rectangle, ellipse and plus-brush drawing, flood
 * fill, one-pixel shifts, centred stretching, and icon file names and encoding. The Rows helper
 * turns the top-left corner of a picture into text, so that expected shapes can be written out as
 * rows.
 */
#include "iconeditor/Picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace iconeditor;

namespace {

constexpr Rgb kRed = MakeRgb(255, 0, 0);

// A picture drawn as text: one line a row from the top, "#" red, "." white.
// Only the rows and columns given are compared.
std::vector<std::string> Rows(const Picture& p, int width, int height)
{
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y) {
        std::string row;
        // Any colour other than red or white shows as '?', so stray pixels fail the comparison.
        for (int x = 0; x < width; ++x) row += p.At(x, y) == kRed ? '#' : p.At(x, y) == kWhite ? '.' : '?';
        rows.push_back(row);
    }
    return rows;
}

using R = std::vector<std::string>;

TEST(IconShapes, DrawnAsExpected)
{
    struct Case {
        const char* what;
        void (*draw)(Picture&);
        R rows;
    };
    // Each case draws on a fresh white picture and compares only the region its expected rows
    // cover. That region includes one blank row or column past the shape, to catch overdraw. Lines
    // keep both end points and come out the same in either direction. Rectangles and ellipses
    // accept their corners in any order and include both of them. The plus brush is clipped at the
    // picture edge.
    const Case cases[] = {
        {"line with both ends", [](Picture& p) { DrawLine(p, 0, 0, 4, 2, kRed); },
         {"#....", ".##..", "...##"}},
        {"line drawn backwards", [](Picture& p) { DrawLine(p, 4, 2, 0, 0, kRed); },
         {"#....", ".##..", "...##"}},
        {"one-pixel line", [](Picture& p) { DrawLine(p, 1, 1, 1, 1, kRed); }, {".....", ".#...", "....."}},
        {"rectangle outline", [](Picture& p) { DrawRectangle(p, 3, 2, 0, 0, kRed, false); },
         {"####.", "#..#.", "####.", "....."}},
        {"filled rectangle", [](Picture& p) { DrawRectangle(p, 0, 0, 2, 1, kRed, true); }, {"###..", "###..", "....."}},
        {"plus brush", [](Picture& p) { PlusBrush(p, 1, 1, kRed); }, {".#...", "###..", ".#...", "....."}},
        {"plus brush at the corner", [](Picture& p) { PlusBrush(p, 0, 0, kRed); }, {"##...", "#....", "....."}},
        {"ellipse outline", [](Picture& p) { DrawEllipse(p, 0, 0, 6, 4, kRed, false); },
         {".#####..", "#.....#.", "#.....#.", "#.....#.", ".#####..", "........"}},
        {"filled ellipse", [](Picture& p) { DrawEllipse(p, 6, 4, 0, 0, kRed, true); },
         {".#####..", "#######.", "#######.", "#######.", ".#####..", "........"}},
        {"ellipse of one column", [](Picture& p) { DrawEllipse(p, 1, 0, 1, 2, kRed, false); },
         {".#..", ".#..", ".#..", "...."}},
    };
    for (const Case& c : cases) {
        Picture p;
        c.draw(p);
        // The compared width comes from the first expected row.
        const int width = static_cast<int>(c.rows.front().size());
        EXPECT_EQ(Rows(p, width, static_cast<int>(c.rows.size())), c.rows) << c.what;
    }
}

TEST(IconShapes, FillTakesExactlyTheConnectedPixelsOfOneColour)
{
    // A black ring around white, white outside too; the fill inside stops at the ring.
    Picture p;
    DrawRectangle(p, 0, 0, 4, 4, kBlack, false);
    // The fill replaces only pixels of the starting colour, so this pixel blocks it.
    p.Set(2, 2, MakeRgb(1, 1, 1));  // a pixel of another colour inside stays
    FloodFill(p, 1, 1, kRed);
    int red = 0;
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x) red += p.At(x, y) == kRed;
    // The 3 x 3 inside less the one odd pixel gives 8. The ring stops the fill from reaching the
    // white outside.
    EXPECT_EQ(red, 8);  // the 3 x 3 inside less the one pixel of another colour
    EXPECT_EQ(p.At(2, 2), MakeRgb(1, 1, 1));
    EXPECT_EQ(p.At(5, 5), kWhite);
    // Diagonal neighbours do not connect.
    Picture q;
    q.Set(1, 0, kBlack);
    q.Set(0, 1, kBlack);
    FloodFill(q, 0, 0, kRed);
    EXPECT_EQ(q.At(0, 0), kRed);
    EXPECT_EQ(q.At(1, 1), kWhite);
}

TEST(IconShift, UpThenDownRestoresAllButTheTopRow)
{
    Picture p;
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x) p.Set(x, y, MakeRgb(x * 7, y * 7, (x + y) & 1 ? 255 : 0));
    Picture q = p;
    // Up moves every row one up and fills the freed bottom row with the old bottom-left colour.
    Shift(q, Direction::Up);
    EXPECT_EQ(q.At(5, 0), p.At(5, 1));
    for (int x = 0; x < kIconSize; ++x) EXPECT_EQ(q.At(x, 31), p.At(0, 31));  // bottom-left colour
    const Rgb leftEndAfterUp = q.At(0, 0);
    // Down restores rows 1 to 31 and fills the top row with the colour that was then at (0, 0).
    Shift(q, Direction::Down);
    for (int y = 1; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x) ASSERT_EQ(q.At(x, y), p.At(x, y)) << x << "," << y;
    for (int x = 0; x < kIconSize; ++x) EXPECT_EQ(q.At(x, 0), leftEndAfterUp);
    // Left takes the top-right colour, right the top-left one.
    Picture l = p;
    Shift(l, Direction::Left);
    EXPECT_EQ(l.At(0, 3), p.At(1, 3));
    // The freed right column takes the top-right colour, (31, 0).
    EXPECT_EQ(l.At(31, 3), p.At(31, 0));
    Picture r = p;
    Shift(r, Direction::Right);
    EXPECT_EQ(r.At(1, 3), p.At(0, 3));
    EXPECT_EQ(r.At(0, 3), p.At(0, 0));
}

TEST(IconStretch, CentredSquareAndNearestPixels)
{
    // The largest square fitting in 64 x 48 has side 48, centred at x = (64 - 48) / 2 = 8. A zero
    // side gives an empty Square.
    EXPECT_EQ(CentredSquare(64, 48), (Square{8, 0, 48}));
    EXPECT_EQ(CentredSquare(10, 30), (Square{0, 10, 10}));
    EXPECT_EQ(CentredSquare(0, 30), Square{});
    // 2 x 2 blocks scaled to 4 x 4 become 2 x 2 squares of each colour.
    Picture source;
    source.Set(0, 0, kRed);
    source.Set(1, 1, kRed);
    Picture p;
    // Each source pixel becomes a 2 x 2 block, and column 4 and row 4 are untouched.
    StretchInto(p, 0, 0, 4, 4, source, 0, 0, 2, 2);
    EXPECT_EQ(Rows(p, 5, 5), (R{"##...", "##...", "..##.", "..##.", "....."}));
}

TEST(IconFile, SaveNamesAndTheIconLayout)
{
    // .ico is added only when the last name has no extension; a dot in a folder name does not
    // count.
    EXPECT_EQ(WithIconExtension("/a/b/トマト"), "/a/b/トマト.ico");
    EXPECT_EQ(WithIconExtension("/a.b/トマト"), "/a.b/トマト.ico");
    EXPECT_EQ(WithIconExtension("/a/トマト.bmp"), "/a/トマト.bmp");
    // The match ignores case and needs a dot before the extension.
    EXPECT_TRUE(IsIconFileName("x.ICO"));
    EXPECT_TRUE(IsIconFileName("a.b.Ico"));
    EXPECT_FALSE(IsIconFileName("x.png"));
    EXPECT_FALSE(IsIconFileName("ico"));

    Picture p;
    p.Set(0, 0, MakeRgb(1, 2, 3));      // top-left: the first pixel of the last row written
    p.Set(31, 31, MakeRgb(4, 5, 6));    // bottom-right: the last pixel of the first row
    const std::string ico = EncodeIco(p);
    // The header, the directory entry, the 40-byte bitmap header, 4 bytes per pixel and a mask of
    // 4 bytes per row.
    ASSERT_EQ(ico.size(), 6u + 16 + 40 + 32 * 32 * 4 + 32 * 4);
    EXPECT_EQ(ico.substr(0, 6), std::string("\0\0\1\0\1\0", 6));
    EXPECT_EQ(static_cast<unsigned char>(ico[6]), 32);
    const std::size_t pixels = 6 + 16 + 40;
    // Rows are stored bottom-up as blue, green, red and an alpha of 0xFF. The bottom-right pixel
    // therefore ends the first row written, and the top-left pixel starts the last one.
    EXPECT_EQ(ico.substr(pixels + 31 * 4, 4), "\x06\x05\x04\xFF");
    EXPECT_EQ(ico.substr(pixels + 31 * 32 * 4, 4), "\x03\x02\x01\xFF");
}

}  // namespace
