// Which parts of the picture changed since the previous one: bands of rows, split across their
// columns into the runs of blocks that changed. Plain code without SDL, so tests and benchmarks
// use it too.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/sdl/picture_scale.h"

// Changed rows closer than this many unchanged rows go out as one band: fewer, larger updates
// cost the display less than many thin ones.
constexpr int kBandJoinRows = 8;

// The picture as last sent, to compare the next one with.
struct PictureMemory {
    int width = 0, height = 0, bytesPerPixel = 0;
    std::vector<uint8_t> pixels;  // rows of width * bytesPerPixel bytes, no padding
};

// Remembers the whole picture (after a whole-frame present).
inline void rememberPicture(PictureMemory* m, const uint8_t* src, int pitch, int width, int height, int bytesPerPixel) {
    m->width = width;
    m->height = height;
    m->bytesPerPixel = bytesPerPixel;
    const size_t row = size_t(width) * bytesPerPixel;
    m->pixels.resize(row * height);
    for (int y = 0; y < height; ++y) std::memcpy(&m->pixels[row * y], src + size_t(y) * pitch, row);
}

// Columns are compared in blocks: a row's changes are a mask of at most 64 blocks.
constexpr int kMaxBlocks = 64;
inline int blockWidthFor(int width) { return std::max(16, (width + kMaxBlocks - 1) / kMaxBlocks); }

// The rows of a band each block changed in: first and last (inclusive), for the blocks of its mask.
struct BlockRows {
    int first[kMaxBlocks], last[kMaxBlocks];
};

inline void noteBlockRows(BlockRows* rows, uint64_t mask, uint64_t open, int y) {
    for (int b = 0; b < kMaxBlocks && mask >> b; ++b) {
        if (!(mask >> b & 1)) continue;
        if (!(open >> b & 1)) rows->first[b] = y;
        rows->last[b] = y;
    }
}

// The mask's runs of changed blocks, each as a band of the rows its blocks changed in.
inline void addBandRuns(uint64_t mask, const BlockRows& rows, int blockW, int width, std::vector<PictureBand>* bands) {
    for (int b = 0; b < kMaxBlocks && mask >> b;) {
        if (!(mask >> b & 1)) {
            ++b;
            continue;
        }
        const int first = b;
        int y0 = rows.first[b], y1 = rows.last[b];
        for (; b < kMaxBlocks && (mask >> b & 1); ++b) {
            y0 = std::min(y0, rows.first[b]);
            y1 = std::max(y1, rows.last[b]);
        }
        bands->push_back({first * blockW, y0, std::min(width, b * blockW), y1 + 1});
    }
}

// Whether a row's changes would widen the open band by more than a couple of blocks: then it
// starts a band of its own rather than making the display take in unchanged pixels.
inline bool widens(uint64_t open, uint64_t row) { return __builtin_popcountll(row & ~open) > 2; }

// Compares the picture with the remembered one, appends the parts that differ to *bands (none
// when nothing changed) and remembers the changed rows. Changed rows closer than kBandJoinRows
// go together; across their columns, each run of changed blocks is a band of its own. The memory
// must be of the same size and depth (rememberPicture first). With mayHaveChanged (a flag a row),
// rows whose flag is 0 are known to be as remembered and are not compared.
inline void findChangedBands(PictureMemory* m, const uint8_t* src, int pitch, std::vector<PictureBand>* bands,
                             const uint8_t* mayHaveChanged = nullptr) {
    const int w = m->width, h = m->height, bpp = m->bytesPerPixel;
    const int blockW = blockWidthFor(w);
    const size_t row = size_t(w) * bpp, blockBytes = size_t(blockW) * bpp;
    uint64_t openMask = 0;
    BlockRows blockRows;
    int lastChanged = -1;
    for (int y = 0; y < h; ++y) {
        if (mayHaveChanged && !mayHaveChanged[y]) continue;
        const uint8_t* now = src + size_t(y) * pitch;
        uint8_t* before = &m->pixels[row * y];
        if (std::memcmp(now, before, row) == 0) continue;
        uint64_t mask = 0;
        for (int b = 0; size_t(b) * blockBytes < row; ++b) {
            const size_t at = size_t(b) * blockBytes;
            if (std::memcmp(now + at, before + at, std::min(blockBytes, row - at)) != 0) mask |= uint64_t(1) << b;
        }
        std::memcpy(before, now, row);
        if (lastChanged >= 0 && (y - lastChanged > kBandJoinRows || widens(openMask, mask))) {
            addBandRuns(openMask, blockRows, blockW, w, bands);
            openMask = 0;
        }
        noteBlockRows(&blockRows, mask, openMask, y);
        openMask |= mask;
        lastChanged = y;
    }
    if (openMask) addBandRuns(openMask, blockRows, blockW, w, bands);
}
