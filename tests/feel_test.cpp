// The feel of play, one of our additions: a death flashes the ball white and shakes the view, a
// completion shows its "level complete" banner during its pause; none of it under --classic.
#include <gtest/gtest.h>

#include <vector>

#include "additions_fixture.h"
#include "core/classic.h"
#include "play_fixture.h"

namespace {

constexpr uint32_t kWhite16 = 0xFFFF;

// The ball falls from (3, 2) onto a skull two cells below: it dies within a second.
const std::vector<std::string> kSkullBelow = {
    ".. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. ..",
    ".. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. ..",
    ".. .. .. p0 .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. ..",
    ".. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. ..",
    ".. .. .. SK .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. RB .. .. ..",
};
// The ball falls onto the level's only counted block: completed at once.
const std::vector<std::string> kBlockBelow = {
    ".. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. ..",
    ".. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. ..",
    ".. .. .. p0 .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. ..",
    ".. .. .. RB .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. ..",
};

class FeelTest : public PlayTest {
protected:
    void SetUp() override {
        headless.keepFrames = true;
        PlayTest::SetUp();
    }
    int whitePixels(int x0, int y0, int w, int h) const {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) n += headless.lastFrame.pixelAt(x, y) == kWhite16;
        return n;
    }
    // Runs frames until the ball's dying or completion timer starts; false if it never does.
    bool untilTimerStarts() {
        for (int i = 0; i < 400; ++i) {
            frames(1);
            if (player()->p1 > 0) return true;
        }
        return false;
    }
    std::vector<uint32_t> rows(int y0, int y1) const {
        std::vector<uint32_t> out;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < 632; ++x) out.push_back(headless.lastFrame.pixelAt(x, y));
        return out;
    }
};

// Black pixels in the playfield picture's outer rows and columns.
int blackEdgePixels(const Surface& frame) {
    int n = 0;
    for (int y = 0; y < 480; ++y) n += (frame.pixelAt(0, y) == 0) + (frame.pixelAt(631, y) == 0);
    for (int x = 0; x < 632; ++x) n += (frame.pixelAt(x, 0) == 0) + (frame.pixelAt(x, 479) == 0);
    return n;
}

TEST_F(FeelTest, ADeathFlashesTheBallWhiteForThreeFramesAndShakesTheViewWithoutBlackEdges) {
    AdditionsOn on;
    play(kSkullBelow);
    ASSERT_EQ(blackEdgePixels(headless.lastFrame), 0) << "the level itself has black edges";
    ASSERT_TRUE(untilTimerStarts());
    const int bx = int(player()->x), by = int(player()->y);
    std::vector<std::vector<uint32_t>> shaken;
    for (int frame = 0; frame < 5; ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame << " of the death");
        const bool flash = frame < 3;
        if (flash) EXPECT_GT(whitePixels(bx - 4, by - 4, 28, 26), 150) << "no white ball where the ball died";
        else EXPECT_LT(whitePixels(bx - 4, by - 4, 28, 26), 60) << "the flash lasts three frames";
        EXPECT_EQ(blackEdgePixels(headless.lastFrame), 0) << "the shake shows black at the edges";
        shaken.push_back(rows(300, 480));
        frames(1);
    }
    frames(20);  // a quarter second later it is still
    const auto still = rows(300, 480);
    for (const auto& picture : shaken) EXPECT_NE(picture, still) << "the view did not shake";
}

TEST_F(FeelTest, ClassicDeathHasNoFlash) {
    play(kSkullBelow);
    ASSERT_TRUE(untilTimerStarts());
    const int bx = int(player()->x), by = int(player()->y);
    EXPECT_LT(whitePixels(bx - 4, by - 4, 28, 26), 60);
}

TEST_F(FeelTest, ACompletionShowsItsBannerOnlyWithTheAdditions) {
    // The ball is in the upper half: the banner's band lies in the lower one.
    for (const bool additions : {false, true}) {
        classicMode = !additions;
        play(kBlockBelow);
        const auto before = rows(290, 320);
        ASSERT_TRUE(untilTimerStarts());
        frames(2);
        EXPECT_EQ(rows(290, 320) != before, additions) << (additions ? "no banner" : "a banner under --classic");
        finishProgram();
        resetProgramState();
    }
    classicMode = true;
}

}  // namespace
