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
    for (uint64_t m = mask; m; m &= m - 1) {  // each set bit, lowest first
        const int b = __builtin_ctzll(m);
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
inline bool widens(uint64_t open, uint64_t row) {
    uint64_t added = row & ~open;
    added &= added - 1;  // each clears the lowest bit: more than two bits leave some
    added &= added - 1;
    return added != 0;
}

// Eight bytes of two rows: their difference, the new ones copied over the old.
inline uint64_t takeWord(const uint8_t* now, uint8_t* before) {
    uint64_t x, y;
    std::memcpy(&x, now, 8);
    std::memcpy(&y, before, 8);
    std::memcpy(before, &x, 8);
    return x ^ y;
}

// The blocks of blockBytes in which two rows of n bytes differ, as a mask, with the new row
// copied over the old: one pass over the row rather than a comparison call for each block and a
// copy after. Blocks of 32 bytes (16 pixels of 16 bits, the game's) go four words at a time.
inline uint64_t takeChangedBlocks(const uint8_t* now, uint8_t* before, size_t n, size_t blockBytes) {
    uint64_t mask = 0;
    size_t at = 0, b = 0;
    if (blockBytes == 32)
        for (; at + 32 <= n; at += 32, ++b)
            if (takeWord(now + at, before + at) | takeWord(now + at + 8, before + at + 8) |
                takeWord(now + at + 16, before + at + 16) | takeWord(now + at + 24, before + at + 24))
                mask |= uint64_t(1) << b;
    for (; at < n; at += blockBytes, ++b) {
        const size_t end = std::min(n, at + blockBytes);
        uint64_t diff = 0;
        size_t i = at;
        for (; i + 8 <= end; i += 8) diff |= takeWord(now + i, before + i);
        for (; i < end; ++i) {
            diff |= uint64_t(now[i] ^ before[i]);
            before[i] = now[i];
        }
        if (diff) mask |= uint64_t(1) << b;
    }
    return mask;
}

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
        const uint64_t mask = takeChangedBlocks(now, before, row, blockBytes);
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
