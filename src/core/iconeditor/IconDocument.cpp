/*
 * Keeps an icon picture with an undo stack and applies mouse and menu edits to it. An edit pushes
 * a copy of the picture onto m_undo before changing it and sets m_changed; Load without keepUndo
 * and MarkSaved clear the stack. A stroke is Press, any number of Move calls, then Release. Press
 * picks the colour and either paints at once (pen, brush, fill) or records a shape's start, which
 * Release draws to its end point.
 */
#include "iconeditor/IconDocument.h"

namespace iconeditor {

void IconDocument::snapshot()
{
    m_undo.push_back(m_picture);
}

void IconDocument::Load(const Picture& picture, bool keepUndo)
{
    if (keepUndo) {
        snapshot();
        // Loading with keepUndo can be undone back to the previous picture and counts as a change.
        m_changed = true;
    } else {
        m_undo.clear();
        m_changed = false;
    }
    m_picture = picture;
}

void IconDocument::paint(int x, int y)
{
    if (m_tool == Tool::Pen) m_picture.Set(x, y, m_strokeColour);
    else if (m_tool == Tool::Brush) PlusBrush(m_picture, x, y, m_strokeColour);
}

void IconDocument::Press(int x, int y, Button button, bool alt)
{
    // With alt no snapshot is taken, so one Undo also removes this stroke along with the step
    // before it.
    if (!alt) snapshot();
    m_changed = true;
    if (button == Button::Left) {
        m_strokeColour = m_colour;
        // A left press remembers the colour under the pointer; a later right-button stroke paints
        // with it.
        m_rightColour = m_picture.At(x, y);
    } else {
        m_strokeColour = m_rightColour;
    }
    m_pressed = true;
    m_shapeStart.reset();
    switch (m_tool) {
    case Tool::Pen:
    case Tool::Brush: paint(x, y); break;
    case Tool::Fill: FloodFill(m_picture, x, y, m_strokeColour); break;
    // Shape tools only record the start; nothing is drawn until Release.
    default: m_shapeStart = {x, y}; break;
    }
}

void IconDocument::Move(int x, int y)
{
    // Only pen and brush act on Move, through paint; shapes get no preview.
    if (m_pressed) paint(x, y);
}

void IconDocument::Release(int x, int y)
{
    if (!m_pressed) return;
    m_pressed = false;
    // Pen, brush and fill have no start, so their stroke ends here.
    if (!m_shapeStart) return;
    const auto [x0, y0] = *m_shapeStart;
    m_shapeStart.reset();
    switch (m_tool) {
    case Tool::Line: DrawLine(m_picture, x0, y0, x, y, m_strokeColour); break;
    case Tool::Rectangle: DrawRectangle(m_picture, x0, y0, x, y, m_strokeColour, false); break;
    case Tool::FilledRectangle: DrawRectangle(m_picture, x0, y0, x, y, m_strokeColour, true); break;
    case Tool::Ellipse: DrawEllipse(m_picture, x0, y0, x, y, m_strokeColour, false); break;
    case Tool::FilledEllipse: DrawEllipse(m_picture, x0, y0, x, y, m_strokeColour, true); break;
    default: break;
    }
}

void IconDocument::ShiftPicture(Direction direction)
{
    snapshot();
    m_changed = true;
    Shift(m_picture, direction);
}

void IconDocument::ZoomIn()
{
    snapshot();
    m_changed = true;
    // Stretches the picture minus its 1 px border to full size through m_scratch, so the source is
    // not written while read.
    StretchInto(m_scratch, 0, 0, kIconSize, kIconSize, m_picture, 1, 1, kIconSize - 2, kIconSize - 2);
    m_picture = m_scratch;
}

void IconDocument::ZoomOut()
{
    snapshot();
    m_changed = true;
    // Shrinks the whole picture into the inner area inside a 1 px border.
    StretchInto(m_scratch, 1, 1, kIconSize - 2, kIconSize - 2, m_picture, 0, 0, kIconSize, kIconSize);
    m_picture = m_scratch;
}

// Undo leaves m_changed as it is.
bool IconDocument::Undo()
{
    if (m_undo.empty()) return false;
    m_picture = m_undo.back();
    m_undo.pop_back();
    return true;
}

void IconDocument::MarkSaved()
{
    m_undo.clear();
    m_changed = false;
}

}  // namespace iconeditor
