// The sound device and its mixer: formats refused, gains, pitch, images of the resampling, the
// ceiling, buffer ends, loops, duplicates, lost buffers and locks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/headless/headless_host.h"
#include "platform/sound_device.h"
#include "sound/sound_objects.h"
#include "sound_device_fixture.h"
#include "sound_wave_fixture.h"
#include "spectrum_fixture.h"

using namespace wavefixture;

namespace {

constexpr int kOutputRate = 44100;  // the headless host's audio rate

class SoundDeviceTest : public SoundDeviceFixture {
protected:
    // Lets what the limiter holds back come out, so the next pull starts from silence.
    static void flush() { pull(4 * kLimiterLookahead); }
};

// One channel (0 left, 1 right) of interleaved output.
std::vector<double> channel(const std::vector<int16_t>& out, int c) {
    std::vector<double> v;
    for (size_t i = size_t(c); i < out.size(); i += 2) v.push_back(out[i]);
    return v;
}

double rms(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x * x;
    return std::sqrt(sum / double(v.size()));
}

double peak(const std::vector<double>& v) {
    double m = 0;
    for (double x : v) m = std::max(m, std::fabs(x));
    return m;
}

int zeroCrossings(const std::vector<double>& v) {
    int n = 0;
    for (size_t i = 1; i < v.size(); ++i)
        if ((v[i - 1] < 0) != (v[i] < 0)) ++n;
    return n;
}

TEST_F(SoundDeviceTest, RefusesFormatsItCannotPlay) {
    struct Row {
        const char* what;
        int offset;  // byte of the format to change, -1 for none
        uint32_t value;
        int width;  // 2 or 4 bytes
        size_t length;
        bool ok;
    };
    const Row rows[] = {
        {"PCM mono 8-bit", -1, 0, 0, 16, true},
        {"extra bytes after the fields", -1, 0, 0, 18, true},
        {"not PCM", 0, 3, 2, 16, false},
        {"no channels", 2, 0, 2, 16, false},
        {"three channels", 2, 3, 2, 16, false},
        {"rate too low", 4, 999, 4, 16, false},
        {"rate too high", 4, 200001, 4, 16, false},
        {"byte rate inconsistent", 8, 11024, 4, 16, false},
        {"block align inconsistent", 12, 2, 2, 16, false},
        {"12 bits", 14, 12, 2, 16, false},
        {"format without bits", -1, 0, 0, 14, false},
    };
    for (const Row& row : rows) {
        Bytes f = pcmFormat(1, 11025, 8);
        f.resize(18, 0);
        if (row.offset >= 0)
            for (int i = 0; i < row.width; ++i) f[size_t(row.offset + i)] = uint8_t(row.value >> (8 * i));
        SoundBuffer* b = nullptr;
        const BufferDescription d = {kWaveBufferFlags, 64, f.data(), uint32_t(row.length)};
        EXPECT_EQ(device->createSoundBuffer(d, &b) == kOk, row.ok) << row.what;
        EXPECT_EQ(b != nullptr, row.ok) << row.what;
        if (b) b->release();
    }
    SoundBuffer* b = nullptr;
    const Bytes f = pcmFormat(2, 22050, 16);
    EXPECT_NE(device->createSoundBuffer({kWaveBufferFlags, 0, f.data(), 16}, &b), kOk) << "no bytes";
}

TEST_F(SoundDeviceTest, PanAndVolumeAreGainsInHundredthsOfADecibel) {
    const Bytes samples = sineSamples(22050, 441, 22050, 16, 1, 0.5);
    SoundBuffer* b = makeBuffer(pcmFormat(1, 22050, 16), samples);
    ASSERT_NE(b, nullptr);
    auto measure = [&](int pan, int volume) {
        b->setCurrentPosition(0);
        EXPECT_EQ(b->setPan(pan), kOk);
        EXPECT_EQ(b->setVolume(volume), kOk);
        b->play(0, 0, 0);
        const std::vector<int16_t> out = pull(22050);
        b->stop();
        flush();
        return std::pair{channel(out, 0), channel(out, 1)};
    };
    const double full = rms(measure(0, 0).first);
    ASSERT_GT(full, 10000.0);
    struct Row {
        int pan, volume;
        double left, right;  // gain against full; 0 means exactly silent
    } rows[] = {
        {0, 0, 1, 1},
        {-10000, 0, 1, 0},
        {10000, 0, 0, 1},
        {-1000, 0, 1, 0.316228},  // the far side 10 dB down
        {0, -1000, 0.316228, 0.316228},
        {2000, -500, 0.056234, 0.562341},  // 25 dB and 5 dB down
        {0, -10000, 0, 0},
    };
    for (const Row& row : rows) {
        const auto [left, right] = measure(row.pan, row.volume);
        for (auto [side, expected] : {std::pair{&left, row.left}, std::pair{&right, row.right}}) {
            if (expected == 0) EXPECT_EQ(peak(*side), 0.0) << row.pan << " " << row.volume;
            else EXPECT_NEAR(rms(*side) / full, expected, expected * 0.01) << row.pan << " " << row.volume;
        }
    }
    // The group volume scales every buffer of its group, and only those.
    ASSERT_EQ(device->setGroupVolume(kGroupMusic, -2000), kOk);
    EXPECT_NEAR(rms(measure(0, 0).first) / full, 1.0, 0.01) << "an effect is not music";
    b->setGroup(kGroupMusic);
    EXPECT_NEAR(rms(measure(0, 0).first) / full, 0.1, 0.001);
    EXPECT_NE(device->setGroupVolume(kGroupMusic, 1), kOk);
}

TEST_F(SoundDeviceTest, EachBufferIsResampledFromItsOwnFrequency) {
    struct Row {
        int bits, channels;
        uint32_t rate, frequency;  // frequency 0: the wave's own rate
        double toneHz;             // what the output must carry
    } rows[] = {
        {16, 1, 22050, 0, 441},
        {16, 1, 22050, 22050 + 11025, 661.5},
        {8, 1, 11025, 0, 441},
        {8, 1, 11025, 11025 + 11025, 882},
        {16, 2, 22050, 0, 441},
        {16, 1, 44100, 0, 441},
        {16, 1, 22050, 22050 + 19600, 441.0 * 41650 / 22050},  // the bounce off code 99
        {16, 1, 96000, 0, 441},                                // taken down, not up
    };
    for (const Row& row : rows) {
        SoundBuffer* b = makeBuffer(pcmFormat(row.channels, row.rate, row.bits),
                                    sineSamples(row.rate, 441, row.rate, row.bits, row.channels, 0.5));
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(b->setFrequency(row.frequency), kOk);
        uint32_t hz = 0;
        b->getFrequency(&hz);
        EXPECT_EQ(hz, row.frequency ? row.frequency : row.rate);
        b->play(0, 0, 0);
        pull(kLimiterLookahead);                                 // the limiter's delay
        const std::vector<int16_t> out = pull(kOutputRate / 2);  // half a second: two crossings a cycle
        EXPECT_NEAR(zeroCrossings(channel(out, 0)), row.toneHz, 2) << row.bits << " bits at " << hz;
        EXPECT_NEAR(zeroCrossings(channel(out, 1)), row.toneHz, 2) << row.bits << " bits at " << hz;
        b->release();
        flush();
    }
}

// A sweep from 50 Hz to 90 % of the source's Nyquist frequency: everything the output carries above
// that Nyquist frequency is an image (or noise) and must stay 60 dB under the sweep itself.
TEST_F(SoundDeviceTest, ASweepsImagesStayFarUnderIt) {
    struct Row {
        int bits;
        uint32_t rate, frequency;
    } rows[] = {
        {8, 11025, 0},               // most effects
        {16, 22050, 0},              // the bounce and the stereo effects
        {16, 22050, 22050 + 5200},   // the bounce off a hard block
        {16, 22050, 22050 + 19600},  // the bounce off code 99
    };
    for (const Row& row : rows) {
        Bytes samples;
        double phase = 0;
        const uint32_t frames = row.rate;  // one second
        for (uint32_t i = 0; i < frames; ++i) {
            const double f = 50 * std::pow(0.45 * row.rate / 50, double(i) / frames);
            phase += 2 * M_PI * f / row.rate;
            const double v = 0.5 * std::sin(phase);
            if (row.bits == 8) samples.push_back(uint8_t(std::lround(128 + 127 * v)));
            else put16(samples, uint32_t(uint16_t(int16_t(std::lround(32767 * v)))));
        }
        SoundBuffer* b = makeBuffer(pcmFormat(1, row.rate, row.bits), samples);
        ASSERT_NE(b, nullptr);
        b->setFrequency(row.frequency);
        const double playRate = row.frequency ? row.frequency : row.rate;
        b->play(0, 0, 0);
        const std::vector<double> out = channel(pull(int(frames * kOutputRate / playRate) + 2000), 0);
        const auto [below, above] = energyBelowAndAbove(out, kOutputRate, playRate / 2);
        const double imagesDb = 10 * std::log10(above / below);
        EXPECT_LT(imagesDb, -60) << row.bits << " bits at " << playRate;
        std::printf("images of a sweep played at %.0f Hz from %d bits: %.1f dB\n", playRate, row.bits, imagesDb);
        b->release();
    }
}

TEST_F(SoundDeviceTest, SampleFormatsAndTheCeiling) {
    // 8-bit silence is 128; a stereo source keeps its channels apart.
    SoundBuffer* quiet = makeBuffer(pcmFormat(1, 11025, 8), Bytes(1000, 128));
    Bytes leftOnly;
    for (int i = 0; i < 4000; ++i) put16(leftOnly, 20000), put16(leftOnly, 0);
    SoundBuffer* stereo = makeBuffer(pcmFormat(2, 44100, 16), leftOnly);
    quiet->play(0, 0, 0);
    stereo->play(0, 0, 0);
    std::vector<int16_t> out = pull(3000);
    EXPECT_EQ(peak(channel(out, 1)), 0.0);
    EXPECT_NEAR(channel(out, 0)[2000], 20000.0, 20);
    stereo->release();
    quiet->release();
    flush();

    // Loud voices that would add up past full scale come out at the ceiling, never above it, and
    // held there rather than cut: the sum keeps its shape at a lower level.
    struct Row {
        const char* what;
        int bits, value, voices;
    } rows[] = {
        {"two at +30000", 16, 30000, 2},
        {"two at -30000", 16, -30000, 2},
        {"one at 8-bit 255", 8, 255, 1},
        {"four at +20000", 16, 20000, 4},
    };
    for (const Row& row : rows) {
        Bytes level;
        for (int i = 0; i < 4000; ++i) {
            if (row.bits == 8) level.push_back(uint8_t(row.value));
            else put16(level, uint32_t(uint16_t(int16_t(row.value))));
        }
        std::vector<SoundBuffer*> voices;
        for (int i = 0; i < row.voices; ++i) voices.push_back(makeBuffer(pcmFormat(1, 44100, row.bits), level));
        for (SoundBuffer* v : voices) v->play(0, 0, 0);
        out = pull(6000);
        EXPECT_LE(peak(channel(out, 0)), double(kMixCeiling)) << row.what;
        EXPECT_GT(std::fabs(channel(out, 0)[3000]), 0.95 * kMixCeiling) << row.what;
        for (SoundBuffer* v : voices) v->release();
        flush();
    }
}

TEST_F(SoundDeviceTest, ABufferStopsAtItsEndAndPlaysAgainFromTheStart) {
    Bytes samples;
    for (int i = 0; i < 100; ++i) put16(samples, 1000);
    SoundBuffer* b = makeBuffer(pcmFormat(1, 22050, 16), samples);  // 100 frames = 200 output frames
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(b->play(0, 0, 0), kOk);
        const std::vector<double> left = channel(pull(600), 0);
        // Half the level is reached within a few frames of where the sound starts and ends.
        const auto first = std::find_if(left.begin(), left.end(), [](double s) { return s > 500; }) - left.begin();
        const auto last = std::find_if(left.rbegin(), left.rend(), [](double s) { return s > 500; }) - left.rbegin();
        EXPECT_NEAR(double(first), kLimiterLookahead, 3) << "round " << round;
        EXPECT_NEAR(double(left.size()) - double(last) - double(first), 200, 4) << "round " << round;
        uint32_t status = 99, position = 99;
        b->getStatus(&status);
        b->getCurrentPosition(&position);
        EXPECT_EQ(status, 0u);
        EXPECT_EQ(position, 0u);
    }
    // Stop keeps the position (where the resampler has read to, a little ahead of what was
    // heard); setCurrentPosition moves it in bytes.
    b->play(0, 0, 0);
    pull(50);
    b->stop();
    uint32_t position = 0;
    b->getCurrentPosition(&position);
    EXPECT_GE(position, 50u);  // 25 frames of 2 bytes
    EXPECT_LE(position, 50u + 2 * 32);
    EXPECT_EQ(b->setCurrentPosition(100), kOk);
    b->getCurrentPosition(&position);
    EXPECT_EQ(position, 100u);
    EXPECT_NE(b->setCurrentPosition(200), kOk);
}

// A looping buffer starts again at its end without a seam: a whole number of sine cycles plays
// on as one smooth sine, with no step at the loop point.
TEST_F(SoundDeviceTest, ALoopingBufferPlaysOnWithoutASeam) {
    const Bytes samples = sineSamples(22050, 441, 2000, 16, 1, 0.5);  // 40 whole cycles
    SoundBuffer* b = makeBuffer(pcmFormat(1, 22050, 16), samples);
    b->play(0, 0, kPlayLooping);
    pull(kLimiterLookahead + 100);
    const std::vector<double> left = channel(pull(4000 * 3), 0);  // three times round
    double largestStep = 0;
    for (size_t i = 1; i < left.size(); ++i) largestStep = std::max(largestStep, std::fabs(left[i] - left[i - 1]));
    const double sineStep = 0.5 * 32767 * 2 * M_PI * 441 / kOutputRate;  // the steepest a sine goes
    EXPECT_LT(largestStep, sineStep * 1.05);
    EXPECT_GT(rms(left), 0.5 * 32767 / std::sqrt(2.0) * 0.98);
    uint32_t status = 0;
    b->getStatus(&status);
    EXPECT_EQ(status, kStatusPlaying);
    b->stop();
}

TEST_F(SoundDeviceTest, DuplicatesShareSamplesAndLostBuffersNeedRestoreAndRefill) {
    const Bytes samples = sineSamples(22050, 441, 2205, 16, 1, 0.5);
    SoundBuffer* original = makeBuffer(pcmFormat(1, 22050, 16), samples);
    original->setLabel("ORIGINAL");
    SoundBuffer* copy = nullptr;
    ASSERT_EQ(device->duplicateSoundBuffer(original, &copy), kOk);
    copy->play(0, 0, 0);
    EXPECT_GT(peak(channel(pull(1000), 0)), 10000.0);
    uint32_t status = 0;
    original->getStatus(&status);
    EXPECT_EQ(status, 0u) << "a duplicate plays on its own";

    flush();
    device->loseAllBuffers();
    for (SoundBuffer* b : {original, copy}) {
        b->getStatus(&status);
        EXPECT_EQ(status, kStatusLost);
        EXPECT_EQ(b->play(0, 0, 0), kBufferLost);
        EXPECT_FALSE(fillWaveBuffer(b, samples.data(), uint32_t(samples.size())));
    }
    flush();
    EXPECT_EQ(peak(channel(pull(1000), 0)), 0.0) << "a lost buffer stops";
    headless.injectFault(FaultOp::SoundRestore, 1);
    EXPECT_EQ(original->restore(), kBufferLost);
    ASSERT_EQ(original->restore(), kOk);
    original->play(0, 0, 0);
    EXPECT_EQ(peak(channel(pull(1000), 0)), 0.0) << "restored memory is silent until refilled";
    original->stop();
    flush();
    original->setCurrentPosition(0);
    ASSERT_TRUE(fillWaveBuffer(original, samples.data(), uint32_t(samples.size())));
    original->play(0, 0, 0);
    EXPECT_GT(peak(channel(pull(1000), 0)), 10000.0);
}

TEST_F(SoundDeviceTest, LocksGiveOneRegionOrWrapIntoTwo) {
    SoundBuffer* b = makeBuffer(pcmFormat(1, 11025, 8), Bytes(64, 128));
    void *r1, *r2;
    uint32_t n1, n2;
    ASSERT_EQ(b->lock(0, 64, &r1, &n1, &r2, &n2, 0), kOk);
    EXPECT_EQ(n1, 64u);
    EXPECT_EQ(r2, nullptr);
    EXPECT_NE(b->lock(0, 8, &r1, &n1, &r2, &n2, 0), kOk) << "already locked";
    ASSERT_EQ(b->unlock(r1, n1, r2, n2), kOk);
    ASSERT_EQ(b->lock(60, 8, &r1, &n1, &r2, &n2, 0), kOk);
    EXPECT_EQ(n1, 4u);
    EXPECT_EQ(n2, 4u);
    EXPECT_EQ(static_cast<uint8_t*>(r2) + 60, static_cast<uint8_t*>(r1));
    b->unlock(r1, n1, r2, n2);
    EXPECT_NE(b->unlock(r1, n1, r2, n2), kOk) << "not locked";
    for (uint32_t bytes : {0u, 65u}) EXPECT_NE(b->lock(0, bytes, &r1, &n1, &r2, &n2, 0), kOk) << bytes;
}

TEST(SoundDevice, OneDeviceAtATimeAndSilenceWithoutOne) {
    HeadlessHost headless;
    setHost(&headless);
    std::vector<int16_t> out(64, 7);
    mixSoundOutput(out.data(), 32);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int16_t s) { return s == 0; }));
    SoundDevice *first = nullptr, *second = nullptr;
    ASSERT_EQ(createSoundDevice(&first), kOk);
    EXPECT_NE(createSoundDevice(&second), kOk);
    releaseSoundDevice(first);
    headless.hasAudio = false;
    EXPECT_NE(createSoundDevice(&second), kOk);
    EXPECT_EQ(second, nullptr);
}

}  // namespace
