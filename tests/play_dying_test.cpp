// Death, completion and teleport: the timers, the restarts, harmful objects and the bursts.
#include <gtest/gtest.h>

#include "game/block_hits.h"
#include "game/dying.h"
#include "play_fixture.h"

namespace {

class Dying : public PlayTest {
protected:
    static int fragments() {  // the 5 x 5 pieces of the ball
        int n = 0;
        for (const GameObject* o = objectList.head; o; o = o->next) n += o->kind == ObjectKind::Debris && o->width == 5;
        return n;
    }
    GameObject* addHarmful(float x, float y, int width = 33, int height = 30) {
        GameObject* o = newObject();
        o->kind = ObjectKind::Slider;
        o->harmful = true;
        o->x = x;
        o->y = y;
        o->width = width;
        o->height = height;
        appendObject(o);
        return o;
    }
};

// A skull and the level's only counted block below the ball's cell (5, 5) or beside it.
const std::vector<std::string> kSkullAndBlock = {
    "", "", "", "", "", ".. .. .. .. .. .. SK", ".. .. .. .. .. b0", "", "", "", "p0",
};

TEST_F(Dying, ADeathRestartsAt80AndACompletionAt230TimeUnits) {
    struct Case {
        uint32_t tickMs;
        bool completion;
        int framesToRestart;  // after the frame of the touch
    };
    const Case cases[] = {{15, false, 78}, {45, false, 26}, {15, true, 129}, {45, true, 43}};
    for (const Case& t : cases) {
        SCOPED_TRACE(testing::Message() << t.tickMs << " ms, completion " << t.completion);
        play(kSkullAndBlock, t.tickMs);
        if (t.completion) placeBall(165, 162, 1);  // onto the block
        else placeBall(180, 155, 1, 1);            // into the skull
        frames(1);
        EXPECT_EQ(dyingTimer(player()), (t.completion ? 100 : 1) + frameFactor);
        EXPECT_EQ(player()->code, 34);
        const int n = framesUntil([] { return dyingTimer(objectList.head) == 0; });
        EXPECT_EQ(n, t.framesToRestart);
        // The stored layout is back, with a fresh player.
        EXPECT_EQ(cell(6, 5), 14);
        EXPECT_EQ(cell(5, 6), 21);
        EXPECT_EQ(blocksLeft, 1);
        EXPECT_EQ(dyingTimer(player()), 0);
        EXPECT_EQ(playerX, 0);
        EXPECT_EQ(playerY, 300);
        TearDown();
        SetUp();
    }
}

TEST_F(Dying, AKillInTheFrameOfTheCompletionRestartsAsADeath) {
    play(kSkullAndBlock);
    placeBall(180, 162, 1, 1);  // the block below and the skull to the right at once
    frames(1);
    EXPECT_EQ(blocksLeft, 0);
    EXPECT_EQ(count(ObjectKind::Spark), 8);
    EXPECT_EQ(dyingTimer(player()), 2);  // the skull's 1 overwrote the completion's 100
    EXPECT_EQ(framesUntil([] { return dyingTimer(objectList.head) == 0; }), 78);
}

TEST_F(Dying, AWalkerBreakingTheLastBlockTurnsADeathIntoACompletion) {
    std::vector<std::string> rows(20, "");
    rows[5] = ".. .. .. .. .. .. SK";
    rows[10] = ".. WD .. .. b0";
    rows[11] = "## ## ## ## ## ##";
    rows[15] = "p0";
    play(rows);
    placeBall(180, 155, 1, 1);
    frames(1);
    ASSERT_GT(dyingTimer(player()), 0);
    const int toBreak = framesUntil([] { return blocksLeft == 0; }, 79);
    ASSERT_LT(toBreak, 79) << "the walker should break the block before the death ends";
    EXPECT_EQ(dyingTimer(player()), 100);
    EXPECT_EQ(framesUntil([] { return dyingTimer(objectList.head) == 0; }), 130);
}

TEST_F(Dying, AHarmfulObjectKillsWhenItsRectangleHoldsTheBallsCentreCornersIncluded) {
    play({"p0"});
    GameObject* p = player();
    p->x = 200;
    p->y = 100;  // the centre point is (210, 109)
    GameObject* enemy = addHarmful(210 - 33, 109 - 30);
    touchHarmful();
    EXPECT_EQ(dyingTimer(p), 1);
    EXPECT_EQ(fragments(), 9);
    EXPECT_EQ(soundCount("EXPLOSIONBIG"), 1);
    dyingTimer(p) = 0;
    enemy->x -= 1;  // one pixel short
    touchHarmful();
    EXPECT_EQ(dyingTimer(p), 0);
    enemy->harmful = false;  // a harmless object never kills
    enemy->x += 1;
    touchHarmful();
    EXPECT_EQ(dyingTimer(p), 0);
    // Two harmful objects over the point: one burst, one sound.
    addHarmful(190, 90);
    addHarmful(195, 95);
    touchHarmful();
    EXPECT_EQ(fragments(), 18);
}

TEST_F(Dying, ASkullAndAHarmfulObjectInOneFrameMakeTwoBurstsAndTwoSounds) {
    play(kSkullAndBlock);
    placeBall(180, 155, 1, 1);
    player()->x = playerX;  // the position touchHarmful reads
    player()->y = playerY;
    addHarmful(playerX, playerY);
    frames(1);
    EXPECT_EQ(fragments(), 18);
    // NOTE: the explosion's one buffer does not restart while it sounds, so the record holds
    // the first of the two requests only.
    EXPECT_EQ(soundCount("EXPLOSIONBIG"), 1);
    EXPECT_EQ(dyingTimer(player()), 2);
}

TEST_F(Dying, TheBurstTakesThePlayersPictureOrATeleportsColour) {
    play({"p0"});
    player()->code = 37;
    const struct { int look, code; } cases[] = {{-1, 37}, {0, 38}, {1, 36}, {2, 39}, {3, 40}, {4, 35}, {7, 35}};
    for (const auto& t : cases) {
        burstPlayer(t.look);
        const GameObject* o = objectList.tail;
        for (int i = 0; i < 8; ++i) o = o->prev;  // the first of the nine
        EXPECT_EQ(o->code, t.code) << t.look;
        EXPECT_EQ(o->x, player()->x + 5);
        EXPECT_EQ(o->srcX, 2);
        EXPECT_EQ(o->p1, -1);
        EXPECT_EQ(o->p2, -4);
        EXPECT_EQ(objectList.tail->x, player()->x + 15);  // made column by column
        EXPECT_EQ(objectList.tail->p2, -2);
    }
}

TEST_F(Dying, ATeleportTakes29FramesAtAnyFrameRate) {
    for (const uint32_t tickMs : {15u, 45u}) {
        SCOPED_TRACE(tickMs);
        play({"", "", "", "", "", ".. .. .. .. .. t0", "", "", "", "", "p0 .. .. .. .. .. .. .. .. .. x0"}, tickMs);
        placeBall(165, 140, 1);  // the centre probe enters the entrance in this frame
        playerColor = baseColor = 2;
        frames(1);
        ASSERT_GT(teleportTimer(player()), 0);
        EXPECT_EQ(fragments(), 9);  // the first burst, in the entrance's colour
        EXPECT_EQ(first(ObjectKind::Debris)->code, 38);
        EXPECT_EQ(playerX, 10 * 33 + 7);
        EXPECT_EQ(playerY, 10 * 30 + 5);
        int n = 1;
        while (teleportTimer(player()) > 0 && n < 100) {
            EXPECT_EQ(player()->code, 34);
            EXPECT_EQ(playerVX, 0);
            frames(1);
            ++n;
        }
        EXPECT_EQ(n, 29);
        EXPECT_EQ(player()->code, 35 + 2);  // shown again in the last frame
        EXPECT_EQ(objectList.tail->kind, ObjectKind::Debris);
        // The second burst at the target, already moved once by this frame's update.
        EXPECT_EQ(objectList.tail->x, float(10 * 33 + 7 + 15) + frameFactor);
        TearDown();
        SetUp();
    }
}

}  // namespace

// Tab back to the editor in the middle of a death, a completion or a teleport: the editor takes
// over at once and shows the level as stored; the ball's timers do not run on in the editor.
TEST_F(Dying, TabIntoTheEditorWhileDyingOrTeleportingHandsOverAtOnce) {
    struct Case {
        const char* what;
        float x, y, dirY, vx;
    };
    const Case cases[] = {
        {"dying on a skull", 180, 155, 1, 1},
        {"completing on the last block", 165, 162, 1, 0},
        {"teleporting", 325, 140, 1, 0},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        std::vector<std::string> rows = kSkullAndBlock;
        rows.resize(20);
        rows[5] += " .. .. .. t0";
        rows[12] = ".. S> .. .. .. .. .. .. .. .. .. x0";
        play(rows);
        placeBall(t.x, t.y, t.dirY, t.vx);
        frames(1);
        ASSERT_TRUE(dyingTimer(player()) > 0 || teleportTimer(player()) > 0);
        tap(kKeyTab);
        ASSERT_EQ(editorMode, 1);
        EXPECT_EQ(dyingTimer(player()), 0);
        EXPECT_EQ(teleportTimer(player()), 0);
        // The editor's step runs: the mouse moves the cursor.
        const float cursorX = playerX;
        headless.moveMouse(40, 0);
        frames(1);
        EXPECT_NE(playerX, cursorX);
        frames(300);  // past any restart the timers would have made
        EXPECT_EQ(editorMode, 1);
        EXPECT_EQ(startWait, 0);
        EXPECT_EQ(cell(0, 10), 35);  // the start cell and the slider still show as stored
        EXPECT_EQ(cell(1, 12), 42);
        TearDown();
        SetUp();
    }
}
