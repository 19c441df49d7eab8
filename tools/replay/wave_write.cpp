// The WAVE file of the replay's audio recording: a RIFF header, a "fmt " and a "data" chunk.
#include "tools/replay/wave_write.h"

#include <cstdio>

// Builds a complete WAVE file in one byte vector and writes it in a single call. The two put
// helpers append numbers low byte first whatever the machine's own order, so 0x1234 becomes 34 12.
// The sizes come from the sample count before any sample is appended.
static void put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}

static void put32(std::vector<uint8_t>& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

bool writeStereoWave(const std::string& path, const std::vector<int16_t>& samples, int rate) {
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::vector<uint8_t> b = {'R', 'I', 'F', 'F'};
    // Counts what follows this field: 4 bytes of "WAVE", 24 of format chunk and 8 of data header,
    // then the samples.
    put32(b, 36 + dataBytes);
    for (char c : {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '}) b.push_back(uint8_t(c));
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 2);
    put32(b, uint32_t(rate));
    // Bytes per second: two channels of two bytes, so a rate of 44100 gives 176400.
    put32(b, uint32_t(rate) * 4);
    put16(b, 4);
    put16(b, 16);
    for (char c : {'d', 'a', 't', 'a'}) b.push_back(uint8_t(c));
    put32(b, dataBytes);
    for (int16_t s : samples) put16(b, uint16_t(s));
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    return std::fclose(f) == 0 && written;
}
