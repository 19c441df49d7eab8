// The view window over the playfield: quadrant corners, snapping, scrolling and composition.
#include "graphics/view.h"

#include "core/devices.h"
#include "core/shared_state.h"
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

static void stepToward(int* value, int target, int step) {
    if (target == 0 && *value > 0) *value -= step;
    if (target > 0 && *value < target) *value += step;
}

void scrollView(bool overlayShown) {
    if (overlayShown) return;
    const Corner c = kQuadrantCorners[quadrantOf(playerX, playerY)];
    const int step = editorMode ? 10 : 2;
    stepToward(&viewX, c.x, step);
    stepToward(&viewY, c.y, step);
}

void composeView(int vx, int vy) {
    // The parts of the right and bottom quadrants the view reaches past the top-left one.
    constexpr int kRightPart = kViewWidth - kQuadrantWidth, kBottomPart = kViewHeight - kQuadrantHeight;
    const Rect r1{vx, vy, kQuadrantWidth, kQuadrantHeight}, r2{0, vy, vx + kRightPart, kQuadrantHeight};
    const Rect r3{vx, 0, kQuadrantWidth, vy + kBottomPart}, r4{0, 0, vx + kRightPart, vy + kBottomPart};
    backBuffer->bltFast(0, 0, gameSurface1, &r1, kBltWait);
    backBuffer->bltFast(kQuadrantWidth - vx, 0, gameSurface2, &r2, kBltWait);
    backBuffer->bltFast(0, kQuadrantHeight - vy, gameSurface3, &r3, kBltWait);
    backBuffer->bltFast(kQuadrantWidth - vx, kQuadrantHeight - vy, gameSurface4, &r4, kBltWait);
}
