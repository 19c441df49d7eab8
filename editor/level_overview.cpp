// The whole level at once: the four quadrant surfaces sampled at 4/5 size onto the back buffer,
// drawn again only where it changed.
#include "editor/level_overview.h"

#include <cstdint>
#include <cstring>

#include "core/classic.h"
#include "core/devices.h"
#include "core/keys.h"
#include "core/shared_state.h"
#include "editor/paint_outline.h"
#include "graphics/bitmaps.h"
#include "graphics/screen_shapes.h"
#include "level/grid.h"

namespace {

// 792 x 600 into the playfield's 632 x 480 window on the screen (4/5 down, a hair under 4/5
// across), so nothing is drawn on the strip right of it, which the frames after never redraw.
constexpr int kScaleNum = 4, kScaleDen = 5;
constexpr int kLevelWidth = 792;
constexpr int kQuadrantWidth = 396, kQuadrantHeight = 300;
constexpr int kPictureWidth = 632, kPictureHeight = 480, kPictureLeft = 0;
constexpr int kWindowWidth = 632, kWindowHeight = 480;
// The first word of the overview's picture source, telling it from other whole-screen pictures.
constexpr uint64_t kOverviewPicture = 0x4f56;

int scaled(int v) { return v * kScaleNum / kScaleDen; }
int scaledAcross(int v) { return v * kPictureWidth / kLevelWidth; }

// What the picture shows: the four quadrants as they are now, the view's window and the paint cell.
PictureSource overviewSource(const Surface* const (&quadrants)[4], int vx, int vy) {
    PictureSource s;
    s.words[0] = kOverviewPicture;
    for (int i = 0; i < 4; ++i) {
        s.words[1 + i] = uint64_t(reinterpret_cast<uintptr_t>(quadrants[i]));
        s.words[5 + i] = quadrants[i]->writeStamp();
    }
    s.words[9] = uint64_t(uint32_t(vx));
    s.words[10] = uint64_t(uint32_t(vy));
    s.words[11] = uint64_t(uint32_t(paintColumn()));
    s.words[12] = uint64_t(uint32_t(paintRow()));
    return s;
}

// Rows [y0, y1) of the screen: every pixel of the picture from the playfield pixel it stands for,
// black beside and below it. Pixel is the display's pixel type (16 or 32 bits), which the
// quadrants share with the back buffer.
template <typename Pixel>
void sampleRows(const Surface* const (&quadrants)[4], const SurfaceLock& screen, int width, int y0, int y1) {
    // Where each screen column reads: columns from `split` on read the right quadrants (playfield
    // x 396 on).
    int sourceColumn[kPictureWidth];
    int split = kPictureWidth;
    for (int sx = kPictureWidth - 1; sx >= 0; --sx) {
        const int px = sx * kLevelWidth / kPictureWidth;  // 0..790
        if (px >= kQuadrantWidth) split = sx;
        sourceColumn[sx] = px % kQuadrantWidth;
    }
    for (int sy = y0; sy < y1; ++sy) {
        auto* out = reinterpret_cast<Pixel*>(screen.pixels + sy * screen.pitch);
        if (sy >= kPictureHeight) {
            std::memset(out, 0, size_t(width) * sizeof(Pixel));
            continue;
        }
        const int py = sy * kScaleDen / kScaleNum;  // 0..598
        const int q = py >= kQuadrantHeight ? 2 : 0, row = py % kQuadrantHeight;
        const auto* left = reinterpret_cast<const Pixel*>(quadrants[q]->pixels() + row * quadrants[q]->pitch());
        const auto* right =
            reinterpret_cast<const Pixel*>(quadrants[q + 1]->pixels() + row * quadrants[q + 1]->pitch());
        std::memset(out, 0, size_t(kPictureLeft) * sizeof(Pixel));
        for (int sx = 0; sx < split; ++sx) out[kPictureLeft + sx] = left[sourceColumn[sx]];
        for (int sx = split; sx < kPictureWidth; ++sx) out[kPictureLeft + sx] = right[sourceColumn[sx]];
        std::memset(out + kPictureLeft + kPictureWidth, 0,
                    size_t(width - kPictureLeft - kPictureWidth) * sizeof(Pixel));
    }
}

// Draws rows [y0, y1) of the picture without its marks; false when a surface could not be read or
// written. The quadrants are only read: their write stamps stay as they are.
bool drawRows(const Surface* const (&quadrants)[4], int y0, int y1) {
    for (const Surface* q : quadrants)
        if (q->isLost() != kOk || q->bitsPerPixel() != backBuffer->bitsPerPixel()) return false;
    if (backBuffer->width() < kPictureLeft + kPictureWidth) return false;
    SurfaceLock screen;
    if (lockSurfaceRows(backBuffer, y0, y1, &screen) != kOk) return false;
    if (screen.bitsPerPixel == 16) sampleRows<uint16_t>(quadrants, screen, backBuffer->width(), y0, y1);
    else sampleRows<uint32_t>(quadrants, screen, backBuffer->width(), y0, y1);
    backBuffer->unlock();
    return true;
}

}  // namespace

bool levelOverviewWanted() {
    if (classicMode || !editorMode || menuOpen || paletteShown) return false;
    uint8_t keys[256];
    readKeys(keys);
    return keyIsDown(keys, kKeySpace);
}

void drawLevelOverview(int vx, int vy) {
    const Surface* const quadrants[4] = {gameSurface1, gameSurface2, gameSurface3, gameSurface4};
    if (!backBuffer || !quadrants[0] || !quadrants[1] || !quadrants[2] || !quadrants[3]) return;
    const PictureSource source = overviewSource(quadrants, vx, vy);
    // With the same source, only the rows written since by others are drawn again; otherwise all.
    const bool same = sameSource(backBuffer->pictureSource(), source);
    if (same && backBuffer->writeStamp() == backBuffer->pictureStamp()) return;  // as it was drawn
    const uint64_t since = same ? backBuffer->pictureStamp() : 0;
    const int height = backBuffer->height();
    bool ok = true;
    for (int y = 0; y < height;) {
        if (backBuffer->rowStamp(y) <= since) {
            ++y;
            continue;
        }
        const int first = y;
        while (y < height && backBuffer->rowStamp(y) > since) ++y;
        ok &= drawRows(quadrants, first, y);
    }
    markScreenRect(kPictureLeft + scaledAcross(vx), scaled(vy), scaledAcross(kWindowWidth), scaled(kWindowHeight));
    markScreenRect(kPictureLeft + scaledAcross(paintColumn() * kTileWidth), scaled(paintRow() * kTileHeight),
                   scaledAcross(kTileWidth) + 1, scaled(kTileHeight));
    backBuffer->notePictureSource(ok ? source : PictureSource{});
}
