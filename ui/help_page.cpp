// The key page: every key of the editor and of play on the dark panel, opened with H.
#include "ui/help_page.h"

#include "core/classic.h"
#include "core/keys.h"
#include "core/shared_state.h"
#include "ui/font.h"

namespace {

// helpState: the page moves through these, one key press each way.
enum HelpState { kClosed, kOpening, kShown, kClosing };

// The keys pointer tells the kind of line: null for a gap, an empty string for a heading, other
// text for a key with its description.
struct KeyLine {
    const char* keys;
    const char* does;
};

// A line with no keys is a heading; one with neither is a gap.
constexpr KeyLine kEditorLines[] = {
    {"", "in the editor"},
    {"right button", "hold: pick a tile"},
    {"left button", "paint the tile"},
    {"wheel", "step through tiles"},
    {"f1 - f4", "tile pages"},
    {"f5", "next background"},
    {"f8", "fill the level"},
    {"f9", "check the level"},
    {"ctrl+z", "undo"},
    {"ctrl+y", "redo"},
    {"ctrl+shift+z", "redo"},
    {"hold space", "whole level"},
    {"tab", "play the level"},
    {"esc", "menu: load, save"},
    {"h", "this page"},
};
constexpr KeyLine kPlayLines[] = {
    {"", "in play"},
    {"space, shift", "start the ball"},
    {"hold them", "bounce faster"},
    {"left, right", "steer"},
    {"v", "chirp"},
    {"tab", "back to editing"},
    {"esc", "menu"},
    {"h", "this page"},
    {nullptr, nullptr},
    {"", "always"},
    {"f12", "quit"},
    {"alt+f4", "quit"},
    {"alt+enter", "full screen"},
    {nullptr, nullptr},
    {"", "load, save level"},
    {"page up/down", "other levels"},
};

constexpr int kBackdropTile = 122;
constexpr int kScreenWidth = 640, kScreenHeight = 480;
constexpr int kTop = 56, kLineStep = 20;
// The offset leaves room for 13 characters of 10 pixels; the longest key names here have 12.
constexpr int kEditorColumn = 16, kPlayColumn = 340, kDoesOffset = 130;

bool anyKeyDown(const uint8_t keys[256]) {
    for (int i = 0; i < 256; ++i)
        if (keyIsDown(keys, i)) return true;
    return false;
}

// N comes from the table itself, so a new line needs no count changed. Rows are 20 pixels apart
// from 56, which lets 19 lines end above the footer at 446.
template <int N>
void drawColumn(const KeyLine (&lines)[N], int x) {
    for (int i = 0; i < N; ++i) {
        const KeyLine& line = lines[i];
        const int y = kTop + kLineStep * i;
        // A gap still uses up its row, since y follows the index. This test must come before the
        // next one, which reads through the pointer.
        if (!line.keys) continue;
        if (!*line.keys) {
            // The 10 pixels make room for the bar's left cap, which drawMenuItem puts one cell
            // before the text.
            drawMenuItem(line.does, x + 10, y, true);  // a heading stands on the bar
            continue;
        }
        drawMenuItem(line.keys, x, y, false);
        drawMenuItem(line.does, x + kDoesOffset, y, false);
    }
}

// "every key" is 90 pixels wide, so it starts at 275. The caps of a highlight add a cell on both
// sides and keep it centred.
void drawCentred(const char* text, int y, bool highlight) {
    drawMenuItem(text, (kScreenWidth - textWidth(text)) / 2, y, highlight);
}

}  // namespace

// Takes at most one step per call, on a fresh keyboard snapshot, round the cycle closed, opening,
// shown, closing.
bool runHelpKeys() {
    if (classicMode) return false;
    uint8_t keys[256];
    readKeys(keys);
    const bool any = anyKeyDown(keys);
    switch (helpState) {
    case kClosed:
        if (menuOpen || !keyIsDown(keys, kKeyH)) return false;
        firstInputSeen = 1;
        helpState = kOpening;
        return true;
    // The H that opened the page is still down on the next calls. Waiting here for all keys to be
    // up keeps it from closing the page at once.
    case kOpening:
        if (!any) helpState = kShown;
        return true;
    case kShown:
        if (any) helpState = kClosing;
        return true;
    // A second key pressed before the first is up prolongs the wait, as it ends only when no key
    // is down.
    default:  // kClosing: the closing key does nothing else until it is up
        if (any) return true;
        helpState = kClosed;
        return false;
    }
}

void drawHelpPage() {
    // While closing, the page is already gone from the screen although runHelpKeys still returns
    // true.
    if (classicMode || (helpState != kOpening && helpState != kShown)) return;
    // The backdrop goes first, as the text is drawn over it with a colour key. The last column
    // starts at 627 and is clipped at 640; the row at 480 lies off the screen and draws nothing.
    for (int y = 0; y <= kScreenHeight; y += 30)
        for (int x = 0; x <= kScreenWidth; x += 33) drawScreenTile(x, y, kBackdropTile);
    drawCentred("every key", 20, true);
    drawColumn(kEditorLines, kEditorColumn);
    drawColumn(kPlayLines, kPlayColumn);
    drawCentred("press any key to go back", 446, false);
}
