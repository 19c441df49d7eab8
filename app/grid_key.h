// G in the editor shows or hides the grid over the level; the choice is remembered.
#pragma once
#include <cstdint>

// Once a frame with the frame's key state, in the editor with the menu and the key page closed;
// nothing under --classic.
void gridKey(const uint8_t keys[256]);
// Whether the frame's view gets the grid: the editor's level, with no menu or palette over it.
bool gridWanted();
