// The frame driver: quadrants, view scroll, frame factor, the start wait, Tab and composition.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "app/frame.h"
#include "core/devices.h"
#include "core/objects.h"
#include "core/shared_state.h"
#include "game/level_setup.h"
#include "graphics/view.h"
#include "level/grid.h"
#include "program_fixture.h"

namespace {

TEST(Quadrant, ThresholdsSplitTheHalves) {
    struct Case {
        float x, y;
        int quadrant;
    };
    const Case cases[] = {
        {353, 0, 1}, {354, 0, 2}, {0, 265, 1}, {0, 266, 3}, {354, 266, 4}, {0, 0, 1}, {759, 570, 4},
    };
    for (const Case& c : cases) EXPECT_EQ(quadrantOf(c.x, c.y), c.quadrant) << c.x << "," << c.y;
}

class FrameTest : public ProgramTest {};

TEST_F(FrameTest, ViewScrollsToTheQuadrantCornerInStepsOfTheMode) {
    start();
    struct Case {
        uint8_t editor;
        int framesToCorner;
    };
    for (const Case c : {Case{0, 80}, Case{1, 16}}) {
        editorMode = c.editor;
        startWait = 0;
        viewX = viewY = 0;
        playerX = 700;
        playerY = 500;
        for (int i = 0; i < c.framesToCorner - 1; ++i) scrollView(false);
        EXPECT_LT(viewX, 160) << int(c.editor);
        scrollView(false);
        EXPECT_EQ(viewX, 160) << int(c.editor);
        EXPECT_EQ(viewY, 120) << int(c.editor);
        scrollView(false);
        EXPECT_EQ(viewX, 160);
        playerX = playerY = 0;  // and back
        for (int i = 0; i < c.framesToCorner; ++i) scrollView(false);
        EXPECT_EQ(viewX, 0);
        EXPECT_EQ(viewY, 0);
    }
}

TEST_F(FrameTest, ViewStandsStillWhileTheMenuOrPaletteIsOpen) {
    start();
    playerX = 700;
    playerY = 500;
    menuOpen = 1;
    frames(3);
    EXPECT_EQ(viewX, 0);
    menuOpen = 0;
    scrollView(true);  // the palette shown
    EXPECT_EQ(viewX, 0);
    scrollView(false);
    EXPECT_EQ(viewX, 10);
}

TEST_F(FrameTest, FrameFactorIsThePreviousFrameInUnitsOf15msCappedAt3) {
    start();
    struct Case {
        uint32_t previousFrameMs;
        float factor;
    };
    const Case cases[] = {{15, 1}, {30, 2}, {7, 7.0f / 15}, {45, 3}, {100, 3}, {0, 0}};
    for (const Case& c : cases) {
        prevTick = 1000;
        lastTick = 1000 + c.previousFrameMs;
        updateFrameTiming();
        EXPECT_FLOAT_EQ(frameFactor, c.factor) << c.previousFrameMs;
    }
    prevTick = 0xFFFFFFF0u;  // the tick count wraps
    lastTick = 0xFFFFFFF0u + 15;
    updateFrameTiming();
    EXPECT_FLOAT_EQ(frameFactor, 1);
}

TEST_F(FrameTest, TheFirstFrameAfterASetUpHasFactorZero) {
    start();
    headless.tickStep = 40;
    tap(kKeyTab);  // into play: set-up in the frame that sees Tab released
    EXPECT_EQ(editorMode, 0);
    frames(1);
    EXPECT_FLOAT_EQ(frameFactor, 0);
    // The second frame measures the time from the set-up to the first frame's reading, which
    // the headless clock (moving only at each flip) makes 0; from then on whole frames.
    frames(2);
    EXPECT_FLOAT_EQ(frameFactor, 40.0f / 15);
}

TEST_F(FrameTest, StartWaitNeedsAReleaseThenAPressAndRelease) {
    start();
    headless.keyDown(kKeySpace);  // held from before the wait
    tap(kKeyTab);
    ASSERT_EQ(editorMode, 0);
    EXPECT_EQ(startWait, 3);
    frames(3);
    EXPECT_EQ(startWait, 3);  // Space still held
    headless.keyUp(kKeySpace);
    frames(1);
    EXPECT_EQ(startWait, 2);
    headless.keyDown(kKeyRShift);
    frames(1);
    EXPECT_EQ(startWait, 1);
    frames(2);
    EXPECT_EQ(startWait, 1);
    headless.keyUp(kKeyRShift);
    frames(1);
    EXPECT_EQ(startWait, 0);
}

TEST_F(FrameTest, TabSwitchesOnReleaseAndNotWhileTheMenuIsOpen) {
    start();
    headless.keyDown(kKeyTab);
    frames(3);
    EXPECT_EQ(editorMode, 1);  // holding does nothing
    headless.keyUp(kKeyTab);
    frames(1);
    EXPECT_EQ(editorMode, 0);

    menuOpen = 1;
    tap(kKeyTab);
    EXPECT_EQ(editorMode, 0);  // pressed and released with the menu open: no switch

    headless.keyDown(kKeyTab);
    menuOpen = 0;  // pressed with the menu closed ...
    frames(1);
    menuOpen = 1;  // ... released with the menu open still switches
    headless.keyUp(kKeyTab);
    frames(1);
    EXPECT_EQ(editorMode, 1);
    EXPECT_EQ(startWait, 0);
}

TEST_F(FrameTest, TabIntoTheEditorShowsTheStoredLevel) {
    start();
    levelCell(4, 4) = 42;
    tap(kKeyTab);
    ASSERT_EQ(editorMode, 0);
    EXPECT_EQ(gridCell(5, 5), 34);  // the slider became an object
    tap(kKeyTab);
    EXPECT_EQ(editorMode, 1);
    EXPECT_EQ(gridCell(5, 5), 42);
}

TEST_F(FrameTest, EditorCursorShowsTheTileOrFlickersThroughTheFirstThirty) {
    start();
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        frames(1);
        const int code = objectList.head->code;
        ASSERT_GE(code, 0);
        ASSERT_LT(code, 30);
        seen.insert(code);
    }
    EXPECT_GT(seen.size(), 20u);
    currentTile = 57;
    frames(1);
    EXPECT_EQ(objectList.head->code, 57);
}

TEST_F(FrameTest, ComposeViewCoversTheWindowFromTheFourQuadrants) {
    start();
    gameSurface1->colorFill(1);
    gameSurface2->colorFill(2);
    gameSurface3->colorFill(3);
    gameSurface4->colorFill(4);
    backBuffer->colorFill(9);
    struct Case {
        int vx, vy;
    };
    for (const Case v : {Case{0, 0}, Case{160, 120}, Case{10, 6}}) {
        composeView(v.vx, v.vy);
        EXPECT_EQ(backBuffer->pixelAt(0, 0), 1u);
        EXPECT_EQ(backBuffer->pixelAt(395 - v.vx, 299 - v.vy), 1u);
        EXPECT_EQ(backBuffer->pixelAt(396 - v.vx, 0), 2u);
        EXPECT_EQ(backBuffer->pixelAt(631, 0), 2u);
        EXPECT_EQ(backBuffer->pixelAt(0, 300 - v.vy), 3u);
        EXPECT_EQ(backBuffer->pixelAt(631, 479), 4u);
        EXPECT_EQ(backBuffer->pixelAt(632, 0), 9u);  // the last columns are left alone
    }
}

TEST_F(FrameTest, LeftAltF4EndsTheProgramButRightAltDoesNot) {
    start();
    headless.keyDown(kKeyRAlt);
    headless.keyDown(kKeyF4);
    frames(2);
    headless.keyUp(kKeyRAlt);
    headless.keyDown(kKeyLAlt);
    EXPECT_TRUE(runUntilFrame());  // this frame sees Left Alt + F4 and starts the shutdown
    EXPECT_FALSE(runUntilFrame());
    EXPECT_FALSE(headless.windowOpen);
}

// The menu hides the sprites: with it open, moving the editor's cursor changes no pixel.
TEST_F(FrameTest, TheMenuHidesTheSprites) {
    headless.keepFrames = true;
    start();
    currentTile = 7;  // a wall: a cursor that shows
    auto pictureWithCursorAt = [&](float x) {
        playerX = objectList.head->x = x;  // the editor puts its cursor at the player's place
        playerY = objectList.head->y = 400;
        frames(1);
        const Surface& f = headless.lastFrame;
        return std::vector<uint8_t>(f.pixels(), f.pixels() + f.pitch() * f.height());
    };
    const std::vector<uint8_t> closedA = pictureWithCursorAt(450), closedB = pictureWithCursorAt(550);
    EXPECT_TRUE(closedA != closedB);  // the cursor shows with the menu closed
    menuOpen = 1;
    const std::vector<uint8_t> openA = pictureWithCursorAt(450), openB = pictureWithCursorAt(550);
    EXPECT_TRUE(openA == openB);
}

}  // namespace
