// The frame driver: timing, view scroll, simulation, composition, overlays, flip, driver keys.
#include "app/frame.h"

#include "app/cell_label.h"
#include "app/clear_check.h"
#include "app/course.h"
#include "app/feel.h"
#include "app/grid_key.h"
#include "app/settings.h"
#include "app/sound_keys.h"
#include "app/startup.h"
#include "app/unsaved_work.h"
#include "core/classic.h"
#include "core/devices.h"
#include "core/keys.h"
#include "core/objects.h"
#include "core/random.h"
#include "core/shared_state.h"
#include "core/time_unit.h"
#include "editor/editor_step.h"
#include "editor/editor_tools.h"
#include "editor/level_overview.h"
#include "editor/paint_outline.h"
#include "editor/palette.h"
#include "editor/palette_labels.h"
#include "editor/selection.h"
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
#include "sound/music.h"
#include "ui/before_play.h"
#include "ui/help_page.h"
#include "ui/menu.h"
#include "ui/menu_panel.h"
#include "ui/notice.h"
#include "ui/palette_text.h"
#include "ui/start_card.h"

void updateFrameTiming() {
    const uint32_t elapsed = lastTick - prevTick;
    frameFactor = float(elapsed) / kTimeUnitMs;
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

static bool escapeDown() {
    uint8_t keys[256];
    readKeys(keys);
    return keyIsDown(keys, kKeyEsc);
}

// Esc opens the menu. Under --classic in every frame it is down; with our additions once a
// press (the key that opened or closed the menu must be up first), on its first entry.
static void escapeOpensMenu(int vx, int vy) {
    if (!escapeDown()) return;
    if (!classicMode) {
        if (menuOpen || escapeLatch) return;
        escapeLatch = 1;
        menuCursor = 0;
    }
    drawMenuPanel(vx, vy);
}

// Esc opens the menu (the step still runs this frame); then the editor's input or the player's
// movement.
static void controlStep(int vx, int vy) {
    // Esc that drops the editor's floating cells opens no menu until it is let go.
    if (!editorEscapeTaken()) escapeOpensMenu(vx, vy);
    if (editorMode) editorStep();
    else updatePlayer(vx, vy);
    if (const char* text = takeToolNotice()) showNotice(text);
}

// A key of the user's (not one a found way plays) or, in the editor step, a mouse button or
// the wheel.
static bool userInputDown() {
    uint8_t keys[256];
    readUserKeys(keys);
    for (int i = 0; i < 256; ++i)
        if (keyIsDown(keys, i)) return true;
    return mouseInputDown != 0;
}

static void runSimulation(int vx, int vy) {
    if (player() && dyingTimer(player()) == 0 && teleportTimer(player()) == 0 && startWait == 0) controlStep(vx, vy);
    beforeCompletionEnds();  // a course's next level is put in place for the set-up
    if (player() && dyingTimer(player()) > 0) runDying();
    if (player() && teleportTimer(player()) > 0) runTeleport();
    if (startWait == 0) updateObjects();
}

static void switchMode() {
    tabHeld = 0;
    editorMode = !editorMode;
    startWait = 0;
    if (!editorMode) {
        editorViewX = viewX;
        editorViewY = viewY;
        setUpLevel();
        noticeBeforePlay();
    } else {
        applyLevelBuffer();
        snapView();
        if (!classicMode) viewX = editorViewX, viewY = editorViewY;  // the editor's view as it was left
    }
    drawPlayfield();
}

void startTestPlay() {
    if (editorMode) switchMode();
}

// The picture of the frame: the view, the banner, the sprites and overlays, then the flip;
// and the recovery file kept current. The key page and the whole-level view cover the whole
// screen and are kept while they stay the same: the view, the sprites and the outlines are not
// drawn under them, only the banner and the feel, whose motion goes on unseen (the cover then
// draws again the rows they wrote).
static void drawAndShowFrame(int vx, int vy, bool helpUp) {
    const bool keyPage = helpPageShown();
    const bool overview = !keyPage && levelOverviewWanted();
    const bool viewShown = !keyPage && !overview;
    if (viewShown) composeView(vx, vy, gridWanted());
    if (startWait > 0) {
        // Esc opens the menu during the wait too.
        if (!helpUp) escapeOpensMenu(vx, vy);
        drawStartBanner(vx, vy);
    }
    if (viewShown) {
        if (editorMode && paletteShown) drawPaletteBacking();
        // The menu hides the sprites; over the palette the cursor is placed on the screen itself.
        const int ox = paletteShown ? 0 : vx, oy = paletteShown ? 0 : vy;
        if (!menuOpen && eraserCursorShown() && player()) drawCrossedCell(int(player()->x) - ox, int(player()->y) - oy);
        else if (!menuOpen) drawSprites(ox, oy, player());
    }
    drawFeel(vx, vy);
    drawCourseScreens(vx, vy);
    if (viewShown) {
        if (!paletteShown) drawClearCheckOutlines(vx, vy);
        if (editorMode && paletteShown) {
            drawPalette();
            drawPaletteHover();
            drawPaletteText();
        }
        drawPaintOutline(vx, vy);
        drawToolMarks(vx, vy);
    }
    if (overview) drawLevelOverview(vx, vy);
    drawStartCard();
    drawHelpPage();
    drawNotice();
    if (viewShown) drawCellLabel();
    if (menuOpen) runMenu(vx, vy);

    flipScreen();
    checkSurfaces();
    keepRecoveryFile();
    showUnsavedWorkNotices();
}

// pictureOn is 0 while runFrameUnseen runs: nothing is composed, drawn or presented, no recovery file is
// kept and Esc opens no menu during the start wait; the simulation and the driver keys run as
// in every frame.
void runFrameUnseen() {
    pictureOn = 0;
    runFrame();
    pictureOn = 1;
}

void runFrame() {
    if (!classicMode) releaseLatch(&escapeLatch, escapeDown());
    clearCheckFrame();
    courseFrame();
    if (editorMode) startWait = 0;
    updateFrameTiming();
    scrollView(menuOpen || paletteShown);
    int vx = viewX, vy = viewY;

    freeRemovedObjects();
    // The key page holds the game still while it is up, as the menu does.
    // So does the course's table.
    const bool helpUp = runCourseTable() || runHelpKeys();
    mouseInputDown = 0;  // the editor step reads the mouse
    if (!menuOpen && !helpUp) {
        runSimulation(vx, vy);
        runPlayClock();
    }
    // The editor's own view moves in its step, before the cursor is placed on it: the frame
    // shows the view the cursor was placed on.
    if (editorMode && !classicMode) vx = viewX, vy = viewY;
    updateFeel();
    noteNoticeInput(userInputDown());

    // The editor's cursor shows the selected tile (under --classic a random one for the empty
    // tile; else the crossed-out cell is drawn for it).
    if (editorMode && player())
        player()->code = currentTile == kEmptyCode && classicMode ? nextRandom() % 30 : currentTile;
    if (pictureOn) drawAndShowFrame(vx, vy, helpUp);
    if (startWait > 0 && !helpUp) startWaitKeys();

    uint8_t keys[256];
    readKeys(keys);
    soundKeys(keys);
    if (editorMode && !menuOpen && !helpUp) {
        otherRunWorkKeys(keys);
        gridKey(keys);
    }
    updateMusic();
    keepWindowChoice();
    if (keyIsDown(keys, kKeyLAlt) && keyIsDown(keys, kKeyF4)) quitRequested = 1;
    if (quitRequested) {
        quitProgram();
        return;
    }
    if (keyIsDown(keys, kKeyTab) && !menuOpen && !helpUp) {
        tabHeld = 1;
        return;
    }
    if (tabHeld) switchMode();
}
