// The level picture of the load and save dialogs: each cell the mean colour of its tile, read on demand.
#include "ui/level_preview.h"

#include <algorithm>
#include <cstdio>

#include "core/classic.h"
#include "core/devices.h"
#include "core/dialog_state.h"
#include "graphics/bitmaps.h"
#include "graphics/screen_shapes.h"
#include "graphics/tile_colours.h"
#include "level/grid.h"
#include "level/level_file.h"
#include "platform/screen.h"
#include "ui/font.h"

namespace {

constexpr int kCellPixels = kPreviewWidth / kLevelColumns;
constexpr int kGlyphHeight = 14, kCountsGap = 4;
constexpr ColorRef kFrameColour = rgb(150, 160, 210);  // the light blue of the panel's rim

void readPreview(const int digits[3], int number) {
    previewNumber = number;
    previewShown = 0;
    previewBalls = previewFruit = 0;
    char name[14];
    levelFileName(digits, name);
    uint8_t bytes[kLevelFileSize];
    // The same test a save makes before it asks to overwrite: missing, short or unreadable is no level.
    if (readLevelBytes(name, bytes) != 0) return;
    previewShown = 1;
    for (int i = 0; i < kLevelColumns * kLevelRows; ++i) {
        previewBalls += isPlayerStart(bytes[i]);
        previewFruit += isCountedBlock(bytes[i]);
    }
    const int background = int(int8_t(bytes[kLevelFileSize - 1]));
    // Before the colours are measured the picture stays dark; the counts are known anyway.
    for (int i = 0; i < kLevelColumns * kLevelRows; ++i)
        previewColours[i] = tileColoursMeasured() ? cellMeanColour(bytes[i], background) : rgb(0, 0, 0);
}

void drawPicture(int x, int y) {
    if (!backBuffer) return;
    SurfaceLock lock;
    if (lockSurface(backBuffer, &lock) != kOk) return;
    const int right = std::min(kScreenWidth, backBuffer->width()),
              bottom = std::min(kScreenHeight, backBuffer->height());
    for (int py = std::max(y, 0); py < std::min(y + kPreviewHeight, bottom); ++py)
        for (int px = std::max(x, 0); px < std::min(x + kPreviewWidth, right); ++px) {
            const ColorRef c = previewColours[(py - y) / kCellPixels * kLevelColumns + (px - x) / kCellPixels];
            setLockedPixel(lock, px, py, colorRefToPixel(c, lock.bitsPerPixel));
        }
    backBuffer->unlock();
}

// A line of text centred on x.
void drawCentred(const char* text, int x, int y) { drawMenuItem(text, x - textWidth(text) / 2, y, false); }

}  // namespace

void forgetLevelPreview() { previewNumber = -1; }

void levelCountsLine(int balls, int counted, char out[32]) {
    std::snprintf(out, 32, "%d ball%s, %d fruit", balls, balls == 1 ? "" : "s", counted);
}

void drawLevelPreview(const int digits[3], int x, int y) {
    if (classicMode) return;
    const int number = 100 * digits[0] + 10 * digits[1] + digits[2];
    if (number != previewNumber) readPreview(digits, number);
    const int middle = x + kPreviewWidth / 2;
    outlineScreenRect(x - kPreviewFrame, y - kPreviewFrame, kPreviewWidth + 2 * kPreviewFrame,
                      kPreviewHeight + 2 * kPreviewFrame, kFrameColour);
    if (!previewShown) {
        drawCentred("no level", middle, y + (kPreviewHeight - kGlyphHeight) / 2);
        return;
    }
    drawPicture(x, y);
    char counts[32];
    levelCountsLine(previewBalls, previewFruit, counts);
    drawCentred(counts, middle, y + kPreviewHeight + kPreviewFrame + kCountsGap);
}
