// What the SDL host needs from X11 itself: whether the display renders directly on a GPU, one line
// of our own (not Xlib's several) when the display goes away, the full-screen state set before the
// window is shown, and the window read back.
#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

enum class DirectRendering { Unknown, Yes, No };

// Whether the window's X display offers direct rendering (DRI2, DRI3 or NVIDIA's GLX); Unknown
// off X11.
DirectRendering displayDirectRendering(SDL_Window* window);
// From now on a lost display connection or an X error ends the program with exit code 1 and one
// line on stderr, after beforeExit (when given; it may end the program itself).
void endOnDisplayLoss(void (*beforeExit)());
// The window's pixels as the X server holds them, row by row, 32 bits a pixel; false off X11, at
// other depths, or when the window cannot be read.
bool readWindowPixels(SDL_Window* window, int width, int height, std::vector<uint32_t>* out);
// Marks a window not shown yet as full screen for the window manager (which reads the state when
// the window is first shown); false off X11.
bool markFullScreenBeforeShown(SDL_Window* window);
// Asks the window manager to end the full-screen state that markFullScreenBeforeShown set.
void endMarkedFullScreen(SDL_Window* window);
