// See-through cells and marching dashed frames on the back buffer, one lock each.
#include "graphics/tool_marks.h"

#include <algorithm>

#include "core/devices.h"
#include "core/shared_state.h"
#include "graphics/bitmaps.h"
#include "graphics/tile_sheet.h"

namespace {

constexpr int kWindowRight = 632, kScreenBottom = 480;
constexpr int kDash = 4;  // pixels of one dash

// Three quarters of each channel of a and a quarter of b: the picture reads clearly and what is
// under it still shows.
uint32_t blend(uint32_t a, uint32_t b, int bitsPerPixel) {
    const uint32_t half = bitsPerPixel == 16 ? 0x7BEFu : 0x7F7F7Fu;
    const uint32_t quarter = bitsPerPixel == 16 ? 0x39E7u : 0x3F3F3Fu;
    return ((a >> 1) & half) + ((a >> 2) & quarter) + ((b >> 2) & quarter);
}

int markRight() { return std::min(kWindowRight, backBuffer->width()); }
int markBottom() { return std::min(kScreenBottom, backBuffer->height()); }

}  // namespace

void drawCellSeeThrough(int x, int y, int column, int row, TileCode code) {
    if (!backBuffer || !TileSurface || !backgroundSurface) return;
    if (TileSurface->bitsPerPixel() != backBuffer->bitsPerPixel() ||
        backgroundSurface->bitsPerPixel() != backBuffer->bitsPerPixel())
        return;
    // Where the picture comes from, as the playfield draws the cell: a tile over its yellow, or
    // a piece of the background pattern.
    const Surface* source = TileSurface;
    int sx = tileSheetX(code), sy = tileSheetY(code);
    bool keyed = true;
    if (code == kEmptyCode || isBackgroundCell(code)) {
        const bool own = isBackgroundCell(code);
        source = backgroundSurface;
        sx = (own ? patternCornerX(tileIndex(code)) : backgroundOriginX) + column * kTileWidth % kPatternWidth;
        sy = (own ? patternCornerY(tileIndex(code)) : backgroundOriginY) + row * kTileHeight % kPatternHeight;
        keyed = false;
    }
    if (sx + kTileWidth > source->width() || sy + kTileHeight > source->height()) return;
    const uint32_t key =
        TileSurface->hasColorKey() ? TileSurface->colorKey() : colorRefToPixel(kYellow, TileSurface->bitsPerPixel());
    const int y0 = std::max(y, 0), y1 = std::min(y + kTileHeight, markBottom());
    const int x0 = std::max(x, 0), x1 = std::min(x + kTileWidth, markRight());
    if (y0 >= y1 || x0 >= x1) return;
    SurfaceLock lock{};
    if (lockSurfaceRows(backBuffer, y0, y1, &lock) != kOk) return;
    // The source is read in place, row by row (a const surface's pixels stamp nothing).
    const SurfaceLock sourceLock{const_cast<uint8_t*>(source->pixels()), source->pitch(), lock.bitsPerPixel};
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            const uint32_t picture = lockedPixel(sourceLock, sx + px - x, sy + py - y);
            if (keyed && picture == key) continue;
            setLockedPixel(lock, px, py, blend(picture, lockedPixel(lock, px, py), lock.bitsPerPixel));
        }
    }
    backBuffer->unlock();
}

void drawDashedFrame(int x, int y, int width, int height, int phase) {
    if (!backBuffer || width < 4 || height < 4) return;
    const int y0 = std::max(y, 0), y1 = std::min(y + height, markBottom());
    if (y0 >= y1) return;
    SurfaceLock lock{};
    if (lockSurfaceRows(backBuffer, y0, y1, &lock) != kOk) return;
    const uint32_t dark = colorRefToPixel(rgb(0, 0, 0), lock.bitsPerPixel);
    const uint32_t light = colorRefToPixel(rgb(255, 255, 255), lock.bitsPerPixel);
    const int right = markRight(), bottom = y1;
    // Pixel i of the way round the frame (clockwise from the top-left) is light or dark by its
    // dash; the two-pixel band keeps the dash of its outer pixel.
    auto plot = [&](int px, int py, int along) {
        if (px < 0 || py < y0 || px >= right || py >= bottom) return;
        const bool isLight = ((along - phase) % (2 * kDash) + 2 * kDash) % (2 * kDash) < kDash;
        setLockedPixel(lock, px, py, isLight ? light : dark);
    };
    for (int i = 0; i < width; ++i)
        for (int band = 0; band < 2; ++band) {
            plot(x + i, y + band, i);                                            // top, left to right
            plot(x + width - 1 - i, y + height - 1 - band, width + height + i);  // bottom, right to left
        }
    for (int i = 0; i < height; ++i)
        for (int band = 0; band < 2; ++band) {
            plot(x + width - 1 - band, y + i, width + i);                // right, downward
            plot(x + band, y + height - 1 - i, 2 * width + height + i);  // left, upward
        }
    backBuffer->unlock();
}
