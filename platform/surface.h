// Software surfaces in the display's pixel format, with fast copies, fills, locks and a colour key.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/result.h"

struct Rect {
    int left, top, right, bottom;  // right and bottom exclusive
};

// BltFast flags.
constexpr uint32_t kBltNoColorKey = 0x0;
constexpr uint32_t kBltSrcColorKey = 0x1;
constexpr uint32_t kBltWait = 0x10;

struct SurfaceLock {
    uint8_t* pixels;   // first pixel
    int pitch;         // bytes per row
    int bitsPerPixel;  // 16 or 32
};

// COLORREF 0x00BBGGRR.
using ColorRef = uint32_t;
constexpr ColorRef kColorInvalid = 0xFFFFFFFFu;
constexpr ColorRef rgb(int r, int g, int b) { return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16; }

uint32_t colorRefToPixel(ColorRef c, int bitsPerPixel);  // nearest pixel value
ColorRef pixelToColorRef(uint32_t pixel, int bitsPerPixel);

// A decoded 24-bit bitmap, rows top-down, 3 bytes per pixel in R, G, B order.
struct DecodedBitmap {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
};

class Surface;

// GDI-like drawing into a surface: pixel get and set in COLORREF, and a copy from a bitmap.
class DeviceContext {
public:
    explicit DeviceContext(Surface* target) : target_(target) {}
    ColorRef getPixel(int x, int y) const;        // kColorInvalid outside the surface
    ColorRef setPixel(int x, int y, ColorRef c);  // the colour actually set
    // Stretch copy of the bitmap's rectangle (sx, sy, sw, sh) to (dx, dy, dw, dh), nearest pixel.
    bool stretchBlt(int dx, int dy, int dw, int dh, const DecodedBitmap& src, int sx, int sy, int sw, int sh);

private:
    Surface* target_;
};

// A rectangle of pixels, 16 bits (5-6-5) or 32 bits (x8-8-8-8) per pixel.
class Surface {
public:
    Surface(int width, int height, int bitsPerPixel);

    int width() const { return width_; }
    int height() const { return height_; }
    int bitsPerPixel() const { return bitsPerPixel_; }
    int pitch() const { return pitch_; }
    uint8_t* pixels() { return pixels_.data(); }
    const uint8_t* pixels() const { return pixels_.data(); }

    // 1:1 copy of src's rectangle to (x, y). Copies nothing for an empty or inverted
    // rectangle, or one not wholly inside either surface: callers clip.
    Result bltFast(int x, int y, Surface* src, const Rect* srcRect, uint32_t flags);
    Result colorFill(uint32_t value);  // the whole surface
    Result lock(SurfaceLock* out);
    Result unlock();
    Result setColorKey(uint32_t low, uint32_t high);
    bool hasColorKey() const { return hasColorKey_; }
    uint32_t colorKey() const { return colorKeyLow_; }
    Result getDC(DeviceContext** out);
    Result releaseDC(DeviceContext* dc);
    Result isLost() const { return lost_ ? kSurfaceLost : kOk; }
    Result restore();

    // Raw pixel access for the platform and tests (no lost check).
    uint32_t pixelAt(int x, int y) const;
    void setPixelAt(int x, int y, uint32_t value);

    // The display takes a surface's memory away (a mode switch, another program).
    void markLost();

private:
    int width_, height_, bitsPerPixel_, pitch_;
    std::vector<uint8_t> pixels_;
    bool hasColorKey_ = false;
    uint32_t colorKeyLow_ = 0, colorKeyHigh_ = 0;
    bool lost_ = false;
    bool locked_ = false;
    DeviceContext dc_{nullptr};  // handed out by getDC; nothing to allocate per call
};
