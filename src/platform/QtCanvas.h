#pragma once

#include <QImage>
#include <QPixmap>
#include <filesystem>

#include "foundation/Canvas.h"

class QFont;

namespace platform {

// The core's canvas on a QImage, drawn with QPainter the way the charts
// expect a desktop picture box to draw: without antialiasing of lines and
// shapes, coordinates rounded to whole pixels, fonts sized in points at 96
// dots per inch (9 points are 12 pixels) and drawn without smoothing. A window shows the result by
// painting image() or pixmap() in its paint event.
class QtCanvas final : public foundation::Canvas {
public:
    // A picture of the size, filled with the button-face colour.
    QtCanvas(int width, int height);
    // A picture that starts as a copy of the pixmap (to draw over a widget's
    // existing picture).
    explicit QtCanvas(const QPixmap& start);

    const QImage& image() const { return m_image; }
    QPixmap pixmap() const { return QPixmap::fromImage(m_image); }
    // The colour of one pixel as 0xRRGGBB; -1 outside the picture.
    foundation::Rgb PixelAt(int x, int y) const;

    // Saves the picture as a PNG file; false when it cannot be written.
    bool SavePng(const std::filesystem::path& file) const;

    int Width() const override { return m_image.width(); }
    int Height() const override { return m_image.height(); }
    void Clear(foundation::Rgb background) override;
    void Line(double x1, double y1, double x2, double y2, foundation::Rgb colour, double width = 1,
              foundation::LineStyle style = foundation::LineStyle::Solid) override;
    void Rectangle(double x1, double y1, double x2, double y2, foundation::Rgb colour,
                   foundation::Fill fill = foundation::Fill::Outline, double width = 1) override;
    void Ellipse(double cx, double cy, double rx, double ry, foundation::Rgb colour,
                 foundation::Fill fill = foundation::Fill::Outline, double width = 1) override;
    void Dot(double x, double y, foundation::Rgb colour) override;
    void Text(double x, double y, const std::string& text, const foundation::CanvasFont& font,
              foundation::Rgb colour) override;
    double TextWidth(const std::string& text, const foundation::CanvasFont& font) const override;
    double TextHeight(const std::string& text, const foundation::CanvasFont& font) const override;
    void FloodFill(double x, double y, foundation::Rgb colour) override;
    void FloodFillBorder(double x, double y, foundation::Rgb colour, foundation::Rgb border) override;
    void PolyBezier(const std::vector<foundation::CanvasPoint>& points, foundation::Rgb colour,
                    double width = 1) override;
    // The application palette's button and dark colours; the Windows defaults
    // when no application object exists.
    foundation::Rgb ButtonFace() const override;
    foundation::Rgb ButtonShadow() const override;

    // The Qt font for a canvas font: the family by name (the platform's font
    // substitutions pick a Japanese face) at the pixel size of its points.
    static QFont QtFont(const foundation::CanvasFont& font);

private:
    template <typename Inside>
    void fillArea(int x, int y, foundation::Rgb colour, Inside inside);

    QImage m_image;
};

}  // namespace platform
