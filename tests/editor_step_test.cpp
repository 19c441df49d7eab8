// The editor's step through whole frames: the palette and its margin strip, painting at the
// edges, the wheel's wrap, F5 and F8 held, and background bytes outside 0..15.
#include <gtest/gtest.h>

#include <vector>

#include "core/devices.h"
#include "core/shared_state.h"
#include "editor/palette.h"
#include "game/level_setup.h"
#include "graphics/playfield.h"
#include "level/grid.h"
#include "program_fixture.h"

namespace {

class EditorTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        start();
        frames(1);
    }
    void mouseFrame(int dx, int dy, int wheel = 0) {
        headless.moveMouse(dx, dy);
        headless.turnWheel(wheel);
        frames(1);
    }
    // The palette cursor to screen (x, y) with the right button held.
    void hoverPalette(int x, int y) {
        headless.setButton(1, true);
        mouseFrame(x - paletteCursorX, y - paletteCursorY);
    }
    void closePalette() {
        headless.setButton(1, false);
        frames(1);
    }
    static std::vector<uint8_t> pixels(const Surface* s) {
        return {s->pixels(), s->pixels() + size_t(s->pitch()) * size_t(s->height())};
    }
};

TEST_F(EditorTest, FirstPaletteOpensInTheMarginStripWithTileZero) {
    mouseFrame(200, 150);
    headless.setButton(1, true);
    frames(1);
    EXPECT_TRUE(paletteShown);
    EXPECT_EQ(paletteCursorX, 150);  // the clamped start
    EXPECT_EQ(paletteCursorY, 80);
    EXPECT_EQ(currentTile, 0);  // lastPaletteTile, never set yet
    EXPECT_EQ(savedCursorX, 200);
    EXPECT_EQ(savedCursorY, 150);
    closePalette();
    EXPECT_FALSE(paletteShown);
    EXPECT_EQ(playerX, 200);  // back where it was
    EXPECT_EQ(playerY, 150);
}

// Entry (row r, column c) covers cursor x 169 + 37 (c) .. and y 99 + 35 (r) ..; the strip above
// and left of it keeps the tile the palette last closed with.
TEST_F(EditorTest, PaletteCursorPicksTheEntryUnderIt) {
    struct Case {
        uint8_t pageKey;
        int x, y;
        TileCode expected;
    };
    const Case cases[] = {
        {kKeyF1, 169, 99, 34},                           // entry 0 of page 0
        {kKeyF1, 205, 99, 34},                           // still column 0 at x 205, then column 1
        {kKeyF1, 206, 99, 0},   {kKeyF1, 335, 255, 82},  // the far corner: entry 24
        {kKeyF2, 250, 140, 20},                          // row 1, column 2 of page 1
        {kKeyF3, 243, 204, 74},                          // a crawler start
        {kKeyF4, 169, 99, 85},                           // the background patterns
        {kKeyF4, 335, 255, 34},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        headless.keyDown(c.pageKey);
        hoverPalette(c.x, c.y);
        headless.keyUp(c.pageKey);
        EXPECT_EQ(currentTile, c.expected);
    }
    // The strip: a closed palette remembered 34, hovering the strip gives it back.
    closePalette();
    EXPECT_EQ(lastPaletteTile, 34);
    for (const auto& [x, y] : {std::pair{168, 200}, std::pair{300, 98}, std::pair{150, 80}}) {
        hoverPalette(250, 140);  // an entry first
        EXPECT_NE(currentTile, 34);
        hoverPalette(x, y);
        EXPECT_EQ(currentTile, 34) << x << "," << y;
    }
    hoverPalette(-1000, -1000);
    EXPECT_EQ(paletteCursorX, 150);
    hoverPalette(5000, 5000);
    EXPECT_EQ(paletteCursorX, 335);
    EXPECT_EQ(paletteCursorY, 255);
}

TEST_F(EditorTest, PaintingAtTheEdgesStaysInTheLevel) {
    currentTile = 13;
    struct Case {
        int dx, dy;
        float x, y;
        int column, row;
    };
    const Case cases[] = {
        {100000, 100000, 760, 570, 23, 19},  // far past the bottom-right corner
        {-100000, -100000, 0, 0, 0, 0},     {760, 0, 760, 0, 23, 0},
        {-760, 570, 0, 570, 0, 19},         {17, -555, 17, 15, 1, 0},  // (17 + 16) / 33 = 1, (15 + 14) / 30 = 0
    };
    headless.setButton(0, true);
    for (const Case& c : cases) {
        mouseFrame(c.dx, c.dy);
        EXPECT_EQ(playerX, c.x);
        EXPECT_EQ(playerY, c.y);
        EXPECT_EQ(levelCell(c.column, c.row), 13) << c.column << "," << c.row;
    }
    headless.setButton(0, false);
    frames(1);
    EXPECT_EQ(gridCell(24, 20), 34);  // painting leaves the grid to the next set-up
}

TEST_F(EditorTest, WheelStepsOnceAFrameAndWraps) {
    struct Case {
        int start, wheel, expected;
    };
    const Case cases[] = {
        {0, -120, 210}, {210, 120, 0}, {34, 120000, 35}, {34, -1, 33}, {104, 0, 104},
    };
    for (const Case& c : cases) {
        currentTile = c.start;
        mouseFrame(0, 0, c.wheel);
        EXPECT_EQ(currentTile, c.expected) << c.start << " " << c.wheel;
    }
    // While the palette is up the wheel does nothing.
    hoverPalette(250, 140);
    const int picked = currentTile;
    mouseFrame(0, 0, 120);
    EXPECT_EQ(currentTile, picked);
}

TEST_F(EditorTest, HeldF5CyclesTheBackgroundAndHeldF8Refills) {
    backgroundIndex = 14;
    headless.keyDown(kKeyF5);
    const int expected[] = {15, 0, 1};
    for (int e : expected) {
        headless.moveMouse(10, 0);
        frames(1);
        EXPECT_EQ(backgroundIndex, e);
    }
    EXPECT_EQ(playerX, 0);  // the mouse waits while F5 is down
    headless.keyUp(kKeyF5);

    currentTile = 21;
    headless.keyDown(kKeyF8);
    frames(1);
    EXPECT_EQ(levelCell(7, 7), 21);
    EXPECT_EQ(gridCell(8, 8), 21);
    levelCell(7, 7) = 1;
    frames(1);
    EXPECT_EQ(levelCell(7, 7), 21);  // every frame it is held
    headless.keyUp(kKeyF8);
    currentTile = 34;
    headless.keyDown(kKeyF8);
    frames(1);
    headless.keyUp(kKeyF8);
    for (int cell : levelBuffer.cells) ASSERT_EQ(cell, 34);
}

// A stored background byte outside 0..15 is kept, shown as set-up would reduce it, and indexes
// nothing out of range; F5 steps on from the pattern shown.
TEST_F(EditorTest, BackgroundBytesOutsideThePatternsShowWhatPlayShows) {
    auto showWith = [&](int index) {
        backgroundIndex = index;
        fillBackground();
        applyLevelBuffer();
        drawPlayfield();
        return pixels(gameSurface1);
    };
    EXPECT_EQ(showWith(20), showWith(4));  // 20 % 16
    EXPECT_EQ(showWith(-5), showWith(0));  // a byte of 251: no pattern, pattern 0
    EXPECT_EQ(showWith(-128), showWith(0));
    EXPECT_NE(showWith(5), showWith(4));
    for (int index : {-128, -1, 16, 127, 255}) {
        showWith(index);
        EXPECT_EQ(backgroundIndex, index);  // kept as it is
        EXPECT_GE(backgroundOriginX, 0);
        EXPECT_LE(backgroundOriginX + 99, backgroundSurface->width());
        EXPECT_GE(backgroundOriginY, 0);
        EXPECT_LE(backgroundOriginY + 90, backgroundSurface->height());
    }
    backgroundIndex = -5;
    tap(kKeyF5);
    EXPECT_EQ(backgroundIndex, 1);
    backgroundIndex = 20;
    tap(kKeyF5);
    EXPECT_EQ(backgroundIndex, 5);
    // The palette and the cursor draw their pieces by code, not by the level's index.
    backgroundIndex = -100;
    headless.keyDown(kKeyF4);
    hoverPalette(169, 204);  // code 100
    headless.keyUp(kKeyF4);
    EXPECT_EQ(currentTile, 100);
    frames(2);
}

}  // namespace
