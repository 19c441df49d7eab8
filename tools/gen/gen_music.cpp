// Composes and renders the two looped music tracks (play and editor) and the completion jingle into resources/.
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "synth.h"
#include "wav_write.h"

namespace {

// The loops are stored at 8000 Hz 16-bit mono: quiet music at 8 bits would hiss, and their soft
// instruments keep nearly all their energy under 4 kHz (gen_music prints both figures, the second from
// a trial rendering at 16000 Hz). The short jingle rings higher and keeps 16000 Hz.
constexpr int LOOP_RATE = 8000, JINGLE_RATE = 16000;
int RATE = LOOP_RATE;  // the rate being rendered

// One note: start and length in beats, and its MIDI pitch.
struct Note {
    double beat, beats;
    int pitch;
};

// Parses "C5:1 -:0.5 F#4:1.5 ..." (name and octave, or - for a rest, and beats) into notes laid end to end.
std::vector<Note> line(const std::string& text) {
    std::vector<Note> notes;
    std::istringstream in(text);
    std::string token;
    double beat = 0;
    while (in >> token) {
        const size_t colon = token.find(':');
        const double beats = std::atof(token.c_str() + colon + 1);
        const std::string name = token.substr(0, colon);
        if (name != "-") {
            static const int steps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
            int pitch = steps[name[0] - 'A'];
            size_t at = 1;
            if (name[at] == '#') ++pitch, ++at;
            else if (name[at] == 'b') --pitch, ++at;
            pitch += 12 * (std::atoi(name.c_str() + at) + 1);
            notes.push_back({beat, beats, pitch});
        }
        beat += beats;
    }
    return notes;
}

double frequency(int pitch) { return 440.0 * std::pow(2.0, (pitch - 69) / 12.0); }

enum Voice { PIANO, PAD, BASS, BELL, FLUTE };

// One voice's sample at time t into a note of the given length (seconds); zero after its release.
float voice_sample(Voice v, double f, double t, double len) {
    const double w = TWO_PI * f * t;
    switch (v) {
    case PIANO: {  // a soft electric piano: two-operator FM whose brightness dies away quickly
        const double a = std::min(1.0, t / 0.004) * std::exp(-t / 0.55) * std::clamp((len + 0.08 - t) / 0.08, 0.0, 1.0);
        return float(a * std::sin(w + 1.1 * std::exp(-t / 0.25) * std::sin(w)));
    }
    case PAD: {  // three slightly detuned sines and an octave, swelling in and out
        const double a = std::min(1.0, t / 0.35) * std::clamp((len + 0.5 - t) / 0.5, 0.0, 1.0);
        return float(
            a * (std::sin(w) + std::sin(w * 1.004 + 1.0) + std::sin(w * 0.996 + 2.0) + 0.35 * std::sin(2 * w)) / 3.35);
    }
    case BASS: {  // a round plucked bass
        const double a = std::min(1.0, t / 0.006) * std::exp(-t / 0.7) * std::clamp((len + 0.05 - t) / 0.05, 0.0, 1.0);
        return float(a * (std::sin(w) + 0.3 * std::sin(2 * w) * std::exp(-t / 0.15)));
    }
    case BELL: {  // a small glassy bell: a fundamental and a quickly fading inharmonic partial
        const double a = std::min(1.0, t / 0.003) * std::exp(-t / 0.45);
        return float(a * (std::sin(w) + 0.25 * std::sin(2.76 * w) * std::exp(-t / 0.12)));
    }
    case FLUTE: {  // a soft sine with a late, gentle vibrato (+-0.4 %, by phase modulation)
        const double p = w + 0.004 * f / 5.2 * std::min(1.0, t / 0.4) * std::sin(TWO_PI * 5.2 * t);
        const double a = std::min(1.0, t / 0.06) * std::clamp((len + 0.12 - t) / 0.12, 0.0, 1.0);
        return float(a * (std::sin(p) + 0.12 * std::sin(2 * p)));
    }
    }
    return 0;
}

// How long a voice sounds after its note ends.
double tail_seconds(Voice v) { return v == PAD ? 0.5 : v == BELL ? 2.5 : v == PIANO ? 0.1 : v == BASS ? 0.06 : 0.13; }

// Adds notes into a loop of out.size() samples; what rings past the end wraps round to the start, so
// the loop's last sample flows into its first.
void render(std::vector<float>& out, const std::vector<Note>& notes, Voice v, double seconds_per_beat, float gain,
            bool wrap = true) {
    for (const Note& n : notes) {
        const double f = frequency(n.pitch), len = n.beats * seconds_per_beat;
        const size_t start = size_t(n.beat * seconds_per_beat * RATE), count = size_t((len + tail_seconds(v)) * RATE);
        for (size_t i = 0; i < count; ++i) {
            const size_t at = start + i;
            if (!wrap && at >= out.size()) break;
            out[at % out.size()] += gain * voice_sample(v, f, double(i) / RATE, len);
        }
    }
}

// A soft brushed tick: a short burst of high noise, for the play track's pulse.
void brush(std::vector<float>& out, double seconds, float gain, uint32_t seed) {
    Rng rng{seed};
    Biquad bp;
    bp.set(1, float(RATE), 2800.0f, 1.2f);
    const size_t start = size_t(seconds * RATE);
    for (size_t i = 0; i < size_t(0.06 * RATE); ++i) {
        const float t = float(i) / RATE;
        out[(start + i) % out.size()] += gain * bp.run(rng.next()) * env(t, 0.002f, 0.015f);
    }
}

// A small room: two feedback delays run round the loop twice, so the echo at the start is the one the
// end leaves behind.
void room(std::vector<float>& s, float mix) {
    const size_t n = s.size(), d1 = size_t(0.113 * RATE), d2 = size_t(0.167 * RATE);
    std::vector<float> a(n, 0.0f), b(n, 0.0f);
    for (size_t k = 0; k < 2 * n; ++k) {
        const size_t i = k % n;
        a[i] = s[i] + 0.45f * a[(i + n - d1) % n];
        b[i] = s[i] + 0.4f * b[(i + n - d2) % n];
    }
    for (size_t i = 0; i < n; ++i) s[i] += mix * 0.5f * (a[i] + b[i] - 2 * s[i]);
}

// One chord a bar, each held for the whole bar (MIDI pitches, the first the root).
std::vector<Note> chords(const std::vector<std::vector<int>>& bars, double beats_per_bar) {
    std::vector<Note> notes;
    for (size_t b = 0; b < bars.size(); ++b)
        for (int p : bars[b]) notes.push_back({double(b) * beats_per_bar, beats_per_bar, p});
    return notes;
}

// Bass: the chord's root an octave down on the first beat and its fifth on the third; in 4/4 the
// octave on the fourth.
std::vector<Note> bass_line(const std::vector<std::vector<int>>& bars, double beats_per_bar) {
    std::vector<Note> notes;
    for (size_t b = 0; b < bars.size(); ++b) {
        const int root = bars[b][0] - 12;
        const double at = double(b) * beats_per_bar;
        if (beats_per_bar == 4)
            notes.push_back({at, 1.5, root}), notes.push_back({at + 2, 1, root + 7}),
                notes.push_back({at + 3, 1, root + 12});
        else notes.push_back({at, 2, root}), notes.push_back({at + 2, 1, root + 7});
    }
    return notes;
}

// Arpeggio: the chord's notes rising and falling in eighths, an octave up.
std::vector<Note> arpeggio(const std::vector<std::vector<int>>& bars, double beats_per_bar, int from_bar) {
    std::vector<Note> notes;
    for (size_t b = size_t(from_bar); b < bars.size(); ++b) {
        const std::vector<int>& c = bars[b];
        const int order[6] = {0, 1, 2, 1, 2, 1};
        for (int k = 0; k < int(beats_per_bar * 2); ++k)
            notes.push_back({double(b) * beats_per_bar + k * 0.5, 0.5, c[size_t(order[k % 6]) % c.size()] + 12});
    }
    return notes;
}

// Play: a light, bouncing tune in F major, 124 beats a minute, 32 bars of 4 (61.9 s): A A' B A''.
std::vector<float> play_track() {
    const double spb = 60.0 / 124;
    const int F = 65, G = 67, A = 69, Bb = 70, C = 72, D = 74;
    const std::vector<std::vector<int>> phrase_a = {
        {F - 12, A - 12, C - 12}, {D - 24, F - 12, A - 12},  {Bb - 24, D - 12, F - 12}, {C - 12, 64 - 12, G - 12},
        {F - 12, A - 12, C - 12}, {A - 24, C - 12, 64 - 12}, {Bb - 24, D - 12, F - 12}, {C - 12, 64 - 12, G - 12}};
    const std::vector<std::vector<int>> phrase_b = {
        {D - 24, F - 12, A - 12}, {Bb - 24, D - 12, F - 12}, {F - 12, A - 12, C - 12},  {C - 12, 64 - 12, G - 12},
        {D - 24, F - 12, A - 12}, {G - 24, Bb - 24, D - 12}, {Bb - 24, D - 12, F - 12}, {C - 12, 64 - 12, G - 12}};
    std::vector<std::vector<int>> bars;
    for (const auto* p : {&phrase_a, &phrase_a, &phrase_b, &phrase_a}) bars.insert(bars.end(), p->begin(), p->end());
    const double bpb = 4, total = 32 * bpb;
    std::vector<float> out(size_t(total * spb * RATE), 0.0f);
    // The tune, four bars a line: a question and its answer make each A, the third A opens a step
    // higher, B climbs over its own chords, and the last A closes on the dominant that leads round.
    const std::string question =
        "C5:1 A4:0.5 C5:0.5 D5:1 C5:1  A4:1.5 G4:0.5 F4:1 A4:1  Bb4:1 D5:1 F5:1 D5:1  E5:1.5 D5:0.5 C5:2 ";
    const std::string answer =
        "C5:1 A4:0.5 C5:0.5 D5:1 C5:1  A4:1.5 C5:0.5 E5:1 C5:1  D5:1 Bb4:0.5 A4:0.5 G4:1 Bb4:1  Bb4:1 A4:1 G4:2 ";
    const std::string higher =
        "F5:1 E5:0.5 D5:0.5 C5:1 A4:1  D5:1.5 C5:0.5 A4:1 F4:1  Bb4:1 C5:1 D5:1 F5:1  E5:1 G5:1 C5:2 ";
    const std::string b =
        "A4:1 D5:1 F5:1.5 E5:0.5  D5:1 Bb4:1 D5:2  C5:1 F5:1 A5:1.5 G5:0.5  E5:3 -:1 "
        "F5:1 E5:0.5 D5:0.5 A4:2  G4:1 Bb4:1 D5:1.5 C5:0.5  Bb4:1 D5:1 F5:1 Bb5:1  A5:1 G5:1 E5:1 C5:1 ";
    const std::string close =
        "C5:1 A4:0.5 C5:0.5 D5:1 C5:1  A4:1.5 C5:0.5 E5:1 C5:1  D5:1 F5:1 E5:1 D5:1  C5:1 E5:1 G5:2 ";
    const std::string tune = question + answer + higher + answer + b + question + close;
    render(out, line(tune), PIANO, spb, 0.30f);
    render(out, chords(bars, bpb), PAD, spb, 0.16f);
    render(out, bass_line(bars, bpb), BASS, spb, 0.42f);
    render(out, arpeggio(bars, bpb, 8), BELL, spb, 0.06f);
    for (int beat = 0; beat < int(total); ++beat)
        brush(out, (beat + 0.5) * spb, beat % 2 ? 0.05f : 0.035f, uint32_t(900 + beat % 8));
    room(out, 0.35f);
    return out;
}

// Editor: a calm waltz in D major, 92 beats a minute, 32 bars of 3 (62.6 s): a flute over a pad and a
// bell arpeggio, the second half answering the first.
std::vector<float> edit_track() {
    const double spb = 60.0 / 92;
    const std::vector<std::vector<int>> half = {
        {62, 66, 69}, {59, 62, 66}, {55, 59, 62}, {57, 61, 64}, {62, 66, 69}, {54, 57, 61}, {55, 59, 62}, {57, 61, 64},
        {59, 62, 66}, {55, 59, 62}, {62, 66, 69}, {57, 61, 64}, {59, 62, 66}, {52, 55, 59}, {57, 61, 64}, {62, 66, 69}};
    std::vector<std::vector<int>> bars = half;
    bars.insert(bars.end(), half.begin(), half.end());
    for (auto& c : bars)
        for (int& p : c) p -= 12;
    const double bpb = 3, total = 32 * bpb;
    std::vector<float> out(size_t(total * spb * RATE), 0.0f);
    const std::string first =
        "F#5:2 E5:1  D5:2 B4:1  D5:1.5 E5:0.5 D5:1  C#5:3  A5:2 F#5:1  E5:2 C#5:1  D5:1 B4:1 G4:1  A4:3 "
        "B4:2 C#5:1  D5:2 B4:1  A4:1 F#5:1.5 E5:0.5  E5:3  D5:2 F#5:1  G5:2 E5:1  C#5:1.5 D5:0.5 E5:1  D5:3 ";
    const std::string second =
        "A5:2 F#5:1  D5:2 F#5:1  G5:1.5 F#5:0.5 E5:1  E5:3  A5:2 B5:1  A5:2 F#5:1  E5:1 D5:1 B4:1  C#5:3 "
        "D5:2 E5:1  F#5:2 D5:1  C#5:1 D5:1 E5:1  G5:3  F#5:1.5 E5:0.5 D5:1  B4:2 E5:1  C#5:2 E5:1  D5:3 ";
    render(out, line(first + second), FLUTE, spb, 0.22f);
    render(out, chords(bars, bpb), PAD, spb, 0.2f);
    render(out, bass_line(bars, bpb), BASS, spb, 0.3f);
    render(out, arpeggio(bars, bpb, 0), BELL, spb, 0.09f);
    room(out, 0.45f);
    return out;
}

// Completion jingle: a quick rising arpeggio on bells and piano, landing on a held major chord that
// dies away over its last half second (2.4 s).
std::vector<float> jingle() {
    const double spb = 60.0 / 150;
    std::vector<float> out(size_t(2.4 * RATE), 0.0f);
    const std::vector<Note> run = line("C5:0.5 E5:0.5 G5:0.5 C6:2.5");
    render(out, run, BELL, spb, 0.35f, false);
    render(out, run, PIANO, spb, 0.25f, false);
    render(out, {{1.5, 2.6, 60}, {1.5, 2.6, 64}, {1.5, 2.6, 67}}, PIANO, spb, 0.2f, false);
    render(out, {{1.5, 2.6, 48}}, BASS, spb, 0.35f, false);
    const size_t fade = size_t(0.5 * RATE);
    for (size_t i = 0; i < fade; ++i) {
        const float g = std::cos(1.5707963f * float(i + 1) / float(fade));
        out[out.size() - fade + i] *= g * g;
    }
    return out;
}

// Removes the offset and brings a loop to its loudness without touching its ends (they must still meet).
void level_loop(std::vector<float>& s, double target_lufs) {
    double sum = 0;
    for (float v : s) sum += v;
    const float mean = float(sum / double(s.size()));
    for (float& v : s) v -= mean;
    const float gain = float(std::pow(10.0, (target_lufs - max_momentary_loudness(s, 1, RATE)) / 20));
    for (float& v : s) v *= gain;
}

// K-weighted loudness of the 8-bit rounding noise against the music itself, in LU: what storing the
// track in 8 bits at 16 kHz would cost, printed to justify the format.
double eight_bit_noise_lu(const std::vector<float>& s) {
    std::vector<float> noise(s.size());
    for (size_t i = 0; i < s.size(); ++i) noise[i] = std::round(s[i] * 127.0f) / 127.0f - s[i];
    return max_momentary_loudness(noise, 1, RATE) - max_momentary_loudness(s, 1, RATE);
}

// Share of the energy above 4 kHz (the signal minus its 4 kHz low-pass), which 8000 Hz cannot hold.
double share_above_4k(const std::vector<float>& s) {
    Biquad a, b;
    a.set(0, float(RATE), 4000.0f, 0.7071f), b.set(0, float(RATE), 4000.0f, 0.7071f);
    double all = 0, high = 0;
    for (float v : s) {
        const double h = v - b.run(a.run(v));
        all += double(v) * v, high += h * h;
    }
    return high / std::max(all, 1e-12);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "resources";
    struct Track {
        const char* name;
        std::vector<float> samples;
        double lufs;  // loudest 400 ms: 9 dB under the effects' middle (-12), the jingle 8 dB under the voices
        bool loop;
    };
    RATE = 16000;
    std::printf("energy above 4 kHz at 16000 Hz: play %.4f, editor %.4f, jingle %.4f\n", share_above_4k(play_track()),
                share_above_4k(edit_track()), share_above_4k(jingle()));
    RATE = LOOP_RATE;
    Track tracks[] = {{"MUSICPLAY", play_track(), -21.0, true},
                      {"MUSICEDIT", edit_track(), -21.0, true},
                      {"JINGLE", {}, -16.0, false}};
    for (Track& t : tracks) {
        RATE = t.loop ? LOOP_RATE : JINGLE_RATE;
        if (!t.loop) t.samples = jingle();
        if (t.loop) level_loop(t.samples, t.lufs);
        else finish_loudness(t.samples, 1, RATE, t.lufs, 0.88f, false);
        std::printf("%-10s %5.1f s  %6.1f LUFS  peak %6.1f dBFS  8-bit noise %6.1f LU\n", t.name,
                    double(t.samples.size()) / RATE, max_momentary_loudness(t.samples, 1, RATE), peak_dbfs(t.samples),
                    eight_bit_noise_lu(t.samples));
        const std::string path = dir + "/" + t.name + ".wav";
        if (!write_wav(path, {RATE, 1, 16}, t.samples, {})) {
            std::fprintf(stderr, "gen_music: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
