#include "platform/QtCanvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/QtText.h"

namespace platform {

using foundation::CanvasFont;
using foundation::CanvasPoint;
using foundation::Fill;
using foundation::LineStyle;
using foundation::Rgb;

namespace {

int px(double v) { return static_cast<int>(std::floor(v + 0.5)); }

QColor colourOf(Rgb rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb & 0xFFFFFF)); }

Rgb rgbOf(QRgb pixel) { return static_cast<Rgb>(pixel & 0xFFFFFF); }

QPen penOf(Rgb colour, double width, LineStyle style)
{
    QPen pen(colourOf(colour));
    int w = std::max(1, px(width));
    // A width of 0 is the cosmetic one-pixel pen.
    pen.setWidth(w == 1 ? 0 : w);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    if (style == LineStyle::Dotted) {
        // Three pixels on, three off, like a desktop's dotted cosmetic pen.
        pen.setStyle(Qt::CustomDashLine);
        pen.setDashPattern({3.0 / w, 3.0 / w});
        pen.setCapStyle(Qt::FlatCap);
    }
    return pen;
}

class Painter final {
public:
    explicit Painter(QImage& image) : m_painter(&image)
    {
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        m_painter.setRenderHint(QPainter::TextAntialiasing, false);
    }
    QPainter* operator->() { return &m_painter; }

private:
    QPainter m_painter;
};

}  // namespace

QtCanvas::QtCanvas(int width, int height) : m_image(std::max(1, width), std::max(1, height), QImage::Format_RGB32)
{
    m_image.fill(colourOf(ButtonFace()));
}

QtCanvas::QtCanvas(const QPixmap& start) : m_image(start.toImage().convertToFormat(QImage::Format_RGB32)) {}

Rgb QtCanvas::PixelAt(int x, int y) const
{
    if (!m_image.valid(x, y)) return -1;
    return rgbOf(m_image.pixel(x, y));
}

bool QtCanvas::SavePng(const std::filesystem::path& file) const { return m_image.save(ToQt(file), "PNG"); }

void QtCanvas::Clear(Rgb background) { m_image.fill(colourOf(background)); }

void QtCanvas::Line(double x1, double y1, double x2, double y2, Rgb colour, double width, LineStyle style)
{
    Painter p(m_image);
    p->setPen(penOf(colour, width, style));
    QPoint a(px(x1), px(y1)), b(px(x2), px(y2));
    if (a == b) p->drawPoint(a);
    else p->drawLine(a, b);
}

void QtCanvas::Rectangle(double x1, double y1, double x2, double y2, Rgb colour, Fill fill, double width)
{
    int left = std::min(px(x1), px(x2)), right = std::max(px(x1), px(x2));
    int top = std::min(px(y1), px(y2)), bottom = std::max(px(y1), px(y2));
    Painter p(m_image);
    if (fill == Fill::Filled) {
        p->fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), colourOf(colour));
        return;
    }
    p->setPen(penOf(colour, width, LineStyle::Solid));
    p->setBrush(Qt::NoBrush);
    // With the one-pixel pen an outline of (w, h) covers w + 1 by h + 1 pixels,
    // so both corners are on it.
    p->drawRect(QRect(left, top, right - left, bottom - top));
}

void QtCanvas::Ellipse(double cx, double cy, double rx, double ry, Rgb colour, Fill fill, double width)
{
    Painter p(m_image);
    QPointF centre(px(cx), px(cy));
    if (fill == Fill::Filled) {
        p->setPen(penOf(colour, 1, LineStyle::Solid));
        p->setBrush(colourOf(colour));
    } else {
        p->setPen(penOf(colour, width, LineStyle::Solid));
        p->setBrush(Qt::NoBrush);
    }
    p->drawEllipse(centre, std::abs(rx), std::abs(ry));
}

void QtCanvas::Dot(double x, double y, Rgb colour)
{
    int ix = px(x), iy = px(y);
    if (m_image.valid(ix, iy)) m_image.setPixel(ix, iy, colourOf(colour).rgb());
}

QFont QtCanvas::QtFont(const CanvasFont& font)
{
    QFont f(ToQt(font.name));
    f.setPixelSize(std::max(1, px(font.size * 96.0 / 72.0)));
    // Small Japanese text on a desktop picture box is drawn from the font's
    // bitmaps, without smoothing; it also keeps colours exact for the fills.
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

void QtCanvas::Text(double x, double y, const std::string& text, const CanvasFont& font, Rgb colour)
{
    QFont f = QtFont(font);
    QFontMetricsF metrics(f);
    Painter p(m_image);
    p->setFont(f);
    p->setPen(colourOf(colour));
    p->drawText(QPointF(px(x), px(y) + metrics.ascent()), ToQt(text));
}

double QtCanvas::TextWidth(const std::string& text, const CanvasFont& font) const
{
    return QFontMetricsF(QtFont(font)).horizontalAdvance(ToQt(text));
}

double QtCanvas::TextHeight(const std::string&, const CanvasFont& font) const
{
    return QFontMetricsF(QtFont(font)).height();
}

template <typename Inside>
void QtCanvas::fillArea(int x, int y, Rgb colour, Inside inside)
{
    const QRgb paint = colourOf(colour).rgb();
    const int w = m_image.width(), h = m_image.height();
    // The image is RGB32: rows of QRgb, read and painted in place. A painted
    // pixel is marked done, so painting as the spans are found fills the
    // same area as painting at the end.
    uchar* const bits = m_image.bits();
    const qsizetype stride = m_image.bytesPerLine();
    auto row = [&](int cy) { return reinterpret_cast<QRgb*>(bits + cy * stride); };
    std::vector<unsigned char> done(static_cast<std::size_t>(w) * h, 0);
    auto seen = [&](int cx, int cy) { return done[static_cast<std::size_t>(cy) * w + cx]; };
    // Scan-line fill: each span is filled once and seeds the rows above and below.
    std::vector<QPoint> stack{QPoint(x, y)};
    while (!stack.empty()) {
        QPoint s = stack.back();
        stack.pop_back();
        const int sy = s.y();
        QRgb* line = row(sy);
        if (seen(s.x(), sy) || !inside(rgbOf(line[s.x()]))) continue;
        int left = s.x(), right = s.x();
        while (left > 0 && !seen(left - 1, sy) && inside(rgbOf(line[left - 1]))) --left;
        while (right < w - 1 && !seen(right + 1, sy) && inside(rgbOf(line[right + 1]))) ++right;
        for (int i = left; i <= right; ++i) {
            done[static_cast<std::size_t>(sy) * w + i] = 1;
            line[i] = paint;
        }
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= h) continue;
            const QRgb* next = row(ny);
            for (int i = left; i <= right; ++i)
                if (!seen(i, ny) && inside(rgbOf(next[i]))) stack.emplace_back(i, ny);
        }
    }
}

void QtCanvas::FloodFill(double x, double y, Rgb colour)
{
    int ix = px(x), iy = px(y);
    if (!m_image.valid(ix, iy)) return;
    const Rgb target = rgbOf(m_image.pixel(ix, iy));
    if (target == (colour & 0xFFFFFF)) return;
    fillArea(ix, iy, colour, [target](Rgb c) { return c == target; });
}

void QtCanvas::FloodFillBorder(double x, double y, Rgb colour, Rgb border)
{
    int ix = px(x), iy = px(y);
    if (!m_image.valid(ix, iy)) return;
    const Rgb stop = border & 0xFFFFFF;
    fillArea(ix, iy, colour, [stop](Rgb c) { return c != stop; });
}

void QtCanvas::PolyBezier(const std::vector<CanvasPoint>& points, Rgb colour, double width)
{
    if (points.size() < 4) return;
    QPainterPath path(QPointF(px(points[0].x), px(points[0].y)));
    for (std::size_t i = 1; i + 2 < points.size(); i += 3)
        path.cubicTo(QPointF(px(points[i].x), px(points[i].y)), QPointF(px(points[i + 1].x), px(points[i + 1].y)),
                     QPointF(px(points[i + 2].x), px(points[i + 2].y)));
    Painter p(m_image);
    p->setPen(penOf(colour, width, LineStyle::Solid));
    p->setBrush(Qt::NoBrush);
    p->drawPath(path);
}

Rgb QtCanvas::ButtonFace() const
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return Canvas::ButtonFace();
    return rgbOf(QGuiApplication::palette().color(QPalette::Button).rgb());
}

Rgb QtCanvas::ButtonShadow() const
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return Canvas::ButtonShadow();
    return rgbOf(QGuiApplication::palette().color(QPalette::Dark).rgb());
}

}  // namespace platform
