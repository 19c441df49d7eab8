// The frame driver: timing, view scroll, simulation, composition, overlays, flip, driver keys.
#include "app/frame.h"

#include "app/startup.h"
#include "core/devices.h"
#include "core/keys.h"
#include "core/objects.h"
#include "core/random.h"
#include "core/shared_state.h"
#include "editor/editor_step.h"
#include "editor/palette.h"
#include "game/banner.h"
#include "game/behaviours.h"
#include "game/dying.h"
#include "game/level_setup.h"
#include "game/player.h"
#include "graphics/playfield.h"
#include "graphics/sprites.h"
#include "graphics/view.h"
#include "level/recovery.h"
#include "level/tile_codes.h"
#include "ui/menu.h"
#include "ui/menu_panel.h"
#include "ui/notice.h"

void updateFrameTiming() {
    const uint32_t elapsed = lastTick - prevTick;
    frameFactor = float(elapsed) / 15.0f;
    if (frameFactor > 3) frameFactor = 3;
    prevTick = lastTick;
    lastTick = tickCount();
}

void startWaitKeys() {
    uint8_t keys[256];
    readKeys(keys);
    const bool any = keyIsDown(keys, kKeySpace) || keyIsDown(keys, kKeyLShift) || keyIsDown(keys, kKeyRShift);
    if (startWait == 3 && !any) startWait = 2;
    else if (startWait == 2 && any) startWait = 1;
    else if (startWait == 1 && !any) startWait = 0;
}

// NOTE: a level set-up frees the whole object list, the player included, so the player is
// looked up afresh before every use.
static GameObject* player() { return objectList.head; }

// Esc opens the menu in both modes (the step still runs this frame); then the editor's input
// or the player's movement.
static bool escapeDown() {
    uint8_t keys[256];
    readKeys(keys);
    return keyIsDown(keys, kKeyEsc);
}

static void controlStep(int vx, int vy) {
    if (escapeDown()) drawMenuPanel(vx, vy);
    if (editorMode)
        editorStep();
    else
        updatePlayer(vx, vy);
}

static void runSimulation(int vx, int vy) {
    if (player() && dyingTimer(player()) == 0 && teleportTimer(player()) == 0 && startWait == 0) controlStep(vx, vy);
    if (player() && dyingTimer(player()) > 0) runDying();
    if (player() && teleportTimer(player()) > 0) runTeleport();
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
    scrollView(menuOpen || paletteShown);
    const int vx = viewX, vy = viewY;

    freeRemovedObjects();
    if (!menuOpen) runSimulation(vx, vy);

    composeView(vx, vy);
    if (startWait > 0) {
        // Esc opens the menu during the wait too, in every frame it is down.
        if (escapeDown()) drawMenuPanel(vx, vy);
        drawStartBanner(vx, vy);
    }
    if (editorMode && player()) player()->code = currentTile == kEmptyCode ? nextRandom() % 30 : currentTile;
    // The menu hides the sprites; over the palette the cursor is placed on the screen itself.
    if (!menuOpen) drawSprites(paletteShown ? 0 : vx, paletteShown ? 0 : vy, player());
    if (editorMode && paletteShown) drawPalette();
    drawNotice();
    if (menuOpen) runMenu(vx, vy);

    flipScreen();
    checkSurfaces();
    keepRecoveryFile();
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
