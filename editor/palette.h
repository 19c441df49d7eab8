// The editor's tile palette: four pages of 5 x 5 tiles shown while the right button is held.
#pragma once
#include "level/tile_codes.h"

constexpr int kPalettePages = 4, kPaletteEntries = 25;
// The palette cursor's range in screen pixels; its top and left strips lie outside the entries.
constexpr int kPaletteCursorMinX = 150, kPaletteCursorMaxX = 335;
constexpr int kPaletteCursorMinY = 80, kPaletteCursorMaxY = 255;

// Entry e of page p is paletteTiles[25 p + e], in row e / 5 and column e % 5; 34 shows nothing.
extern const TileCode paletteTiles[kPalettePages * kPaletteEntries];
// Entry (0, 0) on the screen, and how far the entries stand apart.
constexpr int kEntryLeft = 187, kEntryTop = 115;
constexpr int kEntryStepX = 37, kEntryStepY = 35;
constexpr int kGateCount = 7;

// The code of entry 0..24 of a page: paletteTiles, but with our additions the last page holds
// the gates 104..110 in its entries 16..22.
TileCode paletteEntry(int page, int entry);

// The tile the palette cursor picks on palettePage; the strips above and left of the entries
// give lastPaletteTile.
TileCode paletteTileAt(int cursorX, int cursorY);
// Whether the palette cursor at (cursorX, cursorY), not kept in its range, stands on one of the
// 25 entries; off them the strips and the space right of and below them.
bool paletteGridHolds(long long cursorX, long long cursorY);
// The 25 entries of palettePage onto the back buffer; the frame driver calls it after the
// sprites while the palette is shown.
void drawPalette();
// One entry at screen (x, y): a tile, a piece of a background pattern for 85..100, nothing for
// 34; the crawler starts 74..77 slide by paletteAnim.
void drawPaletteTile(int x, int y, TileCode code);
