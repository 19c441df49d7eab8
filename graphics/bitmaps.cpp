// PLACEHOLDER until the bitmap routines land: finds the bitmap but does not decode it.
#include "graphics/bitmaps.h"

#include <cstdio>

#include "platform/resources.h"
#include "platform/window.h"

Result DDReLoadBitmap(Surface* surface, const char* name) {
    if (findResource(name, "BITMAP")) return surface ? kOk : kFail;
    if (FILE* f = std::fopen(name, "rb")) {
        std::fclose(f);
        return surface ? kOk : kFail;
    }
    debugOutput("handle is null\n");
    return kFail;
}
Result DDCopyBitmap(Surface*, const DecodedBitmap*, int, int, int, int) { return kFail; }
uint32_t MatchSurfaceColor(Surface* surface, ColorRef color) { return colorRefToPixel(color, surface->bitsPerPixel()); }
Result SetSurfaceColorKey(Surface* surface, ColorRef color) {
    const uint32_t v = MatchSurfaceColor(surface, color);
    return surface->setColorKey(v, v);
}
