// Sound objects and play requests on the built-in waves: set-up, no device, buffer choice,
// single-buffer sounds held, the bounce's tuning, pan in the mix and lost buffers.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/headless/headless_host.h"
#include "platform/resources.h"
#include "platform/sound_device.h"
#include "platform/window.h"
#include "sound/sound.h"
#include "sound/sound_objects.h"
#include "sound/wave_parse.h"

namespace {

constexpr int kOutputRate = 44100;
constexpr int kFrameOfAudio = 662;  // one 15 ms frame at the output rate, rounded up

struct Expected {
    const char* name;
    SoundObject** handle;
    uint32_t buffers;
};
const Expected kTwelve[] = {
    {"COLORSWITCH", &COLORSWITCH, 1},
    {"EXPLOSIONFLYER", &EXPLOSIONFLYER, 3},
    {"EXPLOSIONBIG", &EXPLOSIONBIG, 1},
    {"EXPLOSIONFEIND", &EXPLOSIONFEIND, 4},
    {"BOUNCESOUND", &BOUNCESOUND, 2},
    {"COOLMANN", &COOLMANN, 1},
    {"COOLFRAU", &COOLFRAU, 1},
    {"TSCHIRP", &TSCHIRP, 1},
    {"FLUSHSOUND", &FLUSHSOUND, 3},
    {"WOOSH", &WOOSH, 1},
    {"BLEEP1", &BLEEP1, 3},
    {"BLEEP10", &BLEEP10, 2},
};

class SoundObjectsTest : public ::testing::Test {
protected:
    HeadlessHost headless;
    Window window{nullptr, false};

    void SetUp() override {
        setHost(&headless);
        unhideAllResources();
    }
    void TearDown() override {
        releaseSound();
        unhideAllResources();
        soundAvailable = 1;
    }
    static std::vector<int16_t> pull(int frames) {
        std::vector<int16_t> out(2 * size_t(frames));
        mixSoundOutput(out.data(), frames);
        return out;
    }
    static bool playing(SoundBuffer* b) {
        uint32_t status = 0;
        b->getStatus(&status);
        return status & kStatusPlaying;
    }
    static uint32_t position(SoundBuffer* b) {
        uint32_t p = 0;
        b->getCurrentPosition(&p);
        return p;
    }
    // The wave's own rate and its length in frames, read from the built-in resource.
    static void waveOf(const char* name, uint32_t* rate, uint32_t* frames) {
        WaveImage w;
        ASSERT_TRUE(findWaveResource(name, &w)) << name;
        const uint8_t* f = w.format;
        *rate = uint32_t(f[4] | f[5] << 8 | f[6] << 16 | f[7] << 24);
        *frames = w.sampleSize / uint32_t(f[12] | f[13] << 8);
    }
};

TEST_F(SoundObjectsTest, InitSoundBuildsTheTwelveSoundsAndReleaseForgetsThem) {
    initSound(&window);
    ASSERT_EQ(soundAvailable, 1);
    for (const Expected& e : kTwelve) {
        SoundObject* s = *e.handle;
        ASSERT_NE(s, nullptr) << e.name;
        EXPECT_EQ(s->bufferCount, e.buffers) << e.name;
        EXPECT_EQ(s->next, 0u) << e.name;
        ASSERT_EQ(s->buffers.size(), e.buffers) << e.name;
        for (SoundBuffer* b : s->buffers) EXPECT_NE(b, nullptr) << e.name;
    }
    releaseSound();
    for (const Expected& e : kTwelve) EXPECT_EQ(*e.handle, nullptr) << e.name;
    releaseSound();  // a second call does nothing

    // A sound whose resource is missing stays missing; the others are built.
    hideResource("WOOSH");
    initSound(&window);
    EXPECT_EQ(WOOSH, nullptr);
    EXPECT_NE(TSCHIRP, nullptr);
    playSound(WOOSH, 0);
    EXPECT_TRUE(headless.playedSounds.empty());
}

TEST_F(SoundObjectsTest, WithoutASoundDeviceEveryRequestDoesNothing) {
    struct Row {
        const char* what;
        bool hasAudio;
        FaultOp fault;
    } rows[] = {
        {"no audio output", false, FaultOp::Count},
        {"device creation fails", true, FaultOp::SoundCreate},
        {"cooperative level fails", true, FaultOp::SoundCooperativeLevel},
    };
    for (const Row& row : rows) {
        headless.hasAudio = row.hasAudio;
        headless.clearFaults();
        if (row.fault != FaultOp::Count) headless.injectFault(row.fault, 1);
        initSound(&window);
        EXPECT_EQ(soundAvailable, 0) << row.what;
        EXPECT_EQ(soundDevice, nullptr) << row.what;
        for (const Expected& e : kTwelve) {
            EXPECT_EQ(*e.handle, nullptr) << row.what << " " << e.name;
            playSound(*e.handle, 0);
            playSoundTuned(*e.handle, 0, -1000, 400);
        }
        EXPECT_TRUE(headless.playedSounds.empty()) << row.what;
        releaseSound();
        // Nothing was left open: the next start-up finds its device.
        headless.hasAudio = true;
        headless.clearFaults();
        initSound(&window);
        EXPECT_EQ(soundAvailable, 1) << row.what;
        releaseSound();
    }
    // soundAvailable 0 silences sounds that exist, too.
    initSound(&window);
    soundAvailable = 0;
    playSound(BLEEP1, 0);
    playSoundTuned(BOUNCESOUND, 0, -1000, 0);
    EXPECT_TRUE(headless.playedSounds.empty());
}

// Four quick requests sound on four buffers; a fifth stops and rewinds the buffer after the
// current one (buffer 0 again) and plays it from the start.
TEST_F(SoundObjectsTest, AFifthRequestRestartsTheBufferAfterTheCurrentOne) {
    initSound(&window);
    SoundObject* s = EXPLOSIONFEIND;
    ASSERT_NE(s, nullptr);
    for (uint32_t i = 0; i < 4; ++i) {
        playSound(s, 0);
        EXPECT_EQ(s->next, i);
        for (uint32_t j = 0; j < 4; ++j) EXPECT_EQ(playing(s->buffers[j]), j <= i) << "after request " << i;
        pull(100);
    }
    const uint32_t before = position(s->buffers[0]);
    EXPECT_GT(before, 0u);
    playSound(s, 0);
    EXPECT_EQ(s->next, 0u);
    EXPECT_EQ(position(s->buffers[0]), 0u);
    for (SoundBuffer* b : s->buffers) EXPECT_TRUE(playing(b));
    EXPECT_EQ(headless.playedSounds.size(), 5u);
    for (const PlayedSound& p : headless.playedSounds) EXPECT_EQ(p.name, "EXPLOSIONFEIND");

    // An idle buffer at next is reused at once: next stays where it is.
    for (SoundBuffer* b : s->buffers) b->stop();
    playSound(s, 0);
    EXPECT_EQ(s->next, 0u);
}

// TSCHIRP asked for every frame while a key is held: it plays to its end, then starts again.
TEST_F(SoundObjectsTest, ASingleBufferSoundIsNotRestartedWhileItPlays) {
    initSound(&window);
    ASSERT_NE(TSCHIRP, nullptr);
    uint32_t rate = 0, frames = 0;
    waveOf("TSCHIRP", &rate, &frames);
    const uint64_t outFrames = (uint64_t(frames) * kOutputRate + rate - 1) / rate;
    const int framesPerPlay = int((outFrames + kFrameOfAudio - 1) / kFrameOfAudio);
    std::vector<int> starts;
    for (int frame = 0; frame <= 2 * framesPerPlay; ++frame) {
        const size_t before = headless.playedSounds.size();
        playSound(TSCHIRP, 0);
        if (headless.playedSounds.size() > before) starts.push_back(frame);
        pull(kFrameOfAudio);
    }
    EXPECT_EQ(starts, (std::vector<int>{0, framesPerPlay, 2 * framesPerPlay}));
}

TEST_F(SoundObjectsTest, TheBounceIsTunedByTheCellCode) {
    initSound(&window);
    ASSERT_NE(BOUNCESOUND, nullptr);
    uint32_t rate = 0, frames = 0;
    waveOf("BOUNCESOUND", &rate, &frames);
    struct Row {
        int code;
        int offset;  // Hz above the wave's own rate
    } rows[] = {{0, 0}, {100, 0}, {13, 5200}, {99, 19600}, {50, 0}, {1, 400}};
    for (const Row& row : rows) {
        playSoundTuned(BOUNCESOUND, 0, -1000, float(row.code % 50 * 400));
        ASSERT_FALSE(headless.playedSounds.empty());
        const PlayedSound& p = headless.playedSounds.back();
        EXPECT_EQ(p.name, "BOUNCESOUND");
        EXPECT_EQ(p.frequency, int(rate) + row.offset) << "code " << row.code;
        EXPECT_EQ(p.volume, -1000);
        EXPECT_EQ(p.pan, 0);
    }
    // Pan -1 .. +1 becomes -10000 .. 10000, truncated toward zero.
    const std::pair<float, int> pans[] = {{-1.0f, -10000}, {1.0f, 10000}, {0.5f, 5000}, {-0.33337f, -3333}};
    for (auto [pan, expected] : pans) {
        playSoundTuned(COLORSWITCH, pan, -1500, 0);
        EXPECT_EQ(headless.playedSounds.back().pan, expected) << pan;
        COLORSWITCH->buffers[0]->stop();
    }
}

TEST_F(SoundObjectsTest, APlayedSoundReachesTheMixPannedFullLeft) {
    initSound(&window);
    ASSERT_NE(EXPLOSIONBIG, nullptr);
    playSound(EXPLOSIONBIG, -1);
    const std::vector<int16_t> out = pull(4410);
    int16_t left = 0, right = 0;
    for (size_t i = 0; i < out.size(); i += 2) {
        left = std::max<int16_t>(left, int16_t(std::abs(out[i])));
        right = std::max<int16_t>(right, int16_t(std::abs(out[i + 1])));
    }
    EXPECT_GT(left, 1000);
    EXPECT_EQ(right, 0);
}

// A lost buffer is restored and refilled by its next request; if restoring fails the request
// is dropped and the following one tries again.
TEST_F(SoundObjectsTest, ALostBufferIsRestoredAndRefilledOnItsNextRequest) {
    initSound(&window);
    ASSERT_NE(EXPLOSIONBIG, nullptr);
    soundDevice->loseAllBuffers();
    headless.injectFault(FaultOp::SoundRestore, 1);
    playSound(EXPLOSIONBIG, 0);
    EXPECT_TRUE(headless.playedSounds.empty());
    playSound(EXPLOSIONBIG, 0);
    ASSERT_EQ(headless.playedSounds.size(), 1u);
    const std::vector<int16_t> out = pull(4410);
    EXPECT_TRUE(std::any_of(out.begin(), out.end(), [](int16_t s) { return std::abs(s) > 1000; }))
        << "the samples came back with the refill";
}

}  // namespace
