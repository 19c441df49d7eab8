// The pictures each mode loads into the tile sheet and the background surface.
#include "graphics/art.h"

#include "core/classic.h"
#include "graphics/bitmaps.h"
#include "graphics/tile_sheet.h"
#include "level/tile_codes.h"
#include "platform/bitmap_file.h"
#include "platform/window.h"

namespace {
constexpr const char* kBalls = "BALLS";  // codes 35..40 side by side, as in the sheet
constexpr const char* kPatterns = "PATTERNS";

// Copies the whole bitmap of that name into the surface with its corner at (x, y).
Result copyBitmapAt(Surface* surface, const char* name, int x, int y) {
    DecodedBitmap bitmap;
    if (!loadBitmap(name, &bitmap)) {
        debugOutput("handle is null\n");
        return kFail;
    }
    DeviceContext* dc = nullptr;
    const Result r = surface->getDC(&dc);
    if (r != kOk) return r;
    dc->stretchBlt(x, y, bitmap.width, bitmap.height, bitmap, 0, 0, bitmap.width, bitmap.height);
    surface->releaseDC(dc);
    return kOk;
}
}  // namespace

Result loadTileSheet(Surface* sheet) {
    const Result r = DDReLoadBitmap(sheet, "TILEMAP");
    if (r != kOk || classicMode) return r;
    return copyBitmapAt(sheet, kBalls, tileSheetX(kFirstPlayerStartCode), tileSheetY(kFirstPlayerStartCode));
}

Result loadBackgroundPatterns(Surface* patterns) {
    return DDReLoadBitmap(patterns, classicMode ? "BACKGROUND" : kPatterns);
}
