// The cell label: the painted cell's column and row on a bar of its own at the bottom right.
#include "app/cell_label.h"

#include <cstdio>

#include "core/classic.h"
#include "core/shared_state.h"
#include "editor/editor_view.h"
#include "editor/paint_outline.h"
#include "graphics/view.h"
#include "level/grid.h"
#include "ui/font.h"
#include "ui/notice.h"

namespace {
constexpr int kLabelY = 440;   // the notice line's
constexpr int kTopLabelY = 6;  // over the cell the label would hide: the screen's top
constexpr int kGlyphHeight = 14;
constexpr int kNoticeX = 20;           // where the notice's text starts
constexpr int kCap = 10;               // the bar's cap each side of the text
constexpr int kGap = 10;               // at least this much between the notice's bar and the label's
constexpr int kLabelEnd = kViewWidth;  // the label's bar ends where the view does
}  // namespace

void drawCellLabel() {
    if (classicMode || !editorMode || menuOpen || paletteShown) return;
    int x, y;
    screenPoint(&x, &y);
    if (x < 0 || y < 0 || x >= kViewWidth || y >= kViewHeight) return;  // over the bars or the strip
    char text[48];
    std::snprintf(text, sizeof text, "column %d, row %d", paintColumn() + 1, paintRow() + 1);
    const int left = kLabelEnd - kCap - textWidth(text);
    // The label never hides the cell it names: over it, it goes to the screen's top.
    const int cellX = paintColumn() * kTileWidth - viewX, cellY = paintRow() * kTileHeight - viewY;
    const bool overCell =
        cellX + kTileWidth > left - kCap && cellY < kLabelY + kGlyphHeight && cellY + kTileHeight > kLabelY;
    if (overCell) {
        drawMenuItem(text, left, kTopLabelY, true);
        return;
    }
    if (const char* notice = shownNotice())
        if (kNoticeX + textWidth(notice) + kCap + kGap > left - kCap) return;
    drawMenuItem(text, left, kLabelY, true);
}
