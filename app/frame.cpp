// The frame driver: timing, view scroll, simulation, composition, overlays, flip, driver keys.
#include "app/frame.h"

#include "app/devices.h"
#include "app/globals.h"
#include "app/random.h"
#include "app/startup.h"
#include "editor/palette.h"
#include "game/banner.h"
#include "game/behaviours.h"
#include "game/dying.h"
#include "game/objects.h"
#include "game/player.h"
#include "graphics/playfield.h"
#include "graphics/sprites.h"
#include "level/setup.h"
#include "ui/menu.h"

namespace {
struct Corner {
    int x, y;
};
constexpr Corner kQuadrantCorners[5] = {{0, 0}, {0, 0}, {160, 0}, {0, 120}, {160, 120}};
}  // namespace

int quadrantOf(float x, float y) {
    const int ix = int(x - 33 - 10), iy = int(y - 30 - 10);
    int quadrant = iy > 225 ? 3 : 1;
    if (ix > 310) quadrant += 1;
    return quadrant;
}

void snapView() {
    const Corner c = kQuadrantCorners[quadrantOf(playerX, playerY)];
    viewX = c.x;
    viewY = c.y;
}

void updateFrameTiming() {
    const uint32_t elapsed = lastTick - prevTick;
    frameFactor = float(elapsed) / 15.0f;
    if (frameFactor > 3) frameFactor = 3;
    prevTick = lastTick;
    lastTick = tickCount();
}

static void stepToward(int* value, int target, int step) {
    if (target == 0 && *value > 0) *value -= step;
    if (target > 0 && *value < target) *value += step;
}

void scrollView() {
    if (menuOpen || paletteShown) return;
    const Corner c = kQuadrantCorners[quadrantOf(playerX, playerY)];
    const int step = editorMode ? 10 : 2;
    stepToward(&viewX, c.x, step);
    stepToward(&viewY, c.y, step);
}

void composeView(int vx, int vy) {
    const Rect r1{vx, vy, 396, 300}, r2{0, vy, vx + 236, 300};
    const Rect r3{vx, 0, 396, vy + 180}, r4{0, 0, vx + 236, vy + 180};
    backBuffer->bltFast(0, 0, gameSurface1, &r1, kBltWait);
    backBuffer->bltFast(396 - vx, 0, gameSurface2, &r2, kBltWait);
    backBuffer->bltFast(0, 300 - vy, gameSurface3, &r3, kBltWait);
    backBuffer->bltFast(396 - vx, 300 - vy, gameSurface4, &r4, kBltWait);
}

void startWaitKeys() {
    uint8_t keys[256];
    readKeys(keys);
    const bool any = keyIsDown(keys, kKeySpace) || keyIsDown(keys, kKeyLShift) || keyIsDown(keys, kKeyRShift);
    if (startWait == 3 && !any) startWait = 2;
    else if (startWait == 2 && any) startWait = 1;
    else if (startWait == 1 && !any) startWait = 0;
}

static GameObject* player() { return objectList.head; }

static void runSimulation(int vx, int vy) {
    if (player() && player()->p1 == 0 && player()->p2 == 0 && startWait == 0) updatePlayer(vx, vy);
    if (player() && player()->p1 > 0) runDying();
    if (player() && player()->p2 > 0) runTeleport();
    if (startWait == 0) updateObjects();
}

static void switchMode() {
    tabHeld = 0;
    editorMode = !editorMode;
    startWait = 0;
    if (!editorMode) {
        setUpLevel();
    } else {
        applyLevelBuffer();
        snapView();
    }
    drawPlayfield();
}

void runFrame() {
    if (editorMode) startWait = 0;
    updateFrameTiming();
    scrollView();
    const int vx = viewX, vy = viewY;

    freeRemovedObjects();
    if (!menuOpen) runSimulation(vx, vy);

    composeView(vx, vy);
    if (startWait > 0) drawStartBanner(vx, vy);
    if (editorMode && player()) player()->code = currentTile == 34 ? nextRandom() % 30 : currentTile;
    if (paletteShown)
        drawSprites(0, 0, player());
    else
        drawSprites(vx, vy, player());
    if (editorMode && paletteShown) drawPalette();
    if (menuOpen) runMenu(vx, vy);

    flipScreen();
    checkSurfaces();
    if (startWait > 0) startWaitKeys();

    uint8_t keys[256];
    readKeys(keys);
    if (keyIsDown(keys, kKeyLAlt) && keyIsDown(keys, kKeyF4)) quitRequested = 1;
    if (quitRequested) {
        quitProgram();
        return;
    }
    if (keyIsDown(keys, kKeyTab) && !menuOpen) {
        tabHeld = 1;
        return;
    }
    if (tabHeld) switchMode();
}
