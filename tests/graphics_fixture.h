// Test fixture for the graphics routines: a 16-bit display with small synthetic art.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "core/devices.h"
#include "core/shared_state.h"
#include "level/grid.h"
#include "platform/display.h"
#include "platform/headless/headless_host.h"

constexpr uint16_t kYellow16 = 0xFFE0;
constexpr uint16_t kUntouchedPixel = 0x0841;  // a mark for pixels nothing should draw over

// Sets up TileSurface, backgroundSurface, the four quadrant surfaces and backBuffer in their
// real sizes, fills the sheet and the patterns with noise (so a wrong rectangle never matches)
// and puts the shared state back to its start values afterwards.
class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        setHost(&testHost);
        resetSharedState();
        clearLevelData();
        ASSERT_EQ(createDisplay(&display), kOk);
        ASSERT_EQ(display->setDisplayMode(640, 480, 16), kOk);
        Surface* front = nullptr;
        ASSERT_EQ(display->createPrimarySurface(&front), kOk);
        ASSERT_EQ(display->getAttachedSurface(front, &backBuffer), kOk);
        ASSERT_EQ(display->createSurface(463, 449, &TileSurface), kOk);
        ASSERT_EQ(display->createSurface(396, 360, &backgroundSurface), kOk);
        for (Surface** s : {&gameSurface1, &gameSurface2, &gameSurface3, &gameSurface4})
            ASSERT_EQ(display->createSurface(396, 300, s), kOk);
        fillNoise(TileSurface, 1);
        fillNoise(backgroundSurface, 2);
        paintTile(34, 0, 0, 33, 30, kYellow16);  // as in the real sheet: the empty tile is all key
        editorMode = 1;
        menuOpen = 0;
        setBackground(3);
    }

    void TearDown() override {
        releaseDisplayObject(display);
        TileSurface = backgroundSurface = backBuffer = nullptr;
        gameSurface1 = gameSurface2 = gameSurface3 = gameSurface4 = nullptr;
        resetSharedState();
        clearLevelData();
        setHost(nullptr);
    }

    // Pseudo-random pixels that are never the key colour, black or kUntouchedPixel.
    static void fillNoise(Surface* s, uint32_t seed) {
        uint32_t state = seed;
        for (int y = 0; y < s->height(); ++y)
            for (int x = 0; x < s->width(); ++x) {
                state = state * 1664525u + 1013904223u;
                uint16_t v = uint16_t(state >> 16);
                s->setPixelAt(x, y, v == kYellow16 || v == 0 || v == kUntouchedPixel ? 0x1234 : v);
            }
    }

    // Paints a rectangle inside tile `code` of the sheet.
    static void paintTile(int code, int x0, int y0, int x1, int y1, uint16_t value) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) TileSurface->setPixelAt(code % 14 * 33 + x, code / 14 * 30 + y, value);
    }

    static void setBackground(int index) {
        backgroundIndex = index;
        backgroundOriginX = index % 4 * 99;
        backgroundOriginY = index / 4 * 90;
    }

    // True when the w x h rectangles at (ax, ay) of a and (bx, by) of b hold the same pixels.
    static bool sameRect(const Surface* a, int ax, int ay, const Surface* b, int bx, int by, int w, int h) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (a->pixelAt(ax + x, ay + y) != b->pixelAt(bx + x, by + y)) return false;
        return true;
    }

    // The number of pixels of s that are not `value`.
    static int pixelsNot(const Surface* s, uint32_t value) {
        int n = 0;
        for (int y = 0; y < s->height(); ++y)
            for (int x = 0; x < s->width(); ++x) n += s->pixelAt(x, y) != value;
        return n;
    }

    HeadlessHost testHost;
    Display* display = nullptr;
};
