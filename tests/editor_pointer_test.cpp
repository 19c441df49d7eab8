// The editor's cursor where the host knows the pointer: it sits under the pointer on the screen
// (the view's window over the level added), paints the cell under the pointer, and stays with
// it while the view scrolls; the palette cursor follows the pointer too.
#include <gtest/gtest.h>

#include "core/shared_state.h"
#include "editor/palette.h"
#include "level/grid.h"
#include "program_fixture.h"

namespace {

class EditorPointerTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        start();
        frames(1);
    }
    void pointAt(int x, int y, int n = 1) {
        headless.placePointer(x, y);
        frames(n);
    }
};

TEST_F(EditorPointerTest, CursorSitsUnderThePointerAndPaintsTheCellThere) {
    struct Case {
        int x, y;         // the pointer, in picture pixels
        int column, row;  // the cell under it, once the view has settled
        int viewX, viewY;
    };
    const Case cases[] = {
        {115, 104, 3, 3, 0, 0},
        {620, 10, 23, 0, 160, 0},      // the right half: the view moves over, column 23 comes under it
        {600, 470, 23, 19, 160, 120},  // the bottom-right corner of the level
        {-40, -30, 0, 0, 0, 0},        // over the bar: held at the level's top-left
        {639, 479, 23, 19, 160, 120},  // over the panel, past the playfield: held at the last cell
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pointer at " << c.x << ", " << c.y);
        pointAt(c.x, c.y, 30);  // long enough for the view to scroll to its corner
        EXPECT_EQ(viewX, c.viewX);
        EXPECT_EQ(viewY, c.viewY);
        currentTile = 35;
        headless.setButton(0, true);
        frames(1);
        headless.setButton(0, false);
        frames(1);
        EXPECT_EQ(levelCell(c.column, c.row), 35);
        levelCell(c.column, c.row) = kEmptyCode;
    }
}

TEST_F(EditorPointerTest, CursorStaysWithThePointerWhileTheViewScrolls) {
    pointAt(400, 300);  // the bottom-right quadrant: the view scrolls over several frames
    for (int frame = 0; frame < 20; ++frame) {
        SCOPED_TRACE(frame);
        // Drawn at (playerX - viewX, playerY - viewY), the cursor's middle is at the pointer.
        EXPECT_EQ(int(playerX) - viewX + 16, 400);
        EXPECT_EQ(int(playerY) - viewY + 14, 300);
        frames(1);
    }
    EXPECT_EQ(viewX, 160);
    EXPECT_EQ(viewY, 120);
}

TEST_F(EditorPointerTest, PaletteCursorFollowsThePointer) {
    headless.setButton(1, true);
    // Entry (row 1, column 2) of page F1 covers cursor x 169 + 74 .., y 99 + 35 ..; the pointer
    // is at the cursor's middle.
    pointAt(169 + 74 + 16 + 5, 99 + 35 + 14 + 5);
    EXPECT_TRUE(paletteShown);
    EXPECT_EQ(paletteCursorX, 169 + 74 + 5);
    EXPECT_EQ(paletteCursorY, 99 + 35 + 5);
    EXPECT_EQ(currentTile, paletteTiles[5 + 2]);
    pointAt(900, -100);  // far off: held at the palette's edges
    EXPECT_EQ(paletteCursorX, kPaletteCursorMaxX);
    EXPECT_EQ(paletteCursorY, kPaletteCursorMinY);
    // Let go: the cursor is under the pointer on the level again, not back where it was.
    headless.setButton(1, false);
    pointAt(115, 104);
    EXPECT_EQ(int(playerX), 99);
    EXPECT_EQ(int(playerY), 90);
}

}  // namespace
