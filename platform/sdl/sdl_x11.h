// What the SDL host needs from X11 itself: whether the display renders directly on a GPU, and
// one line of our own (not Xlib's several) when the display goes away.
#pragma once
#include <SDL2/SDL.h>

enum class DirectRendering { Unknown, Yes, No };

// Whether the window's X display offers direct rendering (DRI2, DRI3 or NVIDIA's GLX); Unknown
// off X11.
DirectRendering displayDirectRendering(SDL_Window* window);
// From now on a lost display connection or an X error ends the program with exit code 1 and one
// line on stderr, after beforeExit (when given; it may end the program itself).
void endOnDisplayLoss(void (*beforeExit)());
