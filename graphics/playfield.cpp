// The playfield picture in four quadrant surfaces of 12 x 10 cells, painted cell by cell.
#include "graphics/playfield.h"

#include "core/devices.h"
#include "core/shared_state.h"
#include "graphics/bitmaps.h"
#include "graphics/tile_sheet.h"
#include "level/grid.h"

void drawCell(int column, int row, TileCode code) {
    // Nothing to draw into before start-up made the surfaces (or after shutdown).
    if (!TileSurface || !backgroundSurface || !gameSurface1 || !gameSurface2 || !gameSurface3 || !gameSurface4) return;
    SetSurfaceColorKey(TileSurface, kYellow);
    // The sheet position comes from the code as passed in, before the changes below.
    const Rect sheet = tileSheetRect(code);
    int originX = backgroundOriginX, originY = backgroundOriginY;
    if (isBackgroundCell(code)) {  // a background cell shows its own pattern
        originX = patternCornerX(tileIndex(code));
        originY = patternCornerY(tileIndex(code));
        code = kEmptyCode;
    }
    // Outside the editor a teleport entrance's picture is a sprite over an empty cell.
    if (!editorMode && isTeleportEntry(code)) code = kEmptyCode;

    const bool right = column >= kQuadrantColumns, bottom = row >= kQuadrantRows;
    Surface* target = right ? (bottom ? gameSurface4 : gameSurface2) : (bottom ? gameSurface3 : gameSurface1);
    const int x = column * kTileWidth - (right ? kQuadrantWidth : 0);
    const int y = row * kTileHeight - (bottom ? kQuadrantHeight : 0);

    if (code != kEmptyCode) {
        // Laid over the cell's previous picture, which shows through the tile's yellow.
        target->bltFast(x, y, TileSurface, &sheet, kBltSrcColorKey);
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
        for (int column = 0; column < kLevelColumns; ++column) drawCell(column, row, playfieldCell(column, row));
}

void fillBackground() {
    for (int row = 0; row < kLevelRows; ++row)
        for (int column = 0; column < kLevelColumns; ++column)
            drawCell(column, row, kFirstBackgroundCode + shownBackgroundPattern(backgroundIndex));
}
