// The headless host's shown picture, read in place between frames, against a copy taken at each
// present: a screenshot without per-frame copies must show exactly what was presented.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/input.h"
#include "platform/surface.h"
#include "program_fixture.h"

namespace {

// Copies every presented picture, as the host did before it read pictures in place.
class CopyingHost : public HeadlessHost {
public:
    std::vector<uint8_t> copy;
    void present(const Surface& picture) override {
        HeadlessHost::present(picture);
        copy.assign(picture.pixels(), picture.pixels() + size_t(picture.pitch()) * picture.height());
    }
};

bool sameAsCopy(const CopyingHost& h) {
    const Surface& shown = h.shownPicture();
    const size_t bytes = size_t(shown.pitch()) * shown.height();
    return bytes == h.copy.size() && std::memcmp(shown.pixels(), h.copy.data(), bytes) == 0;
}

struct Ending {
    const char* name;
    std::vector<uint8_t> keys;  // held together for one frame
};
void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

class ShownPictureTest : public ProgramTest, public ::testing::WithParamInterface<Ending> {
protected:
    CopyingHost host;
    // One frame with the keys held, checked against the copy; false once the program ended.
    bool frameWith(std::initializer_list<uint8_t> keys) {
        for (uint8_t k : keys) host.keyDown(k);
        const bool running = runUntilFrame();
        for (uint8_t k : keys) host.keyUp(k);
        EXPECT_TRUE(sameAsCopy(host));
        return running;
    }
};

// Painting, a background change, Tab into play (set up and repainted after the flip), the start
// key, the menu, Tab back, and the program's end: the picture read afterwards is the one shown.
TEST_P(ShownPictureTest, EqualsTheCopyAfterEveryFrameAndAfterTheEnd) {
    setHost(&host);
    start();
    host.moveMouse(100, 60);
    host.setButton(0, true);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(frameWith({}));
    host.setButton(0, false);
    ASSERT_TRUE(frameWith({kKeyF5}));
    ASSERT_TRUE(frameWith({kKeyTab}));
    ASSERT_TRUE(frameWith({}));
    ASSERT_TRUE(frameWith({kKeySpace}));
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(frameWith({}));
    ASSERT_TRUE(frameWith({kKeyEsc}));
    ASSERT_TRUE(frameWith({}));
    ASSERT_TRUE(frameWith({kKeyEsc}));
    ASSERT_TRUE(frameWith({kKeyTab}));
    ASSERT_TRUE(frameWith({}));
    int framesLeft = 3;
    for (uint8_t k : GetParam().keys) host.keyDown(k);
    while (runUntilFrame() && --framesLeft > 0) {}
    ASSERT_GT(framesLeft, 0) << "the program did not end";
    EXPECT_EQ(host.lastPicture, nullptr);
    EXPECT_TRUE(sameAsCopy(host));
}

INSTANTIATE_TEST_SUITE_P(Endings, ShownPictureTest,
                         ::testing::Values(Ending{"F12", {kKeyF12}}, Ending{"AltF4", {kKeyLAlt, kKeyF4}}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
