// The level as played (TileGrid, with a one-cell border) and as stored (LevelBuffer).
#pragma once
#include "level/tile_codes.h"

constexpr int kTileWidth = 33, kTileHeight = 30;
constexpr int kLevelColumns = 24, kLevelRows = 20;
constexpr int kPlayfieldWidth = kLevelColumns * kTileWidth, kPlayfieldHeight = kLevelRows * kTileHeight;  // 792 x 600
constexpr int kGridBorder = 1;  // grid cell (c + 1, r + 1) is playfield cell (c, r)
constexpr int kGridColumns = kLevelColumns + 2 * kGridBorder, kGridRows = kLevelRows + 2 * kGridBorder;

// 26 x 22 codes, column by column (index = column * 22 + row); the border holds 0.
struct TileGrid {
    TileCode cells[kGridColumns * kGridRows];
};

// 24 x 20 entries, column by column (index = column * 20 + row); the low 8 bits are the code.
struct LevelBuffer {
    int cells[kLevelColumns * kLevelRows];
};

extern TileGrid tileGrid;
extern LevelBuffer levelBuffer;

inline TileCode& gridCell(int column, int row) { return tileGrid.cells[column * kGridRows + row]; }
inline int& levelCell(int column, int row) { return levelBuffer.cells[column * kLevelRows + row]; }
// The grid cell of playfield cell (column, row).
inline TileCode& playfieldCell(int column, int row) { return gridCell(column + kGridBorder, row + kGridBorder); }
// Playfield pixel position of grid cell (column, row); the border lies outside the playfield.
inline float gridCellX(int column) { return float((column - kGridBorder) * kTileWidth); }
inline float gridCellY(int row) { return float((row - kGridBorder) * kTileHeight); }

// The code of the grid cell holding pixel (x, y); 0 for negative points or points past the grid.
TileCode cellAt(int x, int y);

// Both arrays back to all zero, as at program start.
void clearLevelData();
