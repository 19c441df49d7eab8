// The instructions page: the whole screen covered with the dark panel tile, twelve lines of text.
#include "ui/instructions.h"

#include "level/grid.h"
#include "platform/screen.h"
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

static constexpr int kBackdropTile = kPanelCode;

void drawInstructions() {
    // Tiles at the right and bottom edges are clipped to the screen.
    for (int y = 0; y <= kScreenHeight; y += kTileHeight)
        for (int x = 0; x <= kScreenWidth; x += kTileWidth) drawScreenTile(x, y, kBackdropTile);
    bool first = true;
    for (const char* line : kInstructionLines) {
        printLine(line, first);
        first = false;
    }
}
