// Game controllers through SDL's game controller API: the left stick and the D-pad steer and
// move through the menus, A (the south button) is Space, Start is Esc, Back is Tab. Plugged in
// or out at any time; the keys go on working beside them.
#pragma once
#include <cstdint>

union SDL_Event;

// The buttons and the left stick of the controllers, merged.
struct GamepadState {
    bool left = false, right = false, up = false, down = false;  // the D-pad
    bool south = false, start = false, back = false;
    int stickX = 0, stickY = 0;  // -32768 .. 32767, down positive
};

// Sets the game's keys (DirectInput scan codes, 0x80 = down) for what the state holds; keys
// already down stay down.
void addGamepadKeys(const GamepadState& state, uint8_t keys[256]);

// The controller subsystem and every controller already plugged in; false without one.
bool openGamepads();
void closeGamepads();
// A controller plugged in or out.
void handleGamepadEvent(const SDL_Event& event);
// The state of every open controller, merged.
GamepadState readGamepads();
