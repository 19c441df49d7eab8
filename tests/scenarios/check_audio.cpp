// Checks a scenario's `audio` recording against the sounds its state dump lists.
//
//   check_audio RECORDING.wav START.json END.json
//
// START.json is the state written just before the `audio` command, END.json one written after
// the recorded frames. Every sound END.json lists must start in the recording where its frame's
// time begins (within a frame), after a stretch of silence, and the recording must be 44.1 kHz
// stereo 16-bit without a clipped sample.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/scenarios/scenario_json.h"

namespace {

constexpr int kRate = 44100;
constexpr double kFrameSamples = kRate * 0.015;  // one frame of the default 15 ms tick
constexpr int kHeard = 300;                      // a sample above this is sound

int failures = 0;

void fail(const std::string& message) {
    std::fprintf(stderr, "check_audio: %s\n", message.c_str());
    ++failures;
}

bool readFile(const char* path, std::string* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    *out = s.str();
    return true;
}

bool readJson(const char* path, JsonValue* out) {
    std::string text, error;
    if (!readFile(path, &text) || !parseJson(text, out, &error)) {
        std::fprintf(stderr, "check_audio: cannot read %s %s\n", path, error.c_str());
        return false;
    }
    return true;
}

double numberAt(const JsonValue& root, const std::string& path) {
    JsonValue v;
    std::string error;
    return lookUpPath(root, path, &v, &error) ? v.number : -1;
}

uint32_t le32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: check_audio RECORDING.wav START.json END.json\n");
        return 2;
    }
    std::string wave;
    JsonValue start, end;
    if (!readFile(argv[1], &wave) || !readJson(argv[2], &start) || !readJson(argv[3], &end)) return 2;
    if (wave.size() < 44 || wave.compare(0, 4, "RIFF") != 0 || wave.compare(36, 4, "data") != 0) {
        std::fprintf(stderr, "check_audio: %s is not the replay tool's WAVE file\n", argv[1]);
        return 2;
    }
    if (le32(wave, 24) != kRate || uint8_t(wave[22]) != 2 || uint8_t(wave[34]) != 16)
        fail("not 44.1 kHz stereo 16-bit");
    std::vector<int> left;
    int clipped = 0;
    for (size_t at = 44; at + 4 <= wave.size(); at += 4) {
        const int l = int16_t(uint8_t(wave[at]) | uint8_t(wave[at + 1]) << 8);
        const int r = int16_t(uint8_t(wave[at + 2]) | uint8_t(wave[at + 3]) << 8);
        left.push_back(l);
        clipped += l == 32767 || l == -32768 || r == 32767 || r == -32768;
    }
    if (clipped) fail(std::to_string(clipped) + " samples at full scale");

    const double firstFrame = numberAt(start, "frame") + 1;  // the first frame recorded
    const int sounds = int(numberAt(end, "sounds.length"));
    if (sounds <= 0) fail("END.json lists no sound");
    for (int i = 0; i < sounds; ++i) {
        const std::string at = "sounds[" + std::to_string(i) + "]";
        const double frame = numberAt(end, at + ".frame");
        const long expected = std::lround((frame - firstFrame) * kFrameSamples);
        // The first sample heard at or after the frame's start (the limiter delays by ~2 ms).
        long heard = -1;
        for (long s = std::max(0L, expected); s < long(left.size()) && s < expected + long(kFrameSamples); ++s)
            if (std::abs(left[size_t(s)]) > kHeard) {
                heard = s;
                break;
            }
        bool quietBefore = true;
        for (long s = std::max(0L, expected - long(kFrameSamples)); s < expected && s < long(left.size()); ++s)
            quietBefore = quietBefore && std::abs(left[size_t(s)]) <= kHeard;
        std::printf("check_audio: %s at frame %.0f: expected from sample %ld, heard from %ld\n", at.c_str(), frame,
                    expected, heard);
        if (heard < 0) fail(at + " is not heard within its frame");
        if (!quietBefore) fail(at + ": the frame before it is not silent");
    }
    if (failures) std::fprintf(stderr, "check_audio: %d checks failed\n", failures);
    return failures ? 1 : 0;
}
