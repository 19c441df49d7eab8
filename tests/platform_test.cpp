// The platform stand-ins: fast copies and their refusals, colours, resource look-up, input reads, the message queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/headless/headless_host.h"
#include "platform/input.h"
#include "platform/resources.h"
#include "platform/window.h"

namespace {

// Exercises the platform layer without a real screen or input device: surfaces and colours,
// resources, keyboard and mouse reads, and the window's message queue. The surface tests compare
// pixels after a copy, while the input tests feed a HeadlessHost and read the result back through
// InputDevice or the queue. Much of what is checked is refusal: a failing call must report it and
// leave nothing half done or stale.
TEST(Surface, BltFastCopiesOnlyWhatLiesWhollyInsideBothSurfaces) {
    Surface src(8, 8, 16), dst(8, 8, 16);
    // The source pixels hold 1 to 64, none of them 0, so every copied pixel stands out against the
    // cleared destination.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) src.setPixelAt(x, y, uint32_t(y * 8 + x + 1));
    struct Case {
        const char* what;
        int x, y;
        Rect r;
        bool copies;
    };
    // Right and bottom are exclusive, so {0, 0, 8, 8} is the whole surface and {1, 1, 4, 3} covers
    // 3 * 2 = 6 pixels. A rectangle that sticks out is refused, not clipped: two rows at y = 7
    // would end at 9, past the height of 8.
    const Case cases[] = {
        {"inside", 2, 3, {1, 1, 4, 3}, true},
        {"whole", 0, 0, {0, 0, 8, 8}, true},
        {"empty", 0, 0, {2, 2, 2, 5}, false},
        {"inverted", 0, 0, {5, 5, 2, 2}, false},
        {"source past the right", 0, 0, {6, 0, 9, 2}, false},
        {"source above the top", 0, 0, {0, -1, 2, 2}, false},
        {"destination past the bottom", 0, 7, {0, 0, 2, 2}, false},
        {"destination left of the edge", -1, 0, {0, 0, 2, 2}, false},
    };
    for (const Case& c : cases) {
        dst.colorFill(0);
        const Result r = dst.bltFast(c.x, c.y, &src, &c.r, kBltNoColorKey);
        EXPECT_EQ(r == kOk, c.copies) << c.what;
        int changed = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) changed += dst.pixelAt(x, y) != 0;
        if (!c.copies) {
            EXPECT_EQ(changed, 0) << c.what;
            continue;
        }
        const int w = c.r.right - c.r.left, h = c.r.bottom - c.r.top;
        EXPECT_EQ(changed, w * h) << c.what;
        // The count alone would miss a shifted copy, so two opposite corners are compared too. In
        // the first case source (1, 1) lands on (2, 3) and source (3, 2) on (4, 4).
        EXPECT_EQ(dst.pixelAt(c.x, c.y), src.pixelAt(c.r.left, c.r.top)) << c.what;
        EXPECT_EQ(dst.pixelAt(c.x + w - 1, c.y + h - 1), src.pixelAt(c.r.right - 1, c.r.bottom - 1)) << c.what;
    }
}

TEST(Surface, TheSourceColourKeySkipsKeyedPixelsOnlyWhenAsked) {
    Surface src(2, 1, 16), dst(2, 1, 16);
    src.setPixelAt(0, 0, 0xFFE0);
    src.setPixelAt(1, 0, 0x1234);
    src.setColorKey(0xFFE0, 0xFFE0);
    const Rect r{0, 0, 2, 1};
    dst.colorFill(7);
    dst.bltFast(0, 0, &src, &r, kBltSrcColorKey);
    EXPECT_EQ(dst.pixelAt(0, 0), 7u);
    EXPECT_EQ(dst.pixelAt(1, 0), 0x1234u);
    // The key stays set on the source, but without kBltSrcColorKey it is ignored and the keyed
    // pixel overwrites the 7 left by the first copy.
    dst.bltFast(0, 0, &src, &r, kBltWait);
    EXPECT_EQ(dst.pixelAt(0, 0), 0xFFE0u);
}

// Restoring makes the surface usable again but not its contents: the fill of 5 reads back as 0, so
// whoever restores a surface has to draw it again.
TEST(Surface, ALostSurfaceRefusesCopiesUntilRestoredAndHoldsNoPicture) {
    Surface src(2, 2, 16), dst(2, 2, 16);
    dst.colorFill(5);
    dst.markLost();
    EXPECT_EQ(dst.isLost(), kSurfaceLost);
    EXPECT_EQ(dst.bltFast(0, 0, &src, nullptr, 0), kSurfaceLost);
    dst.restore();
    EXPECT_EQ(dst.isLost(), kOk);
    EXPECT_EQ(dst.pixelAt(1, 1), 0u);
    EXPECT_EQ(dst.bltFast(0, 0, &src, nullptr, 0), kOk);
}

// With 5 red, 6 green and 5 blue bits, yellow is 31 << 11 plus 63 << 5, or 0xFFE0. A near yellow
// must not land on that value, or a copy keyed on it would skip the pixel.
TEST(Colours, YellowAndRoundTripsIn16And32Bits) {
    EXPECT_EQ(colorRefToPixel(rgb(255, 255, 0), 16), 0xFFE0u);
    EXPECT_EQ(colorRefToPixel(rgb(255, 255, 0), 32), 0xFFFF00u);
    EXPECT_NE(colorRefToPixel(rgb(250, 245, 0), 16), 0xFFE0u);  // near yellow stays visible
    // These colours use only 0 and 255, which survive 16 bits if the full channel value expands
    // back to 255; a bare shift of 31 would give 248.
    for (ColorRef c : {rgb(0, 0, 0), rgb(255, 255, 255), rgb(255, 0, 0), rgb(0, 0, 255)})
        EXPECT_EQ(pixelToColorRef(colorRefToPixel(c, 16), 16), c);
}

TEST(Resources, AnOverrideAnswersOnlyForItsNameAndTypeUntilTakenAway) {
    const unsigned char bytes[] = {1, 2, 3};
    const ResourceEntry entry = {"TILEMAP", "BITMAP", bytes, sizeof bytes};
    const ResourceEntry* builtIn = findResource("TILEMAP", "BITMAP");
    ASSERT_NE(builtIn, nullptr);
    // The look-up returns this very address, so the local entry has to stay alive until the
    // override is taken away below.
    overrideResource(&entry);
    EXPECT_EQ(findResource("TILEMAP", "BITMAP"), &entry);
    EXPECT_EQ(findResource("TILEMAP", "WAV"), nullptr);
    EXPECT_EQ(findResource("BACKGROUND", "BITMAP")->name, std::string("BACKGROUND"));
    hideResource("TILEMAP");
    EXPECT_EQ(findResource("TILEMAP", "BITMAP"), nullptr);  // hidden wins
    // Hiding and overriding are separate global settings, so both must be undone before the
    // built-in entry answers again.
    unhideAllResources();
    overrideResource(nullptr);
    EXPECT_EQ(findResource("TILEMAP", "BITMAP"), builtIn);
}

// Each test gets a new host with no input pending, and the window system is reset so that a window
// or message from an earlier test cannot interfere; one leftover window would make createWindow
// fail.
class PlatformInput : public ::testing::Test {
protected:
    HeadlessHost headless;
    void SetUp() override {
        setHost(&headless);
        resetWindowSystem();
    }
};

TEST_F(PlatformInput, KeyboardReadsFailAndReadAllUpWithoutFocusOrAcquire) {
    InputDevice keyboard(DeviceKind::Keyboard);
    uint8_t keys[256];
    EXPECT_EQ(keyboard.getDeviceState(256, keys), kNotAcquired);  // not acquired yet
    ASSERT_EQ(keyboard.setDataFormat(DataFormat::Keyboard), kOk);
    ASSERT_EQ(keyboard.acquire(), kOk);
    headless.keyDown(kKeySpace);
    ASSERT_EQ(keyboard.getDeviceState(256, keys), kOk);
    EXPECT_EQ(keys[kKeySpace], 0x80);
    headless.focused = false;
    // A stale pressed key is planted first, so the 0 below shows that the failed read clears the
    // buffer. A caller that ignores the result then sees no key held.
    keys[kKeySpace] = 0x80;
    EXPECT_NE(keyboard.getDeviceState(256, keys), kOk);
    EXPECT_EQ(keys[kKeySpace], 0);
}

// Movement and wheel add up between reads, 3 + 1 = 4, and a read takes them back to zero. Buttons
// are a state, not a change, so a held one is reported every time.
TEST_F(PlatformInput, TheMouseReportsMovementSinceThePreviousRead) {
    InputDevice mouse(DeviceKind::Mouse);
    ASSERT_EQ(mouse.setDataFormat(DataFormat::Mouse), kOk);
    EXPECT_NE(InputDevice(DeviceKind::Mouse).setDataFormat(DataFormat::Keyboard), kOk);
    ASSERT_EQ(mouse.acquire(), kOk);
    headless.moveMouse(3, -2);
    headless.moveMouse(1, 0);
    headless.turnWheel(-120);
    headless.setButton(1, true);
    MouseState m;
    ASSERT_EQ(mouse.getDeviceState(sizeof m, &m), kOk);
    EXPECT_EQ(m.x, 4);
    EXPECT_EQ(m.y, -2);
    EXPECT_EQ(m.z, -120);
    EXPECT_EQ(m.buttons[1], 0x80);
    ASSERT_EQ(mouse.getDeviceState(sizeof m, &m), kOk);
    EXPECT_EQ(m.x, 0);
    EXPECT_EQ(m.z, 0);
    EXPECT_EQ(m.buttons[1], 0x80);  // still held
}

// Movement that piles up while nothing reads the mouse saturates instead of wrapping around;
// short of the limits it adds up exactly.
TEST_F(PlatformInput, MouseMovementPiledUpBetweenReadsSaturates) {
    InputDevice mouse(DeviceKind::Mouse);
    ASSERT_EQ(mouse.setDataFormat(DataFormat::Mouse), kOk);
    ASSERT_EQ(mouse.acquire(), kOk);
    constexpr int32_t kBig = 1000000000;
    // The limit applies at each move, not at the read: three moves of 10^9 stop at INT32_MAX, and
    // one back gives INT32_MAX - 10^9, where an unlimited sum would give 2 * 10^9. In the last row
    // y reaches INT32_MIN exactly, as the negative side holds one value more.
    struct Row {
        const char* what;
        std::vector<int32_t> moves;  // x and the wheel move by these, y by their negation
        int32_t x, y;
    } rows[] = {
        {"three moves of 10^9", {kBig, kBig, kBig}, INT32_MAX, INT32_MIN},
        {"three moves of -10^9", {-kBig, -kBig, -kBig}, INT32_MIN, INT32_MAX},
        {"out and back inside the range", {kBig, kBig, -2 * kBig}, 0, 0},
        {"back from the limit", {kBig, kBig, kBig, -kBig}, INT32_MAX - kBig, INT32_MIN + kBig},
        {"one step past the limit", {INT32_MAX, 1}, INT32_MAX, -INT32_MAX - 1},
    };
    // One device serves all the rows, which works because the read ending each row empties the
    // totals.
    for (const Row& row : rows) {
        for (int32_t m : row.moves) {
            headless.moveMouse(m, -m);
            headless.turnWheel(m);
        }
        MouseState m;
        ASSERT_EQ(mouse.getDeviceState(sizeof m, &m), kOk);
        EXPECT_EQ(m.x, row.x) << row.what;
        EXPECT_EQ(m.y, row.y) << row.what;
        EXPECT_EQ(m.z, row.x) << row.what;
    }
}

// The window procedure is a plain function and cannot capture a test's locals, so the record lives
// at namespace level and the test clears it first.
std::vector<uint32_t> seen;
intptr_t recordingProc(Window* w, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // Recorded before the default handling, which on a close destroys the window and re-enters
    // this function; recording afterwards would list the destroy first.
    seen.push_back(message);
    if (message == kMsgDestroy) postQuitMessage(0);
    return defWindowProc(w, message, wParam, lParam);
}

TEST_F(PlatformInput, CloseDestroysTheWindowAndTheQuitMessageEndsTheQueue) {
    seen.clear();
    Window* w = createWindow("test", recordingProc, 640, 480);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(createWindow("second", recordingProc, 640, 480), nullptr);  // one window
    postMessage(w, kMsgClose, 0, 0);
    WindowMessage m;
    // Peeking leaves the message in the queue, so getMessage can still fetch it.
    ASSERT_TRUE(peekMessage(&m));
    ASSERT_TRUE(getMessage(&m));
    dispatchMessage(m);
    // One dispatch delivers both messages, since the destroy is sent while the close is still
    // being handled.
    EXPECT_EQ(seen, (std::vector<uint32_t>{kMsgClose, kMsgDestroy}));
    EXPECT_FALSE(headless.windowOpen);
    ASSERT_TRUE(peekMessage(&m));
    // The false return is what ends a message loop. It also takes the quit message out, so the
    // queue is empty afterwards.
    EXPECT_FALSE(getMessage(&m));  // the quit message
    EXPECT_FALSE(peekMessage(&m));
}

}  // namespace
