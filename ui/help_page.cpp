// The key page: every key of the editor and of play on the dark panel, opened with H. It is drawn
// whole once and then kept: a frame draws again only the rows others wrote since.
#include "ui/help_page.h"

#include <cstdint>

#include "core/classic.h"
#include "core/devices.h"
#include "core/keys.h"
#include "core/shared_state.h"
#include "ui/font.h"

namespace {

// helpState: the page moves through these, one key press each way.
enum HelpState { kClosed, kOpening, kShown, kClosing };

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
    {"f6", "other run's work"},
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
constexpr int kEditorColumn = 16, kPlayColumn = 340, kDoesOffset = 130;
constexpr int kTitleY = 20, kFooterY = 446;
// The backdrop's tiles (opaque, 33 x 30) in rows of 30 pixels; a line of text is 14 pixels high.
constexpr int kBackdropStepX = 33, kBackdropStepY = 30, kBackdropRows = kScreenHeight / kBackdropStepY;
constexpr int kTextHeight = 14;
// The first word of the page's picture source, telling it from other whole-screen pictures.
constexpr uint64_t kKeyPagePicture = 0x4b50;

// Which backdrop rows are drawn again.
using BackdropRows = bool[kBackdropRows];

// Whether a line of text at y reaches into a backdrop row drawn again: then it is drawn again
// too. Drawing a line again where its old pixels still stand changes nothing.
bool reaches(const BackdropRows& rows, int y) {
    for (int r = y / kBackdropStepY; r <= (y + kTextHeight - 1) / kBackdropStepY && r < kBackdropRows; ++r)
        if (rows[r]) return true;
    return false;
}

bool anyKeyDown(const uint8_t keys[256]) {
    for (int i = 0; i < 256; ++i)
        if (keyIsDown(keys, i)) return true;
    return false;
}

template <int N>
void drawColumn(const KeyLine (&lines)[N], int x, const BackdropRows& rows) {
    for (int i = 0; i < N; ++i) {
        const KeyLine& line = lines[i];
        const int y = kTop + kLineStep * i;
        if (!line.keys || !reaches(rows, y)) continue;
        if (!*line.keys) {
            drawMenuItem(line.does, x + 10, y, true);  // a heading stands on the bar
            continue;
        }
        drawMenuItem(line.keys, x, y, false);
        drawMenuItem(line.does, x + kDoesOffset, y, false);
    }
}

void drawCentred(const char* text, int y, bool highlight, const BackdropRows& rows) {
    if (reaches(rows, y)) drawMenuItem(text, (kScreenWidth - textWidth(text)) / 2, y, highlight);
}

// The backdrop rows marked, then every line of text that reaches into them.
void drawPageRows(const BackdropRows& rows) {
    for (int r = 0; r < kBackdropRows; ++r)
        if (rows[r])
            for (int x = 0; x < kScreenWidth; x += kBackdropStepX) drawScreenTile(x, r * kBackdropStepY, kBackdropTile);
    drawCentred("every key", kTitleY, true, rows);
    drawColumn(kEditorLines, kEditorColumn, rows);
    drawColumn(kPlayLines, kPlayColumn, rows);
    drawCentred("press any key to go back", kFooterY, false, rows);
}

}  // namespace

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
    case kOpening:
        if (!any) helpState = kShown;
        return true;
    case kShown:
        if (any) helpState = kClosing;
        return true;
    default:  // kClosing: the closing key does nothing else until it is up
        if (any) return true;
        helpState = kClosed;
        return false;
    }
}

bool helpPageShown() { return !classicMode && (helpState == kOpening || helpState == kShown); }

void drawHelpPage() {
    if (!helpPageShown() || !backBuffer || !TileSurface) return;
    // NOTE: the tile sheet is loaded again only when every surface is restored, the back buffer's
    // rows with it, so the sheet itself is not part of the source: drawing from it stamps it.
    PictureSource source;
    source.words[0] = kKeyPagePicture;
    source.words[1] = uint64_t(reinterpret_cast<uintptr_t>(TileSurface));
    const bool same = sameSource(backBuffer->pictureSource(), source);
    if (same && backBuffer->writeStamp() == backBuffer->pictureStamp()) return;  // as it was drawn
    const uint64_t since = same ? backBuffer->pictureStamp() : 0;
    BackdropRows rows = {};
    for (int y = 0; y < backBuffer->height() && y < kScreenHeight; ++y)
        if (backBuffer->rowStamp(y) > since) rows[y / kBackdropStepY] = true;
    drawPageRows(rows);
    backBuffer->notePictureSource(backBuffer->isLost() == kOk ? source : PictureSource{});
}
