// Software surfaces in the display's pixel format, with fast copies, fills, locks and a colour key.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// The pixel value at (x, y) of a locked surface, and writing one; no bounds are checked.
inline uint32_t lockedPixel(const SurfaceLock& lock, int x, int y) {
    const uint8_t* row = lock.pixels + y * lock.pitch;
    if (lock.bitsPerPixel == 16) {
        uint16_t v;
        std::memcpy(&v, row + 2 * x, sizeof v);
        return v;
    }
    uint32_t v;
    std::memcpy(&v, row + 4 * x, sizeof v);
    return v;
}
inline void setLockedPixel(const SurfaceLock& lock, int x, int y, uint32_t value) {
    uint8_t* row = lock.pixels + y * lock.pitch;
    if (lock.bitsPerPixel == 16) {
        const uint16_t v = uint16_t(value);
        std::memcpy(row + 2 * x, &v, sizeof v);
    } else {
        std::memcpy(row + 4 * x, &value, sizeof value);
    }
}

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

// What a whole picture drawn into a surface was made from, in words its drawer chooses (all zero:
// nothing). A surface keeps the last one noted with its write stamp of that moment, so the drawer
// can tell whether its sources changed and which rows others wrote since.
struct PictureSource {
    static constexpr int kWords = 16;
    uint64_t words[kWords] = {};
};
bool sameSource(const PictureSource& a, const PictureSource& b);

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
    uint8_t* pixels() {  // may be written through: every row counts as written
        stampRows(0, height_);
        return pixels_.data();
    }
    const uint8_t* pixels() const { return pixels_.data(); }

    // Write stamps: each write gives the rows it may change the next number of one count shared
    // by all surfaces, so a reader that keeps the surface's stamp of a moment knows which rows
    // were written since (those with a greater stamp), and a stamp never repeats.
    uint64_t writeStamp() const { return stamp_; }
    uint64_t rowStamp(int y) const { return rowStamps_[size_t(y)]; }

    // The source of the picture just drawn (see PictureSource), kept with the write stamp now.
    void notePictureSource(const PictureSource& source) {
        pictureSource_ = source;
        pictureStamp_ = stamp_;
    }
    const PictureSource& pictureSource() const { return pictureSource_; }
    uint64_t pictureStamp() const { return pictureStamp_; }

    // 1:1 copy of src's rectangle to (x, y). Copies nothing for an empty or inverted
    // rectangle, or one not wholly inside either surface: callers clip.
    Result bltFast(int x, int y, Surface* src, const Rect* srcRect, uint32_t flags);
    Result colorFill(uint32_t value);  // the whole surface
    Result lock(SurfaceLock* out);
    // A lock whose holder writes rows [y0, y1) only: the others keep their write stamps.
    Result lockRows(int y0, int y1, SurfaceLock* out);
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
    friend class DeviceContext;  // its copy stamps the rows once and stores the pixels
    template <typename Pixel>
    friend void copyRows(Surface& dst, int x, int y, const Surface& src, const Rect& r, bool keyed, uint32_t key);
    void stampRows(int y0, int y1);
    void storePixel(int x, int y, uint32_t value);  // no stamp: the caller stamps

    int width_, height_, bitsPerPixel_, pitch_;
    std::vector<uint8_t> pixels_;
    uint64_t stamp_ = 0;
    std::vector<uint64_t> rowStamps_;
    PictureSource pictureSource_;
    uint64_t pictureStamp_ = 0;
    bool hasColorKey_ = false;
    uint32_t colorKeyLow_ = 0, colorKeyHigh_ = 0;
    bool lost_ = false;
    bool locked_ = false;
    DeviceContext dc_{nullptr};  // handed out by getDC; nothing to allocate per call
};
