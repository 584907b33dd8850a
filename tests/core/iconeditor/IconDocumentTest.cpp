/*
 * Tests IconDocument, an editor over one Picture driven by Press, Move and Release with the
 * current tool and colour. Each stroke pushes one undo snapshot unless alt is held. Undo pops them
 * back to the loaded picture. Load and MarkSaved reset the undo depth and the changed flag, and
 * zooming and shifting count as edits. A right press paints with the colour taken from the pixel
 * under the last left press.
 */
#include "iconeditor/IconDocument.h"

#include <gtest/gtest.h>

using namespace iconeditor;

namespace {

constexpr Rgb kRed = MakeRgb(255, 0, 0);
constexpr Rgb kBlue = MakeRgb(0, 0, 255);

TEST(IconDocument, ThreeStrokesAndThreeUndosGiveBackTheLoadedPicture)
{
    Picture loaded;
    loaded.Set(3, 3, kBlue);
    IconDocument doc;
    // A freshly loaded picture counts as unchanged.
    doc.Load(loaded);
    EXPECT_FALSE(doc.changed());
    doc.SetColour(kRed);
    // The press, two moves and the release form one pen stroke, which is one undo step.
    doc.Press(0, 0, Button::Left);
    doc.Move(1, 0);
    doc.Move(2, 0);
    doc.Release(2, 0);
    doc.SetTool(Tool::FilledRectangle);
    doc.Press(5, 5, Button::Left);
    doc.Release(7, 7);
    doc.SetTool(Tool::Fill);
    // The fill starts in the white area and spreads to the far corner at (31, 31).
    doc.Press(20, 20, Button::Left);
    doc.Release(20, 20);
    EXPECT_TRUE(doc.changed());
    EXPECT_EQ(doc.picture().At(2, 0), kRed);
    EXPECT_EQ(doc.picture().At(6, 6), kRed);
    EXPECT_EQ(doc.picture().At(31, 31), kRed);
    EXPECT_EQ(doc.undoDepth(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(doc.Undo());
    EXPECT_EQ(doc.picture(), loaded);
    // Undo returns false once no snapshot is left.
    EXPECT_FALSE(doc.Undo());
}

TEST(IconDocument, RightButtonPaintsTheColourUnderTheLastLeftPress)
{
    IconDocument doc;
    doc.Press(4, 4, Button::Right);  // black before any left press
    doc.Release(4, 4);
    EXPECT_EQ(doc.picture().At(4, 4), kBlack);
    Picture loaded;
    loaded.Set(10, 10, kBlue);
    doc.Load(loaded);
    doc.SetColour(kRed);
    // The left press records the pixel's old colour as the right colour before painting over it.
    doc.Press(10, 10, Button::Left);  // takes blue from under the pointer, paints red
    doc.Release(10, 10);
    EXPECT_EQ(doc.rightColour(), kBlue);
    doc.Press(11, 10, Button::Right);
    doc.Move(12, 10);
    doc.Release(12, 10);
    EXPECT_EQ(doc.picture().At(10, 10), kRed);
    EXPECT_EQ(doc.picture().At(11, 10), kBlue);
    EXPECT_EQ(doc.picture().At(12, 10), kBlue);
}

TEST(IconDocument, ShapesDrawOnReleaseAndAltSkipsTheSnapshot)
{
    IconDocument doc;
    doc.SetTool(Tool::Line);
    doc.Press(0, 0, Button::Left);
    EXPECT_EQ(doc.shapeStart(), (std::pair{0, 0}));
    // Shape tools keep the press point in shapeStart and draw only on release, which clears it.
    doc.Move(9, 9);  // only the rubber band moves
    EXPECT_EQ(doc.picture(), Picture{});
    doc.Release(3, 0);
    EXPECT_FALSE(doc.shapeStart());
    for (int x = 0; x <= 3; ++x) EXPECT_EQ(doc.picture().At(x, 0), kBlack);
    doc.SetTool(Tool::Pen);
    // With alt, the dot is painted without a snapshot, so the line stays the only undo step.
    doc.Press(5, 5, Button::Left, /*alt=*/true);
    doc.Release(5, 5);
    EXPECT_EQ(doc.undoDepth(), 1u);
    // A move without a press paints nothing.
    doc.Move(6, 6);
    EXPECT_EQ(doc.picture().At(6, 6), kWhite);
}

TEST(IconDocument, ZoomKeepsTheScratchBorderAndSavesEmptyTheUndo)
{
    IconDocument doc;
    Picture p;
    p.Fill(kRed);
    doc.Load(p);
    // Zooming out shrinks the picture to 30 x 30 and surrounds it with a 1 px ring.
    doc.ZoomOut();
    // The 30 x 30 picture inside a border of the scratch picture's white.
    EXPECT_EQ(doc.picture().At(0, 0), kWhite);
    EXPECT_EQ(doc.picture().At(31, 15), kWhite);
    EXPECT_EQ(doc.picture().At(1, 1), kRed);
    EXPECT_EQ(doc.picture().At(30, 30), kRed);
    // Zooming in drops that ring again.
    doc.ZoomIn();
    EXPECT_EQ(doc.picture(), p);
    // Zooming out and zooming in each pushed a snapshot.
    EXPECT_EQ(doc.undoDepth(), 2u);
    doc.ShiftPicture(Direction::Left);
    EXPECT_EQ(doc.undoDepth(), 3u);
    doc.MarkSaved();
    EXPECT_EQ(doc.undoDepth(), 0u);
    EXPECT_FALSE(doc.changed());
    // A dropped picture keeps the way back; an opened file does not.
    doc.Load(Picture{}, /*keepUndo=*/true);
    EXPECT_EQ(doc.undoDepth(), 1u);
    EXPECT_TRUE(doc.changed());
    doc.Load(Picture{});
    EXPECT_EQ(doc.undoDepth(), 0u);
}

}  // namespace
