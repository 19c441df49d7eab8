// The playfield renderer: quadrants, background pieces, the colour key and codes without a picture.
#include "graphics/playfield.h"

#include <cstring>

#include "graphics_fixture.h"

namespace {

// Cells are 33 by 30 pixels and spread over four surfaces of 12 by 10 cells, so these tests turn a
// cell into a quadrant number and a pixel inside it, then compare that rectangle with the picture
// it should have come from. Tests that count drawn pixels rely on the quadrants being filled with
// 0 beforehand.
class PlayfieldTest : public GraphicsTest {
protected:
    // Numbers run 1 to 4: left top, right top, left bottom, right bottom. Any other value also
    // gives the fourth surface.
    static Surface* quadrant(int q) {
        return q == 1 ? gameSurface1 : q == 2 ? gameSurface2 : q == 3 ? gameSurface3 : gameSurface4;
    }
    // The sheet holds 14 tiles a row: code 47 is column 5 of row 3, so its picture starts at (165,
    // 90).
    static bool showsTile(Surface* s, int x, int y, int code) {
        return sameRect(s, x, y, TileSurface, code % 14 * 33, code / 14 * 30, 33, 30);
    }
    // Counts pixels that differ from 0, so a drawn pixel of value 0 would be missed.
    static int quadrantPixelsDrawn() {
        int n = 0;
        for (int q = 1; q <= 4; ++q) n += pixelsNot(quadrant(q), 0);
        return n;
    }
};

TEST_F(PlayfieldTest, CellsLandInTheirQuadrantAndNowhereElse) {
    struct Case {
        int column, row, quadrant, x, y;
    };
    // The cases sit on both sides of the seams: column 11 ends at x 363 of a left quadrant, and
    // column 12 starts again at x 0 of a right one.
    const Case cases[] = {{11, 9, 1, 363, 270},  {12, 9, 2, 0, 270}, {11, 10, 3, 363, 0},
                          {23, 19, 4, 363, 270}, {0, 0, 1, 0, 0},    {13, 11, 4, 33, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << c.column << "," << c.row);
        // Cleared for each case, or the previous case's tile would add to the count.
        for (int q = 1; q <= 4; ++q) quadrant(q)->colorFill(0);
        drawCell(c.column, c.row, 7);
        EXPECT_TRUE(showsTile(quadrant(c.quadrant), c.x, c.y, 7));
        EXPECT_EQ(quadrantPixelsDrawn(), 33 * 30);
    }
}

TEST_F(PlayfieldTest, EmptyAndBackgroundCellsShowTheirPieceOfThePattern) {
    struct Case {
        int column, row, background, code, srcX, srcY;
    };
    // Patterns lie four to a row, each 3 by 3 cells (99 by 90 pixels). The piece depends on column
    // and row modulo 3: cell (4, 5) takes piece (1, 2), which is (33, 60) from the corner.
    const Case cases[] = {
        {4, 5, 6, 34, 231, 150},  // the level's pattern 6, corner (198, 90), piece (33, 60)
        {0, 0, 3, 34, 297, 0},    {5, 8, 0, 34, 66, 60},
        {4, 5, 6, 90, 132, 150},  // code 90 is pattern 5, corner (99, 90), whatever the level has
        {4, 5, 0, 90, 132, 150},  {23, 19, 15, 85, 66, 30},  // pattern 0
        {2, 2, 1, 100, 363, 330},                            // pattern 15, corner (297, 270)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << c.column << "," << c.row << " code " << c.code);
        setBackground(c.background);
        drawCell(c.column, c.row, c.code);
        // Each comparison counts as 0 or 1, so cell (23, 19) gives 1 + 1 + 2 = 4.
        const int q = 1 + (c.column >= 12) + 2 * (c.row >= 10);
        EXPECT_TRUE(
            sameRect(quadrant(q), c.column % 12 * 33, c.row % 10 * 30, backgroundSurface, c.srcX, c.srcY, 33, 30));
    }
}

TEST_F(PlayfieldTest, TeleportEntranceIsBackgroundInPlayAndItsTileInTheEditor) {
    setBackground(2);
    editorMode = 0;
    drawCell(1, 1, 47);
    EXPECT_TRUE(sameRect(gameSurface1, 33, 30, backgroundSurface, 198 + 33, 30, 33, 30));
    // The same cell is drawn again without clearing, so the tile has to cover the background left
    // by the first draw.
    editorMode = 1;
    drawCell(1, 1, 47);
    EXPECT_TRUE(sameRect(gameSurface1, 33, 30, TileSurface, 165, 90, 33, 30));
}

TEST_F(PlayfieldTest, YellowPixelsLetThePreviousPictureShowAndEmptyClearsIt) {
    paintTile(10, 0, 0, 16, 30, kYellow16);  // tile 10: left half transparent
    drawCell(2, 3, 7);
    drawCell(2, 3, 10);
    EXPECT_TRUE(sameRect(gameSurface1, 66, 90, TileSurface, 7 % 14 * 33, 0, 16, 30));   // tile 7 shows through
    EXPECT_TRUE(sameRect(gameSurface1, 82, 90, TileSurface, 10 * 33 + 16, 0, 17, 30));  // tile 10's own half
    // Code 34 paints the whole cell, which removes tile 7. Pattern 3, with its corner at (297, 0),
    // has to be current already, as this test sets none.
    drawCell(2, 3, 34);
    EXPECT_TRUE(sameRect(gameSurface1, 66, 90, backgroundSurface, 297 + 66, 0, 33, 30));
    drawCell(2, 3, 10);
    EXPECT_TRUE(sameRect(gameSurface1, 66, 90, backgroundSurface, 297 + 66, 0, 16, 30));  // background through it
}

TEST_F(PlayfieldTest, CodesWithoutAPictureAndCellsOffThePlayfieldDrawNothing) {
    struct Case {
        int column, row, code;
    };
    // Code 196 would start row 14 of the sheet, and -56 is 200 read as a signed byte. Off the
    // playfield, both a tile and code 34 are tried, since they take their pictures from different
    // surfaces.
    const Case cases[] = {{0, 0, 196}, {3, 4, 209}, {23, 19, 255}, {0, 0, -1},  {0, 0, -56},
                          {24, 0, 7},  {0, 20, 7},  {-1, 0, 7},    {0, -1, 34}, {24, 19, 34}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << c.column << "," << c.row << " code " << c.code);
        drawCell(c.column, c.row, c.code);
        EXPECT_EQ(quadrantPixelsDrawn(), 0);
    }
}

TEST_F(PlayfieldTest, FillBackgroundChangesOnlyThePictureAndDrawPlayfieldBringsTheGridBack) {
    // The remainder keeps codes at 0 to 83, below the codes from 85 up that name a fixed pattern.
    for (int c = 0; c < kGridColumns; ++c)
        for (int r = 0; r < kGridRows; ++r) gridCell(c, r) = (c * 5 + r * 3) % 84;
    // A full copy, so that a write to any grid cell by fillBackground shows in the memcmp.
    const TileGrid before = tileGrid;
    setBackground(9);
    fillBackground();
    for (int c = 0; c < kLevelColumns; ++c)
        for (int r = 0; r < kLevelRows; ++r) {
            SCOPED_TRACE(testing::Message() << "cell " << c << "," << r);
            const int q = 1 + (c >= 12) + 2 * (r >= 10);
            ASSERT_TRUE(sameRect(quadrant(q), c % 12 * 33, r % 10 * 30, backgroundSurface, 99 + c % 3 * 33,
                                 180 + r % 3 * 30, 33, 30));
        }
    EXPECT_EQ(std::memcmp(&before, &tileGrid, sizeof tileGrid), 0);

    drawPlayfield();
    for (int c = 0; c < kLevelColumns; ++c)
        for (int r = 0; r < kLevelRows; ++r) {
            SCOPED_TRACE(testing::Message() << "cell " << c << "," << r);
            const int q = 1 + (c >= 12) + 2 * (r >= 10);
            // The grid is offset by one from the playfield: cell (0, 0) shows grid cell (1, 1),
            // here code 8.
            const TileCode code = gridCell(c + 1, r + 1);
            if (code == 34 || code >= 46) continue;  // the rules above; here the plain tiles
            ASSERT_TRUE(showsTile(quadrant(q), c % 12 * 33, r % 10 * 30, code));
        }
}

TEST_F(PlayfieldTest, FillLevelPutsTheCurrentTileInEveryBufferCellAndDrawsNothing) {
    currentTile = 57;
    fillLevel();
    for (int cell : levelBuffer.cells) ASSERT_EQ(cell, 57);
    // Filling changes the buffer alone; the picture stays as it was until something draws.
    EXPECT_EQ(quadrantPixelsDrawn(), 0);
}

}  // namespace
