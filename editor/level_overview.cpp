// The whole level at once: the four quadrant surfaces sampled at 4/5 size onto the back buffer.
#include "editor/level_overview.h"

#include <cstring>

#include "core/classic.h"
#include "core/devices.h"
#include "core/keys.h"
#include "core/shared_state.h"
#include "editor/paint_outline.h"
#include "graphics/screen_shapes.h"
#include "level/grid.h"

namespace {

// 792 x 600 at 4/5 is 634 x 480 (633.6 rounded up), 3 pixels in from either side.
constexpr int kScaleNum = 4, kScaleDen = 5;
constexpr int kQuadrantWidth = 396, kQuadrantHeight = 300;
constexpr int kPictureWidth = 634, kPictureHeight = 480, kPictureLeft = (640 - kPictureWidth) / 2;
constexpr int kWindowWidth = 632, kWindowHeight = 480;
constexpr int kMaxLockAttempts = 1000;

int scaled(int v) { return v * kScaleNum / kScaleDen; }

bool lockSurface(Surface* s, SurfaceLock* out) {
    if (!s) return false;
    Result r = kStillDrawing;
    for (int attempt = 0; attempt < kMaxLockAttempts && r == kStillDrawing; ++attempt) r = s->lock(out);
    return r == kOk;
}

void samplePlayfield() {
    Surface* quadrants[4] = {gameSurface1, gameSurface2, gameSurface3, gameSurface4};
    SurfaceLock locks[4], screen;
    int locked = 0;
    while (locked < 4 && lockSurface(quadrants[locked], &locks[locked])) ++locked;
    const bool ready = locked == 4 && lockSurface(backBuffer, &screen);
    if (ready) {
        const int bytes = screen.bitsPerPixel / 8;
        for (int sy = 0; sy < kPictureHeight; ++sy) {
            const int py = sy * kScaleDen / kScaleNum;  // 0..598
            uint8_t* out = screen.pixels + sy * screen.pitch + kPictureLeft * bytes;
            for (int sx = 0; sx < kPictureWidth; ++sx) {
                const int px = sx * kScaleDen / kScaleNum;  // 0..791
                const int q = (px >= kQuadrantWidth ? 1 : 0) + (py >= kQuadrantHeight ? 2 : 0);
                const SurfaceLock& in = locks[q];
                // The quadrants share the display's format with the back buffer.
                if (in.bitsPerPixel != screen.bitsPerPixel) continue;
                const uint8_t* from = in.pixels + (py % kQuadrantHeight) * in.pitch + (px % kQuadrantWidth) * bytes;
                std::memcpy(out + sx * bytes, from, size_t(bytes));
            }
        }
        backBuffer->unlock();
    }
    for (int i = 0; i < locked; ++i) quadrants[i]->unlock();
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
    fillScreenRect(0, 0, 640, 480, rgb(0, 0, 0));
    samplePlayfield();
    markScreenRect(kPictureLeft + scaled(vx), scaled(vy), scaled(kWindowWidth), scaled(kWindowHeight));
    markScreenRect(kPictureLeft + scaled(paintColumn() * kTileWidth), scaled(paintRow() * kTileHeight),
                   scaled(kTileWidth) + 1, scaled(kTileHeight));
}
