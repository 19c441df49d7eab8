// The bitmap font: 10 x 14 glyph cells cut from two rows of the tile sheet, drawn with its colour key.
#include "ui/font.h"

#include <cstring>

#include "core/classic.h"
#include "core/devices.h"
#include "core/text_state.h"
#include "graphics/bitmaps.h"
#include "graphics/tile_sheet.h"
#include "platform/screen.h"

namespace {

constexpr int kGlyphWidth = 10, kGlyphHeight = 14;
constexpr int kRowATop = 420, kRowBTop = 434;
constexpr int kRowBFirst = 46;  // glyphs 46..48 sit at the start of the second row
constexpr int kGlyphRightOfM = 42, kGlyphRightOfW = 43, kGlyphBlock = 44;
constexpr int kWideExtra = 5;  // m and w advance 15 in all
// Our punctuation, in row B after the star from glyph 49 on; the tile sheet's generator lays
// them out in this order.
constexpr const char kSecondRowGlyphs[] = ":+/?!'\"=<>_";
constexpr int kFirstSecondRowGlyph = 49;

void drawGlyphNumber(int glyph, int x, int y) {
    const int left = (glyph < kRowBFirst ? glyph : glyph - kRowBFirst) * kGlyphWidth;
    const int top = glyph < kRowBFirst ? kRowATop : kRowBTop;
    const Rect r{left, top, left + kGlyphWidth, top + kGlyphHeight};
    backBuffer->bltFast(x, y, TileSurface, &r, kBltSrcColorKey);
}

bool isWide(char ch) { return ch == 'm' || ch == 'w'; }
int rightPartOf(char ch) { return ch == 'm' ? kGlyphRightOfM : kGlyphRightOfW; }
bool surfacesReady() { return backBuffer && TileSurface; }

// Draws a string from pen position x; returns the pen after it. The block goes under every
// cell when highlight is set.
int drawRun(const char* text, int x, int y, bool highlight) {
    for (const char* p = text; *p; ++p) {
        if (highlight) drawGlyphNumber(kGlyphBlock, x, y);
        drawGlyph(*p, x, y);
        x += kGlyphWidth;
        if (isWide(*p)) {
            if (highlight) drawGlyphNumber(kGlyphBlock, x, y);
            drawGlyphNumber(rightPartOf(*p), x, y);
            x += kWideExtra;
        }
    }
    return x;
}

}  // namespace

int glyphOf(char ch) {
    if (ch == ' ') return -1;
    if (ch >= 'a' && ch <= 'z') return ch - 'a';
    if (ch >= '0' && ch <= '9') return ch - 22;
    switch (ch) {
    case '-': return 36;
    case '.': return 37;
    case ',': return 38;
    case '%': return 39;
    case '(': return 40;
    case ')': return 41;
    case 'M': return 42;
    case 'W': return 43;
    case 'B': return 44;
    case 'C': return 45;
    case 'D': return 46;
    case 'S': return 47;
    case 'T': return 48;
    default: break;
    }
    if (!classicMode && ch != '\0')
        if (const char* at = std::strchr(kSecondRowGlyphs, ch))
            return kFirstSecondRowGlyph + int(at - kSecondRowGlyphs);
    return 0;  // no glyph of its own: drawn as 'a'
}

bool glyphCell(char ch, int* left, int* top, int* rightPart) {
    const int glyph = glyphOf(ch);
    if (glyph < 0) return false;
    *left = (glyph < kRowBFirst ? glyph : glyph - kRowBFirst) * kGlyphWidth;
    *top = glyph < kRowBFirst ? kRowATop : kRowBTop;
    *rightPart = isWide(ch) ? rightPartOf(ch) * kGlyphWidth : -1;  // the right half's cell in row A
    return true;
}

int textWidth(const char* text) {
    int width = 0;
    for (const char* p = text; *p; ++p) width += isWide(*p) ? kGlyphWidth + kWideExtra : kGlyphWidth;
    return width;
}

void drawGlyph(char ch, int x, int y) {
    const int glyph = glyphOf(ch);
    if (glyph < 0 || !surfacesReady()) return;
    drawGlyphNumber(glyph, x, y);
}

void drawMenuItem(const char* text, int x, int y, bool highlight) {
    if (!surfacesReady()) return;
    if (highlight) drawGlyphNumber(kGlyphBlock, x - kGlyphWidth, y);
    const int end = drawRun(text, x, y, highlight);
    if (highlight) drawGlyphNumber(kGlyphBlock, end, y);
}

void drawNumber(int value, int x, int y, bool highlight) {
    if (!surfacesReady()) return;
    // Only 0..999 reach here; a value outside shows its last three digits (a negative one 000).
    value = value < 0 ? 0 : value % 1000;
    const char digits[4] = {char('0' + value / 100), char('0' + value % 100 / 10), char('0' + value % 10), 0};
    const int end = drawRun(digits, x, y, highlight);
    if (highlight) drawGlyphNumber(kGlyphBlock, end, y);
}

void printLine(const char* text, bool fromTop) {
    if (fromTop) textCursorX = 10, textCursorY = 20;
    if (surfacesReady()) drawRun(text, textCursorX, textCursorY, false);
    textCursorX = 10;
    textCursorY += 20;
}

void drawScreenTile(int x, int y, TileCode code) {
    if (!surfacesReady()) return;
    SetSurfaceColorKey(TileSurface, kYellow);
    if (code == kEmptyCode || isTeleportEntry(code)) return;
    // No background patterns here: 85..100 are cut from the sheet like any other code.
    Rect r = tileSheetRect(code);
    if (x >= kScreenWidth || y >= kScreenHeight || x + kTileWidth <= 0 || y + kTileHeight <= 0) return;
    if (x + kTileWidth > kScreenWidth) r.right -= x + kTileWidth - kScreenWidth;
    if (y + kTileHeight > kScreenHeight) r.bottom -= y + kTileHeight - kScreenHeight;
    if (x < 0) r.left -= x, x = 0;
    if (y < 0) r.top -= y, y = 0;
    backBuffer->bltFast(x, y, TileSurface, &r, kBltSrcColorKey);
}
