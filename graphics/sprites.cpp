// The sprites: each object's picture copied from the tile sheet onto the back buffer, clipped.
#include "graphics/sprites.h"

#include "core/devices.h"
#include "core/editor_state.h"
#include "core/objects.h"
#include "graphics/bitmaps.h"
#include "graphics/tile_sheet.h"
#include "graphics/view.h"

void drawSprites(int offsetX, int offsetY, GameObject* first) {
    if (!TileSurface || !backgroundSurface || !backBuffer) return;  // no surfaces yet
    SetSurfaceColorKey(TileSurface, kYellow);
    const float ox = float(offsetX), oy = float(offsetY);
    for (GameObject* o = first; o; o = o->next) {
        const int code = o->code;
        Rect r;
        r.left = tileSheetX(code) + o->srcX;
        r.top = tileSheetY(code) + o->srcY;
        r.right = r.left + o->width;
        r.bottom = r.top + o->height;
        // A pulser scrolls its picture down the sheet by the whole part of its phase.
        const int phase = isTeleportEntry(code) ? int(pulserPhase(o)) : 0;
        const int sx = int(o->x - ox), sy = int(o->y - oy);
        // Clip on the source rectangle: bltFast copies nothing that leaves the surface. An
        // object wholly outside the window ends with an empty or inverted rectangle.
        int clipTop = 0, clipLeft = 0;
        if (sy + o->height > kViewHeight) r.bottom -= sy + o->height - kViewHeight;
        if (sy < 0) clipTop = -sy, r.top += clipTop;
        if (sx + o->width > kViewWidth) r.right -= sx + o->width - kViewWidth;
        if (sx < 0) clipLeft = -sx, r.left += clipLeft;
        r.top += phase;
        r.bottom += phase;

        Surface* source = TileSurface;
        uint32_t flags = kBltSrcColorKey;
        if (editorMode && isBackgroundCell(code)) {
            // The editor's cursor over a background cell shows a piece of that pattern.
            // NOTE: the piece sits code % 14 and code / 14 pixels into the pattern, and it is
            // neither clipped nor shifted: drawn whole, or not at all where it would leave
            // the back buffer.
            const int pattern = tileIndex(code);
            r.left = patternCornerX(pattern) + code % kSheetColumns;
            r.top = patternCornerY(pattern) + code / kSheetColumns;
            r.right = r.left + kTileWidth;
            r.bottom = r.top + kTileHeight;
            source = backgroundSurface;
            flags = kBltWait;
        }
        const int dx = int(float(clipLeft) + o->x - ox);
        const int dy = int(float(clipTop) + o->y - oy);
        backBuffer->bltFast(dx, dy, source, &r, flags);  // a rejected copy draws nothing
        if (editorMode) break;                           // the editor draws only its cursor, the head of the list
    }
}
