// The present schedule on a simulated clock: displays that honour vsync at their reported rate
// or a little faster, one that does not, slow frames, and vsync that stops holding.
#include "platform/sdl/frame_pacing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr int64_t kSecond = 1000000000;

struct Display {
    double hz;               // the real refresh rate
    int reportedHz;          // what the display mode says
    bool honoursVsync;       // the present waits for the next vertical blank
    bool vsyncAsked = true;  // the host asked the renderer for vsync
};

struct Frame {
    int64_t shown;   // when the picture reached the display (a vertical blank, or at once)
    int64_t waited;  // our own wait after the present
    int64_t blank;   // the vertical blank the frame was ready for (honoured vsync)
};

// Runs frames of `work` ns each (slow frames where slow(i) says so) through the schedule. The
// simulated sleep wakes 60 us late, as a loaded machine's would.
template <typename Slow>
std::vector<Frame> run(const Display& d, int frames, int64_t work, Slow slow, int stopHonouringAt = -1) {
    PaceState pace;
    startPacing(&pace, kSecond / d.reportedHz, d.vsyncAsked);
    const double blankNs = kSecond / d.hz;
    std::vector<Frame> out;
    int64_t t = 12345;
    for (int i = 0; i < frames; ++i) {
        t += slow(i) ? 5 * work + kSecond / 20 : work;
        Frame f{};
        const bool vsync = d.honoursVsync && (stopHonouringAt < 0 || i < stopHonouringAt);
        f.blank = int64_t(std::ceil(double(t) / blankNs) * blankNs);
        f.shown = vsync ? f.blank : t + 200000;  // a present without vsync takes 0.2 ms
        t = f.shown;
        const int64_t until = paceAfterPresent(&pace, t);
        if (until > t) {
            f.waited = until - t;
            t = until + 60000;
        }
        out.push_back(f);
    }
    return out;
}

auto never = [](int) { return false; };

// Where vsync holds, no frame after the first few misses the blank it was ready for, and we
// never add a wait of our own: at the reported rate and at rates a little off it.
TEST(FramePacing, TrustsVsyncWhereItHoldsAndNeverDelaysAFramePastItsBlank) {
    for (const Display d : {Display{60.0, 60, true}, Display{60.05, 60, true}, Display{144.2, 144, true},
                            Display{59.94, 60, true}, Display{75.0, 60, true}}) {
        SCOPED_TRACE(testing::Message() << d.hz << " Hz reported as " << d.reportedHz);
        const std::vector<Frame> frames = run(d, 20000, 2000000, never);  // minutes of 2 ms frames
        int64_t waitedAfterProbe = 0;
        for (size_t i = kProbeBlocked + 2; i < frames.size(); ++i) {
            waitedAfterProbe += frames[i].waited;
            ASSERT_EQ(frames[i].shown, frames[i].blank) << "frame " << i << " missed its blank";
            ASSERT_LT(frames[i].shown - frames[i - 1].shown, int64_t(1.5 * kSecond / d.hz)) << "frame " << i;
        }
        EXPECT_EQ(waitedAfterProbe, 0);
    }
}

// Without vsync we keep the reported rate on average, never show two frames less than most of an
// interval apart, and never wait longer than one interval.
TEST(FramePacing, WaitsOutTheIntervalWhereVsyncDoesNotHold) {
    for (const int hz : {60, 144}) {
        for (const bool asked : {true, false}) {
            SCOPED_TRACE(testing::Message() << hz << " Hz, vsync asked " << asked);
            const Display d{double(hz), hz, false, asked};
            const int frames = 10 * hz;
            const std::vector<Frame> out = run(d, frames, 3000000 * 60 / hz, never);
            const double seconds = double(out.back().shown - out.front().shown) / kSecond;
            EXPECT_NEAR(seconds, double(frames - 1) / hz, 0.02 + double(kProbeEarly) / hz);
            for (size_t i = kProbeEarly + 1; i < out.size(); ++i) {
                ASSERT_GE(out[i].shown - out[i - 1].shown, kSecond / hz * 9 / 10) << "frame " << i;
                ASSERT_LE(out[i].waited, kSecond / hz) << "frame " << i;
            }
        }
    }
}

// A slow frame is not made up for by a burst: the schedule starts again from it. (The frame right
// after it follows at once, since the wait it would have had went into the slow frame.)
TEST(FramePacing, SlowFramesDoNotMakeTheNextOnesHurry) {
    const Display d{60.0, 60, false};
    auto slow = [](int i) { return i % 100 == 50; };
    const std::vector<Frame> out = run(d, 600, 2000000, slow);
    for (size_t i = kProbeEarly + 1; i < out.size(); ++i) {
        if (slow(int(i) - 1)) continue;
        ASSERT_GE(out[i].shown - out[i - 1].shown, kSecond / 60 * 9 / 10) << "frame " << i;
    }
}

// Vsync that stops holding (a hidden window) hands the pacing back to our own wait.
TEST(FramePacing, VsyncThatStopsHoldingHandsBackToOurWait) {
    const Display d{60.0, 60, true};
    const std::vector<Frame> out = run(d, 1200, 2000000, never, 600);
    for (size_t i = 601; i < out.size(); ++i)
        ASSERT_GE(out[i].shown - out[i - 1].shown, kSecond / 60 * 9 / 10) << "frame " << i;
    const double seconds = double(out[1199].shown - out[600].shown) / kSecond;
    EXPECT_NEAR(seconds, 599.0 / 60, 0.05);
}

}  // namespace
