// Object behaviours: sliders, debris, pulsers, walkers, crawlers and sparks, and the update loop.
#include <gtest/gtest.h>

#include "game/behaviours.h"
#include "game/block_hits.h"
#include "play_fixture.h"

namespace {

class Objects : public PlayTest {
protected:
    static GameObject* add(ObjectKind kind, int code, float x, float y) {
        GameObject* o = newObject();
        o->kind = kind;
        o->code = code;
        o->x = x;
        o->y = y;
        appendObject(o);
        return o;
    }
};

TEST_F(Objects, InTheEditorOnlyThePlayerObjectIsUpdated) {
    start();  // the program starts in the editor
    frameFactor = 1;
    playerX = 123;
    for (int i = 0; i < 10; ++i) add(ObjectKind(i % 6 + 1), 42, 50, 50);
    updateObjects();
    EXPECT_EQ(player()->x, 123);
    for (const GameObject* o = player()->next; o; o = o->next) {
        EXPECT_EQ(o->x, 50);
        EXPECT_EQ(o->p1, 0);
    }
}

TEST_F(Objects, ARemovedObjectDoesNotStopTheWalk) {
    play({"p0"});
    frameFactor = 1;
    GameObject* gone = add(ObjectKind::Debris, 7, 900, 10);  // off the playfield: removed
    GameObject* after = add(ObjectKind::Debris, 7, 10, 10);
    updateObjects();
    EXPECT_FALSE(gone->inList);
    EXPECT_EQ(after->y, 10 + 0.2f);
    EXPECT_EQ(player()->next, after);
    EXPECT_EQ(after->prev, player());
}

TEST_F(Objects, ASliderTurnsWhenItsFrontReachesASolidCell) {
    play({"p0", "", "", "", "", "", "", "", "", "", "", "",
          "## ## ## ## ## ## ## ## ## ## ## ## ## ## ## ## ## ## "
          "## ## ## ## ## .."});
    GameObject* s = add(ObjectKind::Slider, 42, 700, 330);  // row 11: column 23 empty, border beyond
    s->width = 44;
    frameFactor = 1;
    int n = 0;
    while (s->code == 42 && n < 100) {
        updateObjects();
        ++n;
    }
    EXPECT_EQ(s->x + 44, 792);  // turned on the frame its front reached the border
    updateObjects();
    EXPECT_EQ(s->x, 747);
}

TEST_F(Objects, DebrisFallsUntilItsFallSpeedReaches5AndLeavesBelowOrAside) {
    play({"p0"});
    frameFactor = 1;
    GameObject* a = add(ObjectKind::Debris, 7, 100, 100);
    debrisVY(a) = 4.9f;
    debrisGravity(a) = 0.1f;
    GameObject* b = add(ObjectKind::Debris, 7, 200, 100);
    debrisVY(b) = 5.0f;
    updateObjects();
    EXPECT_FLOAT_EQ(debrisVY(a), 5.2f);
    EXPECT_FLOAT_EQ(debrisVY(b), 5.0f);
    updateObjects();
    EXPECT_FLOAT_EQ(debrisVY(a), 5.2f);
    GameObject* high = add(ObjectKind::Debris, 7, 100, -500);  // above the playfield: stays
    debrisVY(high) = -1;
    updateObjects();
    EXPECT_TRUE(high->inList);
    for (int i = 0; i < 400; ++i) updateObjects();
    EXPECT_EQ(count(ObjectKind::Debris), 0);
}

TEST_F(Objects, APulserScrollsAndJumpsBackEvery30Units) {
    play({"p0", "", "t1"});
    GameObject* p = first(ObjectKind::Pulser);
    ASSERT_NE(p, nullptr);
    pulserPhase(p) = 28;
    frameFactor = 1.5f;
    updateObjects();
    EXPECT_FLOAT_EQ(pulserPhase(p), 29.5f);
    updateObjects();
    EXPECT_FLOAT_EQ(pulserPhase(p), 0);
}

TEST_F(Objects, EightSparksSpiralOutAndGoTogether) {
    play({"p0"});
    playerX = 300;
    playerY = 300;
    burstSparks();
    frameFactor = 1;
    updateObjects();
    const GameObject* s = first(ObjectKind::Spark);
    EXPECT_FLOAT_EQ(s->p1, 0.04f);
    EXPECT_FLOAT_EQ(s->p2, 1);
    int n = 1;
    while (count(ObjectKind::Spark) == 8 && n < 1000) {
        updateObjects();
        ++n;
    }
    EXPECT_EQ(count(ObjectKind::Spark), 0);  // all in the same frame
    EXPECT_EQ(n, 151);                       // the radius passed 150
}

// Walkers. The door stands at playfield (1, 10) unless a test says otherwise.
TEST_F(Objects, AWalkerOnSolidGroundWalksRightAtOnceAndOneOverAGapFalls) {
    std::vector<std::string> rows(20, "");
    rows[0] = "p0";
    rows[10] = ".. WD .. .. .. .. .. .. WD";
    rows[11] = "## ## ## ## ## ## ## ## ..";
    rows[16] = "## ## ## ## ## ## ## ## ## ##";
    play(rows);
    GameObject* onGround = first(ObjectKind::Walker);
    GameObject* overGap = onGround->next;
    frames(1);
    EXPECT_EQ(walkerState(onGround), 1);
    EXPECT_EQ(onGround->x, 33 + 2);
    EXPECT_EQ(walkerState(overGap), 3);
    framesUntil([&] { return walkerState(overGap) != 3; }, 200);
    EXPECT_EQ(overGap->y, 15 * 30);  // landed on the floor of row 16
}

TEST_F(Objects, AWalkerTurnsAtAWallAndBreaksBreakableNeighboursWhenBoxedIn) {
    std::vector<std::string> rows(20, "");
    rows[0] = "p0 .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. b5";
    rows[10] = ".. WD .. ## .. .. HB WD k3";
    rows[11] = "## ## ## ## ## ## ## ## ##";
    play(rows);
    GameObject* turner = first(ObjectKind::Walker);
    GameObject* boxed = turner->next;
    frames(2);                   // the boxed walker decides in its second update
    EXPECT_EQ(cell(6, 10), 34);  // both neighbours broken
    EXPECT_EQ(cell(8, 10), 34);
    EXPECT_EQ(walkerState(boxed), 1);  // free again in the same frame: walks right...
    EXPECT_EQ(boxed->x, 7 * 33);       // ...without having moved
    framesUntil([&] { return walkerState(turner) == 2; }, 100);
    EXPECT_EQ(turner->x, 2 * 33 - 2);  // turned at the wall, snapped, then one step left
    EXPECT_EQ(cell(3, 10), 7);         // a wall is not broken
}

TEST_F(Objects, AWalkerLandingInTheBottomRowsBurstsAndIsBackAtItsDoor) {
    std::vector<std::string> rows(20, "");
    rows[0] = "p0";
    rows[3] = ".. .. .. .. WD";
    play(rows);
    GameObject* w = first(ObjectKind::Walker);
    framesUntil([&] { return count(ObjectKind::Debris) > 0; }, 400);
    EXPECT_EQ(w->x, 4 * 33);
    EXPECT_NEAR(w->y, 3 * 30, 2.01);  // back at the door, falling again
    EXPECT_EQ(walkerState(w), 3);
    EXPECT_EQ(w->code, 65);
    const GameObject* piece = first(ObjectKind::Debris);
    EXPECT_GE(piece->code, 65);  // pieces with its picture as it was
    EXPECT_LE(piece->code, 71);
    EXPECT_FLOAT_EQ(piece->y, 19 * 30 - 3 + 0.2f);  // from the bottom row, moved once already
    EXPECT_EQ(cell(4, 19), 34);                     // the cell keeps its code
}

// A door in one of the two bottom rows, on the ground: landing there is being at home already,
// so the walker walks off instead of bursting again in every frame.
TEST_F(Objects, AWalkerWhoseDoorIsInTheBottomRowsWalksOffWithoutBursting) {
    for (const int doorRow : {18, 19}) {
        SCOPED_TRACE(doorRow);
        std::vector<std::string> rows(20, "");
        rows[0] = "p0";
        rows[doorRow] = ".. .. .. .. WD";
        if (doorRow == 18) rows[19] = "## ## ## ## ## ## ## ## ## ## ## ##";
        play(rows);
        GameObject* w = first(ObjectKind::Walker);
        frames(30);
        EXPECT_EQ(count(ObjectKind::Debris), 0);
        EXPECT_EQ(soundCount("EXPLOSIONFLYER"), 0);
        EXPECT_EQ(walkerState(w), 1);
        EXPECT_GT(w->x, 4 * 33 + 50);
        EXPECT_EQ(w->y, doorRow * 30);
        TearDown();
        SetUp();
    }
}

TEST_F(Objects, AWalkerFallingThroughAnOpenedBottomGateGoesHomeFromTheBorder) {
    std::vector<std::string> rows(20, "");
    rows[0] = "p0";
    rows[3] = ".. .. .. .. WD";
    rows[19] = ".. .. .. .. G0";
    play(rows);
    openGate(4 * 33, 19 * 30);
    ASSERT_EQ(gridCell(5, 21), 83);
    GameObject* w = first(ObjectKind::Walker);
    float lowest = 0;
    framesUntil(
        [&] {
            lowest = std::max(lowest, w->y);
            return w->y < lowest;
        },
        400);
    EXPECT_EQ(lowest, 20 * 30);      // stood in the border cell
    EXPECT_EQ(gridCell(5, 21), 83);  // which keeps its code
}

// Crawlers.
TEST_F(Objects, ACrawlerRunsAlongTheFloorOfACorridorAndReversesAtItsEnd) {
    std::vector<std::string> rows(20, "");
    rows[0] = "p0";
    rows[9] = "## ## ## ## ## ## ##";
    rows[10] = ".. ## .. .. .. c3 ##";  // heading left, the floor is its wall side
    rows[11] = "## ## ## ## ## ## ##";
    play(rows);
    GameObject* c = first(ObjectKind::Crawler);
    framesUntil([&] { return crawlerHeading(c) != 3; }, 300);
    EXPECT_EQ(crawlerHeading(c), 1);  // reversed
    EXPECT_EQ(c->x, 2 * 33);
    EXPECT_EQ(c->y, 10 * 30);
}

TEST_F(Objects, ACrawlerBoxedInOnFourSidesStaysStopped) {
    std::vector<std::string> rows(20, "");
    rows[0] = "p0";
    rows[9] = ".. .. ##";
    rows[10] = ".. ## c0 ##";
    rows[11] = ".. .. ##";
    play(rows);
    GameObject* c = first(ObjectKind::Crawler);
    frames(30);
    EXPECT_EQ(crawlerHeading(c), 0);
    EXPECT_EQ(c->x, 2 * 33);
    EXPECT_EQ(c->y, 10 * 30);
}

TEST_F(Objects, ACrawlerBesideWhirlpoolsBreaksThemAllAndBursts) {
    std::vector<std::string> rows(20, "");
    rows[0] = "p0";
    rows[9] = ".. .. .. WP";
    rows[10] = "c1 .. .. .. WP";
    rows[11] = "## ## ## ## ##";
    play(rows);
    headless.playedSounds.clear();
    framesUntil([] { return count(ObjectKind::Crawler) == 0; }, 300);
    EXPECT_EQ(count(ObjectKind::Crawler), 0);
    EXPECT_EQ(cell(3, 9), 34);
    EXPECT_EQ(cell(4, 10), 34);
    EXPECT_EQ(soundCount("FLUSHSOUND"), 2);
    EXPECT_EQ(soundCount("EXPLOSIONFEIND"), 1);
    int ownPicture = 0;
    for (const GameObject* o = player(); o; o = o->next) ownPicture += o->kind == ObjectKind::Debris && o->code >= 73;
    EXPECT_EQ(ownPicture, 4);
    EXPECT_EQ(cell(3, 10), 34);
}

}  // namespace
