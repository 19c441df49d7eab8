// The palette's two lines of text: above it the page ("f2 blocks") and the other pages' keys,
// below it the name and role of the tile the cursor picks.
#include "ui/palette_text.h"

#include <string>

#include "core/classic.h"
#include "core/shared_state.h"
#include "graphics/screen_shapes.h"
#include "level/tile_names.h"
#include "ui/font.h"

namespace {

constexpr int kPageCount = 4;
constexpr const char* kPageNames[kPageCount] = {"f1 walls", "f2 blocks", "f3 starts", "f4 backgrounds, gates"};
constexpr const char* kPageKeys[kPageCount] = {"f1", "f2", "f3", "f4"};
// The palette's entries span x 187..367 and y 115..284; its backing reaches 10 further.
constexpr int kPaletteMiddle = 277, kPageLineY = 84, kNameLineY = 300;
constexpr int kScreenWidth = 640;
constexpr ColorRef kBandFill = rgb(18, 20, 34);

// Left edge of a line of this width centred under the palette, kept on the screen.
int centredLeft(int width) {
    int left = kPaletteMiddle - width / 2;
    if (left + width > kScreenWidth - 12) left = kScreenWidth - 12 - width;
    return left < 12 ? 12 : left;
}

}  // namespace

void drawPaletteText() {
    if (classicMode) return;
    const int page = palettePage >= 0 && palettePage < kPageCount ? palettePage : 0;
    std::string others;
    for (int p = 0; p < kPageCount; ++p)
        if (p != page) others += std::string("  ") + kPageKeys[p];
    const int pageWidth = textWidth(kPageNames[page]) + 10, width = pageWidth + textWidth(others.c_str());
    const int left = centredLeft(width);
    fillScreenRect(left - 12, kPageLineY - 3, width + 24, 20, kBandFill);
    drawMenuItem(kPageNames[page], left, kPageLineY, true);
    drawMenuItem(others.c_str(), left + pageWidth, kPageLineY, false);

    const std::string name = tileName(currentTile);
    const int nameWidth = textWidth(name.c_str()), nameLeft = centredLeft(nameWidth);
    fillScreenRect(nameLeft - 8, kNameLineY - 3, nameWidth + 16, 20, kBandFill);
    drawMenuItem(name.c_str(), nameLeft, kNameLineY, false);
}
