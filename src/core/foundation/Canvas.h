#pragma once

#include <string>
#include <vector>

namespace foundation {

// A colour as 0xRRGGBB, the same form the status line takes.
using Rgb = int;

constexpr Rgb RgbOf(int red, int green, int blue) { return (red << 16) | (green << 8) | blue; }

constexpr Rgb kRgbBlack = 0x000000;
constexpr Rgb kRgbWhite = 0xFFFFFF;
// The chart colours the program shares: ChartGreen RGB(192,255,192) and
// ChartYellow RGB(255,255,128).
constexpr Rgb kChartGreen = RgbOf(192, 255, 192);
constexpr Rgb kChartYellow = RgbOf(255, 255, 128);

// The program's display font.
inline constexpr const char* kDisplayFontName = "ＭＳ Ｐゴシック";

enum class LineStyle { Solid, Dotted };
enum class Fill { Outline, Filled };

struct CanvasFont {
    std::string name = kDisplayFontName;
    double size = 9;  // points
    bool operator==(const CanvasFont&) const = default;
};

struct CanvasPoint {
    double x = 0, y = 0;
    bool operator==(const CanvasPoint&) const = default;
};

// A picture the core's charts draw on. Every coordinate and length is in
// pixels of the picture, x to the right and y downwards from the top-left
// corner, and may be fractional: the picture rounds to its pixels. Drawing
// outside the picture is clipped silently; no call ever fails.
class Canvas {
public:
    virtual ~Canvas() = default;

    // The drawable size in whole pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Fills the whole picture with the colour.
    virtual void Clear(Rgb background) = 0;

    // A straight line from (x1, y1) to (x2, y2). `width` is the pen width in
    // pixels; a dotted line stays dotted at any width.
    virtual void Line(double x1, double y1, double x2, double y2, Rgb colour, double width = 1,
                      LineStyle style = LineStyle::Solid) = 0;

    // The box with the opposite corners (x1, y1) and (x2, y2), in either order,
    // both corners included: its outline drawn with a pen of `width`, or filled
    // with the colour.
    virtual void Rectangle(double x1, double y1, double x2, double y2, Rgb colour, Fill fill = Fill::Outline,
                           double width = 1) = 0;

    // The ellipse around (cx, cy) with the radii rx across and ry down: its
    // outline drawn with a pen of `width`, or filled with the colour.
    virtual void Ellipse(double cx, double cy, double rx, double ry, Rgb colour, Fill fill = Fill::Outline,
                         double width = 1) = 0;
    void Circle(double cx, double cy, double radius, Rgb colour, Fill fill = Fill::Outline, double width = 1)
    {
        Ellipse(cx, cy, radius, radius, colour, fill, width);
    }

    // Sets the one pixel at (x, y).
    virtual void Dot(double x, double y, Rgb colour) = 0;

    // Writes UTF-8 text on one line with the top-left corner of its first
    // character cell at (x, y); the background is left as it is.
    virtual void Text(double x, double y, const std::string& text, const CanvasFont& font, Rgb colour) = 0;
    // The size in pixels that Text would take for the text in the font.
    virtual double TextWidth(const std::string& text, const CanvasFont& font) const = 0;
    virtual double TextHeight(const std::string& text, const CanvasFont& font) const = 0;

    // Surface fill: every pixel connected to (x, y) (through its four
    // neighbours) that has exactly the colour of the pixel at (x, y) takes the
    // colour. A point outside the picture does nothing.
    virtual void FloodFill(double x, double y, Rgb colour) = 0;
    // Border fill: every pixel connected to (x, y) up to pixels of the colour
    // `border` takes the colour. Nothing happens when (x, y) lies outside the
    // picture or is itself of the border colour.
    virtual void FloodFillBorder(double x, double y, Rgb colour, Rgb border) = 0;

    // Cubic Bézier segments through 1 + 3n points: a start point, then for
    // each segment two control points and its end point. Extra points that
    // make no whole segment are ignored.
    virtual void PolyBezier(const std::vector<CanvasPoint>& points, Rgb colour, double width = 1) = 0;

    // The system colours of button faces and button shadows.
    virtual Rgb ButtonFace() const { return RgbOf(240, 240, 240); }
    virtual Rgb ButtonShadow() const { return RgbOf(160, 160, 160); }
};

}  // namespace foundation
