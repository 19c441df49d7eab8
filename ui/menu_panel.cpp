// The menu panel: a 7 x 6 cell frame painted into the playfield picture; it opens the menu.
#include "ui/menu_panel.h"

#include "core/dialog_state.h"
#include "graphics/playfield.h"
#include "level/grid.h"

namespace {
constexpr int kInterior = kPanelCode, kTopEdge = 149, kBottomEdge = 150, kLeftEdge = 138, kRightEdge = 139;
constexpr int kTopLeft = 151, kTopRight = 152, kBottomLeft = 153, kBottomRight = 195;
}  // namespace

namespace {
// The panel's cells, from the view's top-left cell.
constexpr int kFirstColumn = 6, kLastColumn = 12, kFirstRow = 6, kLastRow = 11;
}  // namespace

bool cellUnderMenuPanel(int column, int row, int vx, int vy) {
    const int c = column - vx / kTileWidth, r = row - vy / kTileHeight;
    return menuOpen && c >= kFirstColumn && c <= kLastColumn && r >= kFirstRow && r <= kLastRow;
}

void drawMenuPanel(int vx, int vy) {
    // The view is at most (160, 120), so c0 and r0 are at most 4 and the panel lies inside the
    // playfield. The grid is not touched: the next full redraw removes the panel.
    const int c0 = vx / kTileWidth, r0 = vy / kTileHeight;
    for (int r = r0 + 7; r <= r0 + 10; ++r)
        for (int c = c0 + 6; c <= c0 + 11; ++c) drawCell(c, r, kInterior);
    for (int c = c0 + 7; c <= c0 + 11; ++c) {
        drawCell(c, r0 + 6, kTopEdge);
        drawCell(c, r0 + 11, kBottomEdge);
    }
    for (int r = r0 + 7; r <= r0 + 10; ++r) {
        drawCell(c0 + 6, r, kLeftEdge);
        drawCell(c0 + 12, r, kRightEdge);
    }
    drawCell(c0 + 6, r0 + 6, kTopLeft);
    drawCell(c0 + 12, r0 + 6, kTopRight);
    drawCell(c0 + 6, r0 + 11, kBottomLeft);
    drawCell(c0 + 12, r0 + 11, kBottomRight);
    menuOpen = 1;
}
