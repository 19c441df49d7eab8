// The sound keys: M switches the music on and off, minus and plus (main keys or keypad) step the
// effects' and the music's volume down and up; each change shows a notice and is remembered.
#pragma once
#include <cstdint>

// Once a frame with the frame's key state; nothing under --classic.
void soundKeys(const uint8_t keys[256]);
