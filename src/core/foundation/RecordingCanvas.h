#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/Canvas.h"
#include "foundation/Cp932.h"

namespace foundation {

// One drawing call as a RecordingCanvas saw it.
struct CanvasCall {
    enum class Kind { Clear, Line, Rectangle, Ellipse, Dot, Text, FloodFill, FloodFillBorder, PolyBezier };
    Kind kind = Kind::Clear;
    // Line: the two ends. Rectangle: the two corners as given. Ellipse: the
    // centre in (x1, y1) and the radii in (x2, y2). Dot, Text and the fills:
    // the point in (x1, y1).
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Rgb colour = 0;
    Rgb border = 0;  // FloodFillBorder only
    double width = 1;
    LineStyle style = LineStyle::Solid;
    Fill fill = Fill::Outline;
    std::string text;
    CanvasFont font;
    std::vector<CanvasPoint> points;  // PolyBezier only
};

// A canvas that draws nothing and keeps every call with its arguments, so
// that tests can check a chart's geometry. Its text metrics follow a fixed
// rule instead of a real font: a text is (its CP932 bytes × size / 2) pixels
// wide and `size` pixels high, so "あと90日" at size 9 is 8 × 4.5 = 36 wide.
class RecordingCanvas final : public Canvas {
public:
    using Kind = CanvasCall::Kind;

    RecordingCanvas(int width, int height) : m_width(width), m_height(height) {}

    int Width() const override { return m_width; }
    int Height() const override { return m_height; }

    void Clear(Rgb background) override
 { add(Kind::Clear, 0, 0, 0, 0, background); }
    void Line(double x1, double y1, double x2, double y2, Rgb colour, double width = 1,
              LineStyle style = LineStyle::Solid) override
    {
        CanvasCall& c = add(Kind::Line, x1, y1, x2, y2, colour);
        c.width = width;
        c.style = style;
    }
    void Rectangle(double x1, double y1, double x2, double y2, Rgb colour, Fill fill = Fill::Outline,
                   double width = 1) override
    {
        CanvasCall& c = add(Kind::Rectangle, x1, y1, x2, y2, colour);
        c.fill = fill;
        c.width = width;
    }
    void Ellipse(double cx, double cy, double rx, double ry, Rgb colour, Fill fill = Fill::Outline,
                 double width = 1) override
    {
        CanvasCall& c = add(Kind::Ellipse, cx, cy, rx, ry, colour);
        c.fill = fill;
        c.width = width;
    }
    void Dot(double x, double y, Rgb colour) override { add(Kind::Dot, x, y, 0, 0, colour); }
    void Text(double x, double y, const std::string& text, const CanvasFont& font, Rgb colour) override
    {
        CanvasCall& c = add(Kind::Text, x, y, 0, 0, colour);
        c.text = text;
        c.font = font;
    }
    double TextWidth(const std::string& text, const CanvasFont& font) const override
    {
        return static_cast<double>(Cp932Length(text)) * font.size / 2;
    }
    double TextHeight(const std::string&, const CanvasFont& font) const override { return font.size; }
    void FloodFill(double x, double y, Rgb colour) override { add(Kind::FloodFill, x, y, 0, 0, colour); }
    void FloodFillBorder(double x, double y, Rgb colour, Rgb border) override
    {
        add(Kind::FloodFillBorder, x, y, 0, 0, colour).border = border;
    }
    void PolyBezier(const std::vector<CanvasPoint>& points, Rgb colour, double width = 1) override
    {
        CanvasCall& c = add(Kind::PolyBezier, 0, 0, 0, 0, colour);
        c.points = points;
        c.width = width;
    }

    // Every call so far, oldest first.
    const std::vector<CanvasCall>& calls() const { return m_calls; }
    // The calls of one kind, oldest first.
    std::vector<CanvasCall> Of(Kind kind) const
    {
        std::vector<CanvasCall> out;
        for (const CanvasCall& c : m_calls)
            if (c.kind == kind) out.push_back(c);
        return out;
    }
    // The first Text call that wrote exactly `text`; nullptr when none did.
    const CanvasCall* FindText(std::string_view text) const
    {
        for (const CanvasCall& c : m_calls)
            if (c.kind == Kind::Text && c.text == text) return &c;
        return nullptr;
    }
    void Forget() { m_calls.clear(); }

private:
    CanvasCall& add(Kind kind, double x1, double y1, double x2, double y2, Rgb colour)
    {
        CanvasCall& c = m_calls.emplace_back();
        c.kind = kind;
        c.x1 = x1;
        c.y1 = y1;
        c.x2 = x2;
        c.y2 = y2;
        c.colour = colour;
        return c;
    }

    int m_width;
    int m_height;
    std::vector<CanvasCall> m_calls;
};

}  // namespace foundation
