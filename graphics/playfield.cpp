// PLACEHOLDER until the playfield renderer lands.
#include "graphics/playfield.h"

#include "app/globals.h"
#include "level/grid.h"

void drawCell(int, int, TileCode) {}
void drawPlayfield() {}
void fillBackground() {}
void fillLevel() {
    for (int& cell : levelBuffer.cells) cell = currentTile;
}
