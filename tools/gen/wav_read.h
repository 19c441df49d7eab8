// Reads a PCM WAV file (8-bit unsigned or 16-bit signed) into interleaved floats in units of full scale.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "file_bytes.h"

struct WaveSamples {
    int rate = 0, channels = 0, bits = 0;
    std::vector<float> samples;  // interleaved, -1..1
};

// Empty samples when the file is missing or not a PCM WAV file.
inline WaveSamples read_wav(const std::string& path) {
    WaveSamples w;
    const std::vector<uint8_t> b = read_file_bytes(path);
    if (b.size() < 12 || !std::equal(b.begin(), b.begin() + 4, "RIFF") ||
        !std::equal(b.begin() + 8, b.begin() + 12, "WAVE"))
        return w;
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t len = little_endian(b, at + 4, 4);
        if (at + 8 + len > b.size()) break;
        if (std::equal(b.begin() + at, b.begin() + at + 4, "fmt ") && len >= 16) {
            w.channels = int(little_endian(b, at + 10, 2));
            w.rate = int(little_endian(b, at + 12, 4));
            w.bits = int(little_endian(b, at + 22, 2));
        }
        if (std::equal(b.begin() + at, b.begin() + at + 4, "data") && (w.bits == 8 || w.bits == 16)) {
            const int step = w.bits / 8;
            for (size_t i = at + 8; i + step <= at + 8 + len; i += step)
                w.samples.push_back(w.bits == 8 ? (b[i] - 128) / 128.0f : int16_t(little_endian(b, i, 2)) / 32768.0f);
        }
        at += 8 + len + (len & 1);
    }
    if (w.channels <= 0 || w.rate <= 0) w.samples.clear();
    return w;
}
