// Our additions to the palette: a dark panel behind the entries, empty entries drawn crossed out,
// and the entry under the cursor outlined.
#include "editor/palette_labels.h"

#include "core/classic.h"
#include "core/shared_state.h"
#include "editor/palette.h"
#include "graphics/screen_shapes.h"
#include "level/grid.h"

namespace {

constexpr int kMargin = 10;  // of the backing panel around the entries
constexpr ColorRef kPanelFill = rgb(18, 20, 34), kPanelEdge = rgb(96, 104, 140);
constexpr ColorRef kCrossEdge = rgb(110, 110, 120), kCross = rgb(200, 70, 70);

// Screen x of a column's tiles; column 4 gives 187 + 37 * 4 = 335.
int entryX(int column) { return kEntryLeft + kEntryStepX * column; }
int entryY(int row) { return kEntryTop + kEntryStepY * row; }

}  // namespace

void drawCrossedCell(int x, int y) {
    outlineScreenRect(x + 2, y + 2, kTileWidth - 4, kTileHeight - 4, kCrossEdge);
    // Both diagonals end 6 pixels in from the sides and 5 from the top and bottom, so they mirror
    // each other.
    drawScreenLine(x + 6, y + 5, x + kTileWidth - 7, y + kTileHeight - 6, kCross);
    drawScreenLine(x + kTileWidth - 7, y + 5, x + 6, y + kTileHeight - 6, kCross);
}

bool eraserCursorShown() { return !classicMode && editorMode && currentTile == kEmptyCode; }

int paletteEntryUnderCursor() {
    // The arithmetic below has no upper bound: h = 6 would name the next row's first entry.
    if (paletteOutside) return -1;
    // The same cells paletteTileAt picks from.
    const int h = (paletteCursorX - kPaletteCursorMinX + 18) / kEntryStepX;
    const int g = (paletteCursorY - kPaletteCursorMinY + 16) / kEntryStepY;
    if (h < 1 || g < 1) return -1;
    // Cursor (206, 134) gives h = 74 / 37 = 2 and g = 70 / 35 = 2, so entry 6.
    return (g - 1) * 5 + (h - 1);
}

void drawPaletteBacking() {
    if (classicMode) return;
    const int left = entryX(0) - kMargin, top = entryY(0) - kMargin;
    const int width = entryX(4) + kTileWidth + kMargin - left, height = entryY(4) + kTileHeight + kMargin - top;
    // Filled first, as the edge and the crosses go on top of it.
    fillScreenRect(left, top, width, height, kPanelFill);
    outlineScreenRect(left, top, width, height, kPanelEdge);
    // Asks paletteEntry, not paletteTiles, so the last page's gates in entries 16..22 stay
    // uncrossed while 23 and 24 are crossed.
    for (int e = 0; e < kPaletteEntries; ++e)
        if (paletteEntry(palettePage, e) == kEmptyCode) drawCrossedCell(entryX(e % 5), entryY(e / 5));
}

void drawPaletteHover() {
    if (classicMode) return;
    const int e = paletteEntryUnderCursor();
    // An entry of -1 would put the mark in column -1, left of the panel's first tile.
    if (e < 0) return;
    markScreenRect(entryX(e % 5) - 2, entryY(e / 5) - 2, kTileWidth + 4, kTileHeight + 4);
}
