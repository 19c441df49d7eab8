// Bitmaps into surfaces, and the surface colour key, through the surface's device context.
#pragma once
#include "platform/surface.h"

// Fills the surface from the bitmap resource of that name, else from a file of that name in
// the current directory. 0 on success, kFail when no bitmap could be loaded.
Result DDReLoadBitmap(Surface* surface, const char* name);
// Copies the bitmap's (x, y, width, height) rectangle (0 = whole) to the surface's corner.
Result DDCopyBitmap(Surface* surface, const DecodedBitmap* bitmap, int x, int y, int width, int height);
// The surface's pixel value for a colour (kColorInvalid: the pixel at (0, 0)); 0xFFFFFFFF if unlockable.
uint32_t MatchSurfaceColor(Surface* surface, ColorRef color);
Result SetSurfaceColorKey(Surface* surface, ColorRef color);
// Locks the surface, trying again while it answers kStillDrawing; kOk or the last refusal.
Result lockSurface(Surface* surface, SurfaceLock* lock);
// The same for a holder that writes rows [y0, y1) only.
Result lockSurfaceRows(Surface* surface, int y0, int y1, SurfaceLock* lock);

constexpr ColorRef kYellow = rgb(255, 255, 0);  // the transparent colour of the tile sheet
