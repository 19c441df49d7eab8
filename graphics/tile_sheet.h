// Where pictures sit in the tile sheet and the background patterns, in one place.
#pragma once
#include "level/grid.h"
#include "platform/surface.h"

constexpr int kSheetColumns = 14;  // tiles a row in the tile sheet
// One background pattern is 3 x 3 cells; the bitmap holds four a row, four rows.
constexpr int kPatternWidth = 3 * kTileWidth, kPatternHeight = 3 * kTileHeight;  // 99 x 90
constexpr int kPatternsPerRow = 4;

// The 33 x 30 picture of a code in the tile sheet.
constexpr int tileSheetX(TileCode code) { return code % kSheetColumns * kTileWidth; }
constexpr int tileSheetY(TileCode code) { return code / kSheetColumns * kTileHeight; }
inline Rect tileSheetRect(TileCode code) {
    const int x = tileSheetX(code), y = tileSheetY(code);
    return Rect{x, y, x + kTileWidth, y + kTileHeight};
}

// The top-left corner of background pattern 0..15 in the background bitmap.
inline int patternCornerX(int pattern) { return pattern % kPatternsPerRow * kPatternWidth; }
inline int patternCornerY(int pattern) { return pattern / kPatternsPerRow * kPatternHeight; }
