// The sound mixer: twelve voices, each through the band-limited resampler, and the limiter, for one
// second of output, against a plain sum of twelve streams; and the same with the default mode's
// balance (trims, ducking, the true-peak limiter), against the plain mix in the same run.
//
// Goal: one second of audio with all twelve effects sounding costs under 1% of a second of one
// core. The counter cpu_per_audio_second is that share as CPU time per second of audio output:
// the goal is under 10ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/sound_device.h"
#include "sound/mix_balance.h"
#include "sound/sound_objects.h"

namespace {

constexpr int kOutputRate = 44100;     // the headless host's rate, as the SDL host asks for
constexpr int kCallbackFrames = 1024;  // one audio callback
constexpr int kVoices = 12;

HeadlessHost benchHost;

struct VoiceSetup {
    int channels, bits;
    uint32_t rate;
    int pan, volume, frequencyOffset;
};

// The mix of formats the game's effects have, with pans, volumes and the bounce's tuning.
const VoiceSetup kSetups[kVoices] = {
    {1, 8, 22050, 0, 0, 0},          {1, 8, 11025, -10000, 0, 0}, {1, 8, 11025, 0, 0, 0},  {1, 8, 11025, 10000, 0, 0},
    {1, 16, 22050, 0, -1000, 19600}, {1, 8, 11025, 0, 0, 0},      {1, 8, 11025, 0, 0, 0},  {1, 8, 11025, 0, 0, 0},
    {2, 16, 22050, 0, 0, 0},         {1, 8, 11025, 0, 0, 0},      {2, 16, 22050, 0, 0, 0}, {1, 8, 11025, 0, -1500, 0},
};

std::vector<uint8_t> formatChunk(const VoiceSetup& s) {
    const uint32_t align = uint32_t(s.channels * s.bits / 8), byteRate = s.rate * align;
    return {1,
            0,
            uint8_t(s.channels),
            0,
            uint8_t(s.rate),
            uint8_t(s.rate >> 8),
            uint8_t(s.rate >> 16),
            0,
            uint8_t(byteRate),
            uint8_t(byteRate >> 8),
            uint8_t(byteRate >> 16),
            0,
            uint8_t(align),
            0,
            uint8_t(s.bits),
            0};
}

// Three seconds of noise-like samples: long enough that no voice ends within the second.
std::vector<uint8_t> samples(const VoiceSetup& s) {
    std::vector<uint8_t> out(size_t(s.rate) * 3 * size_t(s.channels * s.bits / 8));
    uint32_t x = 1;
    for (uint8_t& b : out) b = uint8_t((x = x * 214013 + 2531011) >> 16);
    return out;
}

void mixTwelveVoices(benchmark::State& state, bool balanced) {
    setHost(&benchHost);
    SoundDevice* device = nullptr;
    if (createSoundDevice(&device) != kOk) {
        state.SkipWithError("no sound device");
        return;
    }
    std::vector<std::vector<uint8_t>> formats, data;
    std::vector<SoundBuffer*> buffers;
    for (const VoiceSetup& s : kSetups) {
        formats.push_back(formatChunk(s));
        data.push_back(samples(s));
        SoundBuffer* b = nullptr;
        const BufferDescription d = {kWaveBufferFlags, uint32_t(data.back().size()), formats.back().data(), 16};
        if (device->createSoundBuffer(d, &b) != kOk ||
            !fillWaveBuffer(b, data.back().data(), uint32_t(data.back().size()))) {
            state.SkipWithError("buffer refused");
            releaseSoundDevice(device);
            return;
        }
        b->setPan(s.pan);
        b->setVolume(s.volume);
        b->setFrequency(s.rate + uint32_t(s.frequencyOffset));
        if (balanced) b->setDucksMusic(buffers.size() % 4 == 1);  // the explosions among them
        if (balanced && buffers.size() == 10) b->setGroup(kGroupMusic);
        buffers.push_back(b);
    }
    if (balanced) device->setMixBalance(defaultMixBalance());
    std::vector<int16_t> out(2 * kCallbackFrames);
    for (auto _ : state) {
        for (SoundBuffer* b : buffers) {
            b->setCurrentPosition(0);
            b->play(0, 0, 0);
        }
        for (int done = 0; done < kOutputRate; done += kCallbackFrames) {
            mixSoundOutput(out.data(), std::min(kCallbackFrames, kOutputRate - done));
            benchmark::ClobberMemory();
        }
    }
    // CPU seconds per iteration, that is per second of audio.
    state.counters["cpu_per_audio_second"] =
        benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    releaseSoundDevice(device);
}

void BM_MixTwelveVoices(benchmark::State& state) { mixTwelveVoices(state, false); }
BENCHMARK(BM_MixTwelveVoices)->Unit(benchmark::kMillisecond);

// One voice of the twelve as music, three ducking it, the true-peak limiter: within the same goal.
void BM_MixTwelveVoices_Balanced(benchmark::State& state) { mixTwelveVoices(state, true); }
BENCHMARK(BM_MixTwelveVoices_Balanced)->Unit(benchmark::kMillisecond);

// The least a mixer can do: add twelve streams already at the output rate, one stream at a time
// into a wider sum, then saturate the sum into the output.
void BM_MixTwelveVoices_Baseline(benchmark::State& state) {
    std::vector<std::vector<int16_t>> streams(kVoices, std::vector<int16_t>(2 * size_t(kOutputRate)));
    uint32_t x = 1;
    for (auto& s : streams)
        for (int16_t& v : s) v = int16_t((x = x * 214013 + 2531011) >> 16);
    std::vector<int32_t> sum(2 * kCallbackFrames);
    std::vector<int16_t> out(2 * kCallbackFrames);
    for (auto _ : state) {
        for (int done = 0; done < kOutputRate; done += kCallbackFrames) {
            const int n = 2 * std::min(kCallbackFrames, kOutputRate - done);
            int32_t* acc = sum.data();
            int16_t* o = out.data();
            benchmark::DoNotOptimize(acc);
            benchmark::DoNotOptimize(o);
            std::fill_n(acc, n, 0);
            for (const auto& stream : streams) {
                const int16_t* s = stream.data() + 2 * size_t(done);
                benchmark::DoNotOptimize(s);
                for (int i = 0; i < n; ++i) acc[i] += s[i];
            }
            for (int i = 0; i < n; ++i) o[i] = int16_t(std::clamp(acc[i], -32768, 32767));
            benchmark::ClobberMemory();
        }
    }
}
BENCHMARK(BM_MixTwelveVoices_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace
