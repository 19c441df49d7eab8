// Music: the track that fits the mode loops without a seam and resumes where it was, the built-in
// tracks decode into their buffers, M's switch and the volume steps reach the mix, the jingle
// follows the music switch, a missing track is silence, --classic has none.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "additions_fixture.h"
#include "platform/headless/headless_host.h"
#include "platform/resources.h"
#include "platform/sound_device.h"
#include "platform/window.h"
#include "sound/mix_balance.h"
#include "sound/music.h"
#include "sound/sound.h"
#include "sound/sound_objects.h"
#include "sound/vorbis_track.h"
#include "sound_wave_fixture.h"

using namespace wavefixture;

namespace {

constexpr int kFrames = 10000;  // 200 whole cycles of 441 Hz at 22050 Hz: the loop has no seam

class MusicTest : public ::testing::Test {
protected:
    HeadlessHost headless;
    Window window{nullptr, false};
    Bytes image;
    ResourceEntry entry{};

    // A placeholder under the given name, a quiet sine, and the other music resources missing,
    // whatever resources/ holds.
    void placeholder(const char* name) {
        unhideAllResources();
        for (const char* other : {"MUSICPLAY", "MUSICEDIT", "JINGLE"})
            if (std::string(other) != name) hideResource(other);
        image = riffImage({{"fmt ", pcmFormat(1, 22050, 16)}, {"data", sineSamples(22050, 441, kFrames, 16, 1, 0.25)}});
        entry = {name, "WAV", image.data(), image.size()};
        overrideResource(&entry);
    }
    void SetUp() override {
        setHost(&headless);
        unhideAllResources();
    }
    void TearDown() override {
        releaseSound();
        overrideResource(nullptr);
        unhideAllResources();
        resetSharedState();
    }
    static std::vector<double> left(int frames) {
        std::vector<int16_t> out(2 * size_t(frames));
        mixSoundOutput(out.data(), frames);
        std::vector<double> l;
        for (size_t i = 0; i < out.size(); i += 2) l.push_back(out[i]);
        return l;
    }
    static double rms(const std::vector<double>& v) {
        double sum = 0;
        for (double x : v) sum += x * x;
        return std::sqrt(sum / double(v.size()));
    }
};

TEST_F(MusicTest, ThePlayTrackLoopsInPlayAndStopsInTheEditorWhereItsTrackIsMissing) {
    AdditionsOn on;
    placeholder("MUSICPLAY");
    initSound(&window);
    ASSERT_NE(MUSICPLAY, nullptr);
    EXPECT_EQ(MUSICEDIT, nullptr) << "a missing track is no error";
    editorMode = 0;
    updateMusic();
    ASSERT_FALSE(headless.playedSounds.empty());
    EXPECT_EQ(headless.playedSounds.back().name, "MUSICPLAY");
    left(3000);  // the 40 ms fade in
    // Three times round the loop: the sine goes on at its level (with the music bus's trim) with no
    // step larger than its own.
    const double level = 0.25 * 32767 * defaultMixBalance().musicTrim;
    const std::vector<double> heard = left(3 * kFrames * 2);
    double largestStep = 0;
    for (size_t i = 1; i < heard.size(); ++i) largestStep = std::max(largestStep, std::fabs(heard[i] - heard[i - 1]));
    EXPECT_LT(largestStep, level * 2 * M_PI * 441 / 44100 * 1.05);
    EXPECT_GT(largestStep, level * 2 * M_PI * 441 / 44100 * 0.9) << "the loop plays at its level";
    EXPECT_NEAR(rms(heard), level / std::sqrt(2.0), 100);
    updateMusic();  // the same mode: the track plays on, not started again
    EXPECT_EQ(headless.playedSounds.size(), 1u);

    // Leaving the mode fades the track out, without a step larger than the sine's own.
    editorMode = 1;
    updateMusic();
    const std::vector<double> fading = left(3000);
    double fadingStep = 0;
    for (size_t i = 1; i < fading.size(); ++i) fadingStep = std::max(fadingStep, std::fabs(fading[i] - fading[i - 1]));
    EXPECT_LT(fadingStep, 0.25 * 32767 * 2 * M_PI * 441 / 44100 * 1.05);
    EXPECT_EQ(rms(left(4410)), 0.0) << "the editor's track is missing: silence";
    editorMode = 0;
    updateMusic();
    EXPECT_GT(rms(left(4410)), 1000.0);
    musicOn = 0;
    updateMusic();
    left(3000);  // the 40 ms fade
    EXPECT_EQ(rms(left(4410)), 0.0) << "M switched the music off";
}

TEST_F(MusicTest, VolumeStepsReachTheMix) {
    AdditionsOn on;
    placeholder("MUSICPLAY");
    initSound(&window);
    editorMode = 0;
    updateMusic();
    left(3000);  // the 40 ms fade
    const double full = rms(left(4410));
    ASSERT_GT(full, 1000.0);
    struct Row {
        int step;
        double db;
    } rows[] = {{10, 0}, {9, -3}, {5, -15}, {1, -27}};
    for (const Row& row : rows) {
        musicVolume = row.step;
        updateMusic();
        // The new volume glides in: no step larger than the sine's own at full volume.
        const std::vector<double> change = left(3000);
        double largestStep = 0;
        for (size_t i = 1; i < change.size(); ++i)
            largestStep = std::max(largestStep, std::fabs(change[i] - change[i - 1]));
        EXPECT_LT(largestStep, 0.25 * 32767 * 2 * M_PI * 441 / 44100 * 1.05) << row.step;
        EXPECT_NEAR(20 * std::log10(rms(left(4410)) / full), row.db, 0.1) << row.step;
    }
    musicVolume = 0;
    updateMusic();
    left(3000);  // the 40 ms fade
    EXPECT_EQ(rms(left(4410)), 0.0);
    // The effects' step moves the effects, not the music.
    musicVolume = 10;
    effectsVolume = 0;
    updateMusic();
    left(3000);  // the 40 ms fade
    EXPECT_NEAR(rms(left(4410)), full, full * 0.01);
}

// The built-in tracks: where a track is, in seconds of its own rate (32 kHz).
static double secondsInto(SoundObject* track) { return musicTrackFrame(track) / 32000.0; }

// Frames of 15 ms: the music's update, then its sound.
static void run(double seconds) {
    std::vector<int16_t> out(2 * 2000);
    const int frames = int(soundDevice->outputRate() * 0.015);
    for (int f = 0; f < int(seconds / 0.015 + 0.5); ++f) {
        updateMusic();
        mixSoundOutput(out.data(), frames);
    }
}

TEST_F(MusicTest, ATrackResumesWhereItWasAfterAModeSwitch) {
    AdditionsOn on;
    initSound(&window);
    ASSERT_NE(MUSICPLAY, nullptr);
    ASSERT_NE(MUSICEDIT, nullptr);
    editorMode = 1;
    run(2.0);
    EXPECT_NEAR(secondsInto(MUSICEDIT), 2.0, 0.05);
    EXPECT_GT(rms(left(4410)), 30.0) << "heard: decoded ahead of the cursor";
    editorMode = 0;
    run(1.0);
    EXPECT_NEAR(musicResumeAt[1] / 32000.0, 2.1, 0.05);
    EXPECT_NEAR(secondsInto(MUSICPLAY), 1.0, 0.05);
    editorMode = 1;
    run(0.5);
    EXPECT_NEAR(secondsInto(MUSICEDIT), 2.6, 0.06) << "goes on where it was";
    EXPECT_NEAR(musicResumeAt[0] / 32000.0, 1.0, 0.05);
    editorMode = 0;
    run(0.5);
    EXPECT_NEAR(secondsInto(MUSICPLAY), 1.5, 0.06);
}

// Streamed through its ring, a track is the whole decode's frames: started a second before its
// end, the ring ahead of the cursor holds the last frames and then the first, round the loop
// without a seam. A buffer that loses its memory is heard again from where it was.
TEST_F(MusicTest, ATrackStreamsThroughItsRingRoundTheLoop) {
    AdditionsOn on;
    initSound(&window);
    ASSERT_NE(MUSICEDIT, nullptr);
    const ResourceEntry* r = findResource("MUSICEDIT", "OGG");
    ASSERT_NE(r, nullptr);
    const std::vector<int16_t> whole = decodeVorbisImage(r->data, r->size, nullptr);
    const uint32_t frames = uint32_t(whole.size() / 2), from = frames - 32000;
    musicResumeAt[1] = from;
    editorMode = 1;
    run(0.5);
    EXPECT_NEAR(musicTrackFrame(MUSICEDIT), from + 16000.0, 800);
    // Ring frame j holds track frame from + j (round the end) for the frames not played yet.
    void *region1 = nullptr, *region2 = nullptr;
    uint32_t bytes1 = 0, bytes2 = 0;
    ASSERT_EQ(MUSICEDIT->buffers[0]->lock(0, MUSICEDIT->sampleSize, &region1, &bytes1, &region2, &bytes2, 0), kOk);
    const int16_t* ring = static_cast<const int16_t*>(region1);
    size_t differing = 0;
    for (uint32_t j = 20000; j < MUSICEDIT->sampleSize / 4; ++j)
        for (int ch = 0; ch < 2; ++ch) differing += ring[2 * j + ch] != whole[2 * ((from + j) % frames) + ch];
    MUSICEDIT->buffers[0]->unlock(region1, bytes1, region2, bytes2);
    EXPECT_EQ(differing, 0u);
    soundDevice->loseAllBuffers();
    run(0.3);
    EXPECT_GT(rms(left(4410)), 30.0) << "heard again after the loss";
    EXPECT_NEAR(musicTrackFrame(MUSICEDIT), from + 16000.0 + 0.4 * 32000, 0.15 * 32000) << "from about where it was";
}

TEST_F(MusicTest, TheJingleFollowsTheMusicSwitchAndClassicHasNoMusic) {
    placeholder("JINGLE");
    {
        AdditionsOn on;
        initSound(&window);
        ASSERT_NE(JINGLE, nullptr);
        musicOn = 0;
        playJingle();
        EXPECT_TRUE(headless.playedSounds.empty());
        musicOn = 1;
        playJingle();
        ASSERT_EQ(headless.playedSounds.size(), 1u);
        EXPECT_EQ(headless.playedSounds[0].name, "JINGLE");
        releaseSound();
    }
    headless.playedSounds.clear();
    initSound(&window);  // classic
    EXPECT_EQ(JINGLE, nullptr);
    playJingle();
    updateMusic();
    EXPECT_TRUE(headless.playedSounds.empty());
}

}  // namespace
