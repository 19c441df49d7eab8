// The program's shared state: modes, view, timing and the editor's selection.
#pragma once
#include <cstdint>

extern uint8_t editorMode;     // 1: the editor is active, 0: play
extern uint8_t menuOpen;       // the in-game menu is open
extern uint8_t startWait;      // level-start wait 3, 2, 1; 0 = running
extern uint8_t paletteShown;   // the editor's palette is shown
extern int currentTile;        // the editor's selected tile code
extern uint8_t quitRequested;  // end the program at the end of this frame
extern float frameFactor;      // duration of the previous frame in 15 ms units, 0..3
extern int viewX, viewY;       // top-left of the visible playfield window, 0..160 and 0..120
extern float playerX, playerY; // top-left of the player's (in the editor: the cursor's) sprite
extern int backgroundIndex;    // the level's background pattern 0..15
extern int backgroundOriginX, backgroundOriginY;  // that pattern's corner in backgroundSurface
extern uint32_t lastTick, prevTick;  // tick counts read by the last two frames
extern int tabHeld;            // Tab was seen down with the menu closed

// Puts every value above back to its value at program start.
void resetGlobals();
