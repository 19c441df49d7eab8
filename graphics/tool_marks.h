// What the editor's tools draw over the composed view on the back buffer: a cell's picture
// see-through, and a dashed frame whose dashes march.
#pragma once
#include "level/grid.h"

// Playfield cell (column, row)'s picture as if it held code, three parts to one of what the back
// buffer shows at screen (x, y); cut at the playfield window's right edge (632) and the screen.
void drawCellSeeThrough(int x, int y, int column, int row, TileCode code);
// A two-pixel frame just inside the rectangle, in dashes of light and dark that move on by one
// pixel as phase grows, clipped like the cells.
void drawDashedFrame(int x, int y, int width, int height, int phase);
