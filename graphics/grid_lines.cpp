// The grid's lines: a quarter of white mixed into the pixels where the cells meet, so the tiles
// still show through it.
#include "graphics/grid_lines.h"

#include <cstdint>
#include <cstring>

#include "core/devices.h"
#include "graphics/bitmaps.h"
#include "graphics/view.h"

namespace {

// A quarter of each channel of white added to three quarters of the pixel; the masks keep each
// channel's quarter within its own bits.
inline uint32_t lighten32(uint32_t p) { return p - ((p >> 2) & 0x3F3F3Fu) + 0x3F3F3Fu; }
inline uint16_t lighten16(uint16_t p) { return uint16_t(p - ((p >> 2) & 0x39E7u) + 0x39E7u); }

template <typename Pixel, Pixel (*Lighten)(Pixel)>
void lightenRows(const SurfaceLock& lock, int vx, int vy, int y0, int y1) {
    const int firstLine = (kTileWidth - vx % kTileWidth) % kTileWidth;  // the first column on a line
    for (int y = y0; y < y1; ++y) {
        Pixel* row = reinterpret_cast<Pixel*>(lock.pixels + size_t(y) * size_t(lock.pitch));
        if ((y + vy) % kTileHeight == 0) {
            for (int x = 0; x < kViewWidth; ++x) row[x] = Lighten(row[x]);
        } else {
            for (int x = firstLine; x < kViewWidth; x += kTileWidth) row[x] = Lighten(row[x]);
        }
    }
}

}  // namespace

void drawGridRows(int vx, int vy, int y0, int y1) {
    if (!backBuffer || y0 >= y1 || backBuffer->width() < kViewWidth) return;
    SurfaceLock lock;
    if (lockSurfaceRows(backBuffer, y0, y1, &lock) != kOk) return;
    if (lock.bitsPerPixel == 16) lightenRows<uint16_t, lighten16>(lock, vx, vy, y0, y1);
    else lightenRows<uint32_t, lighten32>(lock, vx, vy, y0, y1);
    backBuffer->unlock();
}
