// The first start card: a small dark panel with the five things a new level maker needs first.
#include "ui/start_card.h"

#include "core/classic.h"
#include "core/shared_state.h"
#include "graphics/screen_shapes.h"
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
constexpr int kCardLeft = 150, kCardTop = 160, kCardWidth = 340, kPadding = 16;
constexpr ColorRef kCardFill = rgb(18, 20, 34), kCardEdge = rgb(96, 104, 140);

bool levelIsEmpty() {
    for (int c = 0; c < kLevelColumns; ++c)
        for (int r = 0; r < kLevelRows; ++r)
            if ((levelCell(c, r) & 0xFF) != kEmptyCode) return false;
    return true;
}

}  // namespace

void drawStartCard() {
    if (classicMode || firstInputSeen || !editorMode || menuOpen || paletteShown || !levelIsEmpty()) return;
    const int height = 2 * kPadding + kLineStep * (kLineCount - 1) + 14;
    fillScreenRect(kCardLeft, kCardTop, kCardWidth, height, kCardFill);
    outlineScreenRect(kCardLeft, kCardTop, kCardWidth, height, kCardEdge);
    for (int i = 0; i < kLineCount; ++i) drawMenuItem(kCardLines[i], kCardLeft + kPadding + 4, kCardTop + kPadding + kLineStep * i, false);
}
