// The mix's balance: the true-peak detector and limiter, the music's ducking with its attack and
// release, copies started together, and the default mode's trims against --classic's plain sum.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "additions_fixture.h"
#include "platform/headless/headless_host.h"
#include "platform/sound_device.h"
#include "platform/window.h"
#include "sound/mix_balance.h"
#include "sound/sound.h"
#include "sound/sound_objects.h"
#include "sound_device_fixture.h"
#include "sound_wave_fixture.h"

using namespace wavefixture;

namespace {

constexpr int kOutputRate = 44100;

double db(double ratio) { return 20 * std::log10(ratio); }

// A sine at a quarter of the rate, 45 degrees from its zero crossings: every sample is at 0.707
// of the amplitude, the true peak (half way between two samples) 3 dB higher.
std::vector<double> quarterRateSine(double amplitude, int frames) {
    std::vector<double> x;
    for (int i = 0; i < frames; ++i) x.push_back(amplitude * std::sin(M_PI / 2 * i + M_PI / 4));
    return x;
}

TEST(TruePeak, TheDetectorFindsPeaksBetweenSamples) {
    struct Row {
        const char* what;
        std::vector<double> signal;
        double truePeak;
    } rows[] = {
        {"quarter-rate sine at 45 degrees", quarterRateSine(20000, 400), 20000},
        {"eighth-rate sine at 22.5 degrees", {}, 20000},
        {"a constant", std::vector<double>(400, -12345), 12345},
    };
    for (int i = 0; i < 400; ++i) rows[1].signal.push_back(20000 * std::sin(M_PI / 4 * i + M_PI / 8));
    for (const Row& row : rows) {
        TruePeakDetector d = {};
        double found = 0, samplePeak = 0, delayedFirst = 0;
        for (size_t i = 0; i < row.signal.size(); ++i) {
            float l = 0, r = 0;
            const float peak = pushTruePeak(d, float(row.signal[i]), float(-row.signal[i]), &l, &r);
            if (i == size_t(kTruePeakDelay)) delayedFirst = l;
            EXPECT_EQ(l, -r) << row.what;
            if (i < 20) continue;  // the taps are filled
            found = std::max(found, double(peak));
            samplePeak = std::max(samplePeak, std::fabs(row.signal[i]));
        }
        EXPECT_EQ(delayedFirst, float(row.signal[0])) << row.what << ": the frames come out delayed, unchanged";
        EXPECT_NEAR(db(found / row.truePeak), 0, 0.2) << row.what;
        if (row.signal[0] != row.signal[1]) {
            EXPECT_LT(db(samplePeak / row.truePeak), -0.6) << row.what << ": the samples alone read low";
        }
    }
}

class BalanceTest : public SoundDeviceFixture {
protected:
    static std::vector<double> left(int frames) {
        const std::vector<int16_t> out = pull(frames);
        std::vector<double> l;
        for (size_t i = 0; i < out.size(); i += 2) l.push_back(out[i]);
        return l;
    }
};

// The quarter-rate sine with samples under the ceiling but a true peak over it: the classic limiter
// passes it, the true-peak one brings the true peak under the ceiling.
TEST_F(BalanceTest, TheTruePeakLimiterHoldsPeaksBetweenSamples) {
    Bytes samples;
    for (double v : quarterRateSine(32000, 44100)) put16(samples, uint32_t(uint16_t(int16_t(std::lround(v)))));
    SoundBuffer* b = makeBuffer(pcmFormat(1, 44100, 16), samples);
    ASSERT_NE(b, nullptr);
    for (bool truePeak : {false, true}) {
        MixBalance balance;
        balance.truePeak = truePeak;
        balance.ceiling = 28000;
        device->setMixBalance(balance);
        b->setCurrentPosition(0);
        b->play(0, 0, 0);
        left(22050);  // the limiter settles
        std::vector<double> out = left(4410);
        double samplePeak = 0;
        for (double v : out) samplePeak = std::max(samplePeak, std::fabs(v));
        const double truePeakOut = samplePeak / std::sin(M_PI / 4);  // the output is the same sine
        if (truePeak) {
            EXPECT_LE(truePeakOut, 28000 * 1.01);
            EXPECT_GT(truePeakOut, 28000 * 0.97) << "lowered to the ceiling, not further";
        } else {
            EXPECT_NEAR(samplePeak, 32000 * std::sin(M_PI / 4), 300) << "the sample peaks are under the ceiling";
        }
        b->stop();
        left(4410);
    }
}

// The music under a ducking effect: down by the depth in the attack time, back up in the release
// time after the effect ends, not at all while the effects are muted, and never the ducking music.
TEST_F(BalanceTest, TheMusicDucksUnderAnEffectWithItsAttackAndRelease) {
    // 441 Hz at 44100 Hz: one cycle is 100 output frames, so each 100 frames give the level.
    SoundBuffer* music = makeBuffer(pcmFormat(1, 44100, 16), sineSamples(44100, 441, 44100, 16, 1, 0.3));
    SoundBuffer* effect = makeBuffer(pcmFormat(1, 11025, 8), Bytes(2205, 128));  // 200 ms of silence
    ASSERT_TRUE(music && effect);
    music->setGroup(kGroupMusic);
    effect->setDucksMusic(true);
    MixBalance balance;
    balance.duckGain = std::pow(10.0f, -4.5f / 20);
    balance.duckAttackSeconds = 0.02f;
    balance.duckReleaseSeconds = 0.4f;
    device->setMixBalance(balance);
    music->play(0, 0, kPlayLooping);
    left(kOutputRate / 4);
    auto levels = [](const std::vector<double>& x) {
        std::vector<double> out;
        for (size_t at = 0; at + 100 <= x.size(); at += 100) {
            double sum = 0;
            for (size_t i = at; i < at + 100; ++i) sum += x[i] * x[i];
            out.push_back(std::sqrt(sum / 100));
        }
        return out;
    };
    const double full = levels(left(1000))[0];
    ASSERT_GT(full, 5000);

    effect->play(0, 0, 0);
    left(kLimiterLookahead);  // the output runs this late
    const std::vector<double> l = levels(left(kOutputRate));
    // Milliseconds from the effect's start until the level first comes within 0.3 dB of a target.
    auto reaches = [&](double targetDb, size_t from) {
        for (size_t i = from; i < l.size(); ++i)
            if (std::fabs(db(l[i] / full) - targetDb) < 0.3) return double(i) * 100 * 1000 / kOutputRate;
        return 1e9;
    };
    const double down = reaches(-4.5, 0);
    EXPECT_GE(down, 10);
    EXPECT_LE(down, 30);
    EXPECT_NEAR(db(l[size_t(150 * 0.441)] / full), -4.5, 0.1) << "held down while the effect sounds";
    const double back = reaches(0, size_t(200 * 0.441)) - 200;  // the effect ends after 200 ms
    EXPECT_GE(back, 300);
    EXPECT_LE(back, 500);
    EXPECT_NEAR(db(l.back() / full), 0, 0.05);

    ASSERT_EQ(device->setGroupVolume(kGroupEffects, kVolumeSilent), kOk);
    effect->play(0, 0, 0);
    for (double v : levels(left(kOutputRate / 4))) EXPECT_NEAR(db(v / full), 0, 0.05) << "muted effects duck nothing";

    // Music that ducks the rest (the jingle) is not ducked itself.
    music->stop();
    music->setDucksMusic(true);
    music->play(0, 0, kPlayLooping);
    ASSERT_EQ(device->setGroupVolume(kGroupEffects, kVolumeFull), kOk);
    effect->play(0, 0, 0);
    left(kLimiterLookahead);
    for (double v : levels(left(kOutputRate / 8))) EXPECT_NEAR(db(v / full), 0, 0.05) << "the jingle keeps its level";
}

// Three copies of one sound started in the same frame sound as loud as their powers' sum (the gate's
// three breaks); a copy started later plays at full.
TEST_F(BalanceTest, CopiesStartedTogetherAddUpAsPowers) {
    SoundBuffer* one = makeBuffer(pcmFormat(1, 44100, 16), sineSamples(44100, 441, 44100, 16, 1, 0.1));
    SoundBuffer *two = nullptr, *three = nullptr;
    ASSERT_EQ(device->duplicateSoundBuffer(one, &two), kOk);
    ASSERT_EQ(device->duplicateSoundBuffer(one, &three), kOk);
    MixBalance balance;
    balance.copyWindowSeconds = 0.03f;
    device->setMixBalance(balance);
    auto rmsOf = [](const std::vector<double>& x) {
        double sum = 0;
        for (double v : x) sum += v * v;
        return std::sqrt(sum / double(x.size()));
    };
    one->play(0, 0, 0);
    left(kLimiterLookahead + 1000);
    const double alone = rmsOf(left(4400));
    two->play(0, 0, 0);  // 100 ms later: a copy of its own
    left(1000);
    EXPECT_NEAR(rmsOf(left(4400)) / alone, 2.0, 0.02);
    for (SoundBuffer* b : {one, two}) b->stop(), b->setCurrentPosition(0);
    left(4410);
    for (SoundBuffer* b : {one, two, three}) b->play(0, 0, 0);
    left(kLimiterLookahead + 1000);
    EXPECT_NEAR(rmsOf(left(4400)) / alone, std::sqrt(3.0), 0.02);
}

// The game's own sounds through the whole set-up: in the default mode the effects are 6 dB lower
// but for the bounce, which keeps its level; under --classic every sound is as it was.
TEST(DefaultBalance, TheEffectsAreLoweredButForTheBounce) {
    HeadlessHost headless;
    setHost(&headless);
    Window window{nullptr, false};
    auto energy = [&](bool additions, SoundObject** sound, int volume) {
        classicMode = !additions;
        initSound(&window);
        if (volume) playSoundTuned(*sound, 0, float(volume), 0);
        else playSound(*sound, 0);
        double sum = 0;
        std::vector<int16_t> block(2 * 4410);
        for (int i = 0; i < 60; ++i) {
            mixSoundOutput(block.data(), 4410);
            for (int16_t s : block) sum += double(s) * s;
        }
        releaseSound();
        classicMode = true;
        return sum;
    };
    struct Row {
        const char* name;
        SoundObject** sound;
        int volume;
        double lowered;  // dB in the default mode against --classic
    } rows[] = {
        {"EXPLOSIONFLYER", &EXPLOSIONFLYER, 0, -6},
        {"COOLFRAU", &COOLFRAU, 0, -6},
        {"BLEEP1", &BLEEP1, 0, -6},
        {"BOUNCESOUND", &BOUNCESOUND, -1000, 0},
    };
    for (const Row& row : rows) {
        const double classic = energy(false, row.sound, row.volume), plus = energy(true, row.sound, row.volume);
        ASSERT_GT(classic, 0) << row.name;
        EXPECT_NEAR(10 * std::log10(plus / classic), row.lowered, 0.3) << row.name;
    }
    EXPECT_GT(defaultMixBalance().duckGain, std::pow(10.0f, -6.0f / 20)) << "ducked 3 .. 6 dB";
    EXPECT_LT(defaultMixBalance().duckGain, std::pow(10.0f, -3.0f / 20));
}

}  // namespace
