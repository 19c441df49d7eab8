// The SDL host: the real window, input, clock and audio. Only the game's entry point uses it.
#pragma once
#include "platform/host.h"
#include "platform/sdl/picture_scale.h"

struct SdlHostOptions {
    bool windowed = false;                           // start in a resizable window instead of full screen
    PictureScaling scaling = PictureScaling::Sharp;  // how the picture is scaled to the window
    bool gamepads = false;                           // game controllers stand in for the keys beside the keyboard
    // Full screen on a 640 x 480 desktop, where a screen pixel is a picture pixel: read the mouse
    // as relative movement with the pointer held, instead of placing the cursor at the pointer.
    bool relativeMouseAt640 = false;
    // A button pressed and let go between two mouse reads (a quick tap) reads as down once.
    bool quickClicks = false;
    // A key pressed and let go between two frames (a quick tap) reads as down for one frame.
    bool quickKeys = false;
    void (*onLostDisplay)() = nullptr;  // the display or the window went away; then exit code 1
    // In a browser page: the page calls each frame at the display's pace, so presenting never
    // waits; nothing runs on threads of its own (the sound device opens at once); no X11 or ALSA.
    bool browserPage = false;
};
void setSdlHostOptions(const SdlHostOptions& options);  // before the window opens

Host* sdlHost();
