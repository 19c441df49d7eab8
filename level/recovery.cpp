// Writing, removing and restoring the recovery file.
#include "level/recovery.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "core/shared_state.h"
#include "core/time_unit.h"
#include "level/level_file.h"
#include "level/stored_level.h"

namespace {

static_assert(sizeof(LevelFileBytes) == kLevelFileSize);

// The bytes last written are compared first, so an unchanged level costs no disk write. They count
// only while recoveryFileWritten is set.
void writeRecovery() {
    uint8_t bytes[kLevelFileSize];
    levelToBytes(bytes);
    if (recoveryFileWritten && std::memcmp(bytes, recoveryFileBytes.bytes, sizeof bytes) == 0) return;
    const int error = replaceFileWith(kRecoveryFileName, bytes, kLevelFileSize);
    if (error) {
        // The level stays in memory; the next attempt may succeed (space freed, folder fixed).
        std::fprintf(stderr, "vorbelline: could not write %s: %s\n", kRecoveryFileName, std::strerror(error));
        // With the flag cleared, the next attempt skips the comparison and writes again.
        recoveryFileWritten = false;
        return;
    }
    std::memcpy(recoveryFileBytes.bytes, bytes, sizeof bytes);
    recoveryFileWritten = true;
}

void removeRecovery() {
    // A file that is already gone counts as removed. After any other error the flag stays set, so
    // a later call tries again.
    if (unlink(kRecoveryFileName) == 0 || errno == ENOENT) recoveryFileWritten = false;
}

}  // namespace

void keepRecoveryFile() {
    if (!levelIsUnsaved()) {
        if (recoveryFileWritten) removeRecovery();
        recoveryEditingMs = 0;
        return;
    }
    // Time in play or in the menu is not counted, but what has accumulated is kept.
    if (!editorMode || menuOpen) return;
    recoveryEditingMs += frameFactor * kTimeUnitMs;
    if (recoveryEditingMs < kRecoveryIntervalMs) return;
    // Reset before the write, so a failed one waits a whole interval before the next try.
    recoveryEditingMs = 0;
    writeRecovery();
}

void finishRecoveryFile() {
    if (levelIsUnsaved())
        writeRecovery();
    else if (recoveryFileWritten)  // only a file this run wrote or restored: never a stranger's
        removeRecovery();
}

bool restoreRecoveryFile() {
    uint8_t bytes[kLevelFileSize];
    if (readLevelBytes(kRecoveryFileName, bytes) != 0) return false;
    levelFromBytes(bytes);
    // Restored bytes are remembered as if written here, so the same level is not written again.
    std::memcpy(recoveryFileBytes.bytes, bytes, sizeof bytes);
    recoveryFileWritten = true;
    return true;
}
