// RIFF WAVE chunk walk: the first "fmt " and "data" chunks, every other chunk skipped.
#include "sound/wave_parse.h"

#include <algorithm>
#include <cstring>

#include "platform/little_endian.h"
#include "platform/resources.h"

static bool walkChunks(const uint8_t* image, size_t size, WaveImage* out) {
    if (!image || size < 12) return false;
    if (std::memcmp(image, "RIFF", 4) != 0 || std::memcmp(image + 8, "WAVE", 4) != 0) return false;
    // The walk ends at the RIFF size or at the end of the image, whichever comes first.
    const uint64_t end = std::min<uint64_t>(8 + uint64_t(readLe32(image + 4)), size);
    uint64_t pos = 12;
    while (pos < end) {
        // A chunk header or body that does not fit is a broken image, not the end of the walk.
        if (end - pos < 8) return false;
        const uint8_t* chunk = image + pos;
        const uint32_t length = readLe32(chunk + 4);
        if (length > end - pos - 8) return false;
        const uint8_t* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && !out->format) {
            if (length < 14) return false;
            out->format = body;
            out->formatSize = length;
            if (out->sampleData && out->sampleSize) return true;
        } else if (std::memcmp(chunk, "data", 4) == 0 && (!out->sampleData || !out->sampleSize)) {
            out->sampleData = body;
            out->sampleSize = length;
            if (out->format) return true;
        }
        pos += 8 + uint64_t(length) + (length & 1);  // chunks are padded to an even length
    }
    return false;
}

bool parseWave(const uint8_t* image, size_t size, WaveImage* out) {
    WaveImage found;
    const bool ok = walkChunks(image, size, &found);
    *out = ok ? found : WaveImage{};  // a failure gives nothing, not half a wave
    return ok;
}

bool findWaveResource(const char* name, WaveImage* out) {
    *out = WaveImage{};
    const ResourceEntry* r = findResource(name, "WAV");
    if (!r) return false;
    return parseWave(r->data, r->size, out);
}
