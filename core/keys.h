// Keyboard reads for every screen: the snapshot, a key's state, the key groups and the latch.
#pragma once
#include <cstdint>

#include "platform/input.h"

// Reads the whole keyboard; a failed read (no focus, no device) leaves every key up. While
// scripted keys are set, it reads those instead.
void readKeys(uint8_t keys[256]);
// The keys every read returns from now on (copied); null gives the keyboard back.
void setScriptedKeys(const uint8_t* keys);
// Scripted keys are set: a found way plays.
bool scriptedKeysSet();
// The keyboard itself, scripted keys or not.
void readUserKeys(uint8_t keys[256]);
inline bool keyIsDown(const uint8_t keys[256], int scanCode) { return (keys[scanCode] & 0x80) != 0; }

// Return, keypad Enter, both Shift keys and Space.
bool selectKeyDown(const uint8_t keys[256]);
// The select keys, the arrows, keypad 8, 2, 4 and 6, Backspace and Delete.
bool menuKeyDown(const uint8_t keys[256]);
// The digit 0..9 whose key is down (the lowest scan code first), or -1.
int digitKeyDown(const uint8_t keys[256]);

// A screen's latch makes one press one action: the screen acts only while the latch is clear,
// sets it when it acts, and it clears in a frame in which none of the screen's keys is down.
inline void releaseLatch(int* latch, bool anyOfItsKeysDown) {
    if (!anyOfItsKeysDown) *latch = 0;
}
