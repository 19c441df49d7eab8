// Composes and renders the two looped music tracks (play and editor) and the completion jingle,
// and stores them in resources/ as Ogg Vorbis (through oggenc).
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "synth.h"
#include "wav_write.h"

namespace {

// 32 kHz stereo: the lead's and the percussion's presence (1-5 kHz) and the hats' air above it.
// 128 and 96 beats a minute are whole numbers of samples a beat (15000 and 20000).
constexpr int RATE = 32000;

// The two channels of a rendering, each a loop: what rings past the end wraps round to the start.
struct Stereo {
    std::vector<float> l, r;
    explicit Stereo(size_t frames) : l(frames, 0.0f), r(frames, 0.0f) {}
    size_t size() const { return l.size(); }
    void add(size_t at, float v, float pan) {  // pan -1 left .. 1 right, equal power
        const float a = 0.7853982f * (pan + 1);
        l[at % l.size()] += v * std::cos(a);
        r[at % r.size()] += v * std::sin(a);
    }
};

// One note: start and length in beats, MIDI pitch, and its strength 0..1.
struct Note {
    double beat, beats;
    int pitch;
    float velocity = 1.0f;
};

double frequency(int pitch) { return 440.0 * std::pow(2.0, (pitch - 69) / 12.0); }

enum Voice { LEAD, PLUCK, BASS, PAD, EPIANO, BELL, FLUTE };

// Band-limited sawtooth-like tone: harmonics to `top` (at most 12 kHz), each k weighted 1/k and
// then darkened by `dark` per harmonic.
double harmonics(double w, double f, int top, double dark) {
    double sum = 0;
    for (int k = 1; k <= top && f * k < 12000; ++k) sum += std::sin(k * w) / k * std::exp(-(k - 1) * dark);
    return sum;
}

// One voice's sample at time t into a note of the given length (seconds).
float voice_sample(Voice v, double f, double t, double len) {
    const double w = TWO_PI * f * t;
    const auto release = [&](double r) { return std::clamp((len + r - t) / r, 0.0, 1.0); };
    switch (v) {
    case LEAD: {  // a bright square-ish lead that mellows over the note, with a late vibrato
        const double p = w + 0.005 * f / 5.5 * std::min(1.0, t / 0.3) * std::sin(TWO_PI * 5.5 * t);
        const double a = std::min(1.0, t / 0.008) * (0.75 + 0.25 * std::exp(-t / 0.15)) * release(0.05);
        const double odd =
            std::sin(p) + std::sin(3 * p) / 3 * 0.8 + std::sin(5 * p) / 5 * 0.6 + std::sin(7 * p) / 7 * 0.4;
        return float(a * (0.75 * odd + 0.25 * harmonics(p, f, 8, 0.15 + 0.4 * std::min(t, 0.5))));
    }
    case PLUCK: {  // a plucked string: FM whose brightness falls fast
        const double a = std::min(1.0, t / 0.002) * std::exp(-t / 0.28) * release(0.03);
        return float(a * std::sin(w + 2.2 * std::exp(-t / 0.08) * std::sin(2 * w)));
    }
    case BASS: {  // a round bass with enough harmonics to be heard on small speakers
        const double a = std::min(1.0, t / 0.005) * (0.6 + 0.4 * std::exp(-t / 0.2)) * release(0.04);
        return float(a * harmonics(w, f, 7, 0.35 + 1.5 * std::min(t, 0.3)));
    }
    case PAD: {  // detuned soft saws, swelling in and out
        const double a = std::min(1.0, t / 0.4) * release(0.6);
        return float(a * (harmonics(w, f, 6, 0.55) + harmonics(w * 1.005 + 1.0, f, 6, 0.55)) * 0.5);
    }
    case EPIANO: {  // an electric piano: FM with a bright tine at the start
        const double a = std::min(1.0, t / 0.003) * std::exp(-t / 0.9) * release(0.12);
        return float(a * (std::sin(w + 1.4 * std::exp(-t / 0.3) * std::sin(w)) +
                          0.18 * std::exp(-t / 0.05) * std::sin(w * 14.0)));
    }
    case BELL: {  // a glassy bell: a fundamental and quickly fading inharmonic partials
        const double a = std::min(1.0, t / 0.002) * std::exp(-t / 0.6);
        return float(a * (std::sin(w) + 0.35 * std::sin(2.76 * w) * std::exp(-t / 0.2) +
                          0.2 * std::sin(5.4 * w) * std::exp(-t / 0.08)));
    }
    case FLUTE: {  // a breathy flute: sine, a little second and third, a gentle vibrato
        const double p = w + 0.004 * f / 5.0 * std::min(1.0, t / 0.4) * std::sin(TWO_PI * 5.0 * t);
        const double a = std::min(1.0, t / 0.05) * release(0.15);
        return float(a * (std::sin(p) + 0.22 * std::sin(2 * p) + 0.1 * std::sin(3 * p)));
    }
    }
    return 0;
}

double tail_seconds(Voice v) {
    switch (v) {
    case PAD: return 0.6;
    case BELL: return 2.5;
    case EPIANO: return 0.12;
    case FLUTE: return 0.15;
    default: return 0.05;
    }
}

// Adds notes into the loop, at a pan; `detune` multiplies every pitch (for doubled, spread voices).
void render(Stereo& out, const std::vector<Note>& notes, Voice v, double spb, float gain, float pan,
            double detune = 1.0, bool wrap = true) {
    for (const Note& n : notes) {
        const double f = frequency(n.pitch) * detune, len = n.beats * spb;
        const size_t start = size_t(std::lround(n.beat * spb * RATE)), count = size_t((len + tail_seconds(v)) * RATE);
        for (size_t i = 0; i < count; ++i) {
            if (!wrap && start + i >= out.size()) break;
            out.add(start + i, gain * n.velocity * voice_sample(v, f, double(i) / RATE, len), pan);
        }
    }
}

// Percussion, each hit from fixed-seed noise so every run writes the same files.
enum Drum { KICK, SNARE, HAT, OPEN_HAT, SHAKER };

void drum(Stereo& out, Drum d, double seconds, float gain, uint32_t seed) {
    Rng rng{seed};
    Biquad tone, band;
    const size_t start = size_t(std::lround(seconds * RATE));
    switch (d) {
    case KICK:  // a short falling sine with a click: felt more than heard on small speakers
        for (size_t i = 0; i < size_t(0.25 * RATE); ++i) {
            const double t = double(i) / RATE, phase = TWO_PI * (55 * t + 90 * 0.03 * (1 - std::exp(-t / 0.03)));
            out.add(start + i,
                    gain * float(std::sin(phase) * std::exp(-t / 0.09) + 0.3 * rng.next() * std::exp(-t / 0.003)), 0);
        }
        break;
    case SNARE:  // noise through a wide band around 2.5 kHz over a short body
        band.set(1, RATE, 2600, 0.7f);
        for (size_t i = 0; i < size_t(0.22 * RATE); ++i) {
            const float t = float(i) / RATE;
            const float body = std::sin(TWO_PI * 190 * t) * env(t, 0.001f, 0.04f);
            out.add(start + i, gain * (1.4f * band.run(rng.next()) * env(t, 0.001f, 0.07f) + 0.5f * body), 0.1f);
        }
        break;
    case HAT:
    case OPEN_HAT:  // high noise: its difference with itself a sample before keeps only the top
        band.set(1, RATE, 6000, 0.9f);
        for (size_t i = 0; i < size_t((d == HAT ? 0.05 : 0.25) * RATE); ++i) {
            const float t = float(i) / RATE;
            out.add(start + i, gain * band.run(rng.next()) * env(t, 0.001f, d == HAT ? 0.012f : 0.08f), 0.35f);
        }
        break;
    case SHAKER:  // a soft shaker: noise around 5 kHz, swelling in
        band.set(1, RATE, 5000, 1.2f);
        for (size_t i = 0; i < size_t(0.09 * RATE); ++i) {
            const float t = float(i) / RATE;
            out.add(start + i, gain * band.run(rng.next()) * std::min(1.0f, t / 0.02f) * env(t, 0.0f, 0.03f), -0.4f);
        }
        break;
    }
    (void)tone;
}

// A stereo echo: left and right repeat at different times and cross over, round the loop twice
// so the echo at the start is the one the end leaves.
void ping_pong(Stereo& s, double seconds, float feedback, float mix) {
    const size_t n = s.size(), d = size_t(seconds * RATE);
    std::vector<float> a(n, 0.0f), b(n, 0.0f);
    for (size_t k = 0; k < 2 * n; ++k) {
        const size_t i = k % n, j = (i + n - d) % n;
        a[i] = s.r[i] * 0.5f + feedback * b[j];
        b[i] = s.l[i] * 0.5f + feedback * a[j];
    }
    for (size_t i = 0; i < n; ++i) s.l[i] += mix * a[(i + n - d) % n], s.r[i] += mix * b[(i + n - d) % n];
}

// A small room: feedback delays of different lengths on each side, round the loop twice.
void room(Stereo& s, float mix) {
    const size_t n = s.size();
    for (int side = 0; side < 2; ++side) {
        std::vector<float>& x = side ? s.r : s.l;
        const size_t d1 = size_t((side ? 0.109 : 0.127) * RATE), d2 = size_t((side ? 0.173 : 0.151) * RATE);
        std::vector<float> a(n, 0.0f), b(n, 0.0f);
        for (size_t k = 0; k < 2 * n; ++k) {
            const size_t i = k % n;
            a[i] = x[i] + 0.45f * a[(i + n - d1) % n];
            b[i] = x[i] + 0.4f * b[(i + n - d2) % n];
        }
        for (size_t i = 0; i < n; ++i) x[i] += mix * 0.5f * (a[i] + b[i] - 2 * x[i]);
    }
}

// One section of an arrangement: its chords (one a bar, the root first) and which parts play.
enum Part { P_LEAD, P_COUNTER, P_ARP, P_BASS, P_PAD, P_KICK, P_SNARE, P_HATS, P_CHORDS, P_FILL, P_COUNT };

struct Section {
    const char* name;
    std::vector<std::vector<int>> chords;
    std::vector<Part> parts;
    uint32_t seed;         // the melody's choices
    bool doubled = false;  // the lead doubled an octave up
};

bool has(const Section& s, Part p) { return std::find(s.parts.begin(), s.parts.end(), p) != s.parts.end(); }

// The major scale of a key as pitch classes.
bool in_scale(int pitch, int key) {
    static const bool major[12] = {1, 0, 1, 0, 1, 1, 0, 1, 0, 1, 0, 1};
    return major[((pitch - key) % 12 + 12) % 12];
}

// The nearest pitch of the chord (any octave) to `near`.
int nearest_chord_tone(const std::vector<int>& chord, int near) {
    int best = chord[0], best_d = 99;
    for (int p : chord)
        for (int o = -36; o <= 36; o += 12)
            if (std::abs(p + o - near) < best_d) best = p + o, best_d = std::abs(p + o - near);
    return best;
}

// The next scale step from `from` toward `to`.
int step_toward(int from, int to, int key) {
    if (from == to) return from;
    int p = from + (to > from ? 1 : -1);
    while (!in_scale(p, key)) p += to > from ? 1 : -1;
    return p;
}

// A melody over a section, four bars a phrase: strong beats land on chord tones, the notes
// between walk by scale steps, the second bar of a phrase echoes the first's rhythm on its own
// chord, and each phrase's last bar settles on a long note. Rhythms are in eighths.
std::vector<Note> melody(const Section& s, int beats_per_bar, int key, int low, int high, double start_beat) {
    static const std::vector<std::vector<int>> four = {{2, 1, 1, 2, 2}, {1, 1, 2, 1, 1, 2}, {3, 1, 2, 2},
                                                       {2, 2, 1, 1, 2}, {1, 1, 1, 1, 2, 2}, {2, 1, 1, 1, 1, 2}};
    static const std::vector<std::vector<int>> four_end = {{2, 2, 4}, {1, 1, 2, 4}, {3, 5}};
    static const std::vector<std::vector<int>> three = {{2, 1, 1, 2}, {3, 1, 2}, {2, 2, 2}, {4, 1, 1}};
    static const std::vector<std::vector<int>> three_end = {{2, 4}, {6}, {1, 1, 4}};
    Rng rng{s.seed};
    std::vector<Note> notes;
    int pitch = nearest_chord_tone(s.chords[0], (low + high) / 2);
    std::vector<int> rhythm;
    for (size_t bar = 0; bar < s.chords.size(); ++bar) {
        const std::vector<int>& chord = s.chords[bar];
        const bool end = bar % 4 == 3;
        const auto& pool = beats_per_bar == 4 ? (end ? four_end : four) : (end ? three_end : three);
        if (bar % 4 != 1 || end) rhythm = pool[size_t(rng.unit() * float(pool.size())) % pool.size()];
        int eighth = 0;
        for (size_t k = 0; k < rhythm.size(); ++k) {
            const bool strong = eighth % 4 == 0 || k + 1 == rhythm.size();
            if (strong) {
                int target = pitch + int((rng.unit() - 0.5f) * 9);
                target = std::clamp(target, low, high);
                pitch = nearest_chord_tone(chord, target);
            } else {
                const int next = nearest_chord_tone(chord, pitch + (rng.unit() < 0.5f ? 4 : -4));
                pitch = step_toward(pitch, next, key);
                if (pitch == next && rng.unit() < 0.5f) pitch = step_toward(pitch, next + 5, key);
            }
            pitch = std::clamp(pitch, low - 2, high + 2);
            const float accent = strong ? 1.0f : 0.8f;
            notes.push_back(
                {start_beat + double(bar) * beats_per_bar + eighth * 0.5, rhythm[k] * 0.5 * 0.92, pitch, accent});
            eighth += rhythm[k];
        }
    }
    return notes;
}

// The arrangement rendered: each section's parts at their places in the loop.
struct Track {
    std::vector<Section> sections;
    int beats_per_bar;
    double bpm;
    int key;
    bool calm;
};

int bar_count(const Track& t) {
    int n = 0;
    for (const Section& s : t.sections) n += int(s.chords.size());
    return n;
}

Stereo render_track(const Track& t) {
    const double spb = 60.0 / t.bpm;
    const int bpb = t.beats_per_bar;
    Stereo out(size_t(std::lround(bar_count(t) * bpb * spb * RATE)));
    Stereo lead(out.size());
    double beat0 = 0;
    for (const Section& s : t.sections) {
        std::vector<Note> chords, bass, arp, counter;
        for (size_t b = 0; b < s.chords.size(); ++b) {
            const std::vector<int>& c = s.chords[b];
            const double at = beat0 + double(b) * bpb;
            for (int p : c) chords.push_back({at, double(bpb), p, 1.0f});
            const int root = std::max(36, c[0] - 12);
            if (t.calm) bass.push_back({at, 2, root}), bass.push_back({at + 2, bpb - 2.0, root + 7, 0.8f});
            else
                for (int e = 0; e < 2 * bpb; ++e)  // driving eighths: root, octave on the offbeats of beat 3
                    bass.push_back({at + e * 0.5, 0.4, root + (e == 5 || e == 7 ? 12 : 0), e % 2 ? 0.7f : 1.0f});
            const int order[8] = {0, 1, 2, 3, 2, 1, 0, 1};
            for (int e = 0; e < 2 * bpb; ++e) {
                const int p = c[size_t(order[(e + int(b)) % 8]) % c.size()] + (order[e % 8] == 3 ? 12 : 0) + 12;
                arp.push_back({at + e * 0.5, 0.5, p, e % 2 ? 0.7f : 1.0f});
            }
            if (has(s, P_COUNTER))  // long notes a third over the chord, an octave up
                counter.push_back({at, bpb * 0.5, c[1] + 24, 0.9f}),
                    counter.push_back({at + bpb * 0.5, bpb * 0.5, c[2] + 12, 0.8f});
        }
        if (has(s, P_PAD)) {
            render(out, chords, PAD, spb, t.calm ? 0.035f : 0.025f, -0.85f, 1.003);
            render(out, chords, PAD, spb, t.calm ? 0.035f : 0.025f, 0.85f, 0.997);
        }
        if (has(s, P_CHORDS)) render(out, chords, EPIANO, spb, 0.06f, -0.4f);
        if (has(s, P_BASS)) render(out, bass, BASS, spb, t.calm ? 0.07f : 0.075f, 0.0f);
        if (has(s, P_ARP))  // the notes in turn left and right
            for (int side = 0; side < 2; ++side) {
                std::vector<Note> half;
                for (size_t k = size_t(side); k < arp.size(); k += 2) half.push_back(arp[k]);
                render(out, half, t.calm ? BELL : PLUCK, spb, t.calm ? 0.07f : 0.10f, side ? 0.7f : -0.7f);
            }
        if (has(s, P_COUNTER)) render(out, counter, t.calm ? FLUTE : BELL, spb, 0.06f, -0.6f);
        if (has(s, P_LEAD)) {
            const int low = t.calm ? 72 : 71, high = t.calm ? 86 : 86;
            const std::vector<Note> tune = melody(s, bpb, t.key, low, high, beat0);
            if (t.calm) render(lead, tune, FLUTE, spb, 0.15f, -0.1f);
            else render(lead, tune, LEAD, spb, 0.13f, -0.1f);
            if (s.doubled) {  // the same tune an octave up, quieter, on the other side
                std::vector<Note> up = tune;
                for (Note& n : up) n.pitch += 12;
                render(lead, up, t.calm ? BELL : PLUCK, spb, 0.06f, 0.6f);
            }
        }
        const int bars = int(s.chords.size());
        for (int b = 0; b < bars; ++b) {
            const double at = (beat0 + b * bpb) * spb;
            const uint32_t seed = uint32_t(1000 + b % 4);
            for (int beat = 0; beat < bpb; ++beat) {
                const double when = at + beat * spb;
                if (has(s, P_KICK) && (beat % 2 == 0 || (!t.calm && beat == 3 && b % 2)))
                    drum(out, KICK, when, 0.16f, seed);
                if (has(s, P_SNARE) && beat % 2 == 1) drum(out, SNARE, when, 0.2f, seed + 7);
                if (has(s, P_HATS)) {
                    if (t.calm) drum(out, SHAKER, when + spb * 0.5, 0.09f, seed + 11 * beat);
                    else {
                        drum(out, HAT, when, 0.12f, seed + 11 * beat);
                        drum(out, beat == 3 && b % 4 == 3 ? OPEN_HAT : HAT, when + spb * 0.5, 0.15f, seed + 13 * beat);
                    }
                }
            }
            if (has(s, P_FILL) && b == bars - 1)  // a snare run into the next section
                for (int k = 0; k < 8; ++k)
                    drum(out, SNARE, at + (bpb - 2 + k * 0.25) * spb, 0.04f + 0.012f * k, uint32_t(40 + k));
        }
        beat0 += bars * bpb;
    }
    ping_pong(lead, spb * (t.calm ? 1.0 : 0.75), 0.35f, t.calm ? 0.35f : 0.3f);
    for (size_t i = 0; i < out.size(); ++i) out.l[i] += lead.l[i], out.r[i] += lead.r[i];
    room(out, t.calm ? 0.3f : 0.2f);
    return out;
}

// Chords as MIDI pitches from names in a key-free way: root, and its major or minor triad.
std::vector<int> major(int root) { return {root, root + 4, root + 7}; }
std::vector<int> minor(int root) { return {root, root + 3, root + 7}; }
std::vector<int> seventh(int root) { return {root, root + 4, root + 7, root + 10}; }

// Play: energetic, in G major at 128 beats a minute, 32 bars of 4 (60 s). It rises from a quiet
// start through two sections to a break, climbs again to the loudest part and falls back to the
// quiet start.
Track play_track() {
    const int G = 55, A = 57, B = 59, C = 48 + 12, D = 50 + 12, E = 52 + 12, Fs = 54 + 12;
    (void)Fs;
    const std::vector<std::vector<int>> verse = {major(G), major(D), minor(E), major(C),
                                                 major(G), major(D), major(C), seventh(D)};
    const std::vector<std::vector<int>> chorus = {minor(E), major(C), major(G), major(D),
                                                  minor(E), major(C), minor(A), seventh(D)};
    const std::vector<std::vector<int>> lift = {major(C), major(D), minor(B), minor(E)};
    Track t{{}, 4, 128, 55 + 12, false};
    t.sections = {
        {"intro", {major(G), major(D), minor(E), seventh(D)}, {P_PAD, P_ARP, P_HATS}, 11},
        {"verse", verse, {P_LEAD, P_BASS, P_PAD, P_KICK, P_SNARE, P_HATS}, 21},
        {"chorus", chorus, {P_LEAD, P_COUNTER, P_ARP, P_BASS, P_PAD, P_KICK, P_SNARE, P_HATS, P_FILL}, 33},
        {"break", lift, {P_LEAD, P_PAD, P_ARP, P_FILL}, 47},
        {"peak",
         {major(G), major(D), minor(E), major(C), major(G), major(D)},
         {P_LEAD, P_COUNTER, P_ARP, P_BASS, P_PAD, P_KICK, P_SNARE, P_HATS},
         59,
         true},
        {"fall", {major(C), seventh(D)}, {P_PAD, P_ARP, P_BASS, P_HATS}, 71},
    };
    return t;
}

// Editor: calm, a waltz in D major at 96 beats a minute, 32 bars of 3 (60 s): bells and a pad,
// then a flute over piano chords, a fuller middle with bass and shaker, and back to the bells.
Track edit_track() {
    const int D = 62, E = 64, Fs = 66, G = 55 + 12, A = 57 + 12, B = 59;
    const std::vector<std::vector<int>> a = {major(D), minor(B),       major(G), major(A),
                                             major(D), minor(Fs - 12), major(G), seventh(A)};
    const std::vector<std::vector<int>> b = {minor(B), major(G), major(D), major(A),
                                             minor(E), major(G), minor(B), seventh(A)};
    Track t{{}, 3, 96, 62, true};
    t.sections = {
        {"bells", {major(D), major(G), minor(B), major(A)}, {P_PAD, P_ARP}, 5},
        {"first", a, {P_LEAD, P_PAD, P_CHORDS}, 17},
        {"middle", b, {P_LEAD, P_COUNTER, P_ARP, P_BASS, P_PAD, P_HATS, P_KICK}, 29},
        {"second", a, {P_LEAD, P_ARP, P_BASS, P_CHORDS, P_HATS}, 43, true},
        {"settle", {major(G), major(A), major(D), seventh(A)}, {P_PAD, P_ARP, P_CHORDS}, 53},
    };
    for (Section& s : t.sections)
        for (auto& c : s.chords)
            for (int& p : c) p -= 12;
    return t;
}

// Completion jingle in the play track's key (G): a rising run over the subdominant and the
// dominant, landing on a held G major chord that dies away (2.4 s).
Stereo jingle() {
    const double spb = 60.0 / 150;
    Stereo out(size_t(2.4 * RATE));
    const std::vector<Note> run = {{0, 0.25, 72},    {0.25, 0.25, 76}, {0.5, 0.25, 79},   // C E G
                                   {0.75, 0.25, 74}, {1.0, 0.25, 78},  {1.25, 0.25, 81},  // D F# A
                                   {1.5, 2.5, 83}};                                       // B over G
    render(out, run, LEAD, spb, 0.22f, -0.15f, 1.0, false);
    render(out, run, PLUCK, spb, 0.18f, 0.35f, 1.0, false);
    const std::vector<Note> chord = {{1.5, 2.6, 67}, {1.5, 2.6, 71}, {1.5, 2.6, 74}, {1.5, 2.6, 79}};
    render(out, chord, EPIANO, spb, 0.16f, -0.3f, 1.0, false);
    render(out, chord, BELL, spb, 0.08f, 0.4f, 1.0, false);
    render(out, {{0, 0.75, 48}, {0.75, 0.75, 50}, {1.5, 2.6, 43}}, BASS, spb, 0.3f, 0, 1.0, false);
    drum(out, SNARE, 1.25 * spb, 0.15f, 5);
    drum(out, KICK, 1.5 * spb, 0.3f, 6);
    drum(out, OPEN_HAT, 1.5 * spb, 0.1f, 7);
    const size_t fade = size_t(0.6 * RATE);
    for (size_t i = 0; i < fade; ++i) {
        const float g = std::cos(1.5707963f * float(i + 1) / float(fade));
        out.l[out.size() - fade + i] *= g * g, out.r[out.size() - fade + i] *= g * g;
    }
    return out;
}

std::vector<float> interleave(const Stereo& s) {
    std::vector<float> v(2 * s.size());
    for (size_t i = 0; i < s.size(); ++i) v[2 * i] = s.l[i], v[2 * i + 1] = s.r[i];
    return v;
}

// Removes the offset and brings a loop to its loudness without touching its ends (they must still meet).
void level_loop(std::vector<float>& s, double target_lufs) {
    for (int ch = 0; ch < 2; ++ch) {
        double sum = 0;
        for (size_t i = size_t(ch); i < s.size(); i += 2) sum += s[i];
        const float mean = float(sum / double(s.size() / 2));
        for (size_t i = size_t(ch); i < s.size(); i += 2) s[i] -= mean;
    }
    const float gain = float(std::pow(10.0, (target_lufs - max_momentary_loudness(s, 2, RATE)) / 20));
    for (float& v : s) v *= gain;
}

// Shares of the energy (both channels, from 4096-sample spectra): 60-250 Hz, over 1 kHz, 1-5 kHz;
// and the spectral centroid.
struct Figures {
    double low, above_1k, presence, centroid;
};

// In-place radix-2 transform of a power-of-two length.
void fft(std::vector<std::complex<double>>& x) {
    const size_t n = x.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2 * 3.14159265358979 / double(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> z = 1;
            for (size_t k = 0; k < len / 2; ++k, z *= w) {
                const std::complex<double> a = x[i + k], b = x[i + k + len / 2] * z;
                x[i + k] = a + b, x[i + k + len / 2] = a - b;
            }
        }
    }
}

Figures figures(const std::vector<float>& s) {
    const size_t n = 4096;
    std::vector<double> power(n / 2, 0.0);
    for (size_t start = 0; start + 2 * n <= s.size(); start += 2 * n)
        for (int ch = 0; ch < 2; ++ch) {
            std::vector<std::complex<double>> x(n);
            for (size_t i = 0; i < n; ++i)
                x[i] = s[start + 2 * i + size_t(ch)] * (0.5 - 0.5 * std::cos(TWO_PI * i / n));
            fft(x);
            for (size_t k = 1; k < n / 2; ++k) power[k] += std::norm(x[k]);
        }
    double all = 0, low = 0, above = 0, presence = 0, moment = 0;
    for (size_t k = 1; k < n / 2; ++k) {
        const double f = double(k) * RATE / n, p = power[k];
        all += p, moment += f * p;
        if (f >= 60 && f < 250) low += p;
        if (f >= 1000) above += p;
        if (f >= 1000 && f < 5000) presence += p;
    }
    return {low / all, above / all, presence / all, moment / all};
}

// Writes the samples to a temporary wave and has oggenc store them, with the bar layout in the
// stream's comments.
bool encode(const std::string& path, const std::vector<float>& samples, int bars, int bar_frames, double quality) {
    const std::string tmp = (std::filesystem::temp_directory_path() / "vorbelline_music.wav").string();
    if (!write_wav(tmp, {RATE, 2, 16}, samples, {})) return false;
    char cmd[1024];
    std::snprintf(cmd, sizeof cmd,
                  "oggenc -Q -q %.1f --advanced-encode-option lowpass_frequency=8 -c BARS=%d -c BARFRAMES=%d -o '%s' "
                  "'%s' 2>/dev/null",
                  quality, bars, bar_frames, path.c_str(), tmp.c_str());
    const bool ok = std::system(cmd) == 0;
    std::filesystem::remove(tmp);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "resources";
    struct Output {
        const char* name;
        Track track;
        double lufs;  // loudest 400 ms: 9 dB under the effects' middle (-12), the jingle 8 dB under the voices
    };
    const double quality = std::getenv("MUSIC_QUALITY") ? std::atof(std::getenv("MUSIC_QUALITY")) : -1.0;
    for (Output o : {Output{"MUSICPLAY", play_track(), -21.0}, Output{"MUSICEDIT", edit_track(), -21.0}}) {
        std::vector<float> s = interleave(render_track(o.track));
        level_loop(s, o.lufs);
        const int bars = bar_count(o.track), bar_frames = int(s.size() / 2 / size_t(bars));
        const Figures f = figures(s);
        std::printf(
            "%-10s %5.1f s %d bars  %6.1f LUFS  peak %6.1f dBFS  60-250 Hz %4.1f %%  >1 kHz %4.1f %%  "
            "1-5 kHz %4.1f %%  centroid %5.0f Hz\n",
            o.name, double(s.size() / 2) / RATE, bars, max_momentary_loudness(s, 2, RATE), peak_dbfs(s), 100 * f.low,
            100 * f.above_1k, 100 * f.presence, f.centroid);
        if (!encode(dir + "/" + o.name + ".ogg", s, bars, bar_frames, quality)) {
            std::fprintf(stderr, "gen_music: cannot store %s (is oggenc installed?)\n", o.name);
            return 1;
        }
    }
    std::vector<float> j = interleave(jingle());
    finish_loudness(j, 2, RATE, -16.0, 0.88f, false);
    std::printf("%-10s %5.1f s  %6.1f LUFS  peak %6.1f dBFS\n", "JINGLE", double(j.size() / 2) / RATE,
                max_momentary_loudness(j, 2, RATE), peak_dbfs(j));
    if (!encode(dir + "/JINGLE.ogg", j, 1, int(j.size() / 2), quality + 1)) {
        std::fprintf(stderr, "gen_music: cannot store JINGLE\n");
        return 1;
    }
    return 0;
}
