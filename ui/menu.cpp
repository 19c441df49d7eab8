// The in-game menu: five entries on the panel, moved with Up and Down, chosen with a select key.
#include "ui/menu.h"

#include "core/classic.h"
#include "core/keys.h"
#include "core/shared_state.h"
#include "game/level_setup.h"
#include "graphics/playfield.h"
#include "sound/sound.h"
#include "ui/course_screens.h"
#include "ui/font.h"
#include "ui/instructions.h"
#include "ui/level_dialogs.h"
#include "ui/level_preview.h"

namespace {

enum Entry { kBack, kLoad, kSave, kInstructions, kQuit, kCourse };
struct MenuEntry {
    const char* label;
    Entry entry;
};
constexpr MenuEntry kClassicEntries[] = {{"back", kBack},
                                         {"load level", kLoad},
                                         {"save level", kSave},
                                         {"instructions", kInstructions},
                                         {"quit editor", kQuit}};
// With our additions the course comes before the last entry.
constexpr MenuEntry kEntries[] = {{"back", kBack},          {"load level", kLoad},
                                  {"save level", kSave},    {"instructions", kInstructions},
                                  {"play course", kCourse}, {"quit editor", kQuit}};

int entryCount() { return classicMode ? 5 : 6; }
const MenuEntry& entryAt(int i) { return classicMode ? kClassicEntries[i] : kEntries[i]; }

void closeMenu() {
    if (editorMode) applyLevelBuffer();
    menuOpen = 0;
    drawPlayfield();  // takes the panel away
    menuKeyLatch = 1;
}

// Acts on the entry under the cursor.
void choose() {
    switch (entryAt(menuCursor).entry) {
    case kBack: closeMenu(); break;
    case kLoad:
        loadDialogOpen = 1;
        menuKeyLatch = 1;
        break;
    case kSave:
        saveDialogOpen = 1;
        menuKeyLatch = 1;
        break;
    case kInstructions:
        instructionsShown = 1;
        menuKeyLatch = 1;
        break;
    case kQuit:
        quitRequested = 1;  // the program ends at the end of this frame; no latch
        break;
    case kCourse:
        courseRequested = 1;  // the course starts at the next frame's beginning
        closeMenu();
        break;
    }
}

// Esc goes back one step: a dialog's message screen or question to its number row, a dialog or
// the instructions to the menu, the menu to where it was opened. Each screen's latch is set as
// its own way back sets it, so the keys still down do nothing on the screen it comes back to.
void stepBack() {
    if (loadDialogOpen) {
        if (loadFailed) loadFailed = 0, loadFailedLatch = 1;
        else loadDialogOpen = 0, loadDialogLatch = 1;
    } else if (saveDialogOpen) {
        if (levelSaved) levelSaved = 0, savedLatch = 1;
        else if (saveFailed) saveFailed = 0, saveFailedLatch = 1;
        else if (levelExists) levelExists = 0, overwriteYes = 0, overwriteLatch = 1;
        else saveDialogOpen = 0, saveDialogLatch = 1;
    } else if (instructionsShown) {
        instructionsShown = 0;
        menuKeyLatch = 1;
    } else {
        closeMenu();
    }
}

// With our additions, a press of Esc steps back (once: it must be up before it acts again).
void escapeStepsBack() {
    if (classicMode) return;
    uint8_t keys[256];
    readKeys(keys);
    if (!keyIsDown(keys, kKeyEsc) || escapeLatch) return;
    escapeLatch = 1;
    stepBack();
    playSound(BLEEP10, 0);
}

}  // namespace

void runMenu(int vx, int vy) {
    escapeStepsBack();  // the screen it comes back to is drawn in this frame, its keys latched
    if (!menuOpen) return;
    if (courseActive && !classicMode) return runCourseQuestion(vx, vy);
    if (loadDialogOpen) return runLoadDialog(vx, vy);
    if (saveDialogOpen) return runSaveDialog(vx, vy);
    forgetLevelPreview();  // a dialog opened from here reads its file afresh

    const int x0 = panelTextX(vx), y0 = panelTextY(vy);
    if (instructionsShown) {
        drawInstructions();
    } else {
        for (int i = 0; i < entryCount(); ++i) drawMenuItem(entryAt(i).label, x0, y0 + 20 * i, i == menuCursor);
    }

    uint8_t keys[256];
    readKeys(keys);
    const bool anyMenuKey = menuKeyDown(keys);
    if (instructionsShown) {
        if (menuKeyLatch) {
            if (!anyMenuKey) menuKeyLatch = 0;
        } else if (anyMenuKey) {
            menuKeyLatch = 1;
            instructionsShown = 0;
        }
        return;
    }
    if (menuKeyLatch) {
        if (!anyMenuKey) menuKeyLatch = 0;
        return;
    }
    enum { kNoSound, kSelectSound, kMoveSound } sound = kNoSound;
    if (selectKeyDown(keys)) {
        choose();
        sound = kSelectSound;
    }
    if (keyIsDown(keys, kKeyUp) || keyIsDown(keys, kKeyKp8)) {
        --menuCursor;
        menuKeyLatch = 1;
        sound = kMoveSound;
    }
    if (keyIsDown(keys, kKeyDown) || keyIsDown(keys, kKeyKp2)) {
        ++menuCursor;  // with Up held too the cursor stays
        menuKeyLatch = 1;
        sound = kMoveSound;
    }
    if (menuCursor < 0) menuCursor = entryCount() - 1;
    if (menuCursor >= entryCount()) menuCursor = 0;
    if (sound != kNoSound) playSound(sound == kSelectSound ? BLEEP10 : BLEEP1, 0);
}
