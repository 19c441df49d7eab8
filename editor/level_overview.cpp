// The whole level at once: the four quadrant surfaces sampled at 4/5 size onto the back buffer.
#include "editor/level_overview.h"

#include <cstdint>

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

int scaled(int v) { return v * kScaleNum / kScaleDen; }
int scaledAcross(int v) { return v * kPictureWidth / kLevelWidth; }

bool locked(Surface* s, SurfaceLock* out) { return s && lockSurface(s, out) == kOk; }

// Copies every screen pixel of the picture from the playfield pixel it stands for; Pixel is the
// display's pixel type (16 or 32 bits), which the quadrants share with the back buffer.
template <typename Pixel>
void sampleRows(const SurfaceLock (&in)[4], const SurfaceLock& screen) {
    // Where each screen column reads: the right quadrants from playfield x 396 on.
    int sourceColumn[kPictureWidth];
    bool rightHalf[kPictureWidth];
    for (int sx = 0; sx < kPictureWidth; ++sx) {
        const int px = sx * kLevelWidth / kPictureWidth;  // 0..790
        rightHalf[sx] = px >= kQuadrantWidth;
        sourceColumn[sx] = px % kQuadrantWidth;
    }
    for (int sy = 0; sy < kPictureHeight; ++sy) {
        const int py = sy * kScaleDen / kScaleNum;  // 0..598
        const int q = py >= kQuadrantHeight ? 2 : 0, row = py % kQuadrantHeight;
        const auto* left = reinterpret_cast<const Pixel*>(in[q].pixels + row * in[q].pitch);
        const auto* right = reinterpret_cast<const Pixel*>(in[q + 1].pixels + row * in[q + 1].pitch);
        auto* out = reinterpret_cast<Pixel*>(screen.pixels + sy * screen.pitch) + kPictureLeft;
        for (int sx = 0; sx < kPictureWidth; ++sx) out[sx] = (rightHalf[sx] ? right : left)[sourceColumn[sx]];
    }
}

void samplePlayfield() {
    Surface* quadrants[4] = {gameSurface1, gameSurface2, gameSurface3, gameSurface4};
    SurfaceLock locks[4], screen;
    int held = 0;
    while (held < 4 && locked(quadrants[held], &locks[held])) ++held;
    if (held == 4 && locked(backBuffer, &screen)) {
        bool sameFormat = true;
        for (const SurfaceLock& l : locks) sameFormat = sameFormat && l.bitsPerPixel == screen.bitsPerPixel;
        if (sameFormat && screen.bitsPerPixel == 16) sampleRows<uint16_t>(locks, screen);
        if (sameFormat && screen.bitsPerPixel == 32) sampleRows<uint32_t>(locks, screen);
        backBuffer->unlock();
    }
    for (int i = 0; i < held; ++i) quadrants[i]->unlock();
}

}  // namespace

bool levelOverviewWanted() {
    if (classicMode || !editorMode || menuOpen || paletteShown) return false;
    uint8_t keys[256];
    readKeys(keys);
    return keyIsDown(keys, kKeySpace);
}

void drawLevelOverview(int vx, int vy) {
    if (!backBuffer) return;
    backBuffer->colorFill(0);  // black at the sides
    samplePlayfield();
    markScreenRect(kPictureLeft + scaledAcross(vx), scaled(vy), scaledAcross(kWindowWidth), scaled(kWindowHeight));
    markScreenRect(kPictureLeft + scaledAcross(paintColumn() * kTileWidth), scaled(paintRow() * kTileHeight),
                   scaledAcross(kTileWidth) + 1, scaled(kTileHeight));
}
