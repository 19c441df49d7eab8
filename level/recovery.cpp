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

float editingMs = 0;
bool fileWritten = false;  // what the file holds matches lastWritten
uint8_t lastWritten[kLevelFileSize];

void writeRecovery() {
    uint8_t bytes[kLevelFileSize];
    levelToBytes(bytes);
    if (fileWritten && std::memcmp(bytes, lastWritten, sizeof bytes) == 0) return;
    const int error = replaceFileWith(kRecoveryFileName, bytes, kLevelFileSize);
    if (error) {
        // The level stays in memory; the next attempt may succeed (space freed, folder fixed).
        std::fprintf(stderr, "vorbelline: could not write %s: %s\n", kRecoveryFileName, std::strerror(error));
        fileWritten = false;
        return;
    }
    std::memcpy(lastWritten, bytes, sizeof bytes);
    fileWritten = true;
}

void removeRecovery() {
    if (unlink(kRecoveryFileName) == 0 || errno == ENOENT) fileWritten = false;
}

}  // namespace

void keepRecoveryFile() {
    if (!levelIsUnsaved()) {
        if (fileWritten) removeRecovery();
        editingMs = 0;
        return;
    }
    if (!editorMode || menuOpen) return;
    editingMs += frameFactor * kTimeUnitMs;
    if (editingMs < kRecoveryIntervalMs) return;
    editingMs = 0;
    writeRecovery();
}

void finishRecoveryFile() {
    if (levelIsUnsaved())
        writeRecovery();
    else if (fileWritten)  // only a file this run wrote or restored: never a stranger's
        removeRecovery();
}

bool restoreRecoveryFile() {
    uint8_t bytes[kLevelFileSize];
    if (readLevelBytes(kRecoveryFileName, bytes) != 0) return false;
    levelFromBytes(bytes);
    std::memcpy(lastWritten, bytes, sizeof bytes);
    fileWritten = true;
    return true;
}

void resetRecoveryState() {
    editingMs = 0;
    fileWritten = false;
}
