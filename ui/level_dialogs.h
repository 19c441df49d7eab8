// The level load and save dialogs, run by the menu instead of its entries while one is open.
#pragma once
#include "level/grid.h"

// Each call draws the dialog (or its message screen) and handles one keyboard snapshot.
void runLoadDialog(int viewX, int viewY);
void runSaveDialog(int viewX, int viewY);

// Where menu and dialog text starts on the panel, which moves with a view that is not
// aligned to the cells.
inline int panelTextX(int viewX) { return 218 - viewX % kTileWidth; }
inline int panelTextY(int viewY) { return 196 - viewY % kTileHeight; }
