// The built-in music as the program decodes it: format, length and loop point, size, loudness,
// brightness and width, the score's variation and its rise and fall, the jingle's key; and the
// decoder against broken images. Each test prints its figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/resources.h"
#include "sound/vorbis_track.h"
#include "spectrum_fixture.h"
#include "tools/gen/loudness.h"

namespace {

struct Decoded {
    VorbisTrack layout;
    std::vector<float> samples;  // interleaved, full scale 1
    size_t frames() const { return samples.size() / size_t(layout.channels); }
    double channel(size_t frame, int ch) const { return samples[frame * size_t(layout.channels) + size_t(ch)]; }
};

Decoded decoded(const char* name) {
    Decoded d;
    const ResourceEntry* r = findResource(name, "OGG");
    if (!r) return d;
    const std::vector<int16_t> pcm = decodeVorbisImage(r->data, r->size, &d.layout);
    for (int16_t v : pcm) d.samples.push_back(float(v) / 32768.0f);
    return d;
}

const Decoded& track(const char* name) {
    static Decoded play = decoded("MUSICPLAY"), edit = decoded("MUSICEDIT"), jingle = decoded("JINGLE");
    return std::string(name) == "MUSICPLAY" ? play : std::string(name) == "MUSICEDIT" ? edit : jingle;
}

constexpr const char* kLoops[] = {"MUSICPLAY", "MUSICEDIT"};

// The loops: 32 kHz stereo, a whole number of bars as their comments say, a loop point whose step is
// no larger than the track's own steps, loudness 8..10 dB under the effects' middle (-12 LUFS).
TEST(MusicTracks, LoopsDecodeWholeAndJoinWithoutAClick) {
    std::printf("music (loop step = |last - first| against the 99.9th percentile step):\n");
    for (const char* name : kLoops) {
        SCOPED_TRACE(name);
        const Decoded& t = track(name);
        ASSERT_FALSE(t.samples.empty());
        EXPECT_GE(t.layout.rate, 32000);
        EXPECT_EQ(t.layout.channels, 2);
        ASSERT_GT(t.layout.bars, 0);
        EXPECT_EQ(t.frames(), size_t(t.layout.bars) * size_t(t.layout.barFrames)) << "the loop is whole bars";
        const double seconds = double(t.frames()) / t.layout.rate;
        EXPECT_GE(seconds, 50.0);
        for (int ch = 0; ch < 2; ++ch) {
            std::vector<double> steps;
            for (size_t i = 1; i < t.frames(); ++i) steps.push_back(std::fabs(t.channel(i, ch) - t.channel(i - 1, ch)));
            std::sort(steps.begin(), steps.end());
            const double typical = steps[steps.size() * 999 / 1000];
            const double loop = std::fabs(t.channel(t.frames() - 1, ch) - t.channel(0, ch));
            std::printf("  %-9s channel %d: %5.1f s  loop step %.4f / %.4f\n", name, ch, seconds, loop, typical);
            EXPECT_LE(loop, typical) << "clicks at the loop point";
        }
        const double lufs = max_momentary_loudness(t.samples, 2, t.layout.rate), peak = peak_dbfs(t.samples);
        std::printf("  %-9s %6.1f LUFS (%4.1f dB under the effects)  peak %6.1f dBFS\n", name, lufs, -12 - lufs, peak);
        EXPECT_GE(-12 - lufs, 8.0);
        EXPECT_LE(-12 - lufs, 10.0);
        EXPECT_LE(peak, -1.0);
    }
}

// The music is stored compressed: no waves of it, and the three files under 400 KB together.
TEST(MusicTracks, StoredSmall) {
    const std::string dir = std::string(VORBELLINE_SOURCE_DIR) + "/resources/";
    uintmax_t total = 0;
    for (const char* name : {"MUSICPLAY", "MUSICEDIT", "JINGLE"}) {
        EXPECT_FALSE(std::filesystem::exists(dir + name + ".wav")) << name;
        total += std::filesystem::file_size(dir + name + ".ogg");
    }
    std::printf("music in resources/: %ju bytes (goal at most 400 KB)\n", total);
    EXPECT_LE(total, 400u * 1024u);
}

// Shares of the energy of both channels, from spectra of 2 s pieces.
struct Spectrum {
    double low = 0, above1k = 0, presence = 0, centroid = 0;
};

Spectrum spectrum(const Decoded& t) {
    const size_t piece = size_t(2 * t.layout.rate);
    double all = 0, low = 0, above = 0, presence = 0, moment = 0;
    for (size_t start = 0; start + piece <= t.frames(); start += piece)
        for (int ch = 0; ch < t.layout.channels; ++ch) {
            std::vector<double> x(piece);
            for (size_t i = 0; i < piece; ++i) x[i] = t.channel(start + i, ch);
            const std::vector<double> power = powerSpectrum(x);
            const double binHz = double(t.layout.rate) / (2.0 * double(power.size() - 1));
            for (size_t k = 1; k < power.size(); ++k) {
                const double f = double(k) * binHz;
                all += power[k], moment += f * power[k];
                if (f >= 60 && f < 250) low += power[k];
                if (f >= 1000) above += power[k];
                if (f >= 1000 && f < 5000) presence += power[k];
            }
        }
    return {low / all, above / all, presence / all, moment / all};
}

// Bright enough for small speakers and wide: the centroid, the energy over 1 kHz and in 1-5 kHz
// up, 60-250 Hz down (the earlier tracks: centroids under 400 Hz, 43-55 % at 60-250 Hz, no
// stereo), and the two sides far from equal.
TEST(MusicTracks, BrightAndWide) {
    std::printf(
        "music spectra (goals: centroid >= 600 Hz, > 1 kHz >= 15 %%, 1-5 kHz >= 12 %%, 60-250 Hz <= 30 %%, "
        "side correlation <= 0.9):\n");
    for (const char* name : kLoops) {
        SCOPED_TRACE(name);
        const Decoded& t = track(name);
        ASSERT_FALSE(t.samples.empty());
        const Spectrum s = spectrum(t);
        double lr = 0, ll = 0, rr = 0;
        for (size_t i = 0; i < t.frames(); ++i) {
            const double l = t.channel(i, 0), r = t.channel(i, 1);
            lr += l * r, ll += l * l, rr += r * r;
        }
        const double correlation = lr / std::sqrt(ll * rr);
        std::printf("  %-9s centroid %5.0f Hz  > 1 kHz %4.1f %%  1-5 kHz %4.1f %%  60-250 Hz %4.1f %%  sides %.2f\n",
                    name, s.centroid, 100 * s.above1k, 100 * s.presence, 100 * s.low, correlation);
        EXPECT_GE(s.centroid, 600.0);
        EXPECT_GE(s.above1k, 0.15);
        EXPECT_GE(s.presence, 0.12);
        EXPECT_LE(s.low, 0.30);
        EXPECT_LE(correlation, 0.9);
    }
}

// How many bars sound like an earlier one: the difference of the two under -12 dB of the bar's own
// energy. `marks` gets an r for each repeat, a dot for each new bar.
int repeatedBars(const std::vector<float>& s, size_t bar, size_t bars, std::string* marks) {
    int repeats = 0;
    for (size_t b = 0; b < bars; ++b) {
        double energy = 0;
        for (size_t i = 0; i < bar; ++i) energy += double(s[b * bar + i]) * s[b * bar + i];
        bool repeat = false;
        for (size_t c = 0; c < b && !repeat; ++c) {
            double diff = 0;
            for (size_t i = 0; i < bar; ++i) {
                const double d = double(s[b * bar + i]) - s[c * bar + i];
                diff += d * d;
            }
            repeat = diff < energy * 0.063;
        }
        repeats += repeat;
        if (marks) *marks += repeat ? 'r' : '.';
    }
    return repeats;
}

// The score varies: no more than half the bars sound like an earlier bar; and it rises and falls: the loudest four bars stand
// at least 4 dB over the quietest, and the loop's first and last bars are at least 3 dB under
// the loudest, so the loop point is in a quiet passage.
TEST(MusicTracks, BarsVaryAndTheLoopRisesAndFalls) {
    for (const char* name : kLoops) {
        SCOPED_TRACE(name);
        const Decoded& t = track(name);
        ASSERT_GT(t.layout.bars, 0);
        const size_t bar = size_t(t.layout.barFrames) * 2, bars = size_t(t.layout.bars);
        std::string marks;
        const int repeats = repeatedBars(t.samples, bar, bars, &marks);
        // The measure finds repeats through the coding's noise: the second half made a copy of the
        // first with noise 20 dB under it.
        std::vector<float> copied = t.samples;
        uint32_t seed = 1;
        for (size_t i = bars / 2 * bar; i < bars * bar; ++i) {
            seed = seed * 1664525u + 1013904223u;
            copied[i] = copied[i - bars / 2 * bar] * (1.0f + 0.1f * (float(seed >> 8) / float(1 << 23) - 1.0f));
        }
        EXPECT_GE(repeatedBars(copied, bar, bars, nullptr), int(bars / 2));
        // K-weighted loudness of each bar, and of the loudest and quietest runs of four.
        std::vector<double> kEnergy(bars, 0.0);
        for (int ch = 0; ch < 2; ++ch) {
            KSection shelf{}, highpass{};
            k_filter(t.layout.rate, shelf, highpass);
            for (size_t f = 0; f < t.frames(); ++f) {
                const double v = highpass.run(shelf.run(t.channel(f, ch)));
                kEnergy[f / size_t(t.layout.barFrames)] += v * v;
            }
        }
        std::vector<double> db(bars);
        for (size_t b = 0; b < bars; ++b) db[b] = 10 * std::log10(kEnergy[b] / double(t.layout.barFrames) + 1e-12);
        double loudest4 = -200, quietest4 = 200;
        for (size_t b = 0; b + 4 <= bars; ++b) {
            const double e = 10 * std::log10((kEnergy[b] + kEnergy[b + 1] + kEnergy[b + 2] + kEnergy[b + 3]) /
                                             (4.0 * t.layout.barFrames));
            loudest4 = std::max(loudest4, e), quietest4 = std::min(quietest4, e);
        }
        const double loudest = *std::max_element(db.begin(), db.end());
        std::printf(
            "  %-9s %zu bars, %d repeat an earlier one: %s\n            loudness range of 4-bar runs %.1f dB, "
            "first and last bar %.1f and %.1f dB under the loudest\n",
            name, bars, repeats, marks.c_str(), loudest4 - quietest4, loudest - db.front(), loudest - db.back());
        EXPECT_LE(repeats * 2, int(bars));
        EXPECT_GE(loudest4 - quietest4, 4.0);
        EXPECT_GE(loudest - db.front(), 3.0);
        EXPECT_GE(loudest - db.back(), 3.0);
    }
}

// Chroma (energy per pitch class, 0 = C) of a run of frames, 80 Hz .. 2 kHz.
std::vector<double> chroma(const Decoded& t, size_t from, size_t count) {
    std::vector<double> x(count), c(12, 0.0);
    for (size_t i = 0; i < count; ++i) x[i] = t.channel(from + i, 0) + t.channel(from + i, 1);
    const std::vector<double> power = powerSpectrum(x);
    const double binHz = double(t.layout.rate) / (2.0 * double(power.size() - 1));
    for (size_t k = 1; k < power.size(); ++k) {
        const double f = double(k) * binHz;
        if (f < 80 || f > 2000) continue;
        const int pc = int(std::lround(12 * std::log2(f / 440.0))) + 9;
        c[size_t((pc % 12 + 12) % 12)] += power[k];
    }
    return c;
}

// The jingle ends on the tonic chord of the play track's key (the major key whose scale holds
// most of the track's energy): its three strongest pitch classes are that key's triad.
TEST(MusicTracks, TheJingleResolvesThePlayTracksKey) {
    const Decoded& play = track("MUSICPLAY");
    const Decoded& jingle = track("JINGLE");
    ASSERT_FALSE(play.samples.empty());
    ASSERT_FALSE(jingle.samples.empty());
    EXPECT_GE(jingle.layout.rate, 32000);
    const double seconds = double(jingle.frames()) / jingle.layout.rate;
    EXPECT_GE(seconds, 1.0);
    EXPECT_LE(seconds, 3.0);
    std::vector<double> whole(12, 0.0);
    const size_t piece = size_t(play.layout.rate);
    for (size_t start = 0; start + piece <= play.frames(); start += piece) {
        const std::vector<double> c = chroma(play, start, piece);
        for (int i = 0; i < 12; ++i) whole[size_t(i)] += c[size_t(i)];
    }
    static const int scale[7] = {0, 2, 4, 5, 7, 9, 11};
    int key = 0;
    double best = 0;
    for (int k = 0; k < 12; ++k) {
        double in = 0;
        for (int s : scale) in += whole[size_t((k + s) % 12)];
        if (in > best) best = in, key = k;
    }
    // The held chord: from the last beat of the run to the start of the fade.
    const size_t from = size_t(0.7 * jingle.layout.rate), count = size_t(1.0 * jingle.layout.rate);
    const std::vector<double> end = chroma(jingle, from, count);
    std::vector<int> order(12);
    for (int i = 0; i < 12; ++i) order[size_t(i)] = i;
    std::sort(order.begin(), order.end(), [&](int a, int b) { return end[size_t(a)] > end[size_t(b)]; });
    std::vector<int> top(order.begin(), order.begin() + 3), triad = {key, (key + 4) % 12, (key + 7) % 12};
    std::sort(top.begin(), top.end());
    std::sort(triad.begin(), triad.end());
    static const char* names[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    std::printf("play track in %s major; the jingle's held chord: %s %s %s\n", names[key], names[top[0]], names[top[1]],
                names[top[2]]);
    EXPECT_EQ(top, triad);
    const double under = -8 - max_momentary_loudness(jingle.samples, 2, jingle.layout.rate);
    EXPECT_GE(under, 6.0) << "under the voices";
    EXPECT_LE(under, 10.0);
    EXPECT_LE(peak_dbfs(jingle.samples), -1.0);
    EXPECT_LT(std::fabs(jingle.samples.front()) + std::fabs(jingle.samples.back()), 0.02)
        << "starts and ends in silence";
}

// The decoder refuses what is not Ogg Vorbis and decodes a cut-off stream as far as it goes.
TEST(MusicTracks, DecoderRefusesBrokenImages) {
    const ResourceEntry* r = findResource("JINGLE", "OGG");
    ASSERT_NE(r, nullptr);
    VorbisTrack t;
    const std::vector<uint8_t> noise(4000, 0x5A);
    EXPECT_FALSE(openVorbisTrack(noise.data(), noise.size(), &t));
    EXPECT_FALSE(openVorbisTrack(r->data, 0, &t));
    EXPECT_FALSE(openVorbisTrack(r->data, 200, &t)) << "the headers cut off";
    std::vector<uint8_t> head(r->data, r->data + r->size);
    head[0] = 'X';
    EXPECT_FALSE(openVorbisTrack(head.data(), head.size(), &t)) << "no Ogg page";
    VorbisTrack whole;
    const std::vector<int16_t> all = decodeVorbisImage(r->data, r->size, &whole);
    const std::vector<int16_t> half = decodeVorbisImage(r->data, r->size / 2, nullptr);
    EXPECT_LT(half.size(), all.size());
    EXPECT_TRUE(std::equal(half.begin(), half.begin() + std::min(half.size(), all.size() / 4), all.begin()))
        << "the part that is there decodes as in the whole stream";
}

}  // namespace
