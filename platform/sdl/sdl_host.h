// The SDL host: the real window, input, clock and audio. Only the game's entry point uses it.
#pragma once
#include "platform/host.h"

struct SdlHostOptions {
    bool windowed = false;    // start in a resizable window instead of full screen
    bool wholeSteps = false;  // scale the picture by whole multiples only (sharp pixels)
    void (*onLostDisplay)() = nullptr;  // the display or the window went away; then exit code 1
};
void setSdlHostOptions(const SdlHostOptions& options);  // before the window opens

Host* sdlHost();
