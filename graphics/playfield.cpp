// The playfield picture in four quadrant surfaces of 12 x 10 cells, painted cell by cell.
#include "graphics/playfield.h"

#include "app/devices.h"
#include "app/globals.h"
#include "graphics/bitmaps.h"
#include "level/grid.h"

static constexpr int kSheetColumns = 14;                     // tiles per row of the tile sheet
static constexpr int kPatternWidth = 99, kPatternHeight = 90;  // one background pattern, 3 x 3 cells
static constexpr int kPatternsPerRow = 4;
static constexpr int kQuadrantColumns = 12, kQuadrantRows = 10;
static constexpr int kQuadrantWidth = kQuadrantColumns * kTileWidth;   // 396
static constexpr int kQuadrantHeight = kQuadrantRows * kTileHeight;   // 300
static constexpr TileCode kEmpty = 34;

void drawCell(int column, int row, TileCode code) {
    // Nothing to draw into before start-up made the surfaces (or after shutdown).
    if (!TileSurface || !backgroundSurface || !gameSurface1 || !gameSurface2 || !gameSurface3 || !gameSurface4)
        return;
    SetSurfaceColorKey(TileSurface, kYellow);
    // The sheet position comes from the code as passed in, before the changes below.
    const int sheetX = code % kSheetColumns * kTileWidth;
    const int sheetY = code / kSheetColumns * kTileHeight;
    int originX = backgroundOriginX, originY = backgroundOriginY;
    if (code >= 85 && code <= 100) {  // a background cell shows its own pattern
        const int pattern = code - 85;
        originX = pattern % kPatternsPerRow * kPatternWidth;
        originY = pattern / kPatternsPerRow * kPatternHeight;
        code = kEmpty;
    }
    // Outside the editor a teleport entrance's picture is a sprite over an empty cell.
    if (!editorMode && code >= 46 && code <= 50) code = kEmpty;

    const bool right = column >= kQuadrantColumns, bottom = row >= kQuadrantRows;
    Surface* target = right ? (bottom ? gameSurface4 : gameSurface2) : (bottom ? gameSurface3 : gameSurface1);
    const int x = column * kTileWidth - (right ? kQuadrantWidth : 0);
    const int y = row * kTileHeight - (bottom ? kQuadrantHeight : 0);

    if (code != kEmpty) {
        // Laid over the cell's previous picture, which shows through the tile's yellow.
        const Rect r{sheetX, sheetY, sheetX + kTileWidth, sheetY + kTileHeight};
        target->bltFast(x, y, TileSurface, &r, kBltSrcColorKey);
    } else {
        // The pattern repeats every 3 columns and rows, aligned to the playfield's corner.
        const int px = originX + column * kTileWidth % kPatternWidth;
        const int py = originY + row * kTileHeight % kPatternHeight;
        const Rect r{px, py, px + kTileWidth, py + kTileHeight};
        target->bltFast(x, y, backgroundSurface, &r, kBltWait);
    }
}

void drawPlayfield() {
    for (int row = 0; row < kLevelRows; ++row)
        for (int column = 0; column < kLevelColumns; ++column) drawCell(column, row, gridCell(column + 1, row + 1));
}

void fillBackground() {
    for (int row = 0; row < kLevelRows; ++row)
        for (int column = 0; column < kLevelColumns; ++column) drawCell(column, row, 85 + backgroundIndex);
}

void fillLevel() {
    for (int& cell : levelBuffer.cells) cell = currentTile;
}
