// The playfield picture, kept in four quadrant surfaces and redrawn only where it changes.
#pragma once
#include "level/grid.h"
#include "level/tile_codes.h"

// Each quadrant surface holds 12 x 10 cells of the playfield.
constexpr int kQuadrantColumns = 12, kQuadrantRows = 10;
constexpr int kQuadrantWidth = kQuadrantColumns * kTileWidth;  // 396
constexpr int kQuadrantHeight = kQuadrantRows * kTileHeight;   // 300
static_assert(2 * kQuadrantColumns == kLevelColumns && 2 * kQuadrantRows == kLevelRows, "four quadrants, 2 x 2");

void drawCell(int column, int row, TileCode code);  // paints one cell; the grid is not touched
void drawPlayfield();                               // every cell from the TileGrid
void fillBackground();                              // every cell with the level's background pattern
