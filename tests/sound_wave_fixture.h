// Small wave images and sample fixtures built in memory for the sound tests.
#pragma once
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace wavefixture {

using Bytes = std::vector<uint8_t>;

inline void put16(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
inline void put32(Bytes& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

struct Chunk {
    std::string id;  // four characters
    Bytes body;
};

// A PCM format chunk body (16 bytes) with consistent block align and byte rate.
inline Bytes pcmFormat(int channels, uint32_t rate, int bits) {
    Bytes f;
    const uint32_t blockAlign = uint32_t(channels * bits / 8);
    put16(f, 1);
    put16(f, uint32_t(channels));
    put32(f, rate);
    put32(f, rate * blockAlign);
    put16(f, blockAlign);
    put16(f, uint32_t(bits));
    return f;
}

// "RIFF" size "WAVE" and the chunks, each padded to an even length. riffSize < 0: the true size.
inline Bytes riffImage(const std::vector<Chunk>& chunks, int64_t riffSize = -1) {
    Bytes image = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    for (const Chunk& c : chunks) {
        image.insert(image.end(), c.id.begin(), c.id.end());
        put32(image, uint32_t(c.body.size()));
        image.insert(image.end(), c.body.begin(), c.body.end());
        if (c.body.size() & 1) image.push_back(0);
    }
    const uint32_t size = riffSize < 0 ? uint32_t(image.size() - 8) : uint32_t(riffSize);
    for (int i = 0; i < 4; ++i) image[4 + i] = uint8_t(size >> (8 * i));
    return image;
}

// Interleaved PCM samples of a sine (the same on every channel); 8-bit is unsigned around 128.
inline Bytes sineSamples(uint32_t rate, double hz, uint32_t frames, int bits, int channels, double amplitude) {
    Bytes out;
    for (uint32_t i = 0; i < frames; ++i) {
        const double v = amplitude * std::sin(2.0 * M_PI * hz * double(i) / double(rate));
        for (int c = 0; c < channels; ++c) {
            if (bits == 8) out.push_back(uint8_t(std::lround(128.0 + v * 127.0)));
            else put16(out, uint32_t(uint16_t(int16_t(std::lround(v * 32767.0)))));
        }
    }
    return out;
}

}  // namespace wavefixture
