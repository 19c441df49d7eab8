// The editor's own view with the additions: it stays put under a resting pointer and while a
// button is held, scrolls with the arrows, with the pointer resting at an edge and with the middle
// button dragged, and comes back as it was after play; the middle click picks a tile; the grid and
// the cell's label on the notice line.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "additions_fixture.h"
#include "app/settings.h"
#include "core/devices.h"
#include "core/shared_state.h"
#include "editor/editor_view.h"
#include "graphics/view.h"
#include "level/grid.h"
#include "ui/font.h"
#include "ui/notice.h"
#include "ui_menu_fixture.h"

namespace {

constexpr uint8_t kKeyG = 0x22;
constexpr int kLeft = 0, kRight = 1, kMiddle = 2;

class EditorViewTest : public MenuTest {
protected:
    AdditionsOn on;  // before the start: the program starts with the additions

    void SetUp() override {
        headless.keepFrames = true;  // the screen is looked at
        MenuTest::SetUp();
        firstInputSeen = 1;  // the first start card is gone
        frames(1);
    }
    void pointAt(int x, int y, int n = 1) {
        headless.placePointer(x, y);
        frames(n);
    }
    void setView(int x, int y) {
        viewX = x;
        viewY = y;
        viewScrollX = viewScrollY = 0;
    }
    void click(int button, int x, int y) {
        headless.placePointer(x, y);
        headless.setButton(button, true);
        frames(1);
        headless.setButton(button, false);
        frames(1);
    }
    uint32_t screen(int x, int y) const { return headless.lastFrame.pixelAt(x, y); }
    std::vector<uint32_t> crop(int x0, int y0, int w, int h) const {
        std::vector<uint32_t> out;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) out.push_back(screen(x, y));
        return out;
    }
};

// Whatever the pointer does, with a button held the view stays where it is; so it does under a
// pointer resting away from the edges.
TEST_F(EditorViewTest, ViewStaysPutUnderARestingPointerAndWhileAButtonIsHeld) {
    struct Case {
        const char* what;
        int button;  // -1: none
        int x, y;
    };
    const Case cases[] = {
        {"resting pointer", -1, 400, 300},         {"resting near the edge", -1, 20, 460},
        {"left at the edge", kLeft, 631, 240},     {"right at the edge", kRight, 2, 2},
        {"middle at the edge", kMiddle, 300, 479}, {"left over the bar", kLeft, -50, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setView(80, 60);
        if (c.button >= 0) headless.setButton(c.button, true);
        pointAt(c.x, c.y, 60);
        EXPECT_EQ(viewX, 80);
        EXPECT_EQ(viewY, 60);
        if (c.button >= 0) headless.setButton(c.button, false);
        pointAt(300, 200, 2);
    }
    // Held arrows do nothing with a button down either.
    headless.setButton(kLeft, true);
    hold({kKeyRight, kKeyDown});
    frames(20);
    hold({});
    headless.setButton(kLeft, false);
    frames(1);
    EXPECT_EQ(viewX, 80);
    EXPECT_EQ(viewY, 60);
}

// A pointer resting at an edge (or past it: the bars, the strip right of the view) scrolls the
// view after a moment, a few cells a second, up to the level's edge; one passing by does not.
TEST_F(EditorViewTest, PointerRestingAtAnEdgeScrollsTheViewToTheLevelsEdge) {
    struct Case {
        int x, y;
        int endX, endY;  // where the view ends from (80, 60)
    };
    const Case cases[] = {{3, 240, 0, 60},     {628, 240, 160, 60}, {636, 240, 160, 60}, {300, 1, 80, 0},
                          {300, 475, 80, 120}, {-40, 240, 0, 60},   {700, -10, 160, 0},  {0, 479, 0, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pointer at " << c.x << ", " << c.y);
        setView(80, 60);
        pointAt(300, 200);
        pointAt(c.x, c.y, 15);  // 225 ms: not yet
        EXPECT_EQ(viewX, 80);
        EXPECT_EQ(viewY, 60);
        pointAt(300, 200, 2);  // it left the edge: the wait starts again
        pointAt(c.x, c.y, 15);
        EXPECT_EQ(viewX, 80);
        EXPECT_EQ(viewY, 60);
        // Then smoothly: about 2 pixels a frame (4 cells a second at 15 ms a frame).
        int lastX = viewX, lastY = viewY;
        for (int i = 0; i < 150; ++i) {
            frames(1);
            EXPECT_LE(std::abs(viewX - lastX), 2);
            EXPECT_LE(std::abs(viewY - lastY), 2);
            lastX = viewX, lastY = viewY;
        }
        EXPECT_EQ(viewX, c.endX);
        EXPECT_EQ(viewY, c.endY);
    }
}

// Where the host gives only the mouse's movement, the cursor stays on the screen, and the view
// scrolls while the mouse pushes it against an edge, not while it is left there (or the window
// is in the background and the mouse reads nothing).
TEST_F(EditorViewTest, WithoutAPointerTheCursorPushedAtAnEdgeScrolls) {
    headless.clearPointer();
    setView(80, 60);
    headless.moveMouse(2000, 0);
    frames(1);
    EXPECT_EQ(int(playerX) + 16 - viewX, kViewWidth - 1) << "held on the screen";
    frames(60);
    EXPECT_EQ(viewX, 80) << "left at the edge";
    for (int i = 0; i < 30; ++i) {
        headless.moveMouse(3, 0);
        frames(1);
    }
    EXPECT_GT(viewX, 80);
    EXPECT_EQ(int(playerX) + 16 - viewX, kViewWidth - 1) << "it goes with the view";
    EXPECT_EQ(viewY, 60);
}

// Held arrows scroll smoothly at the same pace, the two of an axis cancel, and the view stops at
// the level's edges.
TEST_F(EditorViewTest, ArrowsScrollTheView) {
    struct Case {
        std::initializer_list<uint8_t> keys;
        int dx, dy;  // after 10 frames (150 ms) from (80, 60): 4 cells a second
    };
    const Case cases[] = {{{kKeyRight}, 20, 0}, {{kKeyLeft}, -20, 0},          {{kKeyDown}, 0, 18},
                          {{kKeyUp}, 0, -18},   {{kKeyLeft, kKeyRight}, 0, 0}, {{kKeyUp, kKeyLeft}, -20, -18}};
    for (const Case& c : cases) {
        setView(80, 60);
        pointAt(300, 200);
        for (int i = 0; i < 10; ++i) hold(c.keys);
        hold({});
        EXPECT_NEAR(viewX, 80 + c.dx, 1) << c.dx << "," << c.dy;  // the fraction waits for the next frames
        EXPECT_NEAR(viewY, 60 + c.dy, 1) << c.dx << "," << c.dy;
    }
    setView(80, 60);
    for (int i = 0; i < 120; ++i) hold({kKeyRight, kKeyUp});
    hold({});
    EXPECT_EQ(viewX, kMaxViewX);
    EXPECT_EQ(viewY, 0);
}

// The middle button dragged holds the level at the pointer: the view follows pixel for pixel,
// within the level's edges, and the drag picks no tile.
TEST_F(EditorViewTest, MiddleDragMovesTheViewWithThePointerAndClamps) {
    struct Step {
        int x, y;
        int viewX, viewY;
    };
    const Step steps[] = {{300, 200, 80, 60}, {302, 202, 80, 60}, {310, 230, 70, 30}, {250, 150, 130, 110},
                          {600, 470, 0, 0},   {0, 0, 160, 120},   {290, 195, 90, 65}};
    setView(80, 60);
    pointAt(300, 200);
    currentTile = 7;
    levelCell((300 + 80) / kTileWidth, (200 + 60) / kTileHeight) = 21;
    headless.setButton(kMiddle, true);
    for (const Step& s : steps) {
        pointAt(s.x, s.y);
        EXPECT_EQ(viewX, s.viewX) << s.x << "," << s.y;
        EXPECT_EQ(viewY, s.viewY) << s.x << "," << s.y;
    }
    headless.setButton(kMiddle, false);
    pointAt(290, 195, 30);
    EXPECT_EQ(viewX, 90);
    EXPECT_EQ(viewY, 65);
    EXPECT_EQ(currentTile, 7) << "a drag picks nothing";
}

// A middle click, let go within a few pixels of where it went down, picks the tile of the cell
// under the pointer; the view does not move.
TEST_F(EditorViewTest, MiddleClickPicksTheTileUnderThePointer) {
    struct Case {
        int viewX, viewY, x, y, dx, dy;
        bool picks;
    };
    const Case cases[] = {{0, 0, 100, 100, 0, 0, true},
                          {37, 53, 100, 100, 3, -3, true},
                          {160, 120, 620, 470, 0, 0, true},
                          {80, 60, 300, 200, 4, 0, false},
                          {80, 60, 300, 200, 0, -5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " view " << c.viewX << "," << c.viewY);
        setView(c.viewX, c.viewY);
        const int column = (c.x + c.viewX) / kTileWidth, row = (c.y + c.viewY) / kTileHeight;
        levelCell(column, row) = 56;
        currentTile = 7;
        pointAt(c.x, c.y);
        headless.setButton(kMiddle, true);
        frames(1);
        headless.placePointer(c.x + c.dx, c.y + c.dy);
        headless.setButton(kMiddle, false);
        frames(1);
        EXPECT_EQ(currentTile, c.picks ? 56 : 7);
        if (c.picks) {
            EXPECT_EQ(viewX, c.viewX);
        }
        levelCell(column, row) = kEmptyCode;
        pointAt(300, 200);
    }
}

// The left button paints the cell under the pointer on the view as it stands, wherever it stands.
TEST_F(EditorViewTest, ClickPaintsTheCellUnderThePointerOnTheViewShown) {
    struct Case {
        int viewX, viewY, x, y;
    };
    const Case cases[] = {
        {0, 0, 100, 100}, {37, 53, 100, 100}, {160, 120, 631, 479}, {123, 7, 9, 9}, {1, 119, 500, 300}};
    for (const Case& c : cases) {
        setView(c.viewX, c.viewY);
        pointAt(300, 200);
        currentTile = 13;
        click(kLeft, c.x, c.y);
        const int column = (c.x + c.viewX) / kTileWidth, row = (c.y + c.viewY) / kTileHeight;
        int painted = 0;
        for (int cc = 0; cc < kLevelColumns; ++cc)
            for (int r = 0; r < kLevelRows; ++r) painted += levelCell(cc, r) == 13;
        EXPECT_EQ(levelCell(column, row), 13) << c.x << "," << c.y << " view " << c.viewX << "," << c.viewY;
        EXPECT_EQ(painted, 1);
        EXPECT_EQ(viewX, c.viewX);
        levelCell(column, row) = kEmptyCode;
    }
}

// Tab into play puts the view on the ball's quarter; Tab back brings the editor's view as it was.
TEST_F(EditorViewTest, TabBackToTheEditorKeepsItsView) {
    setView(37, 53);
    pointAt(300, 200);
    press({kKeyTab});
    ASSERT_EQ(editorMode, 0);
    EXPECT_EQ(viewX % 160, 0);
    press({kKeyTab});
    ASSERT_EQ(editorMode, 1);
    EXPECT_EQ(viewX, 37);
    EXPECT_EQ(viewY, 53);
}

// Nor does the view move while the palette, the whole level or the menu is up.
TEST_F(EditorViewTest, ViewStandsStillUnderThePaletteTheWholeLevelAndTheMenu) {
    setView(80, 60);
    pointAt(631, 479);
    for (int i = 0; i < 40; ++i) hold({kKeySpace, kKeyRight});
    hold({});
    pointAt(300, 200);
    EXPECT_EQ(viewX, 80);
    openMenu();
    pointAt(631, 479, 40);
    EXPECT_EQ(viewX, 80);
}

// The grid lightens the pixels on the cells' lines by a quarter toward white and leaves the others;
// G switches it, with a notice, once a press, and it is kept in the settings file.
TEST_F(EditorViewTest, GridLightensTheCellsLinesAndGIsRemembered) {
    const std::string path = folder + "/settings.ini";
    useSettingsFile(path);
    setView(7, 11);
    pointAt(600, 20, 2);
    const auto plain = crop(0, 0, 560, 400);
    hold({kKeyG});
    frames(3);  // held: one switch
    hold({});
    EXPECT_EQ(gridShown, 1);
    EXPECT_STREQ(shownNotice(), "grid on");
    const auto grid = crop(0, 0, 560, 400);
    int lines = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 560; ++x) {
            const uint32_t p = plain[size_t(y * 560 + x)], g = grid[size_t(y * 560 + x)];
            const bool onLine = (x + 7) % kTileWidth == 0 || (y + 11) % kTileHeight == 0;
            const uint32_t lightened = (p - ((p >> 2) & 0x39E7u) + 0x39E7u) & 0xFFFF;
            ASSERT_EQ(g, onLine ? lightened : p) << x << "," << y;
            lines += onLine;
        }
    EXPECT_GT(lines, 560 * 13);
    Settings read;
    ASSERT_EQ(readSettings(path, &read), SettingsRead::Read);
    EXPECT_TRUE(read.grid);
    press({kKeyG});
    EXPECT_EQ(gridShown, 0);
    EXPECT_EQ(crop(0, 0, 560, 400), plain);
    ASSERT_EQ(readSettings(path, &read), SettingsRead::Read);
    EXPECT_FALSE(read.grid);
    useSettingsFile("");
}

// The notice line's right end names the cell the left button paints, counted from 1: the frame
// holds the label drawn with that text at its place, and not one with another text. It moves to
// the screen's top over its own cell, and shows nothing with the pointer off the level.
TEST_F(EditorViewTest, NoticeLineNamesTheCellUnderThePointer) {
    struct Case {
        int viewX, viewY, x, y;
        const char* text;  // nullptr: no label
        int labelY;
    };
    const Case cases[] = {
        {0, 0, 100, 100, "column 4, row 4", 440},
        {160, 120, 631, 10, "column 24, row 5", 440},
        {37, 53, 300, 200, "column 11, row 9", 440},
        {160, 120, 600, 470, "column 24, row 20", 6},  // its cell under the bar: at the top
        {0, 0, -20, 200, nullptr, 0},                  // over the bar left of the picture
        {0, 0, 635, 200, nullptr, 0},                  // over the strip right of the view
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " view " << c.viewX << "," << c.viewY);
        setView(c.viewX, c.viewY);
        pointAt(c.x, c.y, 2);
        const auto bottom = crop(400, 440, 232, 14), top = crop(400, 6, 232, 14);
        if (!c.text) {
            // The level itself shows there.
            for (int y = 440; y < 454; ++y)
                for (int x = 400; x < 632; ++x) {
                    const int px = x + c.viewX, py = y + c.viewY;
                    Surface* q =
                        px < 396 ? (py < 300 ? gameSurface1 : gameSurface3) : (py < 300 ? gameSurface2 : gameSurface4);
                    ASSERT_EQ(screen(x, y), q->pixelAt(px % 396, py % 300)) << x << "," << y;
                }
            continue;
        }
        Surface& shown = headless.lastFrame;
        Surface* const back = backBuffer;
        backBuffer = &shown;
        const int left = 632 - 10 - textWidth(c.text);
        drawMenuItem(c.text, left, c.labelY, true);
        EXPECT_EQ(crop(400, 440, 232, 14), bottom) << "the label reads otherwise";
        EXPECT_EQ(crop(400, 6, 232, 14), top) << "the label reads otherwise";
        drawMenuItem("column 1, row 1", 632 - 10 - textWidth("column 1, row 1"), c.labelY, true);
        EXPECT_NE(crop(400, c.labelY, 232, 14), c.labelY == 6 ? top : bottom);
        backBuffer = back;
    }
}

// A notice that would meet the label hides it while it shows; a short one leaves room.
TEST_F(EditorViewTest, LabelGivesWayToALongNotice) {
    const auto rightEnd = [&](int pointerX, const char* notice) {
        showNotice(notice);
        pointAt(pointerX, 100, 2);
        return crop(480, 440, 152, 14);  // right of the long notice's bar
    };
    const char* longNotice = "unsaved level replaced - undo brings it back";
    EXPECT_EQ(rightEnd(100, longNotice), rightEnd(-20, longNotice)) << "the label shows over a long notice";
    EXPECT_NE(rightEnd(100, "grid on"), rightEnd(-20, "grid on")) << "no label beside a short notice";
}

}  // namespace
