// The death flash, the view shake and the completion banner, drawn over the composed frame.
#include "app/feel.h"

#include <cstdint>
#include <cstring>

#include "core/classic.h"
#include "core/devices.h"
#include "core/objects.h"
#include "core/shared_state.h"  // the feel's rows are the view's
#include "ui/font.h"

namespace {

constexpr float kShakeMs = 250;
constexpr int kFlashFrames = 3;  // long enough to be seen at 60 frames a second, short enough to stay a flash
constexpr int kPlayfieldViewWidth = 632, kScreenHeight = 480;  // the panel keeps the right edge
constexpr int kBallWidth = 20, kBallHeight = 18;
// The view's offsets while it shakes, in turn: a few pixels every way.
constexpr int kShakeX[6] = {3, -3, 2, -2, 3, -1};
constexpr int kShakeY[6] = {-2, 2, 1, -3, 0, 2};

// Fills the ball's round shape with white at playfield position (x, y).
void drawWhiteBall(const SurfaceLock& lock, int x, int y) {
    const uint32_t white = colorRefToPixel(rgb(255, 255, 255), lock.bitsPerPixel);
    const int bytes = lock.bitsPerPixel / 8;
    for (int dy = 0; dy < kBallHeight; ++dy)
        for (int dx = 0; dx < kBallWidth; ++dx) {
            const float ex = (float(dx) + 0.5f - kBallWidth / 2.0f) / (kBallWidth / 2.0f);
            const float ey = (float(dy) + 0.5f - kBallHeight / 2.0f) / (kBallHeight / 2.0f);
            if (ex * ex + ey * ey > 1.0f) continue;
            const int px = x + dx, py = y + dy;
            if (px < 0 || py < 0 || px >= kPlayfieldViewWidth || py >= kScreenHeight) continue;
            uint8_t* p = lock.pixels + py * lock.pitch + px * bytes;
            if (bytes == 2) *reinterpret_cast<uint16_t*>(p) = uint16_t(white);
            else *reinterpret_cast<uint32_t*>(p) = white;
        }
}

// Moves the playfield part of the picture by (dx, dy). The rows and columns that come into view
// hold the edge's own pixels, so the shake never shows black strips at the screen's edges.
void shiftView(const SurfaceLock& lock, int dx, int dy) {
    const int bytes = lock.bitsPerPixel / 8;
    const int rowBytes = kPlayfieldViewWidth * bytes;
    uint8_t row[kPlayfieldViewWidth * 4];
    auto rowAt = [&](int y) { return lock.pixels + y * lock.pitch; };
    auto clampRow = [](int y) { return y < 0 ? 0 : y >= kScreenHeight ? kScreenHeight - 1 : y; };
    if (dy > 0)
        for (int y = kScreenHeight - 1; y >= 0; --y) std::memmove(rowAt(y), rowAt(clampRow(y - dy)), size_t(rowBytes));
    else if (dy < 0)
        for (int y = 0; y < kScreenHeight; ++y) std::memmove(rowAt(y), rowAt(clampRow(y - dy)), size_t(rowBytes));
    if (dx == 0) return;
    const int shift = (dx > 0 ? dx : -dx) * bytes;
    for (int y = 0; y < kScreenHeight; ++y) {
        uint8_t* r = rowAt(y);
        std::memcpy(row, r, size_t(rowBytes));
        if (dx > 0) {
            std::memcpy(r + shift, row, size_t(rowBytes - shift));
            for (int x = 0; x < shift; x += bytes) std::memcpy(r + x, row, size_t(bytes));
        } else {
            std::memcpy(r, row + shift, size_t(rowBytes - shift));
            for (int x = rowBytes - shift; x < rowBytes; x += bytes)
                std::memcpy(r + x, row + rowBytes - bytes, size_t(bytes));
        }
    }
}

}  // namespace

void updateFeel() {
    const GameObject* player = objectList.head;
    const float timer = (player && !editorMode) ? player->p1 : 0.0f;
    // A death starts the timer at 1 (a completion at 100).
    if (!classicMode && feelLastTimer == 0 && timer > 0 && timer < 100) {
        flashFrames = kFlashFrames;
        shakeMs = kShakeMs;
        flashX = player->x;
        flashY = player->y;
    }
    feelLastTimer = timer;
}

void drawFeel(int vx, int vy) {
    if (classicMode) return;
    if (flashFrames > 0 || shakeMs > 0) {
        SurfaceLock lock;
        if (backBuffer->lock(&lock) == kOk) {
            if (flashFrames > 0) drawWhiteBall(lock, int(flashX) - vx, int(flashY) - vy);
            if (shakeMs > 0) {
                shakeStep = (shakeStep + 1) % 6;
                shiftView(lock, kShakeX[shakeStep], kShakeY[shakeStep]);
            }
            backBuffer->unlock();
        }
        if (flashFrames > 0) --flashFrames;
        if (shakeMs > 0) shakeMs -= frameFactor * 15.0f;
    }
}
