// Game controllers: opened as they come, read as one merged state, mapped onto the game's keys.
#include "platform/sdl/sdl_gamepad.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/input.h"

namespace {

// The stick steers once it is pushed past a third of its way, as a key would.
constexpr int kStickThreshold = 11000;

// True only between a successful SDL_InitSubSystem and closeGamepads, so each init is matched by
// one quit.
bool subsystemOpen = false;
std::vector<SDL_GameController*> controllers;

// Takes a device index, not an instance id; devices SDL has no controller mapping for are passed
// over.
void openController(int index) {
    if (!SDL_IsGameController(index)) return;
    SDL_GameController* c = SDL_GameControllerOpen(index);
    if (!c) return;
    // Listed once even if start-up and an added event both report it, since removal erases a
    // single entry.
    if (std::find(controllers.begin(), controllers.end(), c) == controllers.end()) controllers.push_back(c);
}

}  // namespace

// Only sets keys, so it must run after the keyboard has filled the array. D-pad left with stick
// right presses both keys.
void addGamepadKeys(const GamepadState& s, uint8_t keys[256]) {
    auto press = [&](bool down, int code) {
        if (down) keys[code] = 0x80;
    };
    // The threshold is inclusive: -11000 presses Left, -10999 does not. Each axis is tested alone,
    // so a diagonal presses two keys.
    press(s.left || s.stickX <= -kStickThreshold, kKeyLeft);
    press(s.right || s.stickX >= kStickThreshold, kKeyRight);
    press(s.up || s.stickY <= -kStickThreshold, kKeyUp);
    press(s.down || s.stickY >= kStickThreshold, kKeyDown);
    press(s.south, kKeySpace);
    press(s.start, kKeyEsc);
    press(s.back, kKeyTab);
}

// True even with no controller attached; a repeated call only scans again.
bool openGamepads() {
    if (!subsystemOpen) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
        subsystemOpen = true;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) openController(i);
    return true;
}

// Handles are closed while the subsystem still runs. Does nothing if it was never opened.
void closeGamepads() {
    for (SDL_GameController* c : controllers) SDL_GameControllerClose(c);
    controllers.clear();
    if (subsystemOpen) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    subsystemOpen = false;
}

void handleGamepadEvent(const SDL_Event& e) {
    if (!subsystemOpen) return;
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        // Here which is a device index, unlike on removal.
        openController(e.cdevice.which);
    } else if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
        // which is the instance id of the controller that went
        SDL_GameController* gone = SDL_GameControllerFromInstanceID(e.cdevice.which);
        // A controller that was never opened gives null, which the list never holds.
        auto it = std::find(controllers.begin(), controllers.end(), gone);
        if (it != controllers.end()) {
            SDL_GameControllerClose(*it);
            controllers.erase(it);
        }
    }
}

GamepadState readGamepads() {
    GamepadState s;
    for (SDL_GameController* c : controllers) {
        // An unplugged controller stays listed until its removal event is handled.
        if (!SDL_GameControllerGetAttached(c)) continue;
        s.left |= SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT) != 0;
        s.right |= SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) != 0;
        s.up |= SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_UP) != 0;
        s.down |= SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN) != 0;
        s.south |= SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_A) != 0;
        s.start |= SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_START) != 0;
        s.back |= SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_BACK) != 0;
        const int x = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
        const int y = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY);
        // The stick pushed furthest wins, sign kept: 5000 and -20000 give -20000. X and Y may come
        // from different controllers.
        if (std::abs(x) > std::abs(s.stickX)) s.stickX = x;
        if (std::abs(y) > std::abs(s.stickY)) s.stickY = y;
    }
    return s;
}
