// Wave images: finding the format and sample chunks of a RIFF WAVE image, built-in or not.
#pragma once
#include <cstddef>
#include <cstdint>

// Pointers into the image, which must outlive them (built-in resources live for the run).
struct WaveImage {
    const uint8_t* format = nullptr;  // the "fmt " chunk's data, at least 14 bytes
    uint32_t formatSize = 0;
    const uint8_t* sampleData = nullptr;  // the "data" chunk's data
    uint32_t sampleSize = 0;
};

// False for an image that is not RIFF WAVE, lacks either chunk, has a "fmt " chunk shorter
// than 14 bytes, or has a chunk running past the end of the image or of the RIFF size.
// Never reads outside image[0 .. size).
bool parseWave(const uint8_t* image, size_t size, WaveImage* out);
// parseWave on the built-in resource of that name and type "WAV".
bool findWaveResource(const char* name, WaveImage* out);
