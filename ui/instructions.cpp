// The instructions page: the whole screen covered with the dark panel tile, twelve lines of text.
#include "ui/instructions.h"

#include "ui/font.h"

// The spaces line the dashes up.
const char* const kInstructionLines[kInstructionLineCount] = {
    "editor instructions",
    "-------------------",
    "",
    "left click  - draw tile",
    "right click - select tile",
    "",
    "esc   - open menu",
    "tab   - switch between editor,game",
    "",
    "f1-f4 - switch tiles",
    "f5    - change background",
    "f8    - fill screen with tile",
};

static constexpr int kBackdropTile = 122;
static constexpr int kScreenWidth = 640, kScreenHeight = 480;

void drawInstructions() {
    // Tiles at the right and bottom edges are clipped to the screen.
    for (int y = 0; y <= kScreenHeight; y += 30)
        for (int x = 0; x <= kScreenWidth; x += 33) drawScreenTile(x, y, kBackdropTile);
    bool first = true;
    for (const char* line : kInstructionLines) {
        printLine(line, first);
        first = false;
    }
}
