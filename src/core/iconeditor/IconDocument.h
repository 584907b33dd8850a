#pragma once

#include <array>
#include <optional>
#include <vector>

#include "iconeditor/Picture.h"

namespace iconeditor {

// The 28 colours of the palette strip, two rows of 14, numbered row x 14 + column.
constexpr int kPaletteColumns = 14;
constexpr std::array<Rgb, 28> kPalette = {
    MakeRgb(255, 255, 255), MakeRgb(192, 192, 192), MakeRgb(255, 0, 0),     MakeRgb(255, 255, 0),
    MakeRgb(0, 255, 0),     MakeRgb(0, 255, 255),   MakeRgb(0, 0, 255),     MakeRgb(255, 0, 255),
    MakeRgb(220, 220, 128), MakeRgb(0, 240, 128),   MakeRgb(128, 240, 240), MakeRgb(128, 128, 255),
    MakeRgb(255, 0, 128),   MakeRgb(255, 128, 64),  MakeRgb(0, 0, 0),       MakeRgb(128, 128, 128),
    MakeRgb(128, 0, 0),     MakeRgb(160, 160, 0),   MakeRgb(0, 128, 0),     MakeRgb(0, 128, 128),
    MakeRgb(0, 0, 80),      MakeRgb(128, 0, 128),   MakeRgb(128, 128, 110), MakeRgb(0, 64, 64),
    MakeRgb(0, 128, 255),   MakeRgb(0, 0, 160),     MakeRgb(64, 0, 128),    MakeRgb(192, 64, 0)};

// The tools, numbered as their pictures 1 to 8.
enum class Tool {
    Pen = 1,
    Brush = 2,  // the pixel and its four neighbours
    Fill = 3,
    Line = 4,
    Rectangle = 5,
    FilledRectangle = 6,
    Ellipse = 7,
    FilledEllipse = 8,
};
constexpr int kToolCount = 8;

// True for the tools that draw from a start pixel to an end pixel on release.
constexpr bool IsShapeTool(Tool tool)
{
    return tool >= Tool::Line;
}

enum class Button { Left, Right };

// The state of the icon editor: the picture, the chosen colour and tool, an
// unlimited undo stack of whole pictures and the changed flag. Coordinates
// are picture pixels (the editing view's cells).
class IconDocument final {
public:
    const Picture& picture() const { return m_picture; }
    bool changed() const { return m_changed; }
    std::size_t undoDepth() const { return m_undo.size(); }

    Tool tool() const { return m_tool; }
    void SetTool(Tool tool) { m_tool = tool; }
    Rgb colour() const { return m_colour; }
    void SetColour(Rgb colour) { m_colour = colour & 0xFFFFFF; }
    // The colour a right-button stroke paints with: the colour the pixel had
    // under the last left-button press (black before the first one).
    Rgb rightColour() const { return m_rightColour; }

    // A loaded picture replaces the current one. `keepUndo` pushes the current
    // picture first (a drop on the view); otherwise the undo stack is emptied
    // (opening a file). The changed flag is cleared unless keepUndo.
    void Load(const Picture& picture, bool keepUndo = false);

    // A button goes down on pixel (x, y): pushes an undo snapshot unless `alt`,
    // sets the changed flag, and paints at once with the pen, brush and fill;
    // a shape tool fixes its start pixel.
    void Press(int x, int y, Button button, bool alt = false);
    // The pointer moves with the button held: the pen and brush go on painting.
    void Move(int x, int y);
    // The button goes up: a shape tool draws from its start pixel to (x, y).
    void Release(int x, int y);
    // The start pixel of the shape being drawn, while a shape tool's button is held.
    std::optional<std::pair<int, int>> shapeStart() const { return m_shapeStart; }

    // One-pixel shift, zoom in (the inner 30 x 30 pixels scaled to the whole
    // picture) and zoom out (the whole picture scaled to 30 x 30 inside the
    // border that the zoom scratch picture holds, white at first); each
    // pushes an undo snapshot first and sets the changed flag.
    void ShiftPicture(Direction direction);
    void ZoomIn();
    void ZoomOut();

    // Puts back the last snapshot; false when there is none.
    bool Undo();

    // After a save: the undo stack is emptied and the changed flag cleared.
    void MarkSaved();
    // Empties the undo stack (the changes are thrown away on closing).
    void DiscardUndo() { m_undo.clear(); }

private:
    void snapshot();
    void paint(int x, int y);

    Picture m_picture;
    Picture m_scratch;
    std::vector<Picture> m_undo;
    bool m_changed = false;
    Tool m_tool = Tool::Pen;
    Rgb m_colour = kBlack;
    Rgb m_rightColour = kBlack;
    Rgb m_strokeColour = kBlack;
    bool m_pressed = false;
    std::optional<std::pair<int, int>> m_shapeStart;
};

}  // namespace iconeditor
