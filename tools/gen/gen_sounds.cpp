// Generates the twelve sound effects in resources/ as PCM WAV files in the formats the game expects.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "file_bytes.h"
#include "synth.h"
#include "wav_write.h"

namespace {

std::vector<float> silence(int rate, float seconds) { return std::vector<float>(size_t(rate * seconds), 0.0f); }

// A soft, rounded "bop": a low body that sags in pitch for weight, its second and third harmonics and a
// short wooden knock near 1 kHz, so that small speakers, which play little under 300 Hz, still carry it.
// Short, with a gentle attack and no hiss above 4 kHz, so that one a second does not tire; the game
// raises its rate by up to 19600 Hz, which keeps it under about 8 kHz.
std::vector<float> bounce(int rate) {
    std::vector<float> s = silence(rate, 0.13f);
    float phase = 0, knock = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / rate;
        float f = 210.0f + 90.0f * std::exp(-t / 0.025f);
        phase += TWO_PI * f / rate;
        knock += TWO_PI * (1050.0f - 180.0f * t / 0.13f) / rate;
        float body = std::sin(phase) + 0.7f * std::sin(2 * phase) * std::exp(-t / 0.05f) +
                     0.6f * std::sin(3 * phase) * std::exp(-t / 0.035f) +
                     0.25f * std::sin(4 * phase) * std::exp(-t / 0.02f);
        s[i] = env(t, 0.004f, 0.034f) * body + 1.0f * env(t, 0.003f, 0.024f) * std::sin(knock);
    }
    return s;
}

// A rising three-note ting: one voice that glides from note to note, each note swelling in over 6 ms
// while the one before it fades, so no note starts with a click; a soft second harmonic for the bell.
std::vector<float> color_switch(int rate) {
    std::vector<float> s = silence(rate, 0.42f);
    const float notes[3] = {1046.5f, 1318.5f, 1568.0f}, starts[3] = {0.0f, 0.055f, 0.11f}, fade = 0.006f;
    for (int n = 0; n < 3; ++n) {
        const float end = n < 2 ? starts[n + 1] + fade : 0.42f;
        for (size_t i = size_t(starts[n] * rate); i < s.size() && float(i) / rate < end; ++i) {
            const float t = float(i) / rate - starts[n];
            float a = std::sin(0.5f * 3.14159265f * std::min(1.0f, t / fade));
            if (n < 2) a *= std::clamp((end - float(i) / rate) / fade, 0.0f, 1.0f);
            else a *= std::exp(-t / 0.4f) * std::min(1.0f, (0.42f - float(i) / rate) / 0.08f);
            s[i] += a * a * (std::sin(TWO_PI * notes[n] * t) + 0.18f * std::sin(TWO_PI * 2 * notes[n] * t));
        }
    }
    return s;
}

// Crunchy block break: gritty sample-and-hold noise through a closing filter, crackles and a thump.
std::vector<float> block_break(int rate) {
    std::vector<float> s = silence(rate, 0.30f);
    Rng rng{7};
    Biquad lp;
    float held = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / rate;
        if (i % 3 == 0) held = rng.next();
        lp.set(0, float(rate), 3800.0f * std::exp(-t / 0.1f) + 500.0f, 0.9f);
        float crunch = lp.run(held) * env(t, 0.001f, 0.06f);
        float crackle = rng.unit() > 0.985f - 0.05f * std::exp(-t / 0.05f) ? rng.next() * env(t, 0.0f, 0.09f) : 0.0f;
        float thump =
            std::sin(TWO_PI * (60.0f * t + 300.0f * 0.02f * (1 - std::exp(-t / 0.02f)))) * env(t, 0.002f, 0.04f);
        s[i] = crunch + 0.5f * crackle + 0.6f * thump;
    }
    return s;
}

// Big explosion: a deep falling boom under a long rumble and crackling debris.
std::vector<float> big_explosion(int rate) {
    std::vector<float> s = silence(rate, 1.25f);
    Rng rng{11};
    Biquad lp, lp2, mid;
    float phase = 0, brown = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / rate;
        float f = 38.0f + 70.0f * std::exp(-t / 0.12f);
        phase += TWO_PI * f / rate;
        float boom = std::sin(phase) * env(t, 0.004f, 0.25f);
        lp.set(0, float(rate), 2600.0f * std::exp(-t / 0.18f) + 180.0f, 0.7f);
        float rumble = lp.run(rng.next()) * env(t, 0.003f, 0.38f);
        brown = 0.985f * brown + 0.06f * rng.next();
        lp2.set(0, float(rate), 400.0f, 0.7f);
        float low = lp2.run(brown) * env(t, 0.02f, 0.5f);
        float crackle = (t < 0.9f && rng.unit() > 0.985f) ? rng.next() * env(t, 0.03f, 0.3f) : 0.0f;
        // A roaring mid band (500..1500 Hz) that small speakers still play, sinking as the blast fades.
        mid.set(1, float(rate), 1500.0f * std::exp(-t / 0.35f) + 450.0f, 0.9f);
        float roar = mid.run(rng.next()) * env(t, 0.002f, 0.32f);
        s[i] = 0.5f * boom + 1.0f * rumble + 0.6f * low + 1.0f * crackle + 3.2f * roar;
    }
    return s;
}

// Enemy burst: a pop, then a wobbling squelch that drops away.
std::vector<float> enemy_burst(int rate) {
    std::vector<float> s = silence(rate, 0.45f);
    if (s.size() % 2 == 0) s.push_back(0.0f);  // an odd number of 8-bit samples: the data chunk gets a pad byte
    Rng rng{23};
    Biquad bp;
    float phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / rate;
        float f = (110.0f + 520.0f * std::exp(-t / 0.08f)) * (1.0f + 0.08f * std::sin(TWO_PI * 28.0f * t));
        phase += TWO_PI * f / rate;
        float tone = std::sin(phase) + 0.35f * std::sin(3 * phase);  // a hollow, squarish voice
        bp.set(1, float(rate), 1200.0f * std::exp(-t / 0.1f) + 300.0f, 1.5f);
        float pop = bp.run(rng.next()) * env(t, 0.0005f, 0.03f);
        s[i] = 0.6f * tone * env(t, 0.004f, 0.11f) + 1.4f * pop;
    }
    return s;
}

// Bird chirp: three quick upward sweeps, the last one turning down.
std::vector<float> chirp(int rate) {
    std::vector<float> s = silence(rate, 0.36f);
    struct Sweep {
        float start, len, f0, f1;
    };
    const Sweep sweeps[] = {{0.0f, 0.055f, 2300, 3900}, {0.09f, 0.055f, 2500, 4200}, {0.19f, 0.12f, 3600, 2400}};
    for (const Sweep& w : sweeps) {
        float phase = 0;
        for (size_t i = size_t(w.start * rate); i < size_t((w.start + w.len) * rate) && i < s.size(); ++i) {
            float u = (float(i) / rate - w.start) / w.len;
            float f = w.f0 + (w.f1 - w.f0) * u * u * (3 - 2 * u) + 180.0f * std::sin(TWO_PI * 45.0f * u * w.len);
            phase += TWO_PI * f / rate;
            float a = std::sin(3.14159f * u);
            s[i] += a * a * std::sin(phase);
        }
    }
    return s;
}

// Draining water: swirling filtered noise sinking in pitch, with bubbles; the two channels differ.
std::vector<float> flush(int rate) {
    const float len = 1.3f;
    size_t frames = size_t(rate * len);
    std::vector<float> s(frames * 2, 0.0f);
    for (int ch = 0; ch < 2; ++ch) {
        Rng rng{uint32_t(31 + ch)};
        Biquad bp, bp2;
        float bubble_t = -1, bubble_f = 0, bubble_phase = 0;
        for (size_t i = 0; i < frames; ++i) {
            float t = float(i) / rate;
            float swirl = 1.0f + 0.35f * std::sin(TWO_PI * (5.0f - 2.5f * t / len) * t + ch * 1.5f);
            bp.set(1, float(rate), (1700.0f * std::exp(-t / 0.45f) + 260.0f) * swirl, 2.2f);
            bp2.set(1, float(rate), (700.0f * std::exp(-t / 0.6f) + 120.0f) * swirl, 1.2f);
            float shape = std::min(1.0f, t / 0.08f) * std::exp(-std::max(0.0f, t - 0.6f) / 0.3f);
            float water = (bp.run(rng.next()) + 0.8f * bp2.run(rng.next())) * shape;
            // Bubbles: short rising blips at random moments.
            if (bubble_t < 0 && t < 1.0f && rng.unit() > 0.9985f)
                bubble_t = 0, bubble_f = 300.0f + 500.0f * rng.unit(), bubble_phase = 0;
            float bubble = 0;
            if (bubble_t >= 0) {
                bubble_phase += TWO_PI * bubble_f * (1.0f + bubble_t / 0.03f) / rate;
                bubble = std::sin(bubble_phase) * std::sin(3.14159f * bubble_t / 0.035f);
                bubble_t += 1.0f / rate;
                if (bubble_t > 0.035f) bubble_t = -1;
            }
            s[i * 2 + ch] = water + 0.25f * bubble;
        }
    }
    return s;
}

// Woosh: breathy noise sweeping up and back down as it swells and fades.
std::vector<float> woosh(int rate) {
    std::vector<float> s = silence(rate, 0.55f);
    Rng rng{41};
    Biquad bp;
    for (size_t i = 0; i < s.size(); ++i) {
        float u = float(i) / s.size();
        float f = 350.0f + 2200.0f * std::sin(3.14159f * u * 0.9f);
        bp.set(1, float(rate), f, 1.3f);
        float a = std::sin(3.14159f * std::pow(u, 0.7f));
        s[i] = bp.run(rng.next()) * a * a;
    }
    return s;
}

// A square-ish tone with only a few odd harmonics, so it stays clean.
float soft_square(float phase) { return std::sin(phase) + std::sin(3 * phase) / 3 + std::sin(5 * phase) / 8; }

std::vector<float> bleep_move(int rate) {  // stereo: both channels alike
    size_t frames = size_t(rate * 0.12f);
    std::vector<float> s(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        float t = float(i) / rate;
        float v = soft_square(TWO_PI * 880.0f * t) * env(t, 0.002f, 0.02f);
        s[i * 2] = s[i * 2 + 1] = v;
    }
    return s;
}

std::vector<float> bleep_select(int rate) {
    std::vector<float> s = silence(rate, 0.2f);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / rate;
        float release = std::clamp((0.06f - t) / 0.006f, 0.0f, 1.0f);  // the first note ends without a click
        float a = soft_square(TWO_PI * 660.0f * t) * env(t, 0.002f, 0.02f) * release;
        float b = t >= 0.06f ? soft_square(TWO_PI * 990.0f * (t - 0.06f)) * env(t - 0.06f, 0.002f, 0.022f) : 0.0f;
        s[i] = a + b;
    }
    return s;
}

// Reads the 16-bit mono WAV that espeak-ng writes; empty on failure.
std::vector<float> read_speech(const std::string& path, int& rate) {
    std::vector<float> out;
    const std::vector<uint8_t> b = read_file_bytes(path);
    auto le = [&](size_t at, int bytes) { return little_endian(b, at, bytes); };
    if (b.size() < 12) return out;
    for (size_t at = 12; at + 8 <= b.size();) {
        uint32_t len = le(at + 4, 4);
        if (std::equal(b.begin() + at, b.begin() + at + 4, "fmt ")) rate = int(le(at + 12, 4));
        if (std::equal(b.begin() + at, b.begin() + at + 4, "data")) {
            // espeak streams to the file and may leave the length unset; take what is there.
            size_t end = std::min(b.size(), at + 8 + size_t(len ? len : b.size()));
            for (size_t i = at + 8; i + 1 < end; i += 2) out.push_back(int16_t(le(i, 2)) / 32768.0f);
            break;
        }
        at += 8 + len + (len & 1);
    }
    return out;
}

// "cool!" spoken by espeak-ng, then read out at a rate that swells and ebbs, so the pitch rises and
// falls again like an exclamation; halved to 11025 Hz through a low-pass and trimmed, with no silent
// tail. `lift` is how far the pitch climbs at its top, `top_at` where in the word the top lies; `range`
// narrows espeak's own intonation (a percentage; empty keeps it), whose fall would flatten the rise.
std::vector<float> voice(const std::string& espeak_args, const std::string& range, const std::string& tmp, float lift,
                         float top_at) {
    const std::string text =
        range.empty() ? "'cool!'" : "'<speak><prosody range=\"" + range + "\">cool!</prosody></speak>'";
    std::string cmd = "espeak-ng " + std::string(range.empty() ? "" : "-m ") + espeak_args + " -w " + tmp + " " + text +
                      " 2>/dev/null";
    if (std::system(cmd.c_str()) != 0) return {};
    int rate = 0;
    std::vector<float> in = read_speech(tmp, rate);
    std::remove(tmp.c_str());
    if (in.empty() || rate != 22050) return {};
    // Trim the silence espeak leaves around the word.
    size_t first = 0, last = in.size();
    while (first < in.size() && std::fabs(in[first]) < 0.01f) ++first;
    while (last > first && std::fabs(in[last - 1]) < 0.01f) --last;
    std::vector<float> word(in.begin() + long(first), in.begin() + long(last));
    if (word.size() < 100) return {};
    // Variable-rate read-out: the step through the recording follows a smooth bump over the word.
    std::vector<float> bent;
    for (double pos = 0; pos + 1 < double(word.size());) {
        const double u = pos / double(word.size());
        const double w = u < top_at ? u / top_at : (1 - u) / (1 - top_at);
        const double step = 0.75 + lift * std::sin(1.5707963 * std::clamp(w, 0.0, 1.0));
        const size_t i = size_t(pos);
        const double f = pos - double(i);
        bent.push_back(float(word[i] * (1 - f) + word[i + 1] * f));
        pos += step;
    }
    Biquad a, b;
    a.set(0, 22050.0f, 4600.0f, 0.7f), b.set(0, 22050.0f, 4600.0f, 0.7f);
    std::vector<float> out;
    for (size_t i = 0; i < bent.size(); ++i) {
        float v = b.run(a.run(bent[i]));
        if (i % 2 == 0) out.push_back(v);
    }
    // Gentle saturation lifts the word well above the 8-bit noise floor.
    float top = 0;
    for (float v : out) top = std::max(top, std::fabs(v));
    for (float& v : out) v = std::tanh(1.8f * v / top) / std::tanh(1.8f);
    while (out.size() > 1 && std::fabs(out.back()) < 0.03f) out.pop_back();
    // A 40 ms release over the word's last sound, so it dies away instead of stopping.
    const size_t release = std::min(out.size(), size_t(0.04 * 11025));
    for (size_t i = 0; i < release; ++i) {
        const float g = std::cos(1.5707963f * float(i + 1) / float(release));
        out[out.size() - release + i] *= g * g;
    }
    return out;
}

struct Effect {
    const char* name;
    WaveFormat format;
    std::vector<float> samples;
    bool info;    // carry an INFO list after the data
    double lufs;  // planned loudness of the file; the game plays the bounce 10 dB and the switch 15 dB lower
};

}  // namespace

int main(int argc, char** argv) {
    std::string dir = argc > 1 ? argv[1] : "resources";
    std::string tmp = (std::filesystem::temp_directory_path() / "vorbelline_speech.wav").string();
    const WaveFormat low{11025, 1, 8};
    std::vector<Effect> effects = {
        // Death and the three completion sounds lead at -8; the menu sits 8 dB under them.
        {"COLORSWITCH", {22050, 1, 8}, color_switch(22050), true, -4.0},
        {"EXPLOSIONFLYER", low, block_break(11025), false, -13.0},
        {"EXPLOSIONBIG", low, big_explosion(11025), false, -8.0},
        {"EXPLOSIONFEIND", low, enemy_burst(11025), true, -12.0},
        {"BOUNCESOUND", {22050, 1, 16}, bounce(22050), true, -10.0},
        {"COOLMANN", low, voice("-v en+m3 -p 55 -s 125", "25%", tmp, 0.8f, 0.55f), false, -8.0},
        {"COOLFRAU", low, voice("-v en+f4 -p 80 -s 140", "", tmp, 0.7f, 0.5f), false, -8.0},
        {"TSCHIRP", low, chirp(11025), true, -8.0},
        {"FLUSHSOUND", {22050, 2, 16}, flush(22050), false, -12.0},
        {"WOOSH", low, woosh(11025), false, -12.0},
        {"BLEEP1", {22050, 2, 16}, bleep_move(22050), false, -16.0},
        {"BLEEP10", low, bleep_select(11025), false, -16.0},
    };
    for (Effect& e : effects) {
        if (e.samples.empty()) {
            std::fprintf(stderr, "gen_sounds: could not make %s (is espeak-ng installed?)\n", e.name);
            return 1;
        }
        // The colour switch is a pure bell: brought as close to its plan as its peak allows, never saturated.
        finish_loudness(e.samples, e.format.channels, e.format.rate, e.lufs, 0.88f,
                        std::string(e.name) != "COLORSWITCH");
        InfoList info;
        if (e.info) info = {{"INAM", e.name}, {"ICMT", "Vorbelline sound effect, made by tools/gen/gen_sounds"}};
        std::string path = dir + "/" + e.name + ".wav";
        if (!write_wav(path, e.format, e.samples, info)) {
            std::fprintf(stderr, "gen_sounds: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
