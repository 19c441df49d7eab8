// What a host keeps: one that does not override the test hooks records no sounds and fails
// nothing, however long it runs.
#include <gtest/gtest.h>
#include <malloc.h>

#include "platform/host.h"
#include "platform/input.h"
#include "platform/window.h"
#include "sound/sound.h"

namespace {

// A host with only what every host must provide, as the real one: the test hooks keep their
// default bodies.
class PlainHost : public Host {
public:
    void desktopSize(int* width, int* height) override { *width = 640, *height = 480; }
    bool openWindow(const char*) override { return true; }
    void closeWindow() override {}
    bool acceptsMode(int, int, int) override { return true; }
    void present(const Surface&) override {}
    void pumpEvents() override {}
    bool readKeyboard(uint8_t[256]) override { return false; }
    bool readMouse(MouseState*) override { return false; }
    uint32_t ticks() override { return 0; }
    void messageBox(const char*, const char*) override {}
    bool openAudio(int* sampleRate) override { return *sampleRate = 44100, true; }
    void closeAudio() override {}
    void lockAudio() override {}
    void unlockAudio() override {}
};

// Bytes allocated, counting the large blocks that the allocator maps on their own.
size_t heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

TEST(PlainHostTest, FailsNothingAndKeepsNoRecordOfTheSoundsPlayed) {
    setHost(nullptr);
    EXPECT_FALSE(faultHits(FaultOp::CreateSurface)) << "no host set";
    PlainHost plain;
    setHost(&plain);
    for (int op = 0; op < int(FaultOp::Count); ++op) EXPECT_FALSE(faultHits(FaultOp(op))) << "operation " << op;

    Window window{nullptr, false};
    initSound(&window);
    ASSERT_EQ(soundAvailable, 1);
    ASSERT_NE(BOUNCESOUND, nullptr);
    playSoundTuned(BOUNCESOUND, 0, -1000, 400);
    // A record of every play would hold 100,000 entries here, megabytes of them.
    const size_t before = heapInUse();
    for (int i = 0; i < 100000; ++i) playSoundTuned(BOUNCESOUND, 0.5f, -1000, float(i % 50 * 400));
    EXPECT_LT(heapInUse(), before + 64 * 1024);
    releaseSound();
    setHost(nullptr);
}

}  // namespace
