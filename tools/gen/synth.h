// Small deterministic synthesis kit for the sound effects: noise, filters, envelopes and the final clean-up.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "loudness.h"

constexpr float TWO_PI = 6.28318531f;

// Fixed-seed noise so that every run writes the same files.
struct Rng {
    uint32_t state;
    float next() {  // -1..1
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1 << 23) - 1.0f;
    }
    float unit() { return 0.5f * (next() + 1.0f); }
};

// Biquad filter (the usual cookbook forms), coefficients recomputed when a sweep moves them.
struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    void set(int kind, float rate, float freq, float q) {  // kind 0 low-pass, 1 band-pass
        float w = TWO_PI * std::clamp(freq, 20.0f, rate * 0.45f) / rate;
        float alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
        if (kind == 0) b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2;
        else b0 = alpha, b1 = 0, b2 = -alpha;
        b0 /= a0, b1 /= a0, b2 /= a0;
        a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
    }
    float run(float x) {
        float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// Linear attack, exponential decay with time constant tau (seconds).
inline float env(float t, float attack, float tau) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

// Removes any DC offset, adds short fades so nothing clicks, and scales to the given peak.
inline void finish(std::vector<float>& s, int channels, int rate, float peak) {
    for (int ch = 0; ch < channels; ++ch) {
        double sum = 0;
        size_t n = 0;
        for (size_t i = ch; i < s.size(); i += channels) sum += s[i], ++n;
        float mean = n ? float(sum / n) : 0.0f;
        for (size_t i = ch; i < s.size(); i += channels) s[i] -= mean;
    }
    size_t frames = s.size() / channels;
    size_t fade_in = size_t(rate * 0.002), fade_out = size_t(rate * 0.012);
    for (size_t f = 0; f < frames; ++f) {
        float g = 1.0f;
        if (f < fade_in) g = float(f) / fade_in;
        if (f + fade_out > frames) g = std::min(g, float(frames - f) / fade_out);
        for (int ch = 0; ch < channels; ++ch) s[f * channels + ch] *= g;
    }
    float top = 0;
    for (float v : s) top = std::max(top, std::fabs(v));
    if (top > 0)
        for (float& v : s) v *= peak / top;
}

// Brings a sound to a planned loudness (LUFS of its loudest 400 ms, see loudness.h) without its peak
// passing `peak`: where plain gain would clip, the loud parts are softly saturated instead, a little
// more on each round, until the loudness is reached or the sound cannot get louder. A sound that must
// stay clean (`saturate` false) stops at the peak instead.
inline void finish_loudness(std::vector<float>& s, int channels, int rate, double target_lufs, float peak,
                            bool saturate = true) {
    finish(s, channels, rate, peak);
    for (int round = 0; round < 24; ++round) {
        double now = max_momentary_loudness(s, channels, rate);
        if (std::fabs(now - target_lufs) < 0.1) return;
        float gain = float(std::pow(10.0, (target_lufs - now) / 20));
        float top = 0;
        for (float v : s) top = std::max(top, std::fabs(v * gain));
        if (top <= peak || !saturate) {
            for (float& v : s) v *= std::min(gain, peak / top * gain);
            return;
        }
        // Louder than the peak allows: drive a soft clipper that never passes the peak.
        const float drive = std::min(gain, 1.6f);
        for (float& v : s) v = peak * std::tanh(drive * v / peak);
    }
}
