// SDL scancodes to the keyboard layer's scan codes (platform/input.h), for the SDL host.
#pragma once
#include <cstdint>

// The scan code of an SDL scancode, or 0 for a key the keyboard layer has no code for.
uint8_t scanCodeForSdl(int sdlScancode);

// Fills the 256-byte key state (0x80 while down) from SDL's keyboard state array.
void mapSdlKeyboard(const uint8_t* sdlState, int sdlKeyCount, uint8_t keys[256]);
