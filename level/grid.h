// The level as played (TileGrid, with a one-cell border) and as stored (LevelBuffer).
#pragma once
#include "core/level_records.h"
#include "core/level_state.h"
#include "level/tile_codes.h"

inline TileCode& gridCell(int column, int row) { return tileGrid.cells[column * kGridRows + row]; }
inline int& levelCell(int column, int row) { return levelBuffer.cells[column * kLevelRows + row]; }
// The grid cell of playfield cell (column, row).
inline TileCode& playfieldCell(int column, int row) { return gridCell(column + kGridBorder, row + kGridBorder); }
// Playfield pixel position of grid cell (column, row); the border lies outside the playfield.
inline float gridCellX(int column) { return float((column - kGridBorder) * kTileWidth); }
inline float gridCellY(int row) { return float((row - kGridBorder) * kTileHeight); }

// The code of the grid cell holding pixel (x, y); 0 for negative points or points past the grid.
TileCode cellAt(int x, int y);

// Every LevelBuffer cell becomes the editor's currentTile; nothing is drawn.
void fillLevel();
// Both arrays back to all zero, as at program start.
void clearLevelData();
