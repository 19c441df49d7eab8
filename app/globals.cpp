// Storage and start values of the shared state.
#include "app/globals.h"

// Defines the shared variables with their start values and assigns the same values again in
// resetGlobals, so a changed start value must be changed in both places, or a reset no longer
// matches the program's start.
uint8_t editorMode = 1;
uint8_t menuOpen = 0;
uint8_t startWait = 0;
uint8_t paletteShown = 0;
int currentTile = 34;
uint8_t quitRequested = 0;
float frameFactor = 0;
int viewX = 0, viewY = 0;
float playerX = 0, playerY = 0;
int backgroundIndex = 3;
int backgroundOriginX = 0, backgroundOriginY = 0;
uint32_t lastTick = 0, prevTick = 0;
int tabHeld = 0;

void resetGlobals() {
    editorMode = 1;
    menuOpen = startWait = paletteShown = quitRequested = 0;
    currentTile = 34;
    frameFactor = 0;
    viewX = viewY = 0;
    playerX = playerY = 0;
    backgroundIndex = 3;
    backgroundOriginX = backgroundOriginY = 0;
    lastTick = prevTick = 0;
    tabHeld = 0;
}
