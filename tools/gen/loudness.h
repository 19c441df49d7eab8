// Loudness of a short sound: K-weighted (ITU-R BS.1770) mean square of its loudest 400 ms, in LUFS.
#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

// One biquad section in direct form I, in double precision.
struct KSection {
    double b0, b1, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double run(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// The K filter at any rate: the head's high shelf (+4 dB above about 1.7 kHz) and the RLB high-pass
// at 38 Hz, from their analogue prototypes, so that at 48 kHz they match the standard's coefficients.
inline void k_filter(double rate, KSection& shelf, KSection& highpass) {
    const double PI = 3.14159265358979;
    {
        const double G = 3.999843853973347, f0 = 1681.974450955533, Q = 0.7071752369554196;
        const double K = std::tan(PI * f0 / rate), Vh = std::pow(10.0, G / 20), Vb = std::pow(Vh, 0.4996667741545416);
        const double a0 = 1 + K / Q + K * K;
        shelf = {(Vh + Vb * K / Q + K * K) / a0, 2 * (K * K - Vh) / a0, (Vh - Vb * K / Q + K * K) / a0,
                 2 * (K * K - 1) / a0, (1 - K / Q + K * K) / a0};
    }
    {
        const double f0 = 38.13547087602444, Q = 0.5003270373238773;
        const double K = std::tan(PI * f0 / rate), a0 = 1 + K / Q + K * K;
        highpass = {1, -2, 1, 2 * (K * K - 1) / a0, (1 - K / Q + K * K) / a0};
    }
}

// Interleaved samples in units of full scale; left and right are weighted 1, and a mono sound counts
// twice, as the game plays it on both speakers. A sound shorter than 400 ms is measured over its own
// length. Returns -120 for silence.
inline double max_momentary_loudness(const std::vector<float>& samples, int channels, int rate) {
    const size_t frames = samples.size() / size_t(channels);
    std::vector<double> power(frames, 0.0);
    for (int ch = 0; ch < channels; ++ch) {
        KSection shelf{}, highpass{};
        k_filter(rate, shelf, highpass);
        for (size_t f = 0; f < frames; ++f) {
            double v = highpass.run(shelf.run(samples[f * channels + ch]));
            power[f] += v * v;
        }
    }
    if (channels == 1)
        for (double& p : power) p *= 2;
    const size_t window = std::max<size_t>(1, std::min(frames, size_t(0.4 * rate)));
    double sum = 0, best = 0;
    for (size_t f = 0; f < frames; ++f) {  // windows ending at every frame
        sum += power[f];
        if (f >= window) sum -= power[f - window];
        if (f + 1 >= window) best = std::max(best, sum);
    }
    const double mean = best / double(window);
    return mean > 1e-12 ? -0.691 + 10 * std::log10(mean) : -120.0;
}

inline double peak_dbfs(const std::vector<float>& samples) {
    float top = 0;
    for (float v : samples) top = std::max(top, std::fabs(v));
    return top > 0 ? 20 * std::log10(double(top)) : -120.0;
}
