// Software surfaces: 1:1 copies with an optional source colour key, fills, locks and restore.
#include "platform/surface.h"

#include <algorithm>
#include <cstring>

// Holds pictures in ordinary memory and copies, fills and converts their pixels. Code that may
// change pixels pairs the change with stampRows, so readers can compare stamps to find rows
// written since they last looked. Copies run from the checks in bltFast to copyRows, which is
// instantiated for the pixel size. Device context drawing converts colours first and then stores
// through the surface. A lost surface refuses copies, fills, locks and contexts until restore is
// called.
Surface::Surface(int width, int height, int bitsPerPixel)
    : width_(width),
      height_(height),
      bitsPerPixel_(bitsPerPixel),
      pitch_(width * (bitsPerPixel / 8)),
      pixels_(size_t(pitch_) * height, 0),
      rowStamps_(size_t(height), 0) {
    stampRows(0, height_);
}

// NOTE: one count for all surfaces, so a surface made where another was let go never shows a
// reader an old stamp. Surfaces are drawn on the main thread only.
static uint64_t lastWriteStamp = 0;

// NOTE: the bounds are taken once and the stamps written through a plain pointer. The fuzz build
// leaves this file uninstrumented, and clang does not inline the instrumented std::min and
// vector element access into it: called for every row, they made stamping the tile sheet, three
// times for each cell a level load draws, most of the level target's time.
void Surface::stampRows(int y0, int y1) {
    stamp_ = ++lastWriteStamp;
    const int first = std::max(0, y0), end = std::min(height_, y1);
    uint64_t* const rows = rowStamps_.data();
    for (int y = first; y < end; ++y) rows[y] = stamp_;
}

bool sameSource(const PictureSource& a, const PictureSource& b) {
    return std::equal(a.words, a.words + PictureSource::kWords, b.words);
}

// Right and bottom are exclusive, so they may equal the width and height. An inverted rectangle
// can pass, which is why bltFast tests the size first.
static bool rectInside(const Rect& r, int width, int height) {
    return r.left >= 0 && r.top >= 0 && r.right <= width && r.bottom <= height;
}

template <typename Pixel>
void copyRows(Surface& dst, int x, int y, const Surface& src, const Rect& r, bool keyed, uint32_t key) {
    const int w = r.right - r.left;
    const int rows = r.bottom - r.top;
    dst.stampRows(y, y + rows);
    for (int row = 0; row < rows; ++row) {
        const auto* s = reinterpret_cast<const Pixel*>(src.pixels() + size_t(r.top + row) * src.pitch()) + r.left;
        // Goes to pixels_ directly because the non-const pixels() would stamp every row of dst,
        // not just the copied ones.
        auto* d = reinterpret_cast<Pixel*>(dst.pixels_.data() + size_t(y + row) * dst.pitch()) + x;
        if (!keyed) {
            std::memcpy(d, s, size_t(w) * sizeof(Pixel));
            continue;
        }
        // At 16 bits the key is cut to its low 16 bits; at 32 bits the unused top byte takes part
        // in the comparison too.
        const Pixel k = Pixel(key);
        // Written as a select rather than a branch so the compiler can vectorise it.
        for (int i = 0; i < w; ++i) d[i] = s[i] == k ? d[i] : s[i];
    }
}

Result Surface::bltFast(int x, int y, Surface* src, const Rect* srcRect, uint32_t flags) {
    if (!src) return kFail;
    if (lost_ || src->lost_) return kSurfaceLost;
    const Rect r = srcRect ? *srcRect : Rect{0, 0, src->width_, src->height_};
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    if (w <= 0 || h <= 0) return kFail;
    if (!rectInside(r, src->width_, src->height_)) return kFail;
    if (!rectInside(Rect{x, y, x + w, y + h}, width_, height_)) return kFail;
    if (src->bitsPerPixel_ != bitsPerPixel_) return kFail;
    // The flag alone is not enough: without a colour key set on src, the copy is a plain one.
    const bool keyed = (flags & kBltSrcColorKey) && src->hasColorKey_;
    if (bitsPerPixel_ == 16) copyRows<uint16_t>(*this, x, y, *src, r, keyed, src->colorKeyLow_);
    else copyRows<uint32_t>(*this, x, y, *src, r, keyed, src->colorKeyLow_);
    return kOk;
}

Result Surface::colorFill(uint32_t value) {
    if (lost_) return kSurfaceLost;
    stampRows(0, height_);
    for (int y = 0; y < height_; ++y) {
        uint8_t* row = pixels_.data() + size_t(y) * pitch_;
        if (bitsPerPixel_ == 16) std::fill_n(reinterpret_cast<uint16_t*>(row), width_, uint16_t(value));
        else std::fill_n(reinterpret_cast<uint32_t*>(row), width_, value & 0xFFFFFFu);
    }
    return kOk;
}

Result Surface::lock(SurfaceLock* out) { return lockRows(0, height_, out); }

Result Surface::lockRows(int y0, int y1, SurfaceLock* out) {
    if (lost_) return kSurfaceLost;
    // Locks do not nest: a second one fails, leaving *out untouched, until unlock.
    if (locked_) return kStillDrawing;
    locked_ = true;
    stampRows(y0, y1);
    *out = SurfaceLock{pixels_.data(), pitch_, bitsPerPixel_};
    return kOk;
}

Result Surface::unlock() {
    locked_ = false;
    return kOk;
}

Result Surface::setColorKey(uint32_t low, uint32_t high) {
    hasColorKey_ = true;
    colorKeyLow_ = low;
    // Kept only as state here; copies compare against the low value alone.
    colorKeyHigh_ = high;
    return kOk;
}

Result Surface::getDC(DeviceContext** out) {
    if (lost_) return kSurfaceLost;
    // What will be drawn is unknown at this point, so the whole surface counts as written.
    stampRows(0, height_);
    // The context lives inside the surface: a later getDC reuses the same object, and the pointer
    // is valid only as long as the surface.
    dc_ = DeviceContext(this);
    *out = &dc_;
    return kOk;
}

Result Surface::releaseDC(DeviceContext*) { return kOk; }

Result Surface::restore() {
    lost_ = false;
    stampRows(0, height_);
    return kOk;
}

void Surface::markLost() {
    lost_ = true;
    // A restored surface holds no picture: forget it now so nothing can rely on it.
    std::memset(pixels_.data(), 0, pixels_.size());
    // The clearing changed every row, so readers holding an older stamp must see them all as
    // written.
    stampRows(0, height_);
}

// Does no range check; x and y must lie inside the surface, as DeviceContext ensures before
// calling.
uint32_t Surface::pixelAt(int x, int y) const {
    const uint8_t* p = pixels_.data() + size_t(y) * pitch_;
    if (bitsPerPixel_ == 16) return reinterpret_cast<const uint16_t*>(p)[x];
    return reinterpret_cast<const uint32_t*>(p)[x];
}

void Surface::setPixelAt(int x, int y, uint32_t value) {
    stampRows(y, y + 1);
    storePixel(x, y, value);
}

void Surface::storePixel(int x, int y, uint32_t value) {
    uint8_t* p = pixels_.data() + size_t(y) * pitch_;
    if (bitsPerPixel_ == 16) reinterpret_cast<uint16_t*>(p)[x] = uint16_t(value);
    else reinterpret_cast<uint32_t*>(p)[x] = value & 0xFFFFFFu;
}

uint32_t colorRefToPixel(ColorRef c, int bitsPerPixel) {
    const uint32_t r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    // Drops the low bits of each channel: rgb(255, 128, 64) gives 31, 32 and 8, packed as 0xFC08.
    if (bitsPerPixel == 16) return (r >> 3) << 11 | (g >> 2) << 5 | (b >> 3);
    return r << 16 | g << 8 | b;
}

ColorRef pixelToColorRef(uint32_t pixel, int bitsPerPixel) {
    if (bitsPerPixel == 16) {
        // The top bits are repeated in the low ones so full intensity stays full: 31 becomes 248 |
        // 7 = 255, and 0 stays 0.
        const uint32_t r5 = (pixel >> 11) & 31, g6 = (pixel >> 5) & 63, b5 = pixel & 31;
        return rgb(int(r5 << 3 | r5 >> 2), int(g6 << 2 | g6 >> 4), int(b5 << 3 | b5 >> 2));
    }
    return rgb(int((pixel >> 16) & 0xFF), int((pixel >> 8) & 0xFF), int(pixel & 0xFF));
}

ColorRef DeviceContext::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= target_->width() || y >= target_->height()) return kColorInvalid;
    return pixelToColorRef(target_->pixelAt(x, y), target_->bitsPerPixel());
}

ColorRef DeviceContext::setPixel(int x, int y, ColorRef c) {
    if (x < 0 || y < 0 || x >= target_->width() || y >= target_->height()) return kColorInvalid;
    const uint32_t value = colorRefToPixel(c, target_->bitsPerPixel());
    target_->setPixelAt(x, y, value);
    // Converting back reports what the format could hold: at 16 bits rgb(255, 128, 64) returns as
    // rgb(255, 130, 66).
    return pixelToColorRef(value, target_->bitsPerPixel());
}

bool DeviceContext::stretchBlt(int dx, int dy, int dw, int dh, const DecodedBitmap& src, int sx, int sy, int sw,
                               int sh) {
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return false;
    const int bits = target_->bitsPerPixel();
    target_->stampRows(dy, dy + dh);
    for (int y = 0; y < dh; ++y) {
        const int ty = dy + y;
        // Scales by rounding down, in 64 bits so the product cannot overflow: 2 source rows over 4
        // target rows give 0, 0, 1, 1.
        const int by = sy + int(int64_t(y) * sh / dh);
        // Clipping skips single rows and pixels instead of shrinking the rectangles, so the scale
        // stays the same at the edges.
        if (ty < 0 || ty >= target_->height() || by < 0 || by >= src.height) continue;
        for (int x = 0; x < dw; ++x) {
            const int tx = dx + x;
            const int bx = sx + int(int64_t(x) * sw / dw);
            if (tx < 0 || tx >= target_->width() || bx < 0 || bx >= src.width) continue;
            const uint8_t* p = &src.rgb[(size_t(by) * src.width + bx) * 3];
            target_->storePixel(tx, ty, colorRefToPixel(rgb(p[0], p[1], p[2]), bits));
        }
    }
    return true;
}
