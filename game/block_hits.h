// Breaking cells (block hits), opening gates, the sparks of a completion, and sound panning.
#pragma once

// The pan of a sound made at playfield x: -1 left of the player's window, +1 right of it, else 0.
float objectPan(float x);

// Passing this as the pan asks hitBlock for objectPan of x.
constexpr float kPanByPosition = 99.0f;

// Breaks the cell holding playfield pixel (x, y): its sound, the block count (the last counted
// block completes the level), four pieces of its tile, the cell emptied and redrawn. The caller
// decides that the cell is breakable. A point outside the grid breaks nothing.
void hitBlock(int x, int y, float pan);
// As hitBlock, but the pieces and the sound show code instead of the cell's own; the cell keeps
// its code afterwards (its picture stays empty until it is drawn again). Walkers going home and
// bursting crawlers use it.
void hitBlockShowing(int x, int y, int code);
// Opens the gate touched at playfield pixel (x, y): three cells break and become 83.
void openGate(int x, int y);
// Eight sparks spiralling out from the player.
void burstSparks();
