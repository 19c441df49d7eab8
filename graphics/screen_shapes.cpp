// Plain shapes drawn straight onto the back buffer, one lock a shape, clipped to the screen.
#include "graphics/screen_shapes.h"

#include <algorithm>
#include <cstdlib>

#include "core/devices.h"
#include "graphics/bitmaps.h"

namespace {

constexpr int kScreenWidth = 640, kScreenHeight = 480;
constexpr ColorRef kMarkDark = rgb(0, 0, 0), kMarkLight = rgb(255, 255, 255);

// Holds what one shape needs while the back buffer is locked. With ok false no lock is held, so
// nothing may be plotted or unlocked.
struct Canvas {
    SurfaceLock lock{};
    int width = 0, height = 0;
    uint32_t pixel = 0;
    bool ok = false;
};

// A canvas for a shape that lies within rows [y0, y1).
Canvas openCanvas(ColorRef colour, int y0, int y1) {
    Canvas c;
    if (!backBuffer) return c;
    if (lockSurfaceRows(backBuffer, y0, y1, &c.lock) != kOk) return c;
    c.width = std::min(kScreenWidth, backBuffer->width());
    c.height = std::min(kScreenHeight, backBuffer->height());
    // The pixel value depends on the surface's depth, which is read from the lock, so this must
    // follow a successful lock.
    c.pixel = colorRefToPixel(colour, c.lock.bitsPerPixel);
    c.ok = true;
    return c;
}

void closeCanvas(const Canvas& c) {
    if (c.ok) backBuffer->unlock();
}

// Clips each pixel by itself, which drawScreenLine relies on: its steps may run off the screen and
// come back.
void plot(const Canvas& c, int x, int y) {
    if (x < 0 || y < 0 || x >= c.width || y >= c.height) return;
    setLockedPixel(c.lock, x, y, c.pixel);
}

// Clamps the loops to the canvas first: x = -5 with width 10 paints columns 0 to 4. A zero or
// negative size paints nothing.
void fill(const Canvas& c, int x, int y, int width, int height) {
    for (int py = std::max(y, 0); py < std::min(y + height, c.height); ++py)
        for (int px = std::max(x, 0); px < std::min(x + width, c.width); ++px) plot(c, px, py);
}

void frame(const Canvas& c, int x, int y, int width, int height) {
    // Without this, height 0 would still paint a top row at y and a bottom row at y - 1, outside
    // the locked rows.
    if (width <= 0 || height <= 0) return;
    fill(c, x, y, width, 1);
    fill(c, x, y + height - 1, width, 1);
    fill(c, x, y, 1, height);
    fill(c, x + width - 1, y, 1, height);
}

}  // namespace

void fillScreenRect(int x, int y, int width, int height, ColorRef colour) {
    const Canvas c = openCanvas(colour, y, y + height);
    if (!c.ok) return;
    fill(c, x, y, width, height);
    closeCanvas(c);
}

void outlineScreenRect(int x, int y, int width, int height, ColorRef colour) {
    const Canvas c = openCanvas(colour, y, y + height);
    if (!c.ok) return;
    frame(c, x, y, width, height);
    closeCanvas(c);
}

void markScreenRect(int x, int y, int width, int height) {
    outlineScreenRect(x, y, width, height, kMarkDark);
    // A 33 x 30 mark gets a 31 x 28 light frame; at a width or height of 2 or less only the dark
    // one is drawn.
    outlineScreenRect(x + 1, y + 1, width - 2, height - 2, kMarkLight);
}

void drawScreenLine(int x0, int y0, int x1, int y1, ColorRef colour) {
    // The end row is exclusive, so a horizontal line needs the + 1 to lock its single row.
    const Canvas c = openCanvas(colour, std::min(y0, y1), std::max(y0, y1) + 1);
    if (!c.ok) return;
    // Bresenham: one pixel a step along the longer axis.
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    // From (0, 0) to (3, 1) error starts at 3 - 1 = 2, and the pixels are (0, 0), (1, 0), (2, 1),
    // (3, 1).
    int error = dx + dy;
    for (;;) {
        plot(c, x0, y0);
        if (x0 == x1 && y0 == y1) break;
        // Taken once, so that both tests judge the same error even after the first has changed it;
        // both may pass, giving a diagonal step.
        const int twice = 2 * error;
        if (twice >= dy) error += dy, x0 += sx;
        if (twice <= dx) error += dx, y0 += sy;
    }
    closeCanvas(c);
}
