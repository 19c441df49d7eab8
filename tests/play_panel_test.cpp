// The menu panel painted into the playfield picture, and the start banner over the ball.
#include <gtest/gtest.h>

#include "game/banner.h"
#include "graphics_fixture.h"
#include "ui/menu_panel.h"

namespace {

class MenuPanel : public GraphicsTest {
protected:
    // The playfield cell's picture in its quadrant surface is tile `code` of the sheet.
    static bool cellShows(int c, int r, int code) {
        Surface* s = c >= 12 ? (r >= 10 ? gameSurface4 : gameSurface2) : (r >= 10 ? gameSurface3 : gameSurface1);
        return sameRect(s, c % 12 * 33, r % 10 * 30, TileSurface, code % 14 * 33, code / 14 * 30, 33, 30);
    }
    // The code the panel puts in its cell (dc, dr), counted from its top-left corner.
    static int panelCode(int dc, int dr) {
        const bool top = dr == 0, bottom = dr == 5, left = dc == 0, right = dc == 6;
        if (top) return left ? 151 : right ? 152 : 149;
        if (bottom) return left ? 153 : right ? 195 : 150;
        return left ? 138 : right ? 139 : 122;
    }
};

TEST_F(MenuPanel, CoversSevenBySixCellsAtTheViewsSixthCellAndOpensTheMenu) {
    struct Case {
        int viewX, viewY, firstColumn, firstRow;
    };
    for (const Case& t : {Case{0, 0, 6, 6}, Case{160, 120, 10, 10}, Case{10, 0, 6, 6}}) {
        for (Surface* s : {gameSurface1, gameSurface2, gameSurface3, gameSurface4}) s->colorFill(kUntouchedPixel);
        menuOpen = 0;
        drawMenuPanel(t.viewX, t.viewY);
        EXPECT_EQ(menuOpen, 1);
        for (int dr = 0; dr < 6; ++dr)
            for (int dc = 0; dc < 7; ++dc)
                EXPECT_TRUE(cellShows(t.firstColumn + dc, t.firstRow + dr, panelCode(dc, dr)))
                    << t.viewX << "," << t.viewY << " cell " << dc << "," << dr;
        int untouched = 0;
        for (Surface* s : {gameSurface1, gameSurface2, gameSurface3, gameSurface4})
            untouched += pixelsNot(s, kUntouchedPixel);
        EXPECT_EQ(untouched, 7 * 6 * 33 * 30);  // nothing else drawn; the grid is not touched
        drawMenuPanel(t.viewX, t.viewY);        // twice gives the same picture
        EXPECT_TRUE(cellShows(t.firstColumn, t.firstRow, 151));
    }
}

class StartBanner : public GraphicsTest {};

TEST_F(StartBanner, HoversOverTheBallAndIsKeptInsideTheView) {
    struct Case {
        float playerX, playerY;
        int viewX, viewY, x, y;
    };
    const Case cases[] = {
        {300, 300, 0, 0, 237, 270},  // centred above the sprite
        {0, 300, 0, 0, 0, 270},      // column 0: clamped to the left edge
        {759, 300, 160, 0, 467, 270},
        {300, 0, 0, 0, 237, 0},  // top row: over the ball instead of above it
    };
    for (const Case& t : cases) {
        playerX = t.playerX;
        playerY = t.playerY;
        bannerBob = 0;
        int x, y;
        startBannerPosition(t.viewX, t.viewY, &x, &y);
        EXPECT_EQ(x, t.x) << t.playerX << "," << t.playerY;
        EXPECT_EQ(y, t.y) << t.playerX << "," << t.playerY;
    }
    playerX = playerY = 300;
    bannerBob = -2.5f;  // the bob's whole part moves it
    int x, y;
    startBannerPosition(0, 0, &x, &y);
    EXPECT_EQ(y, 268);
}

TEST_F(StartBanner, BobsHalfAPixelPerUnitAndTurnsPast3) {
    frameFactor = 1;
    bannerBob = 0;
    bannerBobDir = 1;
    playerX = playerY = 300;
    float highest = 0, lowest = 0;
    for (int i = 0; i < 40; ++i) {
        drawStartBanner(0, 0);
        highest = std::max(highest, bannerBob);
        lowest = std::min(lowest, bannerBob);
    }
    EXPECT_FLOAT_EQ(highest, 3.5f);
    EXPECT_FLOAT_EQ(lowest, -3.5f);
    // The picture is the sheet's banner line, drawn with the key.
    int x, y;
    startBannerPosition(0, 0, &x, &y);
    EXPECT_TRUE(sameRect(backBuffer, x, y, TileSurface, 165, 240, 162, 28));
}

}  // namespace
