// Which parts of the picture changed since the previous one: bands of rows, each narrowed to the
// columns that changed in it. Plain code without SDL, so tests and benchmarks use it too.
#pragma once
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

inline bool samePixel(const uint8_t* a, const uint8_t* b, int x, int bytesPerPixel) {
    if (bytesPerPixel == 2) {
        uint16_t p, q;
        std::memcpy(&p, a + size_t(x) * 2, 2);
        std::memcpy(&q, b + size_t(x) * 2, 2);
        return p == q;
    }
    uint32_t p, q;
    std::memcpy(&p, a + size_t(x) * 4, 4);
    std::memcpy(&q, b + size_t(x) * 4, 4);
    return p == q;
}

// Compares the picture with the remembered one, appends the bands that differ to *bands (none
// when nothing changed) and remembers the changed rows. The memory must be of the same size and
// depth (rememberPicture first).
inline void findChangedBands(PictureMemory* m, const uint8_t* src, int pitch, std::vector<PictureBand>* bands) {
    const int w = m->width, h = m->height, bpp = m->bytesPerPixel;
    const size_t row = size_t(w) * bpp;
    PictureBand open{0, 0, 0, 0};
    bool isOpen = false;
    int lastChanged = -1;
    for (int y = 0; y < h; ++y) {
        const uint8_t* now = src + size_t(y) * pitch;
        uint8_t* before = &m->pixels[row * y];
        if (std::memcmp(now, before, row) == 0) continue;
        // The first and last differing pixel of the row.
        int left = 0, right = w;
        while (samePixel(now, before, left, bpp)) ++left;
        while (samePixel(now, before, right - 1, bpp)) --right;
        std::memcpy(before, now, row);
        if (isOpen && y - lastChanged <= kBandJoinRows) {
            open.y1 = y + 1;
            if (left < open.x0) open.x0 = left;
            if (right > open.x1) open.x1 = right;
        } else {
            if (isOpen) bands->push_back(open);
            open = {left, y, right, y + 1};
            isOpen = true;
        }
        lastChanged = y;
    }
    if (isOpen) bands->push_back(open);
}
