/*
 * Drawing, reshaping and saving for the 32 x 32 pictures, as free functions that take a Picture by
 * reference and write only through Picture::Set. Set drops any point outside the grid, so callers
 * may pass coordinates beyond the edges. The shape routines also bound their own loops, so far-off
 * corners cost little time. Shift and StretchInto work from a copy because they read pixels they
 * also overwrite. The file-name helpers and EncodeIco keep no state and need no call order.
 */
#include "iconeditor/Picture.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace iconeditor {

void PlusBrush(Picture& picture, int x, int y, Rgb colour)
{
    // Each of the five points is clipped on its own, so only the inside ones change: at (0, 0)
    // three pixels are painted.
    picture.Set(x, y, colour);
    picture.Set(x - 1, y, colour);
    picture.Set(x + 1, y, colour);
    picture.Set(x, y - 1, colour);
    picture.Set(x, y + 1, colour);
}

void FloodFill(Picture& picture, int x, int y, Rgb colour)
{
    if (!Picture::Inside(x, y)) return;
    const Rgb old = picture.At(x, y);
    // The colour is masked the way Set stores it, so the comparison below sees the value the
    // pixels will actually hold.
    colour &= 0xFFFFFF;
    // Without this return, a pixel painted in its own colour would still match `old`, and its
    // neighbours would push it back forever.
    if (old == colour) return;
    std::vector<std::pair<int, int>> stack = {{x, y}};
    while (!stack.empty()) {
        auto [px, py] = stack.back();
        stack.pop_back();
        // A pixel may be pushed more than once, so it is tested when popped; once painted it no
        // longer matches `old` and is skipped.
        if (!Picture::Inside(px, py) || picture.At(px, py) != old) continue;
        picture.Set(px, py, colour);
        stack.push_back({px + 1, py});
        stack.push_back({px - 1, py});
        stack.push_back({px, py + 1});
        stack.push_back({px, py - 1});
    }
}

void DrawLine(Picture& picture, int x0, int y0, int x1, int y1, Rgb colour)
{
    // One direction for both, so a line dragged either way gives the same pixels.
    if (x0 > x1 || (x0 == x1 && y0 > y1)) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    // err tracks how far the drawn pixels are from the true line. From (0, 0) to (3, 1): dx 3, dy
    // -1, err 2, and the steps set (0, 0), (1, 0), (2, 1), (3, 1); y moves only when e2 <= dx.
    int err = dx + dy;
    // The ends may lie far outside; the step count bounds the loop.
    for (int steps = 0; steps <= dx - dy; ++steps) {
        picture.Set(x0, y0, colour);
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void DrawRectangle(Picture& picture, int x0, int y0, int x1, int y1, Rgb colour, bool filled)
{
    // The loops run only from -1 to kIconSize, so corners far outside cost at most 34 x 34 visits;
    // the rows and columns -1 and 32 lie outside and Set drops them.
    const int left = std::max(std::min(x0, x1), -1), right = std::min(std::max(x0, x1), kIconSize);
    const int top = std::max(std::min(y0, y1), -1), bottom = std::min(std::max(y0, y1), kIconSize);
    // The outline test uses the unclamped corners, so a side whose corner lies outside is not
    // drawn along the border: only sides that really fall inside show.
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (filled || x == std::min(x0, x1) || x == std::max(x0, x1) || y == std::min(y0, y1) ||
                y == std::max(y0, y1))
                picture.Set(x, y, colour);
}

void DrawEllipse(Picture& picture, int x0, int y0, int x1, int y1, Rgb colour, bool filled)
{
    const int left = std::min(x0, x1), right = std::max(x0, x1);
    const int top = std::min(y0, y1), bottom = std::max(y0, y1);
    const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    // The radii cover whole pixels. A box from x 0 to 3 gives centre 1.5 and radius 2, so pixels 0
    // to 3 sit at u -0.75, -0.25, 0.25 and 0.75, all inside. The tolerance keeps pixels that lie
    // exactly on the curve inside despite rounding.
    const double rx = (right - left + 1) / 2.0, ry = (bottom - top + 1) / 2.0;
    auto inside = [&](int x, int y) {
        const double u = (x - cx) / rx, v = (y - cy) / ry;
        return u * u + v * v <= 1.0 + 1e-9;
    };
    // Only the scan is clipped to the picture. `inside` is pure arithmetic, so the edge test at
    // the picture's border still asks about the ellipse, not the picture.
    const int fromX = std::max(left, 0), toX = std::min(right, kIconSize - 1);
    const int fromY = std::max(top, 0), toY = std::min(bottom, kIconSize - 1);
    for (int y = fromY; y <= toY; ++y) {
        for (int x = fromX; x <= toX; ++x) {
            if (!inside(x, y)) continue;
            // An outline pixel is an inside pixel with at least one of its four neighbours outside
            // the ellipse.
            const bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            if (filled || edge) picture.Set(x, y, colour);
        }
    }
}

void Shift(Picture& picture, Direction direction)
{
    // Every pixel is written from this copy; reading the live picture would pick up values that
    // have already moved.
    const Picture old = picture;
    constexpr int last = kIconSize - 1;
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            switch (direction) {
            case Direction::Up: picture.Set(x, y, y == last ? old.At(0, last) : old.At(x, y + 1)); break;
            case Direction::Down: picture.Set(x, y, y == 0 ? old.At(0, 0) : old.At(x, y - 1)); break;
            case Direction::Right: picture.Set(x, y, x == 0 ? old.At(0, 0) : old.At(x - 1, y)); break;
            case Direction::Left: picture.Set(x, y, x == last ? old.At(last, 0) : old.At(x + 1, y)); break;
            }
        }
    }
}

void StretchInto(Picture& picture, int toLeft, int toTop, int toWidth, int toHeight, const Picture& source, int left,
                 int top, int width, int height)
{
    // An empty block on either side leaves the picture unchanged and keeps the divisions below
    // from dividing by zero.
    if (toWidth <= 0 || toHeight <= 0 || width <= 0 || height <= 0) return;
    const Picture from = source;  // the source may be the picture itself
    for (int y = 0; y < toHeight; ++y) {
        // Each target pixel samples the source at its centre, (2y + 1) / (2 toHeight) of the way
        // down, with integer division. Stretching 30 rows into 32, row 0 reads 30 / 64 = 0 and row
        // 31 reads 1890 / 64 = 29, so both end rows are reached.
        const int sy = top + (2 * y + 1) * height / (2 * toHeight);
        for (int x = 0; x < toWidth; ++x) {
            const int sx = left + (2 * x + 1) * width / (2 * toWidth);
            picture.Set(toLeft + x, toTop + y, from.At(sx, sy));
        }
    }
}

Square CentredSquare(int width, int height)
{
    // A width or height of zero or less returns the all-zero Square.
    if (width <= 0 || height <= 0) return {};
    const int side = std::min(width, height);
    // For 40 x 30 the side is 30 at (5, 0); an odd difference rounds the offset down, so 41 x 30
    // also gives left 5.
    return {(width - side) / 2, (height - side) / 2, side};
}

bool IsIconFileName(const std::string& fileName)
{
    const std::size_t dot = fileName.rfind('.');
    // The extension must be exactly three characters after the last dot, so "a.icon" is refused,
    // and so is a name ending in ".".
    if (dot == std::string::npos || fileName.size() - dot != 4) return false;
    std::string ext = fileName.substr(dot + 1);
    // Only the ASCII capitals are lowered, so "A.ICO" matches while other bytes pass unchanged.
    for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return ext == "ico";
}

std::string WithIconExtension(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // Only a dot after the last "/" counts: "my.dir/pic" becomes "my.dir/pic.ico", while "pic."
    // and "pic.png" are kept as given.
    if (path.find('.', nameStart) == std::string::npos) return path + ".ico";
    return path;
}

namespace {

void put16(std::string& out, unsigned v)
{
    // The low byte comes first: put16(out, 0x1234) appends 0x34 then 0x12, and put32 appends its
    // low half before its high half.
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& out, unsigned v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

}  // namespace

std::string EncodeIco(const Picture& picture)
{
    // The folder is a 6-byte header plus one 16-byte entry, so the image starts at byte 22 and the
    // whole file is 22 + 40 + 4096 + 128 = 4286 bytes.
    constexpr unsigned kDirSize = 6 + 16, kHeaderSize = 40;
    constexpr unsigned kPixelBytes = kIconSize * kIconSize * 4;
    constexpr unsigned kMaskBytes = kIconSize * 4;  // one bit a pixel, rows padded to 4 bytes
    std::string out;
    out.reserve(kDirSize + kHeaderSize + kPixelBytes + kMaskBytes);
    // The icon folder with its one entry.
    put16(out, 0);
    // Type 1 marks an icon; the next 1 is the number of images.
    put16(out, 1);
    put16(out, 1);
    // The width and the height each take one byte of the entry, which holds 32.
    out += static_cast<char>(kIconSize);
    out += static_cast<char>(kIconSize);
    out += '\0';  // no colour table
    out += '\0';
    put16(out, 1);   // planes
    put16(out, 32);  // bits a pixel
    // The entry's last two fields are the image's byte size and its offset from the start of the
    // file.
    put32(out, kHeaderSize + kPixelBytes + kMaskBytes);
    put32(out, kDirSize);
    // The bitmap header: the height counts the colour rows and the mask rows.
    put32(out, kHeaderSize);
    put32(out, kIconSize);
    put32(out, 2 * kIconSize);
    put16(out, 1);
    put16(out, 32);
    put32(out, 0);  // no compression
    put32(out, kPixelBytes + kMaskBytes);
    // The four zero fields are the resolution and colour-count fields, which are unused here.
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    // Rows from the bottom up, each pixel blue, green, red, alpha.
    for (int y = kIconSize - 1; y >= 0; --y) {
        for (int x = 0; x < kIconSize; ++x) {
            const Rgb c = picture.At(x, y);
            // From a 0xRRGGBB value, blue is the low byte, green the next and red bits 16 to 23;
            // alpha is always 0xFF.
            out += static_cast<char>(c & 0xFF);
            out += static_cast<char>((c >> 8) & 0xFF);
            out += static_cast<char>((c >> 16) & 0xFF);
            out += static_cast<char>(0xFF);
        }
    }
    // An all-zero AND mask shows every pixel in its colour. Each mask row of 32 bits is 4 bytes,
    // already a multiple of 4.
    out.append(kMaskBytes, '\0');
    return out;
}

}  // namespace iconeditor
