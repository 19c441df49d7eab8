// Block hits, gates and sparks: the sound and its pan, the count, the pieces, the border cells.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/devices.h"
#include "game/block_hits.h"
#include "play_fixture.h"

namespace {

// These tests break blocks and open gates on the headless host and check what is left behind.
// Where a level is needed, play() loads it from a text grid, and then hitBlock or openGate is
// usually called directly with playfield pixels, a cell being 33 by 30. The results are read back
// from shared state: the grid cells, the object list, blocksLeft, the dying timer and the sound
// record. Unless a test runs frames itself, new objects are still where they were made, so exact
// positions can be compared.
class BlockHits : public PlayTest {};

// Both ends belong to the window: with the player at 300 it spans 160 to 450. One pixel outside,
// the pan jumps straight to full left or right.
TEST_F(BlockHits, ThePanWindowReaches140LeftAnd150RightOfThePlayer) {
    playerX = 300;
    EXPECT_EQ(objectPan(159), -1.0f);
    EXPECT_EQ(objectPan(160), 0.0f);
    EXPECT_EQ(objectPan(450), 0.0f);
    EXPECT_EQ(objectPan(451), 1.0f);
}

TEST_F(BlockHits, ABreakThrowsFourQuartersOfTheTileAndEmptiesTheCell) {
    play({"p0", "", "", ".. .. 13 .. WP"});
    // The point (86, 97) lies inside cell (2, 3), yet the pieces below start from the cell's
    // corner (66, 90).
    hitBlock(2 * 33 + 20, 3 * 30 + 7, kPanByPosition);
    EXPECT_EQ(cell(2, 3), 34);
    struct Piece {
        float x, y;
        int srcX, srcY;
        float vx, vy, gravity;
    };
    // Order matters: the list is walked from left to right, upper pair first. The right pieces'
    // picture starts at column 17, so 17 + 16 reaches the tile's width of 33, while on screen they
    // start 15 pixels in.
    const Piece expected[4] = {{66, 90, 0, 0, -1, -3, 0},
                               {81, 90, 17, 0, 1, -3, 0},
                               {66, 105, 0, 15, -1, -2, 0.1f},
                               {81, 105, 17, 15, 1, -2, 0.1f}};
    const GameObject* o = player()->next;
    for (const Piece& p : expected) {
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->kind, ObjectKind::Debris);
        EXPECT_EQ(o->code, 13);
        EXPECT_EQ(o->width, 16);
        EXPECT_EQ(o->height, 15);
        EXPECT_EQ(o->x, p.x);
        EXPECT_EQ(o->y, p.y);
        EXPECT_EQ(o->srcX, p.srcX);
        EXPECT_EQ(o->srcY, p.srcY);
        EXPECT_FLOAT_EQ(o->p1, p.vx);
        EXPECT_FLOAT_EQ(o->p2, p.vy);
        EXPECT_FLOAT_EQ(o->p3, p.gravity);
        o = o->next;
    }
    // The four pieces are the only objects behind the player.
    EXPECT_EQ(o, nullptr);
    ASSERT_EQ(headless.playedSounds.size(), 1u);
    EXPECT_EQ(headless.playedSounds[0].name, "EXPLOSIONFLYER");
    EXPECT_EQ(headless.playedSounds[0].pan, 0);
    // A whirlpool flushes; the pan asked for is the one played.
    hitBlock(4 * 33, 3 * 30, 1.0f);
    EXPECT_EQ(headless.playedSounds.at(1).name, "FLUSHSOUND");
    EXPECT_EQ(headless.playedSounds.at(1).pan, 10000);
}

TEST_F(BlockHits, TheLastOfThreeCountedBlocksCompletesTheLevel) {
    play({"p0", "", "b0 b3 RB"});
    EXPECT_EQ(blocksLeft, 3);
    for (int c = 0; c < 2; ++c) {
        hitBlock(c * 33, 60, 0);
        EXPECT_EQ(dyingTimer(player()), 0);
        EXPECT_EQ(count(ObjectKind::Spark), 0);
    }
    hitBlock(2 * 33, 60, 0);
    EXPECT_EQ(blocksLeft, 0);
    // Exactly 100, because no frame has yet added its frame factor.
    EXPECT_EQ(dyingTimer(player()), 100);
    EXPECT_EQ(count(ObjectKind::Spark), 8);
    // Any of the three voices may be the one played, so only their sum is fixed.
    const int voices = soundCount("TSCHIRP") + soundCount("COOLMANN") + soundCount("COOLFRAU");
    EXPECT_EQ(voices, 1);
    // The sparks start at the player, 0.8 radians apart.
    int i = 0;
    // The list also holds debris from the blocks, so i advances on sparks only; the angles run
    // from 0 to 5.6.
    for (const GameObject* o = player(); o; o = o->next) {
        if (o->kind != ObjectKind::Spark) continue;
        EXPECT_EQ(o->x, playerX - 10);
        EXPECT_EQ(o->y, playerY - 8);
        EXPECT_FLOAT_EQ(o->p1, float(i++) * 0.8f);
    }
}

// Copies of the four quadrant surfaces, to see what a step drew.
struct Picture {
    std::vector<uint8_t> bytes[4];
    void take() {
        Surface* s[4] = {gameSurface1, gameSurface2, gameSurface3, gameSurface4};
        for (int i = 0; i < 4; ++i)
            bytes[i].assign(s[i]->pixels(), s[i]->pixels() + size_t(s[i]->pitch()) * size_t(s[i]->height()));
    }
};
// The playfield cells whose picture differs between two pictures.
std::vector<std::pair<int, int>> changedCells(const Picture& a, const Picture& b) {
    std::vector<std::pair<int, int>> cells;
    Surface* s[4] = {gameSurface1, gameSurface2, gameSurface3, gameSurface4};
    for (int c = 0; c < 24; ++c)
        for (int r = 0; r < 20; ++r) {
            // Each surface holds 12 by 10 cells. Cell (13, 12) gives q = 1 + 2 = 3 and the corner
            // (33, 60) within that surface.
            const int q = (c >= 12 ? 1 : 0) + (r >= 10 ? 2 : 0);
            const int x = (c % 12) * 33, y = (r % 10) * 30, bpp = s[q]->bitsPerPixel() / 8;
            bool differs = false;
            for (int row = 0; row < 30 && !differs; ++row) {
                const size_t at = size_t(y + row) * size_t(s[q]->pitch()) + size_t(x * bpp);
                // Only the cell's 33 pixels are compared, so padding at the end of a surface row
                // cannot count as a change.
                differs = std::memcmp(&a.bytes[q][at], &b.bytes[q][at], size_t(33 * bpp)) != 0;
            }
            if (differs) cells.push_back({c, r});
        }
    return cells;
}

TEST_F(BlockHits, AGateOpensIntoThreeCellsOfDecoration) {
    // The RB in row 8 keeps the level from completing, which would throw eight sparks of its own.
    play({"p0", "", "", ".. .. .. .. .. b2", ".. .. .. .. .. G1", ".. .. .. .. .. HB", "", "", "p0 .. .. RB"});
    const size_t before = headless.playedSounds.size();
    openGate(5 * 33 + 3, 4 * 30 + 10);
    EXPECT_EQ(cell(5, 3), 83);
    EXPECT_EQ(cell(5, 4), 83);
    EXPECT_EQ(cell(5, 5), 83);
    // Three cells with four pieces each.
    EXPECT_EQ(count(ObjectKind::Debris), 12);
    EXPECT_EQ(count(ObjectKind::Spark), 8);
    EXPECT_EQ(headless.playedSounds.size() - before, 3u);
    EXPECT_EQ(blocksLeft, 1);  // the counted block above the gate went with it
}

TEST_F(BlockHits, TheBallOpensAGateOnceAndThenPassesThroughTheOpening) {
    play({"", "", "", "", "", ".. .. .. .. .. .. G0", "", "", "", "", "p0 .. .. .. .. .. .. .. b0"});
    // The ball's centre starts at (190, 164), in the cell left of the gate, and moves right.
    placeBall(180, 155, 1, 1);
    frames(1);
    EXPECT_EQ(cell(6, 5), 83);
    EXPECT_EQ(count(ObjectKind::Spark), 8);
    // Old pieces can only leave from here on, so a higher count later would mean another break.
    const int debris = count(ObjectKind::Debris);
    headless.keyDown(kKeyRight);
    frames(60);                  // the bounce off the gate locks the steering for a while first
    EXPECT_GT(playerX, 6 * 33);  // through the opening
    EXPECT_LE(count(ObjectKind::Debris), debris);
    EXPECT_EQ(count(ObjectKind::Spark), 8);  // no second opening
}

TEST_F(BlockHits, AGateInTheTopOrBottomRowOpensTheBorderCellAndDrawsOnlyInsideThePlayfield) {
    struct Case {
        int row;            // the gate's playfield row
        int borderGridRow;  // the grid row of the border cell beyond it
        int insideRow;      // the playfield row on the other side
    };
    // Grid rows count the border, so playfield row 19 is grid row 20 and the border below it is
    // 21.
    for (const Case& t : {Case{0, 0, 1}, Case{19, 21, 18}}) {
        std::vector<std::string> rows(20, "");
        rows[10] = "p0 .. .. .. RB";
        rows[size_t(t.row)] = ".. .. .. .. .. .. .. G6";
        play(rows);
        Picture before, after;
        // No frame runs between the two pictures, so a difference can come only from openGate.
        before.take();
        openGate(7 * 33 + 2, t.row * 30 + 29);
        after.take();
        EXPECT_EQ(gridCell(8, t.borderGridRow), 83) << t.row;
        EXPECT_EQ(cell(7, t.row), 83);
        EXPECT_EQ(cell(7, t.insideRow), 83);
        const auto changed = changedCells(before, after);
        ASSERT_EQ(changed.size(), 2u) << t.row;
        for (const auto& [c, r] : changed) {
            EXPECT_EQ(c, 7);
            EXPECT_TRUE(r == t.row || r == t.insideRow);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(BlockHits, APointOutsideTheGridBreaksNothing) {
    play({"p0", "", "RB"});
    const TileGrid grid = tileGrid;
    const int objects = liveObjectCount();
    // The border cells still belong to the grid and end at x = 824 and y = 629, so 825 and 630 are
    // the first pixels beyond. The negative points stay outside even if division rounds toward
    // zero: -70 / 33 gives -2, one column past the border.
    for (const auto& [x, y] : {std::pair{-70, 10}, {10, -61}, {825, 10}, {10, 630}, {2000, 2000}}) {
        hitBlock(x, y, 0);
        EXPECT_EQ(std::memcmp(&grid, &tileGrid, sizeof grid), 0) << x << "," << y;
    }
    EXPECT_EQ(liveObjectCount(), objects);
    EXPECT_TRUE(headless.playedSounds.empty());
}

}  // namespace
