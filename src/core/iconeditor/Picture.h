#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace iconeditor {

// A food icon's picture: 32 x 32 pixels of RGB colour.
constexpr int kIconSize = 32;

// A colour as 0xRRGGBB.
using Rgb = std::uint32_t;
constexpr Rgb kWhite = 0xFFFFFF;
constexpr Rgb kBlack = 0x000000;

constexpr Rgb MakeRgb(int r, int g, int b)
{
    return (static_cast<Rgb>(r & 0xFF) << 16) | (static_cast<Rgb>(g & 0xFF) << 8) | static_cast<Rgb>(b & 0xFF);
}

class Picture final {
public:
    // A white picture.
    Picture() { m_pixels.fill(kWhite); }

    static bool Inside(int x, int y) { return x >= 0 && y >= 0 && x < kIconSize && y < kIconSize; }

    // The pixel at column x, row y (row 0 at the top); white outside.
    Rgb At(int x, int y) const { return Inside(x, y) ? m_pixels[y * kIconSize + x] : kWhite; }
    // Sets a pixel; a point outside the picture is ignored.
    void Set(int x, int y, Rgb colour)
    {
        if (Inside(x, y)) m_pixels[y * kIconSize + x] = colour & 0xFFFFFF;
    }
    void Fill(Rgb colour) { m_pixels.fill(colour & 0xFFFFFF); }

    bool operator==(const Picture&) const = default;

private:
    std::array<Rgb, kIconSize * kIconSize> m_pixels;
};

// Drawing on a picture; coordinates are pixels, points outside are clipped.

// The pixel and its four direct neighbours.
void PlusBrush(Picture& picture, int x, int y, Rgb colour);
// The area of pixels connected to (x, y) through left, right, up and down
// that have exactly its colour takes `colour`.
void FloodFill(Picture& picture, int x, int y, Rgb colour);
// A one-pixel line from (x0, y0) to (x1, y1), both end pixels set.
void DrawLine(Picture& picture, int x0, int y0, int x1, int y1, Rgb colour);
// The rectangle spanned by two pixels (both included), its outline or filled.
void DrawRectangle(Picture& picture, int x0, int y0, int x1, int y1, Rgb colour, bool filled);
// The ellipse inscribed in the rectangle spanned by two pixels: centre at the
// midpoint, radii half the width and half the height of the pixel box.
void DrawEllipse(Picture& picture, int x0, int y0, int x1, int y1, Rgb colour, bool filled);

enum class Direction { Up, Down, Left, Right };

// Moves every pixel one step. The row or column that comes free takes one
// colour: moving up, that of the bottom-left pixel; down and right, the
// top-left pixel; left, the top-right pixel (as they were before the move).
void Shift(Picture& picture, Direction direction);

// Scales a width x height block of `source` at (left, top) into a block of
// `picture` at (toLeft, toTop) of toWidth x toHeight, each target pixel taking
// the source pixel under its centre.
void StretchInto(Picture& picture, int toLeft, int toTop, int toWidth, int toHeight, const Picture& source, int left,
                 int top, int width, int height);

// The centred square of a width x height picture: side the smaller of the
// two, offset half the difference along the longer side.
struct Square {
    int left = 0, top = 0, side = 0;
    bool operator==(const Square&) const = default;
};
Square CentredSquare(int width, int height);

// A file name that is loaded unchanged: its extension (after the last ".")
// is "ico" in any letter case. Other pictures are cropped and scaled.
bool IsIconFileName(const std::string& fileName);

// The path a save writes to: ".ico" appended when the file name (the part
// after the last "/") holds no ".".
std::string WithIconExtension(const std::string& path);

// The picture as a 32 x 32 icon file of one 32-bit image, every pixel opaque.
std::string EncodeIco(const Picture& picture);

}  // namespace iconeditor
