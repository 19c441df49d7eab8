// The cannot-keep notice, the offer of another run's work and its key.
#include "app/unsaved_work.h"

#include <cerrno>

#include "core/classic.h"
#include "core/keys.h"
#include "core/shared_state.h"
#include "game/level_setup.h"
#include "graphics/playfield.h"
#include "level/recovery.h"
#include "platform/input.h"
#include "ui/notice.h"

namespace {

// Matches the recovery file's write error against the notice on screen, and on F6 replaces the
// edited level with another run's work. Both paths set otherRunWorkOffered, so the offer is made
// at most once and not after F6 has opened the work.
constexpr const char* kCannotKeep[] = {
    "cannot keep unsaved work: disk full",
    "cannot keep unsaved work: folder is read-only",
    "cannot keep unsaved work: folder is gone",
    "cannot keep unsaved work: write failed",
};

const char* cannotKeepText(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT: return kCannotKeep[0];
    case EROFS:
    case EACCES:
    case EPERM: return kCannotKeep[1];
    case ENOENT:
    case ENOTDIR:
    case ESTALE: return kCannotKeep[2];
    default: return kCannotKeep[3];
    }
}

bool showsCannotKeep() {
    // Compares addresses, not characters: a warning is recognised only when shown straight from
    // this array, never from a copy.
    for (const char* text : kCannotKeep)
        if (shownNotice() == text) return true;
    return false;
}

}  // namespace

void showUnsavedWorkNotices() {
    if (classicMode) return;
    if (const int error = recoveryWriteError()) {
        // Kept up while the cause lasts; another notice may speak meanwhile, this one comes back.
        if (!shownNotice() || showsCannotKeep()) showNotice(cannotKeepText(error));
        return;
    }
    // Only a warning from kCannotKeep is cut short; any other notice runs its time.
    if (showsCannotKeep()) noticeMs = 0;  // written again: the warning goes at once
    if (otherRunWork() && !otherRunWorkOffered && !shownNotice()) {
        showNotice("unsaved work of another run: f6 opens it");
        otherRunWorkOffered = 1;
    }
}

void otherRunWorkKeys(const uint8_t keys[256]) {
    const bool down = keyIsDown(keys, kKeyF6);
    const bool pressed = down && !otherRunKeyHeld;
    // Recorded before the early return, so a key already held when work turns up does not open it;
    // F6 must go down anew.
    otherRunKeyHeld = down ? 1 : 0;
    if (classicMode || !pressed || !otherRunWork()) return;
    const OtherRunOpen opened = openOtherRunWork();
    if (opened == OtherRunOpen::Failed) return;
    // Background first, since the tiles are laid over it.
    fillBackground();
    applyLevelBuffer();
    drawPlayfield();
    otherRunWorkOffered = 1;
    showNotice(opened == OtherRunOpen::Swapped ? "unsaved work swapped - f6 swaps back"
                                               : "unsaved work of another run opened");
}
