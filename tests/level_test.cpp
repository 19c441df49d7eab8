// The grid lookup, the solidity table and level set-up.
#include <gtest/gtest.h>

#include "app/program.h"
#include "core/objects.h"
#include "core/random.h"
#include "core/shared_state.h"
#include "game/level_setup.h"
#include "level/grid.h"
#include "platform/headless/headless_host.h"

namespace {

// Checks the path from the level buffer to a running level: the buffer is copied into a grid that
// has a border around it, then set-up makes the objects, places the player and counts the blocks.
// A test writes codes through levelCell, calls setUpLevel or applyLevelBuffer, and reads the
// globals they leave. Playfield cell (c, r) is gridCell(c + 1, r + 1), 33 by 30 pixels. SetUp
// clears firstSetUp, since a first set-up would replace the codes a test has written. The globals
// outlive a test, so they are reset before and after it.
class LevelTest : public ::testing::Test {
protected:
    HeadlessHost headless;
    void SetUp() override {
        setHost(&headless);
        resetProgramState();
        firstSetUp = false;
        for (int& cell : levelBuffer.cells) cell = 34;
    }
    void TearDown() override { resetProgramState(); }
};

// Pixels map to grid cells as x / 33 + 1 and y / 30 + 1: (33, 30) reads cell (2, 2), filled with
// 1202, while (32, 29) still reads (1, 1). The filler is nowhere 0, so a 0 can only mean a
// position outside. A plain division would round x = -1 to 0 and wrongly read column 1.
TEST_F(LevelTest, CellAtMapsPixelsToGridCellsAndReadsOutsideAsZero) {
    for (int c = 0; c < kGridColumns; ++c)
        for (int r = 0; r < kGridRows; ++r) gridCell(c, r) = 1000 + c * 100 + r;
    struct Case {
        int x, y, expected;
    };
    // The right border spans x 792 to 824 and can still be read. At 825 the column would be 825 /
    // 33 + 1 = 26, and at y 630 the row would be 22, both past the grid.
    const Case cases[] = {
        {0, 0, 1000 + 100 + 1},        // playfield cell (0, 0)
        {791, 599, 1000 + 2400 + 20},  // playfield cell (23, 19)
        {792, 0, 1000 + 2500 + 1},     // right border of row 0
        {32, 29, 1000 + 100 + 1},     {33, 30, 1000 + 200 + 2}, {-1, 10, 0}, {10, -1, 0}, {825, 10, 0}, {10, 630, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(cellAt(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(Random, TheSequenceIsTheSameInEveryRun) {
    randomState = 1;
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int value : expected) EXPECT_EQ(nextRandom(), value);
    // The state is global and the draws have advanced it, so the seed is put back for whatever
    // runs next.
    randomState = 1;
}

TEST(TileCodes, Solidity) {
    const int notSolid[] = {34, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 58, 81, 82, 83, 84};
    for (int code : notSolid) EXPECT_FALSE(isSolid(code)) << code;
    // Codes outside the byte range, here 300 and -1, must count as solid too.
    const int solid[] = {0, 13, 14, 21, 27, 28, 35, 41, 42, 45, 56, 57, 59, 60, 85, 100, 104, 195, 196, 255, 300, -1};
    for (int code : solid) EXPECT_TRUE(isSolid(code)) << code;
    // The lists only sample the codes. Counting over all 256 proves that no byte code beyond the
    // 16 listed above can be passed.
    int notSolidCount = 0;
    for (int code = 0; code < 256; ++code) notSolidCount += !isSolid(code);
    EXPECT_EQ(notSolidCount, 16);
}

// -56 and 200 have the same low byte, so both reach the grid as 200.
TEST_F(LevelTest, BufferEntriesKeepTheirLowByte) {
    levelCell(0, 0) = -56;
    levelCell(1, 0) = 200;
    applyLevelBuffer();
    EXPECT_EQ(gridCell(1, 1), 200);
    EXPECT_EQ(gridCell(2, 1), 200);
    EXPECT_EQ(gridCell(0, 0), 0);  // the border stays
}

TEST_F(LevelTest, FirstSetUpMakesAnEmptyLevelWithThePlayerTopLeft) {
    firstSetUp = true;
    // Zeroes stand in the buffer so that the 34 read back below can only have been written by
    // set-up itself.
    for (int& cell : levelBuffer.cells) cell = 0;
    setUpLevel();
    EXPECT_EQ(levelCell(5, 5), 34);
    ASSERT_NE(objectList.head, nullptr);
    EXPECT_EQ(objectList.head->next, nullptr);
    EXPECT_EQ(objectList.head->kind, ObjectKind::Player);
    EXPECT_EQ(objectList.head->code, 35);
    EXPECT_FLOAT_EQ(playerX, 0);
    EXPECT_FLOAT_EQ(playerY, 0);
    EXPECT_EQ(playerColor, 0);
    EXPECT_EQ(blocksLeft, 0);
    EXPECT_EQ(startWait, 3);
    EXPECT_EQ(gridCell(1, 1), 34);
}

// With nowhere to stand, the player still gets cell (0, 0), and its wall (7) is replaced by 34 so
// the ball does not start inside something solid.
TEST_F(LevelTest, NoStartAndNoEmptyCellPutsThePlayerTopLeft) {
    for (int& cell : levelBuffer.cells) cell = 7;
    setUpLevel();
    EXPECT_FLOAT_EQ(playerX, 0);
    EXPECT_FLOAT_EQ(playerY, 0);
    EXPECT_EQ(gridCell(1, 1), 34);
}

// The scan runs row by row, so (5, 3) comes before (2, 4). A scan by columns would meet column 2
// first and put the player at (66, 120).
TEST_F(LevelTest, NoStartCellUsesTheFirstEmptyCellInScanOrder) {
    for (int& cell : levelBuffer.cells) cell = 7;
    levelCell(5, 3) = 34;
    levelCell(2, 4) = 34;
    setUpLevel();
    EXPECT_FLOAT_EQ(playerX, 5 * 33);
    EXPECT_FLOAT_EQ(playerY, 3 * 30);
}

// Codes from 35 carry the player's colour: 39 - 35 = 4. The start at (1, 5) is scanned after the
// one at (3, 2) and wins, but both cells are emptied and a single player object is made.
TEST_F(LevelTest, TheLastStartCellIsThePlayerAndAllBecomeEmpty) {
    levelCell(3, 2) = 36;
    levelCell(1, 5) = 39;
    setUpLevel();
    EXPECT_FLOAT_EQ(playerX, 33);
    EXPECT_FLOAT_EQ(playerY, 150);
    EXPECT_EQ(playerColor, 4);
    EXPECT_EQ(baseColor, 4);
    EXPECT_EQ(gridCell(4, 3), 34);
    EXPECT_EQ(gridCell(2, 6), 34);
    ASSERT_NE(objectList.head, nullptr);
    EXPECT_EQ(objectList.head->code, 39);
    EXPECT_EQ(objectList.head->next, nullptr);
}

// A target is its cell's corner plus (7, 5), so the start at (66, 30) gives (73, 35). Code 53 is
// the exit with index 53 - 51 = 2, which moves that one target and leaves the other four at the
// start.
TEST_F(LevelTest, TeleportTargetsDefaultToTheStartUnlessAnExitExists) {
    levelCell(2, 1) = 37;  // start at (66, 30)
    levelCell(10, 4) = 53;
    setUpLevel();
    const int expectedX[5] = {73, 73, 10 * 33 + 7, 73, 73};
    const int expectedY[5] = {35, 35, 4 * 30 + 5, 35, 35};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(teleportX[i], expectedX[i]) << i;
        EXPECT_EQ(teleportY[i], expectedY[i]) << i;
    }
}

// The cells are written out of order on purpose: (4, 1) before (2, 1), yet the walker must come
// before the slider in the list. The walker and crawler objects carry codes 65 and 73, not the
// cell codes 58 and 75 they came from. The exit makes no object.
TEST_F(LevelTest, ObjectsAreMadeInScanOrderAndCellsClearedOrKept) {
    levelCell(0, 0) = 35;
    levelCell(4, 1) = 42;  // slider right
    levelCell(2, 1) = 58;  // walker door
    levelCell(6, 2) = 75;  // crawler heading 2
    levelCell(8, 2) = 47;  // teleport entrance
    levelCell(9, 2) = 52;  // teleport exit
    levelCell(1, 3) = 21;
    levelCell(2, 3) = 27;
    levelCell(3, 3) = 28;  // a colour switch is not counted
    levelCell(3, 4) = 44;  // slider left
    setUpLevel();

    struct Expected {
        ObjectKind kind;
        int code;
        float x, y;
        int width;
        bool harmful;
    };
    const Expected expected[] = {
        {ObjectKind::Player, 35, 0, 0, 33, false},    {ObjectKind::Walker, 65, 66, 30, 33, true},
        {ObjectKind::Slider, 42, 132, 30, 44, true},  {ObjectKind::Crawler, 73, 198, 60, 33, true},
        {ObjectKind::Pulser, 47, 264, 60, 33, false}, {ObjectKind::Slider, 44, 99, 120, 44, true},
    };
    // The fatal check on each step ends the test at a short list, so the pointers followed after
    // this loop are known to exist.
    GameObject* o = objectList.head;
    for (const Expected& e : expected) {
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->kind, e.kind);
        EXPECT_EQ(o->code, e.code);
        EXPECT_FLOAT_EQ(o->x, e.x);
        EXPECT_FLOAT_EQ(o->y, e.y);
        EXPECT_EQ(o->width, e.width);
        EXPECT_EQ(o->harmful, e.harmful);
        o = o->next;
    }
    EXPECT_EQ(o, nullptr);

    GameObject* walker = objectList.head->next;
    EXPECT_FLOAT_EQ(walker->p2, 66);
    EXPECT_FLOAT_EQ(walker->p3, 0);
    EXPECT_FLOAT_EQ(walker->p4, 3);
    EXPECT_FLOAT_EQ(walker->p5, 66);
    EXPECT_FLOAT_EQ(walker->p6, 30);
    GameObject* crawler = walker->next->next;
    // The heading is the cell code's distance from 73: 75 - 73 = 2.
    EXPECT_FLOAT_EQ(crawler->p4, 2);
    GameObject* pulser = crawler->next;
    // The starting phase may vary, so the test pins its range and that it is a whole number, not
    // one value.
    EXPECT_GE(pulser->p1, 0);
    EXPECT_LT(pulser->p1, 30);
    EXPECT_EQ(pulser->p1, float(int(pulser->p1)));

    EXPECT_EQ(gridCell(3, 2), 58);   // walker door kept
    EXPECT_EQ(gridCell(5, 2), 34);   // slider cleared
    EXPECT_EQ(gridCell(7, 3), 34);   // crawler cleared
    EXPECT_EQ(gridCell(9, 3), 47);   // entrance kept
    EXPECT_EQ(gridCell(10, 3), 52);  // exit kept
    EXPECT_EQ(gridCell(2, 4), 21);   // counted block kept
    EXPECT_EQ(blocksLeft, 2);
}

// Breaking a block changes the grid and not the buffer, so a second set-up can bring it back. The
// count has to start again from zero: adding to the leftover 1 would give 3.
TEST_F(LevelTest, RestartRestoresBrokenBlocksAndRecountsThem) {
    levelCell(3, 3) = 22;
    levelCell(4, 3) = 23;
    setUpLevel();
    gridCell(4, 4) = 34;
    blocksLeft = 1;
    setUpLevel();
    EXPECT_EQ(gridCell(4, 4), 22);
    EXPECT_EQ(blocksLeft, 2);
}

// The index is reduced modulo 16, and the patterns lie four to a row, each 99 by 90 pixels. For 21
// that is 21 % 16 = 5, column 1 and row 1, so the corner is (99, 90).
TEST_F(LevelTest, BackgroundIndexIsReducedAndItsCornerComputed) {
    struct Case {
        int stored, index, originX, originY;
    };
    // A negative index keeps its value but has no pattern: it shows pattern 0.
    const Case cases[] = {{21, 5, 99, 90}, {3, 3, 297, 0}, {15, 15, 297, 270}, {127, 15, 297, 270}, {-3, -3, 0, 0}};
    for (const Case& c : cases) {
        backgroundIndex = c.stored;
        setUpLevel();
        EXPECT_EQ(backgroundIndex, c.index) << c.stored;
        EXPECT_EQ(backgroundOriginX, c.originX) << c.stored;
        EXPECT_EQ(backgroundOriginY, c.originY) << c.stored;
    }
}

// Each value is first set to something set-up must change, so a forgotten reset shows. The clock
// is far from zero to prove that both ticks are taken from the host.
TEST_F(LevelTest, SetUpResetsControlStateClockAndView) {
    playerVX = 2.5f;
    playerDirY = -1;
    steerLock = 5;
    iced = wildMode = 1;
    headless.clock = 12345;
    levelCell(23, 19) = 38;  // bottom-right quadrant
    setUpLevel();
    EXPECT_FLOAT_EQ(playerVX, 0);
    EXPECT_FLOAT_EQ(playerDirY, 1);
    EXPECT_FLOAT_EQ(steerLock, 0);
    EXPECT_EQ(iced, 0);
    EXPECT_EQ(wildMode, 0);
    EXPECT_EQ(lastTick, 12345u);
    EXPECT_EQ(prevTick, 12345u);
    EXPECT_EQ(viewX, 160);
    EXPECT_EQ(viewY, 120);
}

// Unlike setUpLevel, this leaves start, slider and crawler codes in the grid and makes no objects,
// but it still computes the background corner: index 6 is column 2, row 1.
TEST_F(LevelTest, ApplyLevelBufferShowsRawCodesWithoutObjects) {
    levelCell(0, 0) = 36;
    levelCell(1, 0) = 42;
    levelCell(2, 0) = 73;
    backgroundIndex = 6;
    applyLevelBuffer();
    EXPECT_EQ(gridCell(1, 1), 36);
    EXPECT_EQ(gridCell(2, 1), 42);
    EXPECT_EQ(gridCell(3, 1), 73);
    EXPECT_EQ(backgroundOriginX, 198);
    EXPECT_EQ(backgroundOriginY, 90);
    EXPECT_EQ(objectList.head, nullptr);
}

}  // namespace
