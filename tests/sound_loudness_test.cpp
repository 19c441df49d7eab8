// The game's own sounds through the real mixer: the worst combinations the game starts in one
// frame stay under -1 dBFS without a clipped sample, a sound on its own keeps its loudness, and
// the sounds kept at 11025 Hz carry no mirror images above their own Nyquist frequency.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/resources.h"
#include "platform/sound_device.h"
#include "platform/window.h"
#include "sound/sound.h"
#include "sound/sound_objects.h"
#include "sound/wave_parse.h"
#include "spectrum_fixture.h"

namespace {

constexpr double kMinusOneDbfs = 32767 * 0.891251;  // 10^(-1/20) of full scale

class SoundLoudnessTest : public ::testing::Test {
protected:
    HeadlessHost headless;
    Window window{nullptr, false};

    void SetUp() override {
        setHost(&headless);
        initSound(&window);
        ASSERT_EQ(soundAvailable, 1);
    }
    void TearDown() override { releaseSound(); }

    // Everything the mixer gives until it has been silent for a while (at most 10 s).
    static std::vector<int16_t> pullToSilence() {
        std::vector<int16_t> all, block(2 * 4410);
        int quietBlocks = 0;
        for (int i = 0; i < 100 && quietBlocks < 2; ++i) {
            mixSoundOutput(block.data(), 4410);
            all.insert(all.end(), block.begin(), block.end());
            const bool quiet = std::all_of(block.begin(), block.end(), [](int16_t s) { return s == 0; });
            quietBlocks = quiet ? quietBlocks + 1 : 0;
        }
        return all;
    }
};

// What the game starts together: a gate's three block breaks; a skull death (the bounce off the
// skull, its block breaking, the big explosion); four crawlers bursting; and all twelve sounds.
TEST_F(SoundLoudnessTest, TheWorstSameFrameCombinationsNeverClip) {
    struct Row {
        const char* what;
        std::function<void()> start;
    } rows[] = {
        {"a gate's three breaks",
         [] {
             for (int i = 0; i < 3; ++i) playSound(EXPLOSIONFLYER, 0);
         }},
        {"a skull death",
         [] {
             playSoundTuned(BOUNCESOUND, 0, -1000, float(64 % 50) * 400);
             playSound(EXPLOSIONFLYER, 0);
             playSound(EXPLOSIONBIG, 0);
         }},
        {"four explosions",
         [] {
             for (int i = 0; i < 4; ++i) playSound(EXPLOSIONFEIND, 0);
         }},
        {"all twelve at once",
         [] {
             playSoundTuned(COLORSWITCH, 0, -1500, 0);
             playSoundTuned(BOUNCESOUND, 0, -1000, 13 * 400);
             for (SoundObject* s : {EXPLOSIONFLYER, EXPLOSIONBIG, EXPLOSIONFEIND, COOLMANN, COOLFRAU, TSCHIRP,
                                    FLUSHSOUND, WOOSH, BLEEP1, BLEEP10})
                 playSound(s, 0);
         }},
    };
    for (const Row& row : rows) {
        const size_t before = headless.playedSounds.size();
        row.start();
        ASSERT_GT(headless.playedSounds.size(), before) << row.what;
        const std::vector<int16_t> out = pullToSilence();
        int peak = 0, atFullScale = 0;
        for (int16_t s : out) {
            peak = std::max(peak, std::abs(int(s)));
            atFullScale += s == 32767 || s == -32768;
        }
        EXPECT_EQ(atFullScale, 0) << row.what;
        EXPECT_LE(peak, kMinusOneDbfs) << row.what;
        EXPECT_GT(peak, kMinusOneDbfs / 4) << row.what << ": still heard";
        std::printf("%s: peak %.2f dBFS\n", row.what, 20 * std::log10(peak / 32767.0));
    }
}

// Played alone, every sound has the energy a second its samples and its planned volume give,
// within 1 dB: the limiter only touches what would pass the ceiling.
TEST_F(SoundLoudnessTest, ASoundAloneKeepsItsLoudness) {
    struct Row {
        const char* name;
        SoundObject** sound;
        int volume;  // as the game plays it
    } rows[] = {
        {"COLORSWITCH", &COLORSWITCH, -1500},
        {"EXPLOSIONFLYER", &EXPLOSIONFLYER, 0},
        {"EXPLOSIONBIG", &EXPLOSIONBIG, 0},
        {"EXPLOSIONFEIND", &EXPLOSIONFEIND, 0},
        {"BOUNCESOUND", &BOUNCESOUND, -1000},
        {"COOLMANN", &COOLMANN, 0},
        {"COOLFRAU", &COOLFRAU, 0},
        {"TSCHIRP", &TSCHIRP, 0},
        {"FLUSHSOUND", &FLUSHSOUND, 0},
        {"WOOSH", &WOOSH, 0},
        {"BLEEP1", &BLEEP1, 0},
        {"BLEEP10", &BLEEP10, 0},
    };
    for (const Row& row : rows) {
        WaveImage w;
        ASSERT_TRUE(findWaveResource(row.name, &w));
        const int channels = w.format[2], bits = w.format[14];
        const double rate = double(w.format[4] | w.format[5] << 8 | w.format[6] << 16);
        double sourceEnergy = 0;  // per channel, per second, on the 16-bit scale
        const uint32_t samples = w.sampleSize / uint32_t(bits / 8);
        for (uint32_t i = 0; i < samples; ++i) {
            double v;
            if (bits == 8) {
                v = (int(w.sampleData[i]) - 128) * 256.0;
            } else {
                v = double(int16_t(w.sampleData[2 * i] | w.sampleData[2 * i + 1] << 8));
            }
            sourceEnergy += v * v;
        }
        sourceEnergy /= rate * channels;
        if (row.volume) playSoundTuned(*row.sound, 0, float(row.volume), 0);
        else playSound(*row.sound, 0);
        const std::vector<int16_t> out = pullToSilence();
        double outEnergy = 0;
        for (int16_t s : out) outEnergy += double(s) * s;
        outEnergy /= 44100.0 * 2;
        const double planned = sourceEnergy * std::pow(10.0, row.volume / 1000.0);
        const double db = 10 * std::log10(outEnergy / planned);
        EXPECT_NEAR(db, 0, 1.0) << row.name;
    }
}

// Everything the output holds above half the wave's rate is an image of the resampling (the
// straight-line interpolation this mixer once had left the chirp's at -14.6 dB).
TEST_F(SoundLoudnessTest, TheElevenKilohertzSoundsLeaveNoImages) {
    for (auto [name, sound] :
         {std::pair{"TSCHIRP", TSCHIRP}, std::pair{"WOOSH", WOOSH}, std::pair{"COOLFRAU", COOLFRAU}}) {
        WaveImage w;
        ASSERT_TRUE(findWaveResource(name, &w));
        const double rate = double(w.format[4] | w.format[5] << 8 | w.format[6] << 16);
        playSound(sound, -1);
        const std::vector<int16_t> out = pullToSilence();
        std::vector<double> left;
        for (size_t i = 0; i < out.size(); i += 2) left.push_back(out[i]);
        const auto [below, above] = energyBelowAndAbove(left, 44100, rate / 2);
        const double imagesDb = 10 * std::log10(above / below);
        EXPECT_LT(imagesDb, -60) << name;
        std::printf("%s (%.0f Hz): images %.1f dB under the sound\n", name, rate, imagesDb);
    }
}

}  // namespace
