// The playfield picture, kept in four quadrant surfaces and redrawn only where it changes.
#pragma once
#include "level/tile_codes.h"

void drawCell(int column, int row, TileCode code);  // paints one cell; the grid is not touched
void drawPlayfield();   // every cell from the TileGrid
void fillBackground();  // every cell with the level's background pattern
