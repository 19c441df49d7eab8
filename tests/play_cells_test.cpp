// The ball's cell rules: what each touched cell does, the bounces and their sounds, the edge cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "level/level_file.h"
#include "play_fixture.h"
#include "ui/level_load.h"

namespace {

enum class Side { Below, Above, Left, Right };

// The ball in cell (5, 5), one frame short of touching the neighbour on `side`.
void placeNextTo(Side side) {
    switch (side) {
    case Side::Below: placeBall(165, 162, 1); break;
    case Side::Above: placeBall(165, 148, -1); break;
    case Side::Left: placeBall(163, 155, 1, -1); break;
    case Side::Right: placeBall(180, 155, 1, 1); break;
    }
}
void neighbourOf(Side side, int* c, int* r) {
    *c = side == Side::Left ? 4 : side == Side::Right ? 6 : 5;
    *r = side == Side::Above ? 4 : side == Side::Below ? 6 : 5;
}

// A level with one cell of `code` beside the ball's cell (5, 5); the start is far away.
std::vector<std::string> levelWith(Side side, const std::string& name) {
    std::vector<std::string> rows(20, "");
    rows[15] = "p0";
    rows[18] = ".. .. .. .. .. .. .. .. .. .. .. .. b5";  // so that no break here completes the level
    int c, r;
    neighbourOf(side, &c, &r);
    std::string row;
    for (int i = 0; i < c; ++i) row += ".. ";
    rows[r] = row + name;
    return rows;
}

class CellRules : public PlayTest {};

TEST_F(CellRules, EachCellActsOnTheBallAsItsRoleSays) {
    struct Case {
        const char* what;
        const char* name;
        Side side;
        int colour;
        int wild;
        int cellAfter;    // the neighbour's code after the frame
        int colourAfter;  // playerColor after the frame (-1: not checked, wild flickers)
        bool killed;
        const char* sound;  // one sound that must have played
    };
    const Case cases[] = {
        {"a wall only bounces", "##", Side::Below, 0, 0, 7, 0, false, "BOUNCESOUND"},
        {"a hard block stands", "HB", Side::Below, 2, 0, 13, 2, false, "BOUNCESOUND"},
        {"a hard block breaks when wild", "HB", Side::Below, 2, 1, 34, 2, false, "EXPLOSIONFLYER"},
        {"the plain skull kills any colour", "SK", Side::Above, 3, 0, 34, -1, true, "EXPLOSIONBIG"},
        {"a skull of the ball's colour kills", "k2", Side::Left, 2, 0, 34, -1, true, "EXPLOSIONBIG"},
        {"a skull of another colour only bounces", "k2", Side::Left, 1, 0, 17, 1, false, "BOUNCESOUND"},
        {"any skull kills a wild ball", "k2", Side::Right, 1, 1, 34, -1, true, "EXPLOSIONBIG"},
        {"a block of the ball's colour breaks", "b1", Side::Below, 1, 0, 34, 1, false, "EXPLOSIONFLYER"},
        {"a block of another colour only bounces", "b1", Side::Below, 4, 0, 22, 4, false, "BOUNCESOUND"},
        {"the rainbow block breaks for any colour", "RB", Side::Right, 5, 0, 34, 5, false, "EXPLOSIONFLYER"},
        {"a gem gives its colour", "g4", Side::Below, 0, 0, 32, 4, false, "COLORSWITCH"},
        {"a wild ball breaks the gem instead", "g4", Side::Above, 0, 1, 34, 0, false, "EXPLOSIONFLYER"},
        {"ice whitens the ball", "IC", Side::Below, 3, 0, 57, 6, false, "BOUNCESOUND"},
        {"a bomb breaks and makes the ball wild", "BM", Side::Left, 3, 0, 34, -1, false, "EXPLOSIONFLYER"},
        {"a gate opens from the side", "G3", Side::Right, 0, 0, 83, 0, false, "EXPLOSIONFLYER"},
        {"a gate from below only bounces", "G3", Side::Above, 0, 0, 107, 0, false, "BOUNCESOUND"},
        {"a gate from above only bounces", "G3", Side::Below, 0, 0, 107, 0, false, "BOUNCESOUND"},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        play(levelWith(t.side, t.name));
        placeNextTo(t.side);
        playerColor = baseColor = t.colour;
        wildMode = t.wild;
        frames(1);
        int c, r;
        neighbourOf(t.side, &c, &r);
        EXPECT_EQ(cell(c, r), t.cellAfter);
        if (t.colourAfter >= 0) {
            EXPECT_EQ(playerColor, t.colourAfter);
        }
        EXPECT_EQ(dyingTimer(player()) > 0, t.killed);
        EXPECT_GE(soundCount(t.sound), 1);
        TearDown();
        SetUp();
    }
}

TEST_F(CellRules, BouncesTurnTheBallAndTuneTheSoundByTheCode) {
    struct Case {
        Side side;
        const char* name;
        float dirY, vx;  // after the bounce
        int pan;         // of the bounce sound, -10000 .. 10000
    };
    const Case cases[] = {
        {Side::Below, "##", -1, 0, 0},
        {Side::Above, "##", 1, 0, 0},
        {Side::Left, "##", 1, 1, -10000},
        {Side::Right, "##", 1, -1, 10000},
    };
    for (const Case& t : cases) {
        play(levelWith(t.side, t.name));
        placeNextTo(t.side);
        frames(1);
        EXPECT_EQ(playerDirY, t.dirY);
        EXPECT_EQ(playerVX, t.vx);
        ASSERT_EQ(headless.playedSounds.size(), 1u);
        EXPECT_EQ(headless.playedSounds[0].name, "BOUNCESOUND");
        EXPECT_EQ(headless.playedSounds[0].pan, t.pan);
        EXPECT_EQ(headless.playedSounds[0].volume, -1000);
        if (t.side == Side::Left || t.side == Side::Right) {
            EXPECT_EQ(steerLock, 1);
        }
        TearDown();
        SetUp();
    }
    // The pitch: code % 50 * 400 Hz above the wave's own rate.
    play(levelWith(Side::Below, "##"));
    placeNextTo(Side::Below);
    frames(1);
    const int wallRate = headless.playedSounds.at(0).frequency;
    TearDown();
    SetUp();
    play(levelWith(Side::Below, "k1"));
    placeNextTo(Side::Below);
    frames(1);
    EXPECT_EQ(headless.playedSounds.at(0).frequency - wallRate, (16 - 7) * 400);
}

TEST_F(CellRules, SteeringKeysAccelerateAndTheThirdIdleFrameStops) {
    play({"p0"});
    placeBall(300, 300);
    headless.keyDown(kKeyLeft);
    frames(2);
    EXPECT_FLOAT_EQ(playerVX, -1.0f);
    headless.keyDown(kKeyRight);  // both held: they cancel, and the keys count as steering
    frames(3);
    EXPECT_FLOAT_EQ(playerVX, -1.0f);
    EXPECT_EQ(idleFrames, 0);
    headless.keyUp(kKeyLeft);
    headless.keyUp(kKeyRight);
    frames(2);
    EXPECT_FLOAT_EQ(playerVX, -1.0f);  // kept for two idle frames
    frames(1);
    EXPECT_FLOAT_EQ(playerVX, 0.0f);
    headless.keyDown(kKeyKp6);
    frames(10);
    EXPECT_FLOAT_EQ(playerVX, 3.0f);  // clamped
    // Space or a Shift key doubles the vertical speed while held.
    headless.keyDown(kKeyRShift);
    const float y = playerY;
    frames(1);
    EXPECT_EQ(verticalSpeed, 2);
    EXPECT_FLOAT_EQ(playerY - y, 2 * playerDirY);
}

TEST_F(CellRules, TheLeftEdgeOfThePlayfieldBouncesLikeAWall) {
    play({"", "", ".. p0"});
    placeBall(0, 100, 1, -3);
    frames(1);
    EXPECT_FLOAT_EQ(playerVX, 1.0f);
    ASSERT_EQ(headless.playedSounds.size(), 1u);
    EXPECT_EQ(headless.playedSounds[0].pan, -10000);
}

// A slow frame can carry the ball up to 9 pixels past the left edge. Its top and bottom probes
// (10 and 9 pixels in) then read outside the playfield, which counts as wall, so the ball turns
// in open space: up when only the bottom probe is outside, down when both are (top comes last).
TEST_F(CellRules, FarPastTheLeftEdgeTheTopAndBottomProbesReadWallToo) {
    const struct {
        const char* what;
        uint32_t tickMs;
        float dirY, xAfter, dirYAfter;
    } cases[] = {
        {"a 15 ms frame stops short: only the side bounces", 15, 1, -5.5f, 1},
        {"a 42 ms frame: the bottom probe at x -1 turns it up", 42, 1, -10.9f, -1},
        {"a 45 ms frame: both probes outside, the top one wins", 45, -1, -11.5f, 1},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.what);
        play({"", "", ".. p0"}, t.tickMs);
        placeBall(-2.5f, 390, t.dirY, -3);  // open space in column 0, moving left at full speed
        frames(1);
        EXPECT_NEAR(playerX, t.xAfter, 1e-3);
        EXPECT_EQ(playerVX, 1);  // the side bounce in every case
        EXPECT_EQ(playerDirY, t.dirYAfter);
        TearDown();
        SetUp();
    }
}

TEST_F(CellRules, WithBothSidesOnWallsTheRightBounceComesLast) {
    // A 16-pixel ball reaches both side walls only across a column boundary: the left probe in
    // the wall of column 1, the right probe in the wall of column 2.
    play({"", "", "", "", "", ".. ## ##", "", "", "", "", "p0"});
    placeBall(60, 150, -1, 0);
    frames(1);
    EXPECT_FLOAT_EQ(playerVX, -1.0f);  // leaves moving left at speed 1
    EXPECT_EQ(steerLock, 1);
    EXPECT_EQ(soundCount("BOUNCESOUND"), 1);
}

TEST_F(CellRules, AnIcedOrWildBallIsJudgedByItsBaseColour) {
    for (const bool iced_ : {true, false}) {
        play(levelWith(Side::Below, "b1"));
        placeNextTo(Side::Below);
        baseColor = 1;
        playerColor = iced_ ? 6 : 4;  // what it shows: white, or a flicker colour
        iced = iced_;
        frames(1);
        EXPECT_EQ(cell(5, 6), 34) << iced_;
        EXPECT_EQ(iced, 0);
        TearDown();
        SetUp();
    }
}

TEST_F(CellRules, TwoMatchingBlocksBreakTogetherButWildFreesOnlyTheFirstHit) {
    const std::vector<std::string> rows = {"", "", "", "",  "", ".. .. .. .. .. .. b0", ".. .. .. .. .. b0",
                                           "", "", "", "p0"};
    play(rows);
    placeBall(180, 162, 1, 1);  // bottom probe below, right probe to the right at once
    frames(1);
    EXPECT_EQ(cell(5, 6), 34);
    EXPECT_EQ(cell(6, 5), 34);
    EXPECT_EQ(soundCount("EXPLOSIONFLYER"), 2);
    TearDown();
    SetUp();
    play(rows);
    placeBall(180, 162, 1, 1);
    playerColor = baseColor = 1;
    wildMode = 1;
    frames(1);
    EXPECT_EQ(cell(5, 6), 34);  // bottom comes before right
    EXPECT_EQ(cell(6, 5), 21);
}

TEST_F(CellRules, TwoSkullsMakeTwoBurstsAndOneExplosion) {
    play({"", "", "", "", "", ".. .. .. .. .. .. SK", ".. .. .. .. .. SK", "", "", "", "p0"});
    placeBall(180, 162, 1, 1);
    frames(1);
    int fragments = 0;
    for (const GameObject* o = player(); o; o = o->next) fragments += o->kind == ObjectKind::Debris && o->width == 5;
    EXPECT_EQ(fragments, 18);
    EXPECT_EQ(soundCount("EXPLOSIONBIG"), 1);
    EXPECT_GT(dyingTimer(player()), 0);
}

TEST_F(CellRules, AnUpAndADownArrowTogetherLeaveTheBallMovingDown) {
    play({"", "", "", "", ".. .. .. .. .. ^^", ".. .. .. .. .. vv", "", "", "", "", "p0"});
    placeBall(165, 140, -1);
    frames(1);
    EXPECT_EQ(playerDirY, 1);
    EXPECT_EQ(soundCount("BOUNCESOUND"), 0);  // arrows are not solid
    placeBall(165, 100, 1);                   // into the up arrow alone, from above
    framesUntil([] { return playerDirY < 0; }, 20);
    EXPECT_EQ(playerDirY, -1);
}

TEST_F(CellRules, ATeleportTouchedByAnEdgeProbeOnlyLetsTheBallPass) {
    play({"", "", "", "", "", ".. .. .. .. .. .. t2", "", "", "", "", "p0 .. .. .. .. .. .. .. x2"});
    placeBall(181, 150, 1, 1);  // the right probe in the entrance, the centre not yet
    frames(1);
    EXPECT_EQ(teleportTimer(player()), 0);
    EXPECT_EQ(soundCount("WOOSH"), 0);
    headless.keyDown(kKeyRight);
    const int n = framesUntil([] { return teleportTimer(objectList.head) > 0; }, 20);
    EXPECT_LT(n, 20);
    EXPECT_EQ(soundCount("WOOSH"), 1);
    EXPECT_EQ(playerX, 8 * 33 + 7);  // the exit's cell, plus (7, 5)
    EXPECT_EQ(playerY, 10 * 30 + 5);
}

TEST_F(CellRules, IceHoldsTheLockAndTheSpeedUntilTheNextBounce) {
    play({"", "", "", "",  "", "", ".. .. .. .. .. IC", "", "", "", "", "", "", "", "", ".. .. .. .. .. ##",
          "", "", "", "p0"});
    placeBall(165, 162, 1);
    headless.keyDown(kKeySpace);
    frames(1);
    EXPECT_EQ(iced, 1);
    EXPECT_EQ(steerLock, 99);
    headless.keyUp(kKeySpace);
    headless.keyDown(kKeyLeft);
    const float x = playerX;
    frames(5);
    EXPECT_EQ(verticalSpeed, 2);  // held while iced
    EXPECT_EQ(playerX, x);        // no steering
    EXPECT_EQ(playerColor, 6);
    framesUntil([] { return iced == 0; }, 300);  // the bounce off the floor below ends it
    EXPECT_EQ(playerColor, baseColor);
    frames(1);
    EXPECT_EQ(steerLock, 0);  // 99 + the frame factor is past 20
}

TEST_F(CellRules, WildModeFlickersAndABounceOffAPlainWallKeepsIt) {
    play({"", "", "", "", "", ".. .. .. .. BM",    "", "", "", "",
          "", "", "", "", "", ".. .. .. .. .. ##", "", "", "", "p0"});
    placeNextTo(Side::Left);
    playerColor = baseColor = 2;
    frames(1);
    EXPECT_EQ(wildMode, 1);
    EXPECT_EQ(baseColor, 2);
    framesUntil([] { return playerDirY < 0; }, 400);  // bounced off the wall below
    EXPECT_EQ(wildMode, 1);
}

TEST_F(CellRules, ABounceKeepsWildModeOnlyOffTilesThatTakeNoPartInPlay) {
    const struct {
        const char* name;
        int wildAfter;
    } cases[] = {
        {"7", 1},  {"101", 1}, {"90", 1}, {"107", 1}, {"115", 1}, {"200", 1},  // wall, pipe, background, gate, ...
        {"13", 0}, {"22", 0},  {"41", 0}, {"43", 0},  {"59", 0},  {"65", 0},   // block, fruit, sprites, whirlpool
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        play(levelWith(Side::Below, t.name));
        placeNextTo(Side::Below);
        wildMode = 1;
        frames(1);
        ASSERT_EQ(playerDirY, -1);  // it did bounce
        EXPECT_EQ(wildMode, t.wildAfter);
        TearDown();
        SetUp();
    }
}

TEST_F(CellRules, EscOpensTheMenuWhichHoldsTheBallAndDuringTheWaitTheBannerBobsOn) {
    play({"p0"});
    placeBall(300, 300);
    headless.keyDown(kKeyEsc);
    frames(1);
    EXPECT_EQ(menuOpen, 1);
    const float y = playerY;
    frames(5);
    EXPECT_EQ(playerY, y);
    headless.keyUp(kKeyEsc);
    TearDown();
    SetUp();
    start();
    tap(kKeyTab);
    ASSERT_EQ(startWait, 3);
    headless.keyDown(kKeyEsc);
    frames(1);
    EXPECT_EQ(menuOpen, 1);
    const float bob = bannerBob;
    frames(3);
    EXPECT_NE(bannerBob, bob);
    EXPECT_GT(startWait, 0);
}

}  // namespace

// A gate opened in the bottom row opens the border below it too; the next level's set-up builds
// the border again, so its ball cannot sink out of the playfield there.
TEST_F(CellRules, AGateOpenedInTheBottomRowLeavesNoHoleForTheNextLevel) {
    std::vector<std::string> rows(20, "");
    rows[2] = "p0";
    rows[10] = ".. .. .. .. .. .. .. .. .. .. .. .. b5";
    rows[19] = ".. .. .. .. .. .. G3";
    play(rows);
    placeBall(180, 575, 1, 1);  // in cell (5, 19), one frame short of the gate on its right
    framesUntil([] { return playfieldCell(6, 19) != level_fixture::tileCodeOfName("G3"); }, 20);
    ASSERT_NE(playfieldCell(6, 19), level_fixture::tileCodeOfName("G3")) << "the gate did not open";
    bool hole = false;
    for (int c = 0; c < kGridColumns; ++c) hole |= gridCell(c, kGridRows - 1) != 0;
    ASSERT_TRUE(hole) << "the gate left the border whole: nothing to mend";

    // Another level, loaded and played: the ball falls onto the bottom row under the old gate.
    std::vector<uint8_t> level(kLevelFileSize, 34);
    level[kLevelColumns * 10 + 6] = 35;
    std::ofstream("level_002.lvl", std::ios::binary).write(reinterpret_cast<const char*>(level.data()), kLevelFileSize);
    ASSERT_EQ(loadLevelFrom("level_002.lvl"), 0);
    for (int c = 0; c < kGridColumns; ++c) EXPECT_EQ(gridCell(c, kGridRows - 1), 0) << "column " << c;
    tap(kKeyTab);
    frames(1);
    tap(kKeySpace);
    float lowest = 0;
    for (int i = 0; i < 300; ++i) {
        frames(1);
        lowest = std::max(lowest, playerY);
    }
    EXPECT_LT(lowest, 20 * 30) << "the ball stays in the playfield's rows, above the border";
}
