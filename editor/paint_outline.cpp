// The outline on the cell the left button would paint, so the cursor tile is not taken for a placed one.
#include "editor/paint_outline.h"

#include "core/classic.h"
#include "core/shared_state.h"
#include "graphics/screen_shapes.h"
#include "level/grid.h"

int paintColumn() { return (int(playerX) + 16) / kTileWidth; }
int paintRow() { return (int(playerY) + 14) / kTileHeight; }

void drawPaintOutline(int vx, int vy) {
    if (classicMode || !editorMode || paletteShown || menuOpen) return;
    const int x = paintColumn() * kTileWidth - vx, y = paintRow() * kTileHeight - vy;
    // The playfield window ends at 632; the frame is cut there like the cells.
    const int width = x + kTileWidth > 632 ? 632 - x : kTileWidth;
    if (width <= 0) return;
    markScreenRect(x, y, width, kTileHeight);
}
