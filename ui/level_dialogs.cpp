// The load and save dialogs: a "back" row and a three-digit number row, with their message screens.
#include "ui/level_dialogs.h"

#include <cerrno>
#include <sys/stat.h>

#include "core/classic.h"
#include "core/dialog_state.h"
#include "core/keys.h"
#include "level/level_file.h"
#include "sound/sound.h"
#include "ui/font.h"
#include "ui/level_browse.h"
#include "ui/level_load.h"
#include "ui/level_preview.h"

namespace {

// The level picture sits in the middle of the panel under the number row, clear of its text.
constexpr int kPreviewDX = 48, kPreviewDY = 49;

// The state one of the twin dialogs runs on.
struct NumberDialog {
    uint8_t& open;
    int& cursor;
    int& digitCursor;
    int* digits;
    int& latch;
    const char* label;
    void (*action)();
};

// The save dialog's screens follow the result: the confirmation, the failure screen or the
// overwrite question.
void showSaveResult(LevelSaveResult r) {
    switch (r.outcome) {
    case SaveOutcome::Exists: levelExists = 1; return;
    case SaveOutcome::Saved:
    case SaveOutcome::Failed:
        saveError = r.error;
        levelSaved = r.outcome == SaveOutcome::Saved;
        saveFailed = r.outcome == SaveOutcome::Failed;
        return;
    }
}

// The save dialog's number row chosen. The overwrite question comes exactly when the number holds
// a level, by the test the picture makes; a name that holds no level (short, unreadable, a
// folder) is replaced, or refused by the save itself, without the question.
void saveUnderTheDialogsNumber() {
    char name[14];
    levelFileName(saveDigits, name);
    uint8_t bytes[kLevelFileSize];
    struct stat st;
    if (readLevelBytes(name, bytes) == 0) levelExists = 1;
    else if (lstat(name, &st) == 0) showSaveResult(writeLevelFile(saveDigits));
    else showSaveResult(saveLevelFile(saveDigits));  // a new name: asks after all if it appeared meanwhile
}

// Page Up (-1) or Page Down (+1), with our additions; 0 for neither.
int pageKeyDirection(const uint8_t keys[256]) {
    if (classicMode) return 0;
    if (keyIsDown(keys, kKeyPageUp)) return -1;
    if (keyIsDown(keys, kKeyPageDown)) return 1;
    return 0;
}

// Page Up or Down: the number steps to the previous or next level file, and typing starts again
// on the hundreds digit.
void stepToLevelFile(const NumberDialog& d, int direction) {
    const int n = steppedLevelNumber(100 * d.digits[0] + 10 * d.digits[1] + d.digits[2], direction);
    d.digits[0] = n / 100, d.digits[1] = n / 10 % 10, d.digits[2] = n % 10;
    d.digitCursor = 0;
}

// Draws the two rows and handles one keyboard snapshot.
void runNumberDialog(const NumberDialog& d, int x0, int y0) {
    drawMenuItem("back", x0, y0, d.cursor == 0);
    drawMenuItem("-", x0 + 110 + 10 * d.digitCursor, y0 + 30, false);
    drawMenuItem(d.label, x0, y0 + 20, d.cursor == 1);
    drawNumber(100 * d.digits[0] + 10 * d.digits[1] + d.digits[2], x0 + 110, y0 + 20, d.cursor == 1);
    drawLevelPreview(d.digits, x0 + kPreviewDX, y0 + kPreviewDY);

    uint8_t keys[256];
    readKeys(keys);
    if (d.latch) {
        if (!menuKeyDown(keys) && digitKeyDown(keys) < 0 && pageKeyDirection(keys) == 0) d.latch = 0;
        return;
    }
    SoundObject* sound = nullptr;
    if (d.cursor == 0 && selectKeyDown(keys)) {
        d.open = 0;
        d.latch = 1;
        sound = BLEEP10;
    }
    if (keyIsDown(keys, kKeyUp) || keyIsDown(keys, kKeyKp8)) --d.cursor, d.latch = 1, sound = BLEEP1;
    if (keyIsDown(keys, kKeyDown) || keyIsDown(keys, kKeyKp2)) ++d.cursor, d.latch = 1, sound = BLEEP1;
    if (d.cursor == 1) {
        if (selectKeyDown(keys)) {
            d.latch = 1;
            d.action();
            return;  // starting the load or the save makes no sound
        }
        if (const int direction = pageKeyDirection(keys)) {
            stepToLevelFile(d, direction);
            d.latch = 1;
            if (sound) playSound(sound, 0);
            return;  // no digit typed over the number just found
        }
        if (keyIsDown(keys, kKeyLeft)) d.digitCursor = d.digitCursor == 0 ? 2 : d.digitCursor - 1, d.latch = 1;
        if (keyIsDown(keys, kKeyRight)) d.digitCursor = d.digitCursor == 2 ? 0 : d.digitCursor + 1, d.latch = 1;
        const int digit = digitKeyDown(keys);
        if (digit >= 0) {
            d.digits[d.digitCursor] = digit;
            d.digitCursor = (d.digitCursor + 1) % 3;
            d.latch = 1;
        }
    } else {
        if (d.cursor < 0) d.cursor = 1;
        if (d.cursor > 1) d.cursor = 0;
    }
    if (sound) playSound(sound, 0);
}

// A message screen left with a select key: its latch waits for every select key to be up.
// True on the frame the screen is left.
bool leftWithSelect(const uint8_t keys[256], int& latch) {
    if (latch) {
        if (!selectKeyDown(keys)) latch = 0;
        return false;
    }
    if (!selectKeyDown(keys)) return false;
    latch = 1;
    return true;
}

void runLoadFailed(int x0, int y0) {
    drawMenuItem("could not load level", x0, y0, false);
    drawMenuItem("maybe it does", x0, y0 + 30, false);
    drawMenuItem("not exist", x0, y0 + 48, false);
    uint8_t keys[256];
    readKeys(keys);
    if (leftWithSelect(keys, loadFailedLatch)) loadFailed = 0;
}

// The reason of a failed save in two short lines that fit the panel.
void saveFailureLines(int error, const char** first, const char** second) {
    switch (error) {
    case ENOSPC:
    case EDQUOT: *first = "the disk is full", *second = ""; break;
    case EROFS:
    case EACCES:
    case EPERM: *first = "the folder or file", *second = "cannot be written"; break;
    default: *first = "writing the file", *second = "failed"; break;
    }
}

// Shown instead of the confirmation when a save failed; left with a select key.
void runSaveFailed(int x0, int y0) {
    drawMenuItem("could not save level", x0, y0, false);
    const char *first, *second;
    saveFailureLines(saveError, &first, &second);
    drawMenuItem(first, x0, y0 + 30, false);
    drawMenuItem(second, x0, y0 + 48, false);
    uint8_t keys[256];
    readKeys(keys);
    if (leftWithSelect(keys, saveFailedLatch)) saveFailed = 0;
}

void runOverwriteQuestion(int x0, int y0) {
    drawMenuItem("level already exists", x0, y0, false);
    drawMenuItem("overwrite", x0, y0 + 22, false);
    drawMenuItem("no", x0 + 12, y0 + 50, !overwriteYes);
    drawMenuItem("yes", x0 + 52, y0 + 50, overwriteYes);
    uint8_t keys[256];
    readKeys(keys);
    const bool sideways = keyIsDown(keys, kKeyLeft) || keyIsDown(keys, kKeyRight);
    if (overwriteLatch) {
        if (!selectKeyDown(keys) && !sideways) overwriteLatch = 0;
        return;
    }
    if (selectKeyDown(keys)) {
        levelExists = 0;
        overwriteLatch = 1;
        if (overwriteYes) showSaveResult(writeLevelFile(saveDigits));
        overwriteYes = 0;  // every question starts on "no"
    }
    if (sideways) {
        overwriteYes = !overwriteYes;
        overwriteLatch = 1;
    }
}

void runSavedConfirmation(int x0, int y0) {
    drawMenuItem("level saved. ok.", x0, y0, false);
    uint8_t keys[256];
    readKeys(keys);
    if (leftWithSelect(keys, savedLatch)) levelSaved = 0;
}

}  // namespace

void runLoadDialog(int vx, int vy) {
    const int x0 = panelTextX(vx), y0 = panelTextY(vy);
    if (loadFailed) {
        forgetLevelPreview();  // the number row comes back with a fresh look at the file
        return runLoadFailed(x0, y0);
    }
    runNumberDialog(
        {loadDialogOpen, loadDialogCursor, loadDigitCursor, loadDigits, loadDialogLatch, "load level ", loadLevelFile},
        x0, y0);
}

void runSaveDialog(int vx, int vy) {
    const int x0 = panelTextX(vx), y0 = panelTextY(vy);
    // Every screen but the number row forgets the picture: a save may just have changed the file.
    if (levelSaved || saveFailed || levelExists) forgetLevelPreview();
    if (levelSaved) return runSavedConfirmation(x0, y0);
    if (saveFailed) return runSaveFailed(x0, y0);
    if (levelExists) return runOverwriteQuestion(x0, y0);
    runNumberDialog({saveDialogOpen, saveDialogCursor, saveDigitCursor, saveDigits, saveDialogLatch, "save level ",
                     saveUnderTheDialogsNumber},
                    x0, y0);
}
