// Start-up, the window procedure, the page flip, lost-surface recovery and shutdown.
#pragma once
#include <cstdint>

#include "platform/result.h"

#include "core/frame_state.h"  // shutdownStarted: no frame runs once the shutdown has begun

struct Window;

// Opens the window and every device, loads the pictures and sets up the first level.
// 0 on success, else the failing step's result (after failStartup has shown its message).
Result initGame();
Result failStartup(Window* window, Result result, const char* message);
intptr_t windowProc(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
void quitProgram();      // sound, then the display, then the window; runs once
void releaseGraphics();  // the surfaces, then the display object (releaseDisplayObject)
void releaseInput();     // the input devices, at the very end
void flipScreen();
void checkSurfaces();
void restoreSurfaces();

// The display modes start-up tries, in order.
struct DisplayMode {
    int width, height, bits;
};
extern const DisplayMode kDisplayModes[6];
