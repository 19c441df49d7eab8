// Writes PCM WAV files (8-bit unsigned or 16-bit signed, mono or stereo) with an optional INFO list after the data.
#pragma once
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "bmp_io.h"  // put_le

// Builds a whole WAV file in memory and writes it in one go. Samples are first converted to bytes
// at the requested depth, then the format, the data and any INFO entries are appended as chunks
// behind a RIFF header. The header's size field stays zero until all chunks are in place, because
// only then is the total known.
struct WaveFormat {
    int rate, channels, bits;
};

using InfoList = std::vector<std::pair<std::string, std::string>>;  // e.g. {"INAM", "bounce"}

// Samples are interleaved floats in -1..1. Chunks of odd length get a pad byte, as RIFF requires.
inline bool write_wav(const std::string& path, WaveFormat f, const std::vector<float>& samples, const InfoList& info) {
    std::vector<uint8_t> data;
    for (float s : samples) {
        float v = std::fmax(-1.0f, std::fmin(1.0f, s));
        // 8-bit WAV is unsigned with silence at 128, so -1 becomes 1 and 1 becomes 255.
        if (f.bits == 8) data.push_back(uint8_t(std::clamp(128L + std::lround(v * 127.0f), 1L, 255L)));
        else put_le(data, uint32_t(uint16_t(int16_t(std::lround(v * 32767.0f)))), 2);
    }
    std::vector<uint8_t> out;
    auto chunk = [&out](const char* id, const std::vector<uint8_t>& body) {
        out.insert(out.end(), id, id + 4);
        put_le(out, uint32_t(body.size()), 4);
        out.insert(out.end(), body.begin(), body.end());
        // The pad byte is not counted in the size written above.
        if (body.size() % 2) out.push_back(0);
    };
    std::vector<uint8_t> fmt;
    // Bytes for one sample of every channel: 16-bit stereo gives 2 * 16 / 8 = 4.
    int block = f.channels * f.bits / 8;
    put_le(fmt, 1, 2);  // PCM
    put_le(fmt, uint32_t(f.channels), 2);
    put_le(fmt, uint32_t(f.rate), 4);
    put_le(fmt, uint32_t(f.rate * block), 4);
    put_le(fmt, uint32_t(block), 2);
    put_le(fmt, uint32_t(f.bits), 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'});
    chunk("fmt ", fmt);
    chunk("data", data);
    if (!info.empty()) {
        std::vector<uint8_t> list{'I', 'N', 'F', 'O'};
        for (const auto& [id, text] : info) {
            // An id must have at least four characters; further ones are dropped.
            list.insert(list.end(), id.begin(), id.begin() + 4);
            // The size counts the closing zero but not the padding: "bounce" gives 7, then one pad
            // byte.
            put_le(list, uint32_t(text.size() + 1), 4);
            list.insert(list.end(), text.begin(), text.end());
            list.push_back(0);
            if ((text.size() + 1) % 2) list.push_back(0);
        }
        chunk("LIST", list);
    }
    // The RIFF size leaves out the 'RIFF' tag and the size field itself.
    uint32_t riff = uint32_t(out.size() - 8);
    for (int i = 0; i < 4; ++i) out[4 + i] = uint8_t(riff >> (8 * i));
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool ok = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    return std::fclose(file) == 0 && ok;
}
