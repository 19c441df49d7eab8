// The key page: every key of the editor and of play on the dark panel, opened with H. It is drawn
// whole once and then kept: a frame draws again only the rows others wrote since.
#include "ui/help_page.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "core/classic.h"
#include "core/devices.h"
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

// A line with no keys is a heading; one with neither is a gap. Two pages of two columns each;
// a column's meanings start a gap right of its widest key, and the right column a gap right of
// the left one's widest meaning.
constexpr KeyLine kEditorLines[] = {
    {"", "in the editor"},
    {"left button", "paint"},
    {"right button", "hold: palette"},
    {"wheel", "next tile code"},
    {"f1 - f4", "tile pages"},
    {"f5", "next background"},
    {"f6", "other work"},
    {"f8", "fill the level"},
    {"f9", "check the level"},
    {"ctrl+z", "undo"},
    {"ctrl+y", "redo"},
    {"ctrl+shift+z", "redo"},
    {"hold space", "whole level"},
    {"tab", "play the level"},
    {"esc", "menu: files"},
    {"h", "this page"},
};
constexpr KeyLine kToolLines[] = {
    {"", "tools"},
    {"b", "brush"},
    {"l", "line"},
    {"r", "rectangle"},
    {"shift (r)", "outline only"},
    {"f", "bucket fill"},
    {"s", "select"},
    {"ctrl+c", "copy"},
    {"ctrl+x", "cut"},
    {"ctrl+v", "paste"},
    {"click", "place the paste"},
    {"esc", "drop the paste"},
    {"x, y", "flip the paste"},
    {"delete", "clear selection"},
    {"drag inside", "move selection"},
    {"ctrl+l", "copy level link"},
};
constexpr KeyLine kViewAndPlayLines[] = {
    {"", "the view"},
    {"arrows", "scroll"},
    {"screen edge", "scroll (hold)"},
    {"middle drag", "scroll"},
    {"middle click", "pick that tile"},
    {"g", "grid on, off"},
    {nullptr, nullptr},
    {"", "in play"},
    {"space, shift", "start the ball"},
    {"hold them", "bounce faster"},
    {"left, right", "steer"},
    {"v", "chirp"},
    {"tab", "to the editor"},
    {"esc", "menu"},
    {"h", "this page"},
};
constexpr KeyLine kEverywhereLines[] = {
    {"", "always"},
    {"m", "music on, off"},
    {"minus, plus", "volume"},
    {"f12, alt+f4", "quit"},
    {"alt+enter", "full screen"},
    {nullptr, nullptr},
    {"", "menus"},
    {"up, down", "move"},
    {"return, space", "choose"},
    {"esc", "back one step"},
    {"page up/down", "other levels"},
    {"0 - 9", "level number"},
    {nullptr, nullptr},
    {"", "game controller"},
    {"stick, d-pad", "steer, menus"},
    {"a", "space"},
    {"start", "esc"},
    {"back", "tab"},
};

struct Column {
    const KeyLine* lines;
    int count;
};
constexpr Column kColumns[kHelpPages][2] = {
    {{kEditorLines, int(std::size(kEditorLines))}, {kToolLines, int(std::size(kToolLines))}},
    {{kViewAndPlayLines, int(std::size(kViewAndPlayLines))}, {kEverywhereLines, int(std::size(kEverywhereLines))}},
};
constexpr const char* kTitles[kHelpPages] = {"every key (1 of 2)", "every key (2 of 2)"};

constexpr int kBackdropTile = 122;
constexpr int kScreenWidth = 640, kScreenHeight = 480;
constexpr int kLeftColumn = 10;
// Three glyphs between a key and its meaning and between the columns: a word space is one, so
// at two a long key still read on into its meaning.
constexpr int kTop = 56, kLineStep = 20, kKeyGap = 30, kColumnGap = 30;
constexpr int kTitleY = 20, kFooterY = 446;
// The backdrop's tiles (opaque, 33 x 30) in rows of 30 pixels; a line of text is 14 pixels high.
constexpr int kBackdropStepX = 33, kBackdropStepY = 30, kBackdropRows = kScreenHeight / kBackdropStepY;
constexpr int kTextHeight = 14;
// The first word of the page's picture source, telling it from other whole-screen pictures.
constexpr uint64_t kKeyPagePicture = 0x4b50;

// Where a column's meanings start: a gap right of its widest key.
int doesOffset(const Column& column) {
    int widest = 0;
    for (int i = 0; i < column.count; ++i)
        if (column.lines[i].keys) widest = std::max(widest, textWidth(column.lines[i].keys));
    return widest + kKeyGap;
}

// Where the right column starts: a gap right of the left column's widest meaning.
int rightColumnX(const Column& left) {
    int widest = 0;
    for (int i = 0; i < left.count; ++i)
        if (left.lines[i].keys && *left.lines[i].keys) widest = std::max(widest, textWidth(left.lines[i].does));
    return kLeftColumn + doesOffset(left) + widest + kColumnGap;
}

// Every text of a page where it is drawn (a highlighted one with its caps), in drawing order.
template <typename Visit>
void layOut(int page, Visit visit) {
    visit(HelpText{(kScreenWidth - textWidth(kTitles[page])) / 2, kTitleY, textWidth(kTitles[page]), true,
                   kTitles[page]});
    const int columnX[2] = {kLeftColumn, rightColumnX(kColumns[page][0])};
    for (int side = 0; side < 2; ++side) {
        const Column& column = kColumns[page][side];
        const int x = columnX[side], offset = doesOffset(column);
        for (int i = 0; i < column.count; ++i) {
            const KeyLine& line = column.lines[i];
            const int y = kTop + kLineStep * i;
            if (!line.keys) continue;
            if (!*line.keys) {
                visit(HelpText{x + 10, y, textWidth(line.does), true, line.does});  // on the bar
                continue;
            }
            visit(HelpText{x, y, textWidth(line.keys), false, line.keys});
            visit(HelpText{x + offset, y, textWidth(line.does), false, line.does});
        }
    }
    const char* footer = "page up, page down: the other page - other keys: back";
    visit(HelpText{(kScreenWidth - textWidth(footer)) / 2, kFooterY, textWidth(footer), false, footer});
}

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

// The backdrop rows marked, then every line of text that reaches into them.
void drawPageRows(const BackdropRows& rows) {
    for (int r = 0; r < kBackdropRows; ++r)
        if (rows[r])
            for (int x = 0; x < kScreenWidth; x += kBackdropStepX) drawScreenTile(x, r * kBackdropStepY, kBackdropTile);
    layOut(helpPage, [&](const HelpText& t) {
        if (reaches(rows, t.y)) drawMenuItem(t.text, t.x, t.y, t.highlight);
    });
}

}  // namespace

std::vector<HelpText> helpPageTexts(int page) {
    std::vector<HelpText> texts;
    layOut(page, [&](const HelpText& t) { texts.push_back(t); });
    return texts;
}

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
        helpPage = 0;
        return true;
    case kOpening:
        if (!any) helpState = kShown;
        return true;
    case kShown:
        // Page Up and Page Down turn to the other page (once every key is up again, the next
        // key acts); any other key closes it.
        if (keyIsDown(keys, kKeyPageUp) || keyIsDown(keys, kKeyPageDown)) {
            helpPage = keyIsDown(keys, kKeyPageDown) ? 1 : 0;
            helpState = kOpening;
        } else if (any) {
            helpState = kClosing;
        }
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
    source.words[2] = helpPage;
    const bool same = sameSource(backBuffer->pictureSource(), source);
    if (same && backBuffer->writeStamp() == backBuffer->pictureStamp()) return;  // as it was drawn
    const uint64_t since = same ? backBuffer->pictureStamp() : 0;
    BackdropRows rows = {};
    for (int y = 0; y < backBuffer->height() && y < kScreenHeight; ++y)
        if (backBuffer->rowStamp(y) > since) rows[y / kBackdropStepY] = true;
    drawPageRows(rows);
    backBuffer->notePictureSource(backBuffer->isLost() == kOk ? source : PictureSource{});
}
