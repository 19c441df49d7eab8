// The level load and save dialogs, run by the menu instead of its entries while one is open.
#pragma once
#include "level/grid.h"

// Each call draws the dialog (or its message screen) and handles one keyboard snapshot.
void runLoadDialog(int vx, int vy);
void runSaveDialog(int vx, int vy);

// Where menu and dialog text starts on the panel, which moves with a view that is not
// aligned to the cells.
inline int panelTextX(int vx) { return 218 - vx % kTileWidth; }
inline int panelTextY(int vy) { return 196 - vy % kTileHeight; }
