// The grid and buffer storage and the pixel-to-cell lookup.
#include "level/grid.h"

#include <cstring>

#include "core/editor_state.h"  // currentTile

// Finds grid cells by pixel and fills or clears the level arrays. Negative points are refused
// before dividing, since -5 / 33 truncates to 0 and would hit the first playfield column.
TileCode cellAt(int x, int y) {
    if (x < 0 || y < 0) return 0;
    const int column = x / kTileWidth + kGridBorder, row = y / kTileHeight + kGridBorder;
    if (column >= kGridColumns || row >= kGridRows) return 0;
    return gridCell(column, row);
}

void fillLevel() {
    for (int& cell : levelBuffer.cells) cell = currentTile;
}

void clearLevelData() {
    std::memset(&tileGrid, 0, sizeof tileGrid);
    std::memset(&levelBuffer, 0, sizeof levelBuffer);
}
