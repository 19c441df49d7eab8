// The level picture of the load and save dialogs: each cell the mean colour of its tile, read on demand.
#include "ui/level_preview.h"

#include <algorithm>
#include <cstring>

#include "core/devices.h"
#include "core/dialog_state.h"
#include "graphics/bitmaps.h"
#include "graphics/tile_colours.h"
#include "level/grid.h"
#include "level/level_file.h"
#include "platform/screen.h"

namespace {


void readPreview(const int digits[3], int number) {
    previewNumber = number;
    previewShown = 0;
    if (!tileColoursMeasured()) return;
    char name[14];
    levelFileName(digits, name);
    uint8_t bytes[kLevelFileSize];
    if (readLevelBytes(name, bytes) != 0) return;  // missing, short or unreadable: no picture
    const int background = int(int8_t(bytes[kLevelFileSize - 1]));
    for (int i = 0; i < kLevelColumns * kLevelRows; ++i) previewColours[i] = cellMeanColour(bytes[i], background);
    previewShown = 1;
}

void putPixel(const SurfaceLock& lock, int x, int y, uint32_t value) {
    uint8_t* p = lock.pixels + y * lock.pitch;
    if (lock.bitsPerPixel == 16) {
        const uint16_t v = uint16_t(value);
        std::memcpy(p + 2 * x, &v, sizeof v);
    } else {
        std::memcpy(p + 4 * x, &value, sizeof value);
    }
}

}  // namespace

void forgetLevelPreview() { previewNumber = -1; }

void drawLevelPreview(const int digits[3], int x, int y) {
    const int number = 100 * digits[0] + 10 * digits[1] + digits[2];
    if (number != previewNumber) readPreview(digits, number);
    if (!previewShown || !backBuffer) return;
    SurfaceLock lock;
    if (lockSurface(backBuffer, &lock) != kOk) return;
    const int right = std::min(kScreenWidth, backBuffer->width()), bottom = std::min(kScreenHeight, backBuffer->height());
    for (int py = std::max(y, 0); py < std::min(y + kPreviewHeight, bottom); ++py)
        for (int px = std::max(x, 0); px < std::min(x + kPreviewWidth, right); ++px) {
            const ColorRef c = previewColours[(py - y) / 2 * kLevelColumns + (px - x) / 2];
            putPixel(lock, px, py, colorRefToPixel(c, lock.bitsPerPixel));
        }
    backBuffer->unlock();
}
