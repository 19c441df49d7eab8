// Plain shapes drawn straight onto the back buffer: filled and outlined rectangles and lines.
#pragma once
#include "platform/surface.h"

// All clip to the 640 x 480 screen; nothing is drawn when the back buffer cannot be locked.
void fillScreenRect(int x, int y, int width, int height, ColorRef colour);
// A one-pixel frame just inside the rectangle.
void outlineScreenRect(int x, int y, int width, int height, ColorRef colour);
// Two frames, a dark one outside a light one, so the mark shows on every background.
void markScreenRect(int x, int y, int width, int height);
void drawScreenLine(int x0, int y0, int x1, int y1, ColorRef colour);
