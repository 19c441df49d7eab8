// Turning the LevelBuffer into the grid (applyLevelBuffer) or into a running level (setUpLevel).
#pragma once

#include "core/shared_state.h"  // firstSetUp, blocksLeft, teleportX, teleportY

// The grid shows the buffer as stored; no objects are made. The head's dying and teleport timers
// end (in the editor it is the cursor). Callers redraw the playfield.
void applyLevelBuffer();
// Starts play of the buffer's level: player, objects, counters, view, clock, start wait.
// Callers redraw the playfield.
// NOTE: the previous object list is freed, the old player included: a caller holding a player
// pointer from before must look it up again (objectList.head).
void setUpLevel();
