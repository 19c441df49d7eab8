// The first start card: a small panel, in the menu panel's tiles, with the five things a new level maker needs first.
#include "ui/start_card.h"

#include "core/classic.h"
#include "core/shared_state.h"
#include "level/grid.h"
#include "ui/font.h"

namespace {

constexpr const char* kCardLines[] = {
    "hold the right button for tiles",
    "the left button paints",
    "tab plays and returns",
    "esc is the menu",
    "h shows every key",
};
constexpr int kLineCount = 5, kLineStep = 20;
// The menu panel's tiles, 11 x 5 of them, in the middle of the screen; the text sits where the
// menu's does, 20 right of the panel's edge and 16 below its top.
constexpr int kInterior = 122, kTopEdge = 149, kBottomEdge = 150, kLeftEdge = 138, kRightEdge = 139;
constexpr int kTopLeft = 151, kTopRight = 152, kBottomLeft = 153, kBottomRight = 195;
constexpr int kCardColumns = 11, kCardRows = 5;
constexpr int kCardLeft = (640 - kCardColumns * kTileWidth) / 2, kCardTop = 165;
constexpr int kTextLeft = kCardLeft + 26, kTextTop = kCardTop + 28;

TileCode cardTile(int column, int row) {
    const bool left = column == 0, right = column == kCardColumns - 1;
    const bool top = row == 0, bottom = row == kCardRows - 1;
    if (top) return left ? kTopLeft : right ? kTopRight : kTopEdge;
    if (bottom) return left ? kBottomLeft : right ? kBottomRight : kBottomEdge;
    return left ? kLeftEdge : right ? kRightEdge : kInterior;
}

bool levelIsEmpty() {
    for (int c = 0; c < kLevelColumns; ++c)
        for (int r = 0; r < kLevelRows; ++r)
            if ((levelCell(c, r) & 0xFF) != kEmptyCode) return false;
    return true;
}

}  // namespace

void drawStartCard() {
    if (classicMode || firstInputSeen || !editorMode || menuOpen || paletteShown || !levelIsEmpty()) return;
    for (int r = 0; r < kCardRows; ++r)
        for (int c = 0; c < kCardColumns; ++c)
            drawScreenTile(kCardLeft + c * kTileWidth, kCardTop + r * kTileHeight, cardTile(c, r));
    for (int i = 0; i < kLineCount; ++i) drawMenuItem(kCardLines[i], kTextLeft, kTextTop + kLineStep * i, false);
}
