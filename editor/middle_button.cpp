// The middle button: a click (let go where it went down, give or take a few pixels) picks the
// tile of the cell under the pointer; a drag holds the level at the pointer, so the view follows
// it pixel for pixel, within the level's edges.
#include "editor/middle_button.h"

#include <cstdlib>

#include "core/shared_state.h"
#include "editor/editor_view.h"
#include "graphics/view.h"
#include "level/grid.h"
#include "level/tile_codes.h"

namespace {

int clampTo(long long v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : int(v); }

// The tile of the cell under level point (x, y), held to the level as the cursor is.
void pickTileAt(int x, int y) {
    const int column = clampTo(x / kTileWidth, 0, kLevelColumns - 1);
    const int row = clampTo(y / kTileHeight, 0, kLevelRows - 1);
    const int code = levelCell(column, row);
    if (code >= 0 && code <= kLastEditorCode) currentTile = code;
}

}  // namespace

bool middleButtonStep(const MouseState& mouse) {
    const bool down = (mouse.buttons[2] & 0x80) != 0;
    int x, y;
    const bool placed = screenPoint(&x, &y);
    if (down && !middleHeld) {
        middleHeld = 1;
        middleDragged = 0;
        middleStartX = x;
        middleStartY = y;
        middleMovedX = middleMovedY = 0;
        middleStartViewX = viewX;
        middleStartViewY = viewY;
        return true;
    }
    if (!middleHeld) return false;
    // Where the host gives only movement, the movement since the press is the drag.
    middleMovedX = clampTo(static_cast<long long>(middleMovedX) + mouse.x, -100000, 100000);
    middleMovedY = clampTo(static_cast<long long>(middleMovedY) + mouse.y, -100000, 100000);
    const int dx = placed ? x - middleStartX : middleMovedX;
    const int dy = placed ? y - middleStartY : middleMovedY;
    if (std::abs(dx) > kClickSlack || std::abs(dy) > kClickSlack) middleDragged = 1;
    if (down) {
        if (middleDragged) {
            viewX = clampTo(middleStartViewX - dx, 0, kMaxViewX);
            viewY = clampTo(middleStartViewY - dy, 0, kMaxViewY);
            viewScrollX = viewScrollY = 0;
        }
        return true;
    }
    // Let go: a click picks, where it went down.
    if (!middleDragged) pickTileAt(middleStartX + middleStartViewX, middleStartY + middleStartViewY);
    middleHeld = middleDragged = 0;
    return false;
}
