// Large text: the font's glyphs read from the tile sheet and drawn square by square.
#include "ui/big_text.h"

#include <algorithm>

#include "core/devices.h"
#include "graphics/bitmaps.h"
#include "platform/screen.h"
#include "ui/font.h"

namespace {

// Draws enlarged text by reading glyph pixels from the tile sheet and painting a square on the
// back buffer for each. drawBigText locks both surfaces and fills a Pen that the helpers share;
// drawRun places the characters, drawCell colours their pixels and square clips to the screen. The
// locks must be held until both passes of drawRun are done. dimScreenBand works apart from this,
// with a lock of its own.
constexpr int kGlyphWidth = 10, kGlyphHeight = 14, kWideExtra = 5;

struct Pen {
    SurfaceLock sheet{}, screen{};
    uint32_t key = 0;
    int scale = 1;
};

// A ColorRef holds red at shift 0, green at 8 and blue at 16.
int channel(ColorRef c, int shift) { return int(c >> shift & 0xFF); }

// Clips each square by itself; one wholly off the screen gives empty loops.
void square(const Pen& pen, int x, int y, uint32_t pixel) {
    for (int py = std::max(y, 0); py < std::min(y + pen.scale, kScreenHeight); ++py)
        for (int px = std::max(x, 0); px < std::min(x + pen.scale, kScreenWidth); ++px)
            setLockedPixel(pen.screen, px, py, pixel);
}

// The glyph cell's first `columns` columns at (x, y): in black offset by the shadow, or in
// colour shaded by the glyph pixel's lightness.
void drawCell(const Pen& pen, int left, int top, int columns, int x, int y, bool shadow, ColorRef colour) {
    const int depth = pen.screen.bitsPerPixel;
    for (int gy = 0; gy < kGlyphHeight; ++gy)
        for (int gx = 0; gx < columns; ++gx) {
            const uint32_t v = lockedPixel(pen.sheet, left + gx, top + gy);
            // Pixels of the key colour are the glyph's background and leave the picture as it is.
            if (v == pen.key) continue;
            const int sx = x + gx * pen.scale, sy = y + gy * pen.scale;
            if (shadow) {
                // Half a square, but at least one pixel: 1 at scale 3, 2 at scale 4.
                const int d = std::max(1, pen.scale / 2);
                square(pen, sx + d, sy + d, colorRefToPixel(rgb(0, 0, 0), depth));
                continue;
            }
            const ColorRef c = pixelToColorRef(v, pen.sheet.bitsPerPixel);
            // A weighted mean from 0 to 255, which f maps to 64 to 255. A light of 128 gives f =
            // 64 + 95 = 159, so a colour channel of 200 becomes 124.
            const int light = (channel(c, 0) * 3 + channel(c, 8) * 6 + channel(c, 16)) / 10;
            // Bright glyph pixels take the colour, the glyph's dark rim stays dark.
            const int f = 64 + light * 191 / 255;
            const ColorRef shaded =
                rgb(channel(colour, 0) * f / 255, channel(colour, 8) * f / 255, channel(colour, 16) * f / 255);
            square(pen, sx, sy, colorRefToPixel(shaded, depth));
        }
}

void drawRun(const Pen& pen, const char* text, int x, int y, bool shadow, ColorRef colour) {
    for (const char* p = text; *p; ++p) {
        // A right of 0 or more marks a wide glyph, whose last five columns come from a second
        // cell. It starts at -1 for each character, so a wide one does not widen the next.
        int left = 0, top = 0, right = -1;
        if (glyphCell(*p, &left, &top, &right)) {
            drawCell(pen, left, top, kGlyphWidth, x, y, shadow, colour);
            if (right >= 0) drawCell(pen, right, top, kWideExtra, x + kGlyphWidth * pen.scale, y, shadow, colour);
        }
        x += (right >= 0 ? kGlyphWidth + kWideExtra : kGlyphWidth) * pen.scale;
    }
}

}  // namespace

int bigTextWidth(const char* text, int scale) { return textWidth(text) * scale; }

void drawBigText(const char* text, int x, int y, int scale, ColorRef colour) {
    if (!backBuffer || !TileSurface || backBuffer == TileSurface) return;
    Pen pen;
    pen.scale = scale;
    // One glyph row more than the font's height leaves room for the shadow: 45 screen rows at
    // scale 3. Only the rows on the screen are locked, the same ones square keeps to.
    const int y0 = std::max(y, 0), y1 = std::min(y + (kGlyphHeight + 1) * scale, kScreenHeight);
    if (y0 >= y1) return;
    if (lockSurface(TileSurface, &pen.sheet) != kOk) return;
    // In the sheet's own pixel format, since drawCell compares it with raw sheet pixels.
    pen.key = colorRefToPixel(kYellow, pen.sheet.bitsPerPixel);
    if (lockSurfaceRows(backBuffer, y0, y1, &pen.screen) != kOk) {
        TileSurface->unlock();
        return;
    }
    // The whole shadow goes first, so that no letter's shadow falls on the coloured pixels of its
    // neighbour.
    drawRun(pen, text, x, y, true, colour);
    drawRun(pen, text, x, y, false, colour);
    backBuffer->unlock();
    TileSurface->unlock();
}

void dimScreenBand(int y, int height) {
    if (!backBuffer) return;
    const int y0 = std::max(y, 0), y1 = std::min(y + height, kScreenHeight);
    SurfaceLock lock;
    if (y0 >= y1 || lockSurfaceRows(backBuffer, y0, y1, &lock) != kOk) return;
    for (int py = y0; py < y1; ++py)
        for (int px = 0; px < kScreenWidth; ++px) {
            const ColorRef c = pixelToColorRef(lockedPixel(lock, px, py), lock.bitsPerPixel);
            // The 8 added to blue gives the band a slight blue tint: white becomes 85, 85, 93 and
            // black 0, 0, 8.
            const ColorRef dim = rgb(channel(c, 0) / 3, channel(c, 8) / 3, channel(c, 16) / 3 + 8);
            setLockedPixel(lock, px, py, colorRefToPixel(dim, lock.bitsPerPixel));
        }
    backBuffer->unlock();
}
