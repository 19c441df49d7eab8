// The editor's tile palette: the four pages, the entry under the palette cursor, and the drawing.
#include "editor/palette.h"

#include "core/classic.h"
#include "core/devices.h"
#include "core/editor_state.h"
#include "graphics/bitmaps.h"
#include "graphics/tile_sheet.h"

// Page 0 walls, decoration and arrows; 1 blocks, skulls, switches, bomb, ice, door, whirlpool;
// 2 player starts, teleports, crawler starts, airships, diamonds; 3 the background patterns.
// Codes not here (the gates, for one) are reached with the wheel.
const TileCode paletteTiles[kPalettePages * kPaletteEntries] = {
    34, 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 135, 136, 137, 122, 123, 124, 125, 102, 103, 81, 82,
    13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,  28,  29,  30,  31,  32,  33,  56,  57,  58, 59,
    35, 36, 37, 38, 39, 40, 46, 47, 48, 49, 50, 51, 52, 53, 54,  55,  73,  74,  75,  76,  77,  42,  44,  83, 84,
    85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99,  100, 34,  34,  34,  34,  34,  34,  34,  34, 34,
};

// With our additions the seven gates fill the free entries of the last page, from entry 16.
static constexpr int kFirstGateEntry = 16;

TileCode paletteEntry(int page, int entry) {
    const int gate = entry - kFirstGateEntry;
    if (!classicMode && page == kPalettePages - 1 && gate >= 0 && gate < kGateCount) return kFirstGateCode + gate;
    return paletteTiles[page * kPaletteEntries + entry];
}

TileCode paletteTileAt(int cursorX, int cursorY) {
    const int h = (cursorX - kPaletteCursorMinX + 18) / kEntryStepX;  // 0..5
    const int g = (cursorY - kPaletteCursorMinY + 16) / kEntryStepY;  // 0..5
    // The strips above and left of the entries keep the tile chosen last time.
    if (h < 1 || g < 1) return lastPaletteTile;
    return paletteEntry(palettePage, (g - 1) * 5 + (h - 1));
}

bool paletteGridHolds(long long cursorX, long long cursorY) {
    // Where paletteTileAt's column and row are 1..5.
    constexpr long long left = kPaletteCursorMinX - 18 + kEntryStepX, top = kPaletteCursorMinY - 16 + kEntryStepY;
    return cursorX >= left && cursorX < left + 5 * kEntryStepX && cursorY >= top && cursorY < top + 5 * kEntryStepY;
}

void drawPaletteTile(int x, int y, TileCode code) {
    if (!backBuffer || !TileSurface || !backgroundSurface) return;
    SetSurfaceColorKey(TileSurface, kYellow);
    if (code == kEmptyCode) return;
    // The crawler starts slide the way a crawler from that cell first heads: right, down,
    // left, up.
    switch (code) {
    case kFirstCrawlerCode + 1: x = int(float(x) + paletteAnim); break;
    case kFirstCrawlerCode + 2: y = int(float(y) + paletteAnim); break;
    case kFirstCrawlerCode + 3: x = int(float(x) - paletteAnim); break;
    case kFirstCrawlerCode + 4: y = int(float(y) - paletteAnim); break;
    default: break;
    }
    if (isBackgroundCell(code)) {
        // The same piece of the pattern that the cursor shows for this code.
        const int left = patternCornerX(tileIndex(code)) + code % kSheetColumns;
        const int top = patternCornerY(tileIndex(code)) + code / kSheetColumns;
        const Rect r{left, top, left + kTileWidth, top + kTileHeight};
        backBuffer->bltFast(x, y, backgroundSurface, &r, kBltWait);
        return;
    }
    const Rect r = tileSheetRect(code);
    backBuffer->bltFast(x, y, TileSurface, &r, kBltSrcColorKey);
}

void drawPalette() {
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            drawPaletteTile(kEntryLeft + kEntryStepX * c, kEntryTop + kEntryStepY * r,
                            paletteEntry(palettePage, 5 * r + c));
}
