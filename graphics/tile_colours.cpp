// Mean colours of tiles and background patterns, measured once per load of the bitmaps.
#include "graphics/tile_colours.h"

#include <cstring>

#include "core/devices.h"
#include "graphics/bitmaps.h"
#include "graphics/tile_sheet.h"

namespace {

// Measuring reads both locked surfaces once and keeps colour sums for tiles but finished means for
// patterns. Tiles stay as sums because the pattern showing through them depends on the level and
// is blended in at lookup. After that cellMeanColour works from the stored tables alone, and
// answers 0 while measured is false.
constexpr int kSheetTiles = 196;  // 14 rows of 14: codes 196..255 have no picture
constexpr int kCellPixels = kTileWidth * kTileHeight;

// Colour sums of a tile's pixels other than the transparent yellow, and how many there are.
struct TileSum {
    // 32 bits suffice: the largest area summed, a 99 x 90 pattern, reaches at most 8910 * 255 =
    // 2272050 a channel.
    uint32_t r, g, b;
    int opaque;
};
TileSum tileSums[kSheetTiles];
ColorRef patternMeans[kBackgroundCount];
bool measured = false;

// Sums the rectangle's pixels, leaving out those equal to skip (when skipping).
TileSum sumRect(const SurfaceLock& lock, int x0, int y0, int width, int height, bool skipping, uint32_t skip) {
    TileSum s{0, 0, 0, 0};
    for (int y = y0; y < y0 + height; ++y)
        for (int x = x0; x < x0 + width; ++x) {
            const uint32_t pixel = lockedPixel(lock, x, y);
            if (skipping && pixel == skip) continue;
            const ColorRef c = pixelToColorRef(pixel, lock.bitsPerPixel);
            s.r += c & 0xFF, s.g += c >> 8 & 0xFF, s.b += c >> 16 & 0xFF;
            ++s.opaque;
        }
    return s;
}

bool measureTiles() {
    // pixelOf checks no bounds, so the sheet must hold all 14 x 14 tiles, 462 x 420 pixels, before
    // any is read.
    if (!TileSurface || TileSurface->width() < kSheetColumns * kTileWidth ||
        TileSurface->height() < kSheetTiles / kSheetColumns * kTileHeight)
        return false;
    SurfaceLock lock;
    if (lockSurface(TileSurface, &lock) != kOk) return false;
    // Converted to the surface's own format, so sumRect can compare raw pixels with it.
    const uint32_t yellow = colorRefToPixel(kYellow, lock.bitsPerPixel);
    for (int code = 0; code < kSheetTiles; ++code)
        tileSums[code] = sumRect(lock, tileSheetX(code), tileSheetY(code), kTileWidth, kTileHeight, true, yellow);
    TileSurface->unlock();
    return true;
}

bool measurePatterns() {
    if (!backgroundSurface || backgroundSurface->width() < kPatternsPerRow * kPatternWidth ||
        backgroundSurface->height() < kBackgroundCount / kPatternsPerRow * kPatternHeight)
        return false;
    SurfaceLock lock;
    if (lockSurface(backgroundSurface, &lock) != kOk) return false;
    for (int p = 0; p < kBackgroundCount; ++p) {
        // Nothing is skipped here, so the count is the full 8910 and the divisions below never
        // meet zero.
        const TileSum s = sumRect(lock, patternCornerX(p), patternCornerY(p), kPatternWidth, kPatternHeight, false, 0);
        const uint32_t n = uint32_t(s.opaque);
        patternMeans[p] = rgb(int(s.r / n), int(s.g / n), int(s.b / n));
    }
    backgroundSurface->unlock();
    return true;
}

}  // namespace

// Patterns are measured only if the tiles were; a failure of either leaves measured false, even
// after an earlier success.
void measureTileColours() { measured = measureTiles() && measurePatterns(); }

bool tileColoursMeasured() { return measured; }

ColorRef cellMeanColour(TileCode code, int backgroundByte) {
    if (!measured) return 0;
    code &= 0xFF;  // as the playfield takes a stored code
    const ColorRef levelPattern = patternMeans[shownBackgroundPattern(backgroundByte)];
    if (isBackgroundCell(code)) return patternMeans[tileIndex(code)];
    // Must precede the lookup below, as tileSums ends at code 195.
    if (code == kEmptyCode || code >= kSheetTiles) return levelPattern;
    // Yellow pixels show the pattern beneath the tile.
    const TileSum& s = tileSums[code];
    // With 660 opaque pixels of red 200 over a pattern of red 50, 330 pixels show through: (132000
    // + 16500) / 990 = 150.
    const uint32_t under = uint32_t(kCellPixels - s.opaque);
    const uint32_t r = s.r + under * (levelPattern & 0xFF), g = s.g + under * (levelPattern >> 8 & 0xFF),
                   b = s.b + under * (levelPattern >> 16 & 0xFF);
    return rgb(int(r / kCellPixels), int(g / kCellPixels), int(b / kCellPixels));
}
