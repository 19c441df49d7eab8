// Fuzz target: any bytes as the tile sheet. The BMP decoder refuses or decodes them without
// reading past them; what it decodes is loaded into surfaces of both depths as start-up does
// (DDReLoadBitmap), keyed with yellow and drawn keyed, as the playfield draws its tiles.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "graphics/bitmaps.h"
#include "platform/bitmap_file.h"
#include "platform/resources.h"

// Smaller than most inputs' bitmaps, larger than some: the load clips both ways.
static constexpr int kSurfaceWidth = 24, kSurfaceHeight = 16;

static void loadAndKey(const DecodedBitmap& bitmap, int bitsPerPixel) {
    Surface sheet(kSurfaceWidth, kSurfaceHeight, bitsPerPixel);
    if (DDReLoadBitmap(&sheet, "FUZZBITMAP") != kOk) std::abort();
    if (SetSurfaceColorKey(&sheet, kYellow) != kOk) std::abort();
    // Keying borrows pixel (0, 0); afterwards the sheet holds the picture where they overlap.
    for (int y = 0; y < kSurfaceHeight && y < bitmap.height; ++y)
        for (int x = 0; x < kSurfaceWidth && x < bitmap.width; ++x) {
            const uint8_t* p = &bitmap.rgb[(size_t(y) * size_t(bitmap.width) + size_t(x)) * 3];
            if (sheet.pixelAt(x, y) != colorRefToPixel(rgb(p[0], p[1], p[2]), bitsPerPixel)) std::abort();
        }
    Surface screen(kSurfaceWidth, kSurfaceHeight, bitsPerPixel);
    const Rect whole = {0, 0, kSurfaceWidth, kSurfaceHeight};
    if (screen.bltFast(0, 0, &sheet, &whole, kBltSrcColorKey | kBltWait) != kOk) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DecodedBitmap bitmap;
    // Refused bytes stop here: the load would only report the same refusal on stderr.
    if (decodeBitmap(data, size, &bitmap) != nullptr) return 0;
    // A decoded bitmap is whole: three bytes for every pixel it claims.
    if (bitmap.width <= 0 || bitmap.height <= 0 ||
        bitmap.rgb.size() != size_t(bitmap.width) * size_t(bitmap.height) * 3)
        std::abort();

    const ResourceEntry entry = {"FUZZBITMAP", "BITMAP", data, size};
    overrideResource(&entry);
    loadAndKey(bitmap, 16);
    loadAndKey(bitmap, 32);
    overrideResource(nullptr);
    return 0;
}
