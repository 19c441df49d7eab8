// Fuzz target: any bytes as the recovery file, in one of four shapes (a regular file, a link to
// one, a folder, a FIFO; chosen by the input's length). The real start-up step restores it only
// when it is a regular file of at least 481 bytes, and then exactly its first 481 bytes; every
// other shape is left alone. Frames run over it, and the end writes the unsaved level back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "app/program.h"
#include "core/shared_state.h"
#include "game/level_setup.h"
#include "graphics/playfield.h"
#include "level/grid.h"
#include "level/level_file.h"
#include "level/recovery.h"
#include "level/stored_level.h"
#include "platform/headless/headless_host.h"

namespace {

HeadlessHost headless;
char folder[64] = "/tmp/vorbelline-fuzz-recovery.XXXXXX";

void removeFolder() {
    if (chdir("/") != 0) return;
    std::filesystem::remove_all(folder);
}

bool startOnce() {
    struct stat st;
    if (stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) && access("/dev/shm", W_OK) == 0)
        std::snprintf(folder, sizeof folder, "/dev/shm/vorbelline-fuzz-recovery.XXXXXX");
    if (!mkdtemp(folder) || chdir(folder) != 0) std::abort();
    std::atexit(removeFolder);
    setHost(&headless);
    return startProgram();
}

void writeFile(const char* name, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(name, "wb");
    if (!f || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0) std::abort();
}

void clearFolder() {
    std::error_code ignored;
    for (const auto& e : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(e.path(), ignored);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = startOnce();
    if (!started) std::abort();
    if (size > 4096) return 0;  // longer files read only their first 481 bytes

    clearFolder();
    const int shape = int(size % 4);
    switch (shape) {
    case 0:
    case 1: writeFile(kRecoveryFileName, data, size); break;
    case 2:
        writeFile("private", data, size);
        if (symlink("private", kRecoveryFileName) != 0) std::abort();
        break;
    case 3:
        if ((size / 4) % 2 ? mkfifo(kRecoveryFileName, 0600) : mkdir(kRecoveryFileName, 0700)) std::abort();
        break;
    }

    // A fresh start's order: the empty level counts as stored, then the recovery step.
    resetRecoveryState();
    for (int& cell : levelBuffer.cells) cell = 34;
    backgroundIndex = 3;
    markLevelStored();
    const RecoveryStart r = openRecoveryFile();
    const bool regular = shape < 2;
    if (r.restored != (regular && size >= size_t(kLevelFileSize))) std::abort();
    if (r.foreignFile != !regular || r.folderShared) std::abort();
    uint8_t bytes[kLevelFileSize];
    if (r.restored) {
        levelToBytes(bytes);
        if (std::memcmp(bytes, data, kLevelFileSize) != 0) std::abort();
        applyLevelBuffer();
        drawPlayfield();
    } else if (levelBuffer.cells[0] != 34) {
        std::abort();
    }
    editorMode = 1;
    menuOpen = 0;
    for (int i = 0; i < 3; ++i) runUntilFrame();
    finishRecoveryFile();
    // Unsaved work is in our file afterwards; the foreign shapes are as they were.
    if (levelIsUnsaved()) {
        levelToBytes(bytes);
        uint8_t stored[kLevelFileSize];
        if (readLevelBytes(recoveryFileName(), stored, false) != 0 || std::memcmp(stored, bytes, kLevelFileSize) != 0)
            std::abort();
    }
    struct stat st;
    if (shape == 2 && (lstat(kRecoveryFileName, &st) != 0 || !S_ISLNK(st.st_mode))) std::abort();
    headless.playedSounds.clear();
    return 0;
}
