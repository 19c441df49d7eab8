// The first start card: a small panel, in the menu panel's tiles, with the five things a new level maker needs first.
#include "ui/start_card.h"

#include "core/classic.h"
#include "core/devices.h"
#include "core/shared_state.h"
#include "graphics/bitmaps.h"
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

// The panel and its lines with the card's top left corner at (left, top) of the drawing target.
void drawCard(int left, int top) {
    for (int r = 0; r < kCardRows; ++r)
        for (int c = 0; c < kCardColumns; ++c)
            drawScreenTile(left + c * kTileWidth, top + r * kTileHeight, cardTile(c, r));
    for (int i = 0; i < kLineCount; ++i)
        drawMenuItem(kCardLines[i], left + kTextLeft - kCardLeft, top + kTextTop - kCardTop + kLineStep * i, false);
}

constexpr int kCardWidth = kCardColumns * kTileWidth, kCardHeight = kCardRows * kTileHeight;

// The card drawn once into a surface of its own, keyed like the tile sheet it comes from: every
// frame then takes one keyed copy of it instead of 55 tiles and five lines of glyphs.
bool prepareCardSurface() {
    if (startCardSurface) return true;
    if (!displayObject || !backBuffer ||
        displayObject->createSurface(kCardWidth, kCardHeight, &startCardSurface) != kOk)
        return false;
    startCardSurface->colorFill(colorRefToPixel(kYellow, startCardSurface->bitsPerPixel()));
    Surface* const screen = backBuffer;
    backBuffer = startCardSurface;  // the tile and text drawing writes to the back buffer
    drawCard(0, 0);
    backBuffer = screen;
    SetSurfaceColorKey(startCardSurface, kYellow);
    return true;
}

}  // namespace

void drawStartCard() {
    if (classicMode || firstInputSeen || !editorMode || menuOpen || paletteShown || !levelIsEmpty()) return;
    if (!prepareCardSurface()) {
        drawCard(kCardLeft, kCardTop);
        return;
    }
    const Rect whole{0, 0, kCardWidth, kCardHeight};
    backBuffer->bltFast(kCardLeft, kCardTop, startCardSurface, &whole, kBltSrcColorKey);
}

void forgetStartCard() {
    if (startCardSurface && displayObject) displayObject->releaseSurface(startCardSurface);
    startCardSurface = nullptr;
}
