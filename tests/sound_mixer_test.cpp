// The sound device and its mixer: formats refused, gains, pitch, sample formats, buffer ends,
// duplicates, lost buffers and locks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/headless/headless_host.h"
#include "platform/sound_device.h"
#include "sound/sound_objects.h"
#include "sound_wave_fixture.h"

using namespace wavefixture;

namespace {

constexpr int kOutputRate = 44100;  // the headless host's audio rate

class SoundDeviceTest : public ::testing::Test {
protected:
    HeadlessHost headless;
    SoundDevice* device = nullptr;

    void SetUp() override {
        setHost(&headless);
        ASSERT_EQ(createSoundDevice(&device), kOk);
        ASSERT_EQ(device->outputRate(), kOutputRate);
    }
    void TearDown() override { releaseSoundDevice(device); }

    SoundBuffer* makeBuffer(const Bytes& format, const Bytes& samples) {
        SoundBuffer* b = nullptr;
        const BufferDescription d = {kWaveBufferFlags, uint32_t(samples.size()), format.data(), uint32_t(format.size())};
        if (device->createSoundBuffer(d, &b) != kOk) return nullptr;
        EXPECT_TRUE(fillWaveBuffer(b, samples.data(), uint32_t(samples.size())));
        return b;
    }
    static std::vector<int16_t> pull(int frames) {
        std::vector<int16_t> out(2 * size_t(frames), 12345);
        mixSoundOutput(out.data(), frames);
        return out;
    }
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
        int width;   // 2 or 4 bytes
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
        {-1000, 0, 1, 0.316228},      // the far side 10 dB down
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
        const std::vector<int16_t> out = pull(kOutputRate / 2);  // half a second: two crossings a cycle
        EXPECT_NEAR(zeroCrossings(channel(out, 0)), row.toneHz, 2) << row.bits << " bits at " << hz;
        EXPECT_NEAR(zeroCrossings(channel(out, 1)), row.toneHz, 2) << row.bits << " bits at " << hz;
        b->release();
    }
}

TEST_F(SoundDeviceTest, SampleFormatsAndSaturation) {
    // 8-bit silence is 128; a stereo source keeps its channels apart.
    SoundBuffer* quiet = makeBuffer(pcmFormat(1, 11025, 8), Bytes(1000, 128));
    Bytes leftOnly;
    for (int i = 0; i < 1000; ++i) put16(leftOnly, 20000), put16(leftOnly, 0);
    SoundBuffer* stereo = makeBuffer(pcmFormat(2, 44100, 16), leftOnly);
    quiet->play(0, 0, 0);
    stereo->play(0, 0, 0);
    std::vector<int16_t> out = pull(500);
    EXPECT_EQ(peak(channel(out, 1)), 0.0);
    EXPECT_EQ(peak(channel(out, 0)), 20000.0);
    stereo->release();
    quiet->release();

    // Loud voices add up and clip at the ends of the 16-bit range; 8-bit 255 is +127 * 256.
    Bytes high, low;
    for (int i = 0; i < 1000; ++i) put16(high, 30000), put16(low, uint32_t(uint16_t(int16_t(-30000))));
    const Bytes format = pcmFormat(1, 44100, 16);
    SoundBuffer* voices[] = {makeBuffer(format, high), makeBuffer(format, high)};
    for (SoundBuffer* v : voices) v->play(0, 0, 0);
    out = pull(100);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int16_t s) { return s == 32767; }));
    for (SoundBuffer* v : voices) v->release();
    SoundBuffer* down[] = {makeBuffer(format, low), makeBuffer(format, low)};
    for (SoundBuffer* v : down) v->play(0, 0, 0);
    out = pull(100);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int16_t s) { return s == -32768; }));
    for (SoundBuffer* v : down) v->release();
    SoundBuffer* top = makeBuffer(pcmFormat(1, 44100, 8), Bytes(100, 255));
    top->play(0, 0, 0);
    EXPECT_EQ(pull(10)[0], 127 * 256);
}

TEST_F(SoundDeviceTest, UpsamplingInterpolatesBetweenFrames) {
    Bytes samples;
    for (int v : {0, 1000, -1000}) put16(samples, uint32_t(uint16_t(int16_t(v))));
    SoundBuffer* b = makeBuffer(pcmFormat(1, 22050, 16), samples);  // two output frames each
    b->play(0, 0, 0);
    EXPECT_EQ(channel(pull(7), 0), (std::vector<double>{0, 500, 1000, 0, -1000, -1000, 0}));
}

TEST_F(SoundDeviceTest, ABufferStopsAtItsEndAndPlaysAgainFromTheStart) {
    Bytes samples;
    for (int i = 0; i < 100; ++i) put16(samples, 1000);
    SoundBuffer* b = makeBuffer(pcmFormat(1, 22050, 16), samples);  // 100 frames = 200 output frames
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(b->play(0, 0, 0), kOk);
        const std::vector<double> left = channel(pull(300), 0);
        const auto sounding = std::count_if(left.begin(), left.end(), [](double s) { return s != 0; });
        EXPECT_EQ(sounding, 200) << "round " << round;
        uint32_t status = 99, position = 99;
        b->getStatus(&status);
        b->getCurrentPosition(&position);
        EXPECT_EQ(status, 0u);
        EXPECT_EQ(position, 0u);
    }
    // Stop keeps the position; setCurrentPosition moves it in bytes.
    b->play(0, 0, 0);
    pull(50);
    b->stop();
    uint32_t position = 0;
    b->getCurrentPosition(&position);
    EXPECT_EQ(position, 50u);  // 25 frames of 2 bytes
    EXPECT_EQ(b->setCurrentPosition(100), kOk);
    b->getCurrentPosition(&position);
    EXPECT_EQ(position, 100u);
    EXPECT_NE(b->setCurrentPosition(200), kOk);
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

    device->loseAllBuffers();
    for (SoundBuffer* b : {original, copy}) {
        b->getStatus(&status);
        EXPECT_EQ(status, kStatusLost);
        EXPECT_EQ(b->play(0, 0, 0), kBufferLost);
        EXPECT_FALSE(fillWaveBuffer(b, samples.data(), uint32_t(samples.size())));
    }
    EXPECT_EQ(peak(channel(pull(1000), 0)), 0.0) << "a lost buffer stops";
    headless.injectFault(FaultOp::SoundRestore, 1);
    EXPECT_EQ(original->restore(), kBufferLost);
    ASSERT_EQ(original->restore(), kOk);
    original->play(0, 0, 0);
    EXPECT_EQ(peak(channel(pull(1000), 0)), 0.0) << "restored memory is silent until refilled";
    original->stop();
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
