// Game controllers: what each button and the stick press, and a controller plugged in and out
// (SDL's virtual controller standing in for a real one).
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/sdl/sdl_gamepad.h"

namespace {

// Checks how controller state becomes key state. The first two tests hand made-up states to
// addGamepadKeys; the last sends a virtual controller's events through handleGamepadEvent, reads
// the result with readGamepads and turns it into keys the same way.
TEST(GamepadKeys, EachControlPressesItsKey) {
    struct Case {
        GamepadState state;
        int key;
    };
    // Each state sets a single control, so a key that goes down can come only from that one.
    GamepadState left, right, up, down, south, start, back, stickLeft, stickRight, stickDown;
    left.left = right.right = up.up = down.down = south.south = start.start = back.back = true;
    stickLeft.stickX = -20000;
    stickRight.stickX = 20000;
    stickDown.stickY = 32767;
    const Case cases[] = {{left, kKeyLeft},        {right, kKeyRight},   {up, kKeyUp},    {down, kKeyDown},
                          {south, kKeySpace},      {start, kKeyEsc},     {back, kKeyTab}, {stickLeft, kKeyLeft},
                          {stickRight, kKeyRight}, {stickDown, kKeyDown}};
    for (const Case& c : cases) {
        uint8_t keys[256] = {};
        addGamepadKeys(c.state, keys);
        // All 256 bytes are compared, so an extra key fails as surely as a missing one.
        for (int k = 0; k < 256; ++k) EXPECT_EQ(keys[k], k == c.key ? 0x80 : 0) << "key " << k << " for " << c.key;
    }
}

TEST(GamepadKeys, AStickBarelyMovedPressesNothingAndKeysStayDown) {
    GamepadState resting;
    resting.stickX = 6000;
    resting.stickY = -6000;
    uint8_t keys[256] = {};
    // Set beforehand: addGamepadKeys must add to the array, not clear it.
    keys[kKeyV] = 0x80;  // a key of the keyboard
    addGamepadKeys(resting, keys);
    for (int k = 0; k < 256; ++k) EXPECT_EQ(keys[k], k == kKeyV ? 0x80 : 0) << k;
}

TEST(GamepadKeys, AControllerPluggedInAndOut) {
    // SDL otherwise drops joystick input while no window of the program has the focus, and this
    // test opens none.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_TRUE(openGamepads()) << SDL_GetError();
    // With the full count of axes and buttons, the controller constants below serve directly as
    // joystick indices.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    // The test's own handle, used to move the virtual controls.
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr);
    auto pump = [] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handleGamepadEvent(e);
    };
    pump();  // the controller arrives as a device event
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -30000);
    // Values set on a virtual joystick take effect at the next update, so this comes before the
    // state is read.
    SDL_GameControllerUpdate();
    pump();
    GamepadState s = readGamepads();
    EXPECT_TRUE(s.south);
    EXPECT_LT(s.stickX, -20000);
    uint8_t keys[256] = {};
    addGamepadKeys(s, keys);
    EXPECT_EQ(keys[kKeySpace], 0x80);
    EXPECT_EQ(keys[kKeyLeft], 0x80);

    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(index);
    pump();  // gone: nothing is pressed any more
    // The button and stick were never released, so the removal itself has to clear them.
    s = readGamepads();
    EXPECT_FALSE(s.south);
    EXPECT_EQ(s.stickX, 0);
    closeGamepads();
}

}  // namespace
