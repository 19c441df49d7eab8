// The figures of a recorded mix, against limits.
//
//   check_mix MIX.wav EFFECTS.wav [REPLAY.log] [--limits]
//
// MIX.wav is a recording of play with the music, EFFECTS.wav the same play without it (the same
// script from the same saved state, the music switched off), so MIX - EFFECTS is the music as
// heard, ducking included. Printed, and with --limits checked:
//   true peak of the mix, 4x oversampled                          at most -1 dBTP
//   effects over the music, loudness (BS.1770 K-weighted, 400 ms
//     blocks, gated on the effects) of each over the same blocks  6 .. 12 LU
//   the effects over the music in the median block where they sound
//     (mostly a bounce: it must stand out)                        at least 1 LU
//   the mix's energy above 1 kHz                                  at least 15 %
//   from REPLAY.log (the replay tool's line for MIX.wav): the time the limiter lowered the mix
//     by more than 3 dB, per minute of recording                 at most 50 ms
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/spectrum_fixture.h"

namespace {

constexpr double kRate = 44100;

struct Stereo {
    std::vector<double> l, r;
};

bool readWave(const char* path, Stereo* out) {
    std::ifstream in(path, std::ios::binary);
    std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(36, 4, "data") != 0 || b[22] != 2 || b[34] != 16) {
        std::fprintf(stderr, "check_mix: %s is not the replay tool's stereo 16-bit WAVE file\n", path);
        return false;
    }
    for (size_t at = 44; at + 4 <= b.size(); at += 4) {
        out->l.push_back(int16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8));
        out->r.push_back(int16_t(uint8_t(b[at + 2]) | uint8_t(b[at + 3]) << 8));
    }
    return true;
}

// The highest of the samples and of three points between each two, interpolated by a long
// Kaiser-windowed sinc (32 taps a phase), in dB of full scale.
double truePeakDb(const Stereo& s) {
    constexpr int kTaps = 32, kHalf = kTaps / 2;
    double tap[3][kTaps];
    const double beta = 8.0;
    auto bessel0 = [](double x) {
        double sum = 1, term = 1;
        for (int k = 1; k < 30; ++k) term *= (x / (2 * k)) * (x / (2 * k)), sum += term;
        return sum;
    };
    for (int p = 1; p <= 3; ++p)
        for (int k = 0; k < kTaps; ++k) {
            const double u = double(k - (kHalf - 1)) - p / 4.0;
            const double w = bessel0(beta * std::sqrt(std::max(0.0, 1 - (u / kHalf) * (u / kHalf)))) / bessel0(beta);
            tap[p - 1][k] = std::sin(M_PI * u) / (M_PI * u) * w;
        }
    double peak = 0;
    for (const std::vector<double>* c : {&s.l, &s.r}) {
        const std::vector<double>& x = *c;
        for (size_t m = 0; m < x.size(); ++m) {
            peak = std::max(peak, std::fabs(x[m]));
            if (m + 1 < size_t(kHalf) || m + size_t(kHalf) >= x.size()) continue;
            for (int p = 0; p < 3; ++p) {
                double v = 0;
                for (int k = 0; k < kTaps; ++k) v += tap[p][k] * x[m + 1 - kHalf + size_t(k)];
                peak = std::max(peak, std::fabs(v));
            }
        }
    }
    return 20 * std::log10(std::max(peak, 1e-9) / 32768.0);
}

// A biquad section, run in place.
struct Biquad {
    double b0, b1, b2, a1, a2;
    void run(std::vector<double>& x) const {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (double& v : x) {
            const double y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1, x1 = v, y2 = y1, y1 = y, v = y;
        }
    }
};

// The two stages of the K-weighting (a high shelf, then a high pass) at this rate.
void kWeight(std::vector<double>& x) {
    {
        const double f0 = 1681.974450955533, gain = 3.999843853973347, q = 0.7071752369554196;
        const double k = std::tan(M_PI * f0 / kRate), vh = std::pow(10, gain / 20),
                     vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1 + k / q + k * k;
        Biquad{(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
               2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0}
            .run(x);
    }
    {
        const double f0 = 38.13547087602444, q = 0.5003270373238773;
        const double k = std::tan(M_PI * f0 / kRate), a0 = 1 + k / q + k * k;
        Biquad{1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0}.run(x);
    }
}

// Mean square of the K-weighted channels summed, in 400 ms blocks every 100 ms.
std::vector<double> blockPowers(const Stereo& s) {
    std::vector<double> l = s.l, r = s.r;
    for (auto* c : {&l, &r}) {
        for (double& v : *c) v /= 32768.0;
        kWeight(*c);
    }
    const size_t block = size_t(0.4 * kRate), hop = size_t(0.1 * kRate);
    std::vector<double> out;
    for (size_t at = 0; at + block <= l.size(); at += hop) {
        double sum = 0;
        for (size_t i = at; i < at + block; ++i) sum += l[i] * l[i] + r[i] * r[i];
        out.push_back(sum / double(block));
    }
    return out;
}

double loudness(double power) { return -0.691 + 10 * std::log10(std::max(power, 1e-20)); }

// The blocks the gates of an integrated loudness keep: above -70 LUFS, then above 10 LU under
// the loudness of those.
std::vector<bool> gatedBlocks(const std::vector<double>& p) {
    std::vector<bool> keep(p.size());
    double sum = 0;
    int n = 0;
    for (size_t i = 0; i < p.size(); ++i)
        if (loudness(p[i]) > -70) sum += p[i], ++n;
    const double relative = loudness(n ? sum / n : 0) - 10;
    for (size_t i = 0; i < p.size(); ++i) keep[i] = loudness(p[i]) > -70 && loudness(p[i]) > relative;
    return keep;
}

// The median over the blocks where the effects sound at all (above -50 LUFS) of the effects' loudness
// over the music's in the same block: how far the everyday effects, the bounce most of all, stand out.
double medianLead(const std::vector<double>& pe, const std::vector<double>& pm) {
    std::vector<double> lead;
    for (size_t i = 0; i < pe.size(); ++i)
        if (loudness(pe[i]) > -50) lead.push_back(loudness(pe[i]) - loudness(pm[i]));
    if (lead.empty()) return 0;
    std::nth_element(lead.begin(), lead.begin() + long(lead.size() / 2), lead.end());
    return lead[lead.size() / 2];
}

double meanLoudness(const std::vector<double>& p, const std::vector<bool>& keep) {
    double sum = 0;
    int n = 0;
    for (size_t i = 0; i < p.size(); ++i)
        if (keep[i]) sum += p[i], ++n;
    return loudness(n ? sum / n : 0);
}

// Share of the energy (both channels) above 1 kHz, from Hann-windowed FFTs of 8192 samples.
double shareAbove1k(const Stereo& s) {
    constexpr size_t n = 8192;
    double below = 0, above = 0;
    for (const std::vector<double>* c : {&s.l, &s.r})
        for (size_t at = 0; at + n <= c->size(); at += n / 2) {
            const std::vector<double> power =
                powerSpectrum(std::vector<double>(c->begin() + long(at), c->begin() + long(at + n)));
            for (size_t k = 1; k < n / 2; ++k) (double(k) * kRate / n < 1000 ? below : above) += power[k];
        }
    return above / std::max(below + above, 1e-20);
}

// The limited time the replay tool printed for this recording, or -1.
double limitedMs(const char* logPath, const std::string& wave) {
    std::ifstream in(logPath);
    std::string line;
    const std::string name = wave.substr(wave.find_last_of('/') + 1);
    while (std::getline(in, line)) {
        double seconds = 0, ms = 0;
        const std::string key = "audio " + name + ": ";
        if (line.compare(0, key.size(), key) != 0) continue;
        if (std::sscanf(line.c_str() + key.size(), "%lf s, the limiter lowered %lf ms", &seconds, &ms) == 2)
            return seconds > 0 ? ms * 60 / seconds : -1;
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<const char*> files;
    bool limits = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--limits") == 0) limits = true;
        else files.push_back(argv[i]);
    }
    if (files.size() < 2 || files.size() > 3) {
        std::fprintf(stderr, "usage: check_mix MIX.wav EFFECTS.wav [REPLAY.log] [--limits]\n");
        return 2;
    }
    Stereo mix, effects;
    if (!readWave(files[0], &mix) || !readWave(files[1], &effects)) return 2;
    if (mix.l.size() != effects.l.size()) {
        std::fprintf(stderr, "check_mix: the two recordings differ in length\n");
        return 2;
    }
    Stereo music = mix;
    for (size_t i = 0; i < music.l.size(); ++i) music.l[i] -= effects.l[i], music.r[i] -= effects.r[i];

    const double peak = truePeakDb(mix);
    const std::vector<double> pe = blockPowers(effects), pm = blockPowers(music);
    const std::vector<bool> keep = gatedBlocks(pe);
    const double le = meanLoudness(pe, keep), lm = meanLoudness(pm, keep);
    const double high = shareAbove1k(mix);
    const double limited = files.size() == 3 ? limitedMs(files[2], files[0]) : -1;
    std::printf("true peak %.2f dBTP\n", peak);
    std::printf("effects %.1f LUFS, music under them %.1f LUFS: effects %.1f LU over the music\n", le, lm, le - lm);
    const double lead = medianLead(pe, pm);
    std::printf("effects over the music in the median block where they sound: %.1f LU\n", lead);
    std::printf("music alone %.1f LUFS (all blocks)\n", meanLoudness(pm, gatedBlocks(pm)));
    std::printf("energy above 1 kHz %.1f %%\n", 100 * high);
    if (limited >= 0) std::printf("limiter over 3 dB %.1f ms a minute\n", limited);

    int failures = 0;
    auto check = [&](bool ok, const char* what) {
        if (!ok) std::fprintf(stderr, "check_mix: %s\n", what), ++failures;
    };
    if (limits) {
        check(peak <= -1.0, "true peak above -1 dBTP");
        check(le - lm >= 6 && le - lm <= 12, "effects not 6 .. 12 LU over the music");
        check(lead >= 1, "the everyday effects less than 1 LU over the music");
        check(high >= 0.15, "less than 15 % of the energy above 1 kHz");
        if (files.size() == 3) check(limited >= 0 && limited <= 50, "limiter over 3 dB for more than 50 ms a minute");
    }
    return failures ? 1 : 0;
}
