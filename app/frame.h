// The frame driver: one call of runFrame is one frame of the program.
#pragma once

void runFrame();
// Puts the view at the corner of the player's (or cursor's) quadrant at once.
void snapView();
// One step of the level-start key sequence: release, press, release Space or a Shift key.
void startWaitKeys();
// Copies the visible 632 x 480 window of the four quadrant surfaces to the back buffer.
void composeView(int viewX, int viewY);
// Quadrant 1..4 (top-left, top-right, bottom-left, bottom-right) of a player position.
int quadrantOf(float x, float y);
// Derives frameFactor from the last two tick readings and reads the clock.
void updateFrameTiming();
// Moves the view one step toward the corner of the player's quadrant.
void scrollView();
