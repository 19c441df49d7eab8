// The view window over the playfield: quadrant corners, snapping, scrolling and composition.
#include "graphics/view.h"

#include <algorithm>
#include <cstring>

#include "core/classic.h"
#include "core/devices.h"
#include "core/shared_state.h"
#include "graphics/bitmaps.h"
#include "graphics/grid_lines.h"
#include "graphics/playfield.h"

namespace {
struct Corner {
    int x, y;
};
constexpr Corner kQuadrantCorners[5] = {{0, 0}, {0, 0}, {kMaxViewX, 0}, {0, kMaxViewY}, {kMaxViewX, kMaxViewY}};
}  // namespace

int quadrantOf(float x, float y) {
    const int ix = int(x - kTileWidth - 10), iy = int(y - kTileHeight - 10);
    int quadrant = iy > 225 ? 3 : 1;
    if (ix > 310) quadrant += 1;
    return quadrant;
}

void snapView() {
    const Corner c = kQuadrantCorners[quadrantOf(playerX, playerY)];
    viewX = c.x;
    viewY = c.y;
}

// From a corner the steps land on the other corners; from anywhere else they stop there too.
static void stepToward(int* value, int target, int step) {
    if (target == 0 && *value > 0) *value = std::max(0, *value - step);
    if (target > 0 && *value < target) *value = std::min(target, *value + step);
}

void scrollView(bool overlayShown) {
    if (overlayShown) return;
    if (editorMode && !classicMode) return;  // the editor's own view moves in the editor's step
    const Corner c = kQuadrantCorners[quadrantOf(playerX, playerY)];
    const int step = editorMode ? 10 : 2;
    stepToward(&viewX, c.x, step);
    stepToward(&viewY, c.y, step);
}

namespace {

// The parts of the right and bottom quadrants the view reaches past the top-left one.
constexpr int kRightPart = kViewWidth - kQuadrantWidth;

// The screen's columns right of the window, rows [y0, y1), black: what a page or an overlay
// drew there goes when the rows are composed again. One lock, one small copy a row.
void clearRightStrip(int y0, int y1) {
    constexpr int kStrip = kScreenWidth - kViewWidth;
    SurfaceLock lock;
    if (backBuffer->width() < kScreenWidth || lockSurfaceRows(backBuffer, y0, y1, &lock) != kOk) return;
    const uint32_t black = colorRefToPixel(rgb(0, 0, 0), lock.bitsPerPixel);
    uint16_t black16[kStrip];
    uint32_t black32[kStrip];
    std::fill_n(black16, kStrip, uint16_t(black));
    std::fill_n(black32, kStrip, black);
    for (int y = y0; y < y1; ++y) {
        uint8_t* row = lock.pixels + y * lock.pitch;
        if (lock.bitsPerPixel == 16) std::memcpy(row + 2 * kViewWidth, black16, sizeof black16);
        else std::memcpy(row + 4 * kViewWidth, black32, sizeof black32);
    }
    backBuffer->unlock();
}

// Rows [y0, y1) of the visible window, from the four quadrant surfaces into the back buffer;
// with our additions the strip right of the window black again in those rows (under --classic
// it is left as it is); with the grid over them when asked.
bool composeRows(Surface* const* quadrants, int vx, int vy, int y0, int y1, bool grid) {
    if (!classicMode) clearRightStrip(y0, y1);
    const int split = kQuadrantHeight - vy;  // the first row from the bottom quadrants
    bool ok = true;
    if (y0 < split) {
        const int b = std::min(y1, split);
        const Rect left{vx, vy + y0, kQuadrantWidth, vy + b}, right{0, vy + y0, vx + kRightPart, vy + b};
        ok &= backBuffer->bltFast(0, y0, quadrants[0], &left, kBltWait) == kOk;
        ok &= backBuffer->bltFast(kQuadrantWidth - vx, y0, quadrants[1], &right, kBltWait) == kOk;
    }
    if (y1 > split) {
        const int a = std::max(y0, split);
        const Rect left{vx, a - split, kQuadrantWidth, y1 - split}, right{0, a - split, vx + kRightPart, y1 - split};
        ok &= backBuffer->bltFast(0, a, quadrants[2], &left, kBltWait) == kOk;
        ok &= backBuffer->bltFast(kQuadrantWidth - vx, a, quadrants[3], &right, kBltWait) == kOk;
    }
    if (grid) drawGridRows(vx, vy, y0, y1);
    return ok;
}

// What the back buffer was last composed from. While the view and the quadrants stay the same,
// only its rows written since (the sprites, the cursor, the panels of the last frame) are
// composed again: the others still hold the composition.
struct Composition {
    const Surface* target = nullptr;  // null: nothing known (never composed, or a copy failed)
    const Surface* quadrants[4] = {};
    uint64_t quadrantStamps[4] = {};
    uint64_t targetStamp = 0;
    int vx = 0, vy = 0;
    bool grid = false;
};
Composition lastComposition;

}  // namespace

void composeView(int vx, int vy, bool grid) {
    Surface* const quadrants[4] = {gameSurface1, gameSurface2, gameSurface3, gameSurface4};
    if (!backBuffer || !quadrants[0] || !quadrants[1] || !quadrants[2] || !quadrants[3]) return;
    Composition& c = lastComposition;
    bool same = c.target == backBuffer && c.vx == vx && c.vy == vy && c.grid == grid;
    for (int i = 0; i < 4 && same; ++i)
        same = c.quadrants[i] == quadrants[i] && c.quadrantStamps[i] == quadrants[i]->writeStamp();
    bool ok = true;
    if (!same) {
        ok = composeRows(quadrants, vx, vy, 0, kViewHeight, grid);
    } else {
        for (int y = 0; y < kViewHeight;) {
            if (backBuffer->rowStamp(y) <= c.targetStamp) {
                ++y;
                continue;
            }
            const int first = y;
            while (y < kViewHeight && backBuffer->rowStamp(y) > c.targetStamp) ++y;
            ok &= composeRows(quadrants, vx, vy, first, y, grid);
        }
    }
    c.target = ok ? backBuffer : nullptr;
    for (int i = 0; i < 4; ++i) {
        c.quadrants[i] = quadrants[i];
        c.quadrantStamps[i] = quadrants[i]->writeStamp();
    }
    c.targetStamp = backBuffer->writeStamp();
    c.vx = vx;
    c.vy = vy;
    c.grid = grid;
}
