// Bitmaps into surfaces through the surface's device context, and the yellow colour key.
#include "graphics/bitmaps.h"

#include <cstring>

#include "platform/bitmap_file.h"
#include "platform/window.h"

// A lock still refused after this many tries is given up: with one thread nothing will
// release it, and waiting for ever would hang the frame.
static constexpr int kMaxLockAttempts = 1000;

Result lockSurface(Surface* surface, SurfaceLock* lock) { return lockSurfaceRows(surface, 0, surface->height(), lock); }

Result lockSurfaceRows(Surface* surface, int y0, int y1, SurfaceLock* lock) {
    Result r = kStillDrawing;
    for (int attempt = 0; attempt < kMaxLockAttempts && r == kStillDrawing; ++attempt)
        r = surface->lockRows(y0, y1, lock);
    return r;
}

Result DDReLoadBitmap(Surface* surface, const char* name) {
    DecodedBitmap bitmap;
    if (!loadBitmap(name, &bitmap)) {
        debugOutput("handle is null\n");
        return kFail;
    }
    const Result r = DDCopyBitmap(surface, &bitmap, 0, 0, 0, 0);
    if (r != kOk) debugOutput("ddcopybitmap failed\n");
    return r;
}

Result DDCopyBitmap(Surface* surface, const DecodedBitmap* bitmap, int x, int y, int width, int height) {
    if (!surface || !bitmap) return kFail;
    surface->restore();  // a lost surface gets its memory back before the copy
    if (width == 0) width = bitmap->width;
    if (height == 0) height = bitmap->height;
    DeviceContext* dc = nullptr;
    const Result r = surface->getDC(&dc);
    if (r == kOk) {
        dc->stretchBlt(0, 0, bitmap->width, bitmap->height, *bitmap, x, y, width, height);
        surface->releaseDC(dc);
    }
    return r;
}

uint32_t MatchSurfaceColor(Surface* surface, ColorRef color) {
    if (!surface) return 0xFFFFFFFFu;
    // Let the device context convert the colour: put it into pixel (0, 0) and read that back.
    ColorRef saved = kColorInvalid;
    bool haveDC = false;
    DeviceContext* dc = nullptr;
    if (color != kColorInvalid && surface->getDC(&dc) == kOk) {
        haveDC = true;
        saved = dc->getPixel(0, 0);
        dc->setPixel(0, 0, color);
        surface->releaseDC(dc);
    }
    SurfaceLock lock;
    const Result r = lockSurface(surface, &lock);
    uint32_t value = 0xFFFFFFFFu;
    if (r == kOk) {
        // NOTE: read only the pixel's own bytes. A 32-bit read of a 16-bit surface one pixel
        // wide would run past its memory; on a little-endian machine this equals keeping the
        // low bits of a 32-bit word.
        if (lock.bitsPerPixel == 16) {
            uint16_t p;
            std::memcpy(&p, lock.pixels, sizeof p);
            value = p;
        } else {
            std::memcpy(&value, lock.pixels, sizeof value);
            if (lock.bitsPerPixel < 32) value &= (1u << lock.bitsPerPixel) - 1;
        }
        surface->unlock();
    }
    if (haveDC && surface->getDC(&dc) == kOk) {
        dc->setPixel(0, 0, saved);
        surface->releaseDC(dc);
    }
    return value;
}

Result SetSurfaceColorKey(Surface* surface, ColorRef color) {
    if (!surface) return kFail;
    const uint32_t value = MatchSurfaceColor(surface, color);
    return surface->setColorKey(value, value);
}
