// The mixer: a band-limited resampler per voice (speexdsp), pan and volume gains, the effects'
// and the music's sums with their group volumes, and a look-ahead limiter on the whole.
#include "platform/sound_mixer.h"

#include <speex/speex_resampler.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

// Output is built in blocks of this many frames in float accumulators on the stack, so the
// audio thread never allocates.
static constexpr int kBlockFrames = 256;
// Input frames converted to float at a time for one voice.
static constexpr int kChunkFrames = 128;
// The resampler's quality, 0..10: 3 keeps a sweep's images 80 dB and more under it in the 16-bit
// output, and twelve voices take about half a percent of one core.
static constexpr int kResamplerQuality = 3;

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

float copyGain(int n) { return n <= 1 ? 1.0f : std::sqrt(float(n)) - std::sqrt(float(n - 1)); }

bool openVoiceResampler(Voice* v, int outputRate) {
    closeVoiceResampler(v);
    if (v->rate == 0 || outputRate <= 0) return false;
    int error = 0;
    v->resampler =
        speex_resampler_init(spx_uint32_t(v->channels), v->rate, spx_uint32_t(outputRate), kResamplerQuality, &error);
    if (!v->resampler) return false;
    restartVoice(v);
    return true;
}

void closeVoiceResampler(Voice* v) {
    if (v->resampler) speex_resampler_destroy(v->resampler);
    v->resampler = nullptr;
}

void setVoiceRate(Voice* v, uint32_t rate, int outputRate) {
    v->rate = rate;
    if (v->resampler && rate > 0 && outputRate > 0)
        speex_resampler_set_rate(v->resampler, rate, spx_uint32_t(outputRate));
}

void restartVoice(Voice* v) {
    if (!v->resampler) return;
    speex_resampler_reset_mem(v->resampler);
    speex_resampler_skip_zeros(v->resampler);  // the first output frame is the first input frame
    v->tail = uint32_t(speex_resampler_get_input_latency(v->resampler));
}

// Up to `count` frames from the voice's cursor as floats on the 16-bit scale (channels interleaved).
template <int Bits, int Channels>
static void convertFrames(const Voice& v, uint32_t first, uint32_t count, float* out) {
    const uint8_t* p = v.samples + size_t(first) * Channels * (Bits / 8);
    for (uint32_t i = 0; i < count * Channels; ++i) {
        if constexpr (Bits == 8) {
            out[i] = kEightBit[p[i]];
        } else {
            int16_t s;
            std::memcpy(&s, p + 2 * i, 2);
            out[i] = float(s);
        }
    }
}

static void convert(const Voice& v, uint32_t first, uint32_t count, float* out) {
    switch (v.bits * 10 + v.channels) {
    case 81: convertFrames<8, 1>(v, first, count, out); break;
    case 82: convertFrames<8, 2>(v, first, count, out); break;
    case 161: convertFrames<16, 1>(v, first, count, out); break;
    default: convertFrames<16, 2>(v, first, count, out); break;
    }
}

static void stopVoice(Voice& v) {
    v.playing = false;
    v.position = 0;
    v.fade = 1.0f;
    v.fadeStep = 0.0f;
}

// The fade's gain for this frame, moving it on by a step.
static inline float fadeGain(Voice& v) {
    const float g = v.fade;
    v.fade = std::clamp(v.fade - v.fadeStep, 0.0f, 1.0f);
    return g;
}

// Resamples up to n output frames of one voice and adds them into acc with its gains.
static void addVoiceBlock(Voice& v, float* acc, int n, int outputRate) {
    if (!v.playing) return;
    if (!v.samples || v.frames == 0 || v.rate == 0 || !v.resampler || (v.channels != 1 && v.channels != 2) ||
        (v.bits != 8 && v.bits != 16)) {
        v.playing = false;
        return;
    }
    const float gainLeft = (v.pan > 0 ? attenuationGain(v.pan - v.volume) : attenuationGain(-v.volume)) * v.mixGain;
    const float gainRight = (v.pan < 0 ? attenuationGain(-v.pan - v.volume) : attenuationGain(-v.volume)) * v.mixGain;
    const int ch = v.channels;
    float input[2 * kChunkFrames];
    float output[2 * kBlockFrames];
    int done = 0;
    // Each turn feeds what the rest of the block needs (a little more, never past the chunk);
    // the resampler takes what it uses and the cursor moves on by that much.
    for (int turn = 0; done < n && turn < 64; ++turn) {
        uint32_t index = uint32_t(v.position >> 32);
        if (index >= v.frames && v.loop) index = 0, v.position = 0;
        const uint64_t wanted = uint64_t(n - done) * v.rate / uint64_t(outputRate) + 8;
        uint32_t fed;
        bool silent = false;
        if (index < v.frames) {
            fed = uint32_t(std::min<uint64_t>({wanted, uint64_t(kChunkFrames), uint64_t(v.frames - index)}));
            convert(v, index, fed, input);
        } else if (v.tail > 0) {
            fed = std::min<uint32_t>(v.tail, kChunkFrames);
            std::fill(input, input + fed * uint32_t(ch), 0.0f);
            silent = true;
        } else {
            stopVoice(v);
            return;
        }
        spx_uint32_t inLength = fed, outLength = spx_uint32_t(n - done);
        if (ch == 1) speex_resampler_process_float(v.resampler, 0, input, &inLength, output, &outLength);
        else speex_resampler_process_interleaved_float(v.resampler, input, &inLength, output, &outLength);
        if (silent) v.tail -= inLength;
        else v.position += uint64_t(inLength) << 32;
        float* a = acc + 2 * done;
        if (v.fadeStep != 0.0f) {
            for (spx_uint32_t i = 0; i < outLength; ++i) {
                const float g = fadeGain(v);
                a[2 * i] += output[ch == 1 ? i : 2 * i] * gainLeft * g;
                a[2 * i + 1] += output[ch == 1 ? i : 2 * i + 1] * gainRight * g;
            }
            if (v.fadeStep > 0.0f && v.fade <= 0.0f) {  // faded out
                stopVoice(v);
                return;
            }
            if (v.fadeStep < 0.0f && v.fade >= 1.0f) v.fadeStep = 0.0f;
        } else if (ch == 1) {
            for (spx_uint32_t i = 0; i < outLength; ++i) {
                a[2 * i] += output[i] * gainLeft;
                a[2 * i + 1] += output[i] * gainRight;
            }
        } else {
            for (spx_uint32_t i = 0; i < outLength; ++i) {
                a[2 * i] += output[2 * i] * gainLeft;
                a[2 * i + 1] += output[2 * i + 1] * gainRight;
            }
        }
        done += int(outLength);
        if (silent && v.tail == 0 && done < n) {  // emptied: the sound has ended
            stopVoice(v);
            return;
        }
    }
}

// Taps of the 4x interpolation: phase p (1..3) gives the value p/4 of the way from frame m to
// m + 1 from frames m - 5 .. m + 6: sin(pi u) / (pi u) at each frame's distance u from the point,
// under a Blackman window reaching 6 frames each way, each phase scaled to sum to 1.
static constexpr float kTruePeakTap[3][kTruePeakTaps] = {
    {-0.000627076312f, 0.00502587819f, -0.0192129107f, 0.055488711f, -0.150759751f, 0.893880389f, 0.281610316f,
     -0.0904911053f, 0.0333877762f, -0.010327505f, 0.00208600559f, -6.0728638e-05f},
    {-0.000365616328f, 0.00469885495f, -0.020121561f, 0.0611150669f, -0.164108382f, 0.618781637f, 0.618781637f,
     -0.164108382f, 0.0611150669f, -0.020121561f, 0.00469885495f, -0.000365616328f},
    {-6.0728638e-05f, 0.00208600559f, -0.010327505f, 0.0333877762f, -0.0904911053f, 0.281610316f, 0.893880389f,
     -0.150759751f, 0.055488711f, -0.0192129107f, 0.00502587819f, -0.000627076312f},
};

float pushTruePeak(TruePeakDetector& d, float left, float right, float* delayedLeft, float* delayedRight) {
    const uint64_t f = d.frame++;
    d.history[0][f % 16] = left;
    d.history[1][f % 16] = right;
    // The interval from frame m = f - kTruePeakDelay to m + 1, whose last tap is frame f.
    const uint64_t first = f + 16 - (kTruePeakTaps - 1);
    float interval = 0.0f;
    for (int c = 0; c < 2; ++c) {
        const float* h = d.history[c];
        float x[kTruePeakTaps];
        for (int k = 0; k < kTruePeakTaps; ++k) x[k] = h[(first + uint64_t(k)) % 16];
        for (int p = 0; p < 3; ++p) {
            float v = 0.0f;
            for (int k = 0; k < kTruePeakTaps; ++k) v += kTruePeakTap[p][k] * x[k];
            interval = std::max(interval, std::fabs(v));
        }
    }
    const uint64_t m = f + 16 - kTruePeakDelay;
    *delayedLeft = d.history[0][m % 16];
    *delayedRight = d.history[1][m % 16];
    const float peak = std::max({std::fabs(*delayedLeft), std::fabs(*delayedRight), interval, d.lastInterval});
    d.lastInterval = interval;
    return peak;
}

// The limiter, frame by frame: the gain each frame needs to stay under the ceiling, the minimum
// of those over the look-ahead window, a moving mean of that minimum (a smooth fall that is never
// above what any frame in reach needs), and a slow rise back to 1. The frames come out delayed
// by the window, multiplied by the gain that was worked out for them. With true peaks the frame's
// need comes from the oversampled values around it, and the detector's delay adds to the window's.
static void limitBlock(Limiter& L, const MixBalance& balance, float* acc, int n, int outputRate) {
    constexpr int K = kLimiterLookahead;
    constexpr int Q = K + 1;  // the minimum covers the frame about to come out and the K after it
    const float rise = 1.0f - std::exp(-1.0f / (balance.releaseSeconds * float(outputRate)));
    const float ceiling = balance.ceiling;
    constexpr float kDeep = 0.70794576f;  // -3 dB
    for (int i = 0; i < n; ++i) {
        float& l = acc[2 * i];
        float& r = acc[2 * i + 1];
        float inL = l, inR = r, peak;
        if (balance.truePeak) peak = pushTruePeak(L.truePeak, l, r, &inL, &inR);
        else peak = std::max(std::fabs(l), std::fabs(r));
        const float need = peak > ceiling ? ceiling / peak : 1.0f;
        const uint64_t f = L.frame++;
        while (L.minCount > 0 && L.minValue[(L.minHead + L.minCount - 1) % Q] >= need) --L.minCount;
        const int back = (L.minHead + L.minCount) % Q;
        L.minValue[back] = need;
        L.minFrame[back] = f;
        ++L.minCount;
        if (L.minFrame[L.minHead] + K < f) L.minHead = (L.minHead + 1) % Q, --L.minCount;
        const float windowMin = L.minValue[L.minHead];
        const int slot = int(f % K);
        L.reductionSum += double(1.0f - windowMin) - double(L.reduction[slot]);
        L.reduction[slot] = 1.0f - windowMin;
        const float smooth = 1.0f - float(L.reductionSum / K);
        const float risen = 1.0f - L.gainDrop * (1.0f - rise);
        const float gain = std::min(smooth, risen);
        L.gainDrop = 1.0f - gain;
        L.deepFrames += gain < kDeep;
        const float outL = L.delayed[2 * slot] * gain, outR = L.delayed[2 * slot + 1] * gain;
        L.delayed[2 * slot] = inL;
        L.delayed[2 * slot + 1] = inR;
        l = outL;
        r = outR;
    }
}

// The music's ducking for a block: its dB move toward the depth while a ducking voice sounds (all
// the way in the attack time) and back to 0 after (in the release time), gliding within the block.
static void duckBlock(MixState& state, bool ducking, float* music, int n, int outputRate) {
    const MixBalance& b = state.balance;
    const float depth = b.duckGain < 1.0f ? 20.0f * std::log10(std::max(b.duckGain, 1e-5f)) : 0.0f;
    const float from = state.duckDb;
    const float blockSeconds = float(n) / float(outputRate);
    float to = from;
    if (ducking && from > depth) to = std::max(depth, from + depth * blockSeconds / b.duckAttackSeconds);
    else if (!ducking && from < 0.0f) to = std::min(0.0f, from - depth * blockSeconds / b.duckReleaseSeconds);
    state.duckDb = to;
    if (from == 0.0f && to == 0.0f) return;
    const float g0 = std::pow(10.0f, from / 20.0f), g1 = std::pow(10.0f, to / 20.0f);
    for (int i = 0; i < n; ++i) {
        const float g = g0 + (g1 - g0) * float(i + 1) / float(n);
        music[2 * i] *= g;
        music[2 * i + 1] *= g;
    }
}

// Adds the music's sum into the effects' with each group's volume; a volume that changed glides
// from where it was across the block, so a step makes no click.
static void addGroups(MixState& state, float* effects, const float* music, int n) {
    const float e0 = state.groupHeard[kGroupEffects], e1 = state.groupGain[kGroupEffects];
    const float m0 = state.groupHeard[kGroupMusic], m1 = state.groupGain[kGroupMusic];
    const float et = state.balance.effectsTrim, mt = state.balance.musicTrim;
    for (int i = 0; i < n; ++i) {
        const float t = float(i + 1) / float(n);
        const float e = (e0 + (e1 - e0) * t) * et, m = (m0 + (m1 - m0) * t) * mt;
        effects[2 * i] = effects[2 * i] * e + music[2 * i] * m;
        effects[2 * i + 1] = effects[2 * i + 1] * e + music[2 * i + 1] * m;
    }
    state.groupHeard[kGroupEffects] = e1;
    state.groupHeard[kGroupMusic] = m1;
}

void mixVoices(Voice* const* voices, int count, int outputRate, MixState* state, int16_t* out, int frames) {
    float acc[2 * kBlockFrames], music[2 * kBlockFrames];
    for (int done = 0; done < frames; done += kBlockFrames) {
        const int n = std::min(kBlockFrames, frames - done);
        std::fill(acc, acc + 2 * n, 0.0f);
        std::fill(music, music + 2 * n, 0.0f);
        if (outputRate > 0) {
            // A ducking voice counts while its group is heard at all.
            bool ducking = false;
            for (int i = 0; i < count; ++i) {
                Voice& v = *voices[i];
                ducking = ducking || (v.ducksMusic && v.playing && state->groupGain[v.group] > 0.0f);
                if (v.group != kGroupMusic) addVoiceBlock(v, acc, n, outputRate);
                else if (!v.ducksMusic) addVoiceBlock(v, music, n, outputRate);
            }
            duckBlock(*state, ducking, music, n, outputRate);
            for (int i = 0; i < count; ++i)  // music that ducks the rest is not ducked itself
                if (voices[i]->group == kGroupMusic && voices[i]->ducksMusic)
                    addVoiceBlock(*voices[i], music, n, outputRate);
            addGroups(*state, acc, music, n);
            limitBlock(state->limiter, state->balance, acc, n, outputRate);
        }
        int16_t* o = out + 2 * size_t(done);
        for (int i = 0; i < 2 * n; ++i) {
            const float s = std::clamp(acc[i], -kMixCeiling, kMixCeiling);  // only rounding can reach it
            o[i] = int16_t(s >= 0.0f ? s + 0.5f : s - 0.5f);                // rounded to nearest
        }
    }
}
