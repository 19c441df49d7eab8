// Our additions to the editor, through whole frames: the first start card, the key page, the
// paint outline, the whole-level view, the palette's gates and names, the notices before play,
// and undo with the left button still held.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "additions_fixture.h"
#include "core/classic.h"
#include "core/devices.h"
#include "editor/palette.h"
#include "editor/palette_labels.h"
#include "graphics/playfield.h"
#include "level/grid.h"
#include "level/level_undo.h"
#include "level/tile_names.h"
#include "ui/font.h"
#include "ui/notice.h"
#include "ui_menu_fixture.h"

namespace {

constexpr uint32_t kBlack16 = 0x0000, kWhite16 = 0xFFFF;

class EditorAdditionsTest : public MenuTest {
protected:
    void SetUp() override {
        headless.keepFrames = true;  // the screen is looked at
        MenuTest::SetUp();
    }
    uint32_t screen(int x, int y) const { return headless.lastFrame.pixelAt(x, y); }
    std::vector<uint32_t> crop(int x0, int y0, int w, int h) const {
        std::vector<uint32_t> out;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) out.push_back(screen(x, y));
        return out;
    }
    // The cursor's top-left to (x, y) of the playfield, in one mouse move.
    void moveCursorTo(int x, int y) {
        headless.moveMouse(int(x - playerX), int(y - playerY));
        frames(1);
    }
};

// The card's middle, away from the cursor in the top-left corner.
constexpr int kCardX = 200, kCardY = 190, kCardW = 240, kCardH = 90;

TEST_F(EditorAdditionsTest, StartCardShowsOnAnEmptyLevelUntilTheFirstInput) {
    frames(1);
    const auto classicPicture = crop(kCardX, kCardY, kCardW, kCardH);
    AdditionsOn on;
    frames(1);
    EXPECT_NE(crop(kCardX, kCardY, kCardW, kCardH), classicPicture);
    headless.moveMouse(5, 5);  // movement alone is not an input that removes it
    frames(1);
    EXPECT_EQ(firstInputSeen, 0);
    EXPECT_NE(crop(kCardX, kCardY, kCardW, kCardH), classicPicture);
    headless.turnWheel(120);
    frames(1);
    EXPECT_EQ(firstInputSeen, 1);
    headless.moveMouse(-5, -5);
    frames(1);
    EXPECT_EQ(crop(kCardX, kCardY, kCardW, kCardH), classicPicture);
}

// The card is drawn once into a surface of its own; lost surfaces take its picture with them.
TEST_F(EditorAdditionsTest, StartCardComesBackWholeAfterLostSurfacesAreRestored) {
    AdditionsOn on;
    frames(1);
    const auto card = crop(kCardX, kCardY, kCardW, kCardH);
    for (Surface* s : {TileSurface, backgroundSurface, startCardSurface}) s->markLost();
    frames(2);  // the lost surfaces are restored at the end of a frame, then drawn from again
    EXPECT_EQ(crop(kCardX, kCardY, kCardW, kCardH), card);
}

TEST_F(EditorAdditionsTest, StartCardGoesOnAKeyOrAButtonAndNeverShowsOnALevelWithTiles) {
    AdditionsOn on;
    hold({kKeyF1});
    EXPECT_EQ(firstInputSeen, 1);
    firstInputSeen = 0;
    headless.setButton(1, true);  // the right button opens the palette: the card goes too
    frames(1);
    EXPECT_EQ(firstInputSeen, 1);
    headless.setButton(1, false);
    frames(1);

    firstInputSeen = 0;
    levelCell(23, 19) = 7;  // one tile anywhere: the level is not new
    frames(1);
    const auto withTile = crop(kCardX, kCardY, kCardW, kCardH);
    classicMode = true;
    frames(1);
    classicMode = false;
    EXPECT_EQ(crop(kCardX, kCardY, kCardW, kCardH), withTile);
}

TEST_F(EditorAdditionsTest, KeyPageOpensOnHHoldsTheGameAndTheClosingKeyDoesNothingElse) {
    AdditionsOn on;
    firstInputSeen = 1;
    press({kKeyH});
    EXPECT_EQ(helpState, 2);
    const auto page = crop(0, 0, 640, 480);
    hold({kKeyTab});  // closes the page; Tab does not switch to play
    EXPECT_EQ(helpState, 3);
    hold({});
    frames(2);
    EXPECT_EQ(helpState, 0);
    EXPECT_EQ(editorMode, 1);
    EXPECT_NE(crop(0, 0, 640, 480), page);

    // In play the ball stands still while the page is up.
    press({kKeyTab});
    ASSERT_EQ(editorMode, 0);
    for (int i = 0; i < 3 && startWait; ++i) press({kKeySpace});
    ASSERT_EQ(startWait, 0);
    press({kKeyH});
    const float y = playerY;
    frames(5);
    EXPECT_EQ(playerY, y);
    press({kKeyEsc});  // closes the page only: the menu stays shut
    EXPECT_EQ(helpState, 0);
    EXPECT_EQ(menuOpen, 0);
    frames(3);
    EXPECT_NE(playerY, y);
}

TEST_F(EditorAdditionsTest, KeyPageNeitherWithTheMenuOpenNorUnderClassic) {
    press({kKeyH});
    EXPECT_EQ(helpState, 0);
    AdditionsOn on;
    openMenu();
    press({kKeyH});
    EXPECT_EQ(helpState, 0);
}

// The outline is on the cell the left button paints: the one under the cursor's middle.
TEST_F(EditorAdditionsTest, PaintOutlineFramesTheCellTheLeftButtonPaints) {
    struct Case {
        int x, y, column, row;
    };
    const Case cases[] = {{16, 15, 0, 0}, {17, 15, 1, 0}, {16, 16, 0, 1}, {100, 200, 3, 7}, {760, 570, 23, 19}};
    AdditionsOn on;
    firstInputSeen = 1;
    for (const Case& c : cases) {
        moveCursorTo(c.x, c.y);
        // A cursor pushed on past the view's edge: the view scrolls to it after a moment.
        for (int i = 0; i < 120; ++i) {
            headless.moveMouse(c.x > 632 ? 4 : 0, c.y > 480 ? 4 : 0);
            frames(1);
        }
        const int x = c.column * kTileWidth - viewX, y = c.row * kTileHeight - viewY;
        EXPECT_EQ(screen(x, y), kBlack16) << c.x << "," << c.y;
        EXPECT_EQ(screen(x + 1, y + 1), kWhite16) << c.x << "," << c.y;
        EXPECT_EQ(screen(x + 1, y + kTileHeight - 2), kWhite16) << c.x << "," << c.y;
        headless.setButton(0, true);
        currentTile = 7;
        frames(1);
        headless.setButton(0, false);
        frames(1);
        EXPECT_EQ(levelCell(c.column, c.row), 7) << c.x << "," << c.y;
        currentTile = 34;
    }
    classicMode = true;
    frames(1);
    EXPECT_NE(screen(23 * kTileWidth - viewX + 1, 19 * kTileHeight - viewY + 1), kWhite16);
}

TEST_F(EditorAdditionsTest, SpaceShowsTheWholeLevelWithTheViewMarked) {
    drawCell(23, 19, 7);  // the far corner, outside the view at (0, 0)
    AdditionsOn on;
    firstInputSeen = 1;
    hold({kKeySpace});
    // Screen (sx, sy) shows playfield (sx * 792 / 632, sy * 5 / 4): the playfield's window on the
    // screen only, nothing on the strip right of it.
    for (int sx : {2, 300, 620, 631})
        for (int sy : {2, 240, 468, 479}) {
            const int px = sx * 792 / 632, py = sy * 5 / 4;
            Surface* q = px < 396 ? (py < 300 ? gameSurface1 : gameSurface3) : (py < 300 ? gameSurface2 : gameSurface4);
            EXPECT_EQ(screen(sx, sy), q->pixelAt(px % 396, py % 300)) << sx << "," << sy;
        }
    for (int sy : {2, 240, 479}) EXPECT_EQ(screen(632, sy), kBlack16);
    EXPECT_EQ(screen(0, 100), kBlack16);  // the view's window at (0, 0), 504 x 384
    EXPECT_EQ(screen(1, 100), kWhite16);
    EXPECT_EQ(screen(503, 100), kBlack16);
    EXPECT_EQ(screen(100, 383), kBlack16);
    hold({});
    frames(1);
    // Away from the cursor and the paint outline in the top-left corner, and above the cell's
    // label on the notice line.
    const auto view = crop(40, 40, 592, 390);
    classicMode = true;
    hold({kKeySpace});  // Space does nothing in the classic editor
    EXPECT_EQ(crop(40, 40, 592, 390), view);
}

TEST_F(EditorAdditionsTest, TabWarnsOfAMissingBallStartOrFruit) {
    struct Case {
        TileCode a, b;
        const char* notice;
    };
    const Case cases[] = {
        {34, 34, "no ball start (top-left), no fruit (never ends)"},
        {35, 34, "no fruit: the level never ends"},
        {27, 34, "no ball start: the ball starts at the top-left"},
        {38, 21, nullptr},
    };
    AdditionsOn on;
    for (const Case& c : cases) {
        noticeMs = 0;
        levelCell(2, 2) = c.a;
        levelCell(5, 5) = c.b;
        press({kKeyTab});
        ASSERT_EQ(editorMode, 0);
        const char* shown = shownNotice();
        EXPECT_STREQ(shown ? shown : "", c.notice ? c.notice : "") << c.a << " " << c.b;
        press({kKeyTab});
    }
    classicMode = true;
    noticeMs = 0;
    press({kKeyTab});
    EXPECT_EQ(shownNotice(), nullptr);
}

// A held left button after Ctrl+Z is the stroke that was undone, not a new one: both modes.
TEST_F(EditorAdditionsTest, UndoWithTheLeftButtonHeldEndsTheStroke) {
    for (bool classic : {true, false}) {
        classicMode = classic;
        moveCursorTo(3 * kTileWidth, 4 * kTileHeight);
        currentTile = 7;
        headless.setButton(0, true);
        frames(2);
        ASSERT_EQ(levelCell(3, 4), 7);
        press({kKeyLCtrl, kKeyZ});
        frames(3);  // the button is still down
        EXPECT_EQ(levelCell(3, 4), 34) << classic;
        EXPECT_EQ(redoStepsKept(), 1) << classic;
        headless.setButton(0, false);
        frames(1);
        headless.setButton(0, true);  // a new press paints again
        frames(1);
        EXPECT_EQ(levelCell(3, 4), 7) << classic;
        headless.setButton(0, false);
        frames(1);
        levelCell(3, 4) = 34;
    }
    classicMode = true;
}

// Every tile has a line, drawn only with glyphs the font has, that fits the screen.
TEST(TileNames, EveryCodeHasALineInTheFont) {
    AdditionsOn on;
    for (TileCode code = 0; code <= 255; ++code) {
        const std::string name = tileName(code);
        EXPECT_GT(name.size(), 4u) << code;
        EXPECT_LE(textWidth(name.c_str()), 600) << code << " " << name;
        for (char ch : name) EXPECT_TRUE(ch == ' ' || ch == 'a' || glyphOf(ch) > 0) << code << " " << name;
    }
    struct Name {
        TileCode code;
        const char* text;
    };
    const Name names[] = {{21, "orange fruit: the orange ball breaks it"},
                          {26, "blue fruit: the blue ball breaks it"},
                          {34, "empty: erases"},
                          {104, "gate: opens when touched from the side"},
                          {110, "gate: opens when touched from the side"},
                          {18, "red skull: deadly to the red ball"},
                          {46, "red star: sends the ball to its spiral"},
                          {90, "background 6: a wall"}};
    for (const Name& n : names) EXPECT_EQ(tileName(n.code), n.text) << n.code;
}

// The outlined entry is the one the cursor picks, on every page and at every cursor position.
TEST(PaletteAdditions, GatesOnTheLastPageAndTheHoverMatchesThePick) {
    resetSharedState();
    for (int e = 16; e < 23; ++e) EXPECT_EQ(paletteEntry(3, e), 34) << e;  // classic: empty
    {
        AdditionsOn on;
        for (int e = 16; e < 23; ++e) EXPECT_EQ(paletteEntry(3, e), 104 + e - 16) << e;
        EXPECT_EQ(paletteEntry(3, 23), 34);
        EXPECT_EQ(paletteEntry(3, 15), 100);
        EXPECT_EQ(paletteEntry(0, 0), 34);
        lastPaletteTile = -7;
        for (palettePage = 0; palettePage < kPalettePages; ++palettePage)
            for (paletteCursorX = kPaletteCursorMinX; paletteCursorX <= kPaletteCursorMaxX; ++paletteCursorX)
                for (paletteCursorY = kPaletteCursorMinY; paletteCursorY <= kPaletteCursorMaxY; ++paletteCursorY) {
                    const int e = paletteEntryUnderCursor();
                    const TileCode picked = paletteTileAt(paletteCursorX, paletteCursorY);
                    ASSERT_EQ(picked, e < 0 ? -7 : paletteEntry(palettePage, e))
                        << paletteCursorX << "," << paletteCursorY;
                }
    }
    resetSharedState();
}

}  // namespace
