// The mixer: linear-interpolating resampler per voice, pan and volume gains, saturating sum.
#include "platform/sound_mixer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

// Output is built in blocks of this many frames in a float accumulator on the stack, so the
// audio thread never allocates.
static constexpr int kBlockFrames = 256;

float attenuationGain(int hundredths) {
    if (hundredths <= 0) return 1.0f;
    if (hundredths >= 10000) return 0.0f;  // the bottom of the range is silence, not -100 dB
    return std::pow(10.0f, float(-hundredths) / 2000.0f);
}

// 8-bit unsigned samples on the 16-bit scale, centred on 128.
static constexpr std::array<float, 256> kEightBit = [] {
    std::array<float, 256> table{};
    for (int i = 0; i < 256; ++i) table[size_t(i)] = float((i - 128) * 256);
    return table;
}();

// One channel's sample of a frame, on the 16-bit scale.
template <int Bits>
static inline float sampleAt(const uint8_t* p) {
    if constexpr (Bits == 8) {
        return kEightBit[p[0]];
    } else {
        int16_t s;
        std::memcpy(&s, p, 2);
        return float(s);
    }
}

// Adds up to n output frames of one voice into acc; stops the voice at its end.
template <int Bits, int Channels>
static void addVoice(Voice& v, float* acc, int n, uint64_t step, float gainLeft, float gainRight) {
    constexpr int kFrameBytes = Channels * Bits / 8;
    constexpr int kSampleBytes = Bits / 8;
    const uint64_t end = uint64_t(v.frames) << 32;
    uint64_t pos = v.position;
    if (pos >= end) {
        v.playing = false;
        v.position = 0;
        return;
    }
    // Output frames left before the cursor passes the last frame; no end test in the loop.
    const uint64_t left = (end - pos + step - 1) / step;
    const int count = int(std::min<uint64_t>(left, uint64_t(n)));
    const uint32_t last = v.frames - 1;
    const uint8_t* base = v.samples;
    constexpr float kFraction = 1.0f / 16777216.0f;  // the top 24 bits of the fraction
    for (int i = 0; i < count; ++i, pos += step) {
        const uint32_t index = uint32_t(pos >> 32);
        const uint32_t nextIndex = index < last ? index + 1 : last;  // the last frame holds
        const float t = float(int32_t(uint32_t(pos) >> 8)) * kFraction;
        const uint8_t* a = base + size_t(index) * kFrameBytes;
        const uint8_t* b = base + size_t(nextIndex) * kFrameBytes;
        const float l0 = sampleAt<Bits>(a), l1 = sampleAt<Bits>(b);
        const float l = l0 + (l1 - l0) * t;
        if constexpr (Channels == 1) {
            acc[2 * i] += l * gainLeft;
            acc[2 * i + 1] += l * gainRight;
        } else {
            const float r0 = sampleAt<Bits>(a + kSampleBytes), r1 = sampleAt<Bits>(b + kSampleBytes);
            acc[2 * i] += l * gainLeft;
            acc[2 * i + 1] += (r0 + (r1 - r0) * t) * gainRight;
        }
    }
    if (pos >= end) {
        v.playing = false;
        v.position = 0;
    } else {
        v.position = pos;
    }
}

static void addVoiceBlock(Voice& v, float* acc, int n, int outputRate) {
    if (!v.playing) return;
    if (!v.samples || v.frames == 0 || v.rate == 0) {
        v.playing = false;
        return;
    }
    const uint64_t step = (uint64_t(v.rate) << 32) / uint64_t(outputRate);
    const float gain = attenuationGain(-v.volume);
    const float gainLeft = v.pan > 0 ? attenuationGain(v.pan - v.volume) : gain;
    const float gainRight = v.pan < 0 ? attenuationGain(-v.pan - v.volume) : gain;
    switch (v.bits * 10 + v.channels) {
    case 81: addVoice<8, 1>(v, acc, n, step, gainLeft, gainRight); break;
    case 82: addVoice<8, 2>(v, acc, n, step, gainLeft, gainRight); break;
    case 161: addVoice<16, 1>(v, acc, n, step, gainLeft, gainRight); break;
    case 162: addVoice<16, 2>(v, acc, n, step, gainLeft, gainRight); break;
    default: v.playing = false; break;  // the device never makes such a voice
    }
}

void mixVoices(Voice* const* voices, int count, int outputRate, int16_t* out, int frames) {
    float acc[2 * kBlockFrames];
    for (int done = 0; done < frames; done += kBlockFrames) {
        const int n = std::min(kBlockFrames, frames - done);
        std::fill(acc, acc + 2 * n, 0.0f);
        if (outputRate > 0)
            for (int i = 0; i < count; ++i) addVoiceBlock(*voices[i], acc, n, outputRate);
        int16_t* o = out + 2 * size_t(done);
        for (int i = 0; i < 2 * n; ++i) {
            const float s = std::clamp(acc[i], -32768.0f, 32767.0f);
            o[i] = int16_t(s >= 0.0f ? s + 0.5f : s - 0.5f);  // rounded to nearest
        }
    }
}
