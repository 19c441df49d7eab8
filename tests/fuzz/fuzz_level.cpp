// Fuzz target: any bytes as a level file. The real program loads it through the load dialog
// from a temporary folder (too short: refused, and nothing changes), saves it again (the same
// 481 bytes come back), then shows it in the editor, sets it up for play and runs frames with
// keys held, since set-up, the playfield and the behaviours are what read a level's codes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>

#include "app/program.h"
#include "core/shared_state.h"
#include "game/level_setup.h"
#include "graphics/playfield.h"
#include "level/grid.h"
#include "level/level_file.h"
#include "platform/headless/headless_host.h"
#include "platform/input.h"

namespace {

HeadlessHost headless;

// One frame with a key held, or none (0).
void frameWith(uint8_t key) {
    if (key) headless.keyDown(key);
    runUntilFrame();
    if (key) headless.keyUp(key);
}

char folder[] = "/tmp/vorbelline-fuzz-level.XXXXXX";

// The run's folder goes at exit. NOTE: the target works inside it, so the corpus and artifact
// paths given to the fuzzer must be absolute (the Makefile passes them so).
void removeFolder() {
    if (chdir("/") != 0) return;
    std::filesystem::remove_all(folder);
}

bool startOnce() {
    if (!mkdtemp(folder) || chdir(folder) != 0) std::abort();
    std::atexit(removeFolder);
    setHost(&headless);
    return startProgram();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = startOnce();
    if (!started) std::abort();
    if (size > 4096) return 0;  // longer files read only their first 481 bytes

    FILE* f = std::fopen("level_123.lvl", "wb");
    if (!f || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0) std::abort();

    // Into the editor with the load dialog open on 123, the select key up, the latches clear.
    editorMode = 1;
    menuOpen = 1;
    loadDialogOpen = 1;
    saveDialogOpen = instructionsShown = 0;
    loadFailed = levelSaved = levelExists = saveFailed = 0;
    loadDialogCursor = 1;
    loadDialogLatch = 0;
    loadDigits[0] = 1, loadDigits[1] = 2, loadDigits[2] = 3;
    const int before = levelBuffer.cells[0];
    headless.keyDown(kKeyReturn);
    runUntilFrame();
    headless.keyUp(kKeyReturn);
    if (size < size_t(kLevelFileSize)) {
        if (!loadFailed || !menuOpen || levelBuffer.cells[0] != before) std::abort();
        return 0;
    }
    if (loadFailed || menuOpen || !editorMode) std::abort();

    // Saved again, the file holds the same 481 bytes.
    if (writeLevelFile(saveDigits).outcome != SaveOutcome::Saved) std::abort();
    uint8_t again[kLevelFileSize];
    if (readLevelBytes("level_123.lvl", again) != 0 || std::memcmp(again, data, kLevelFileSize) != 0) std::abort();

    // Play it: set-up, the whole picture, and frames with the start key and steering.
    const uint8_t control = size > size_t(kLevelFileSize) ? data[kLevelFileSize] : 0;
    editorMode = 0;
    setUpLevel();
    drawPlayfield();
    frameWith(0);
    frameWith(kKeySpace);
    frameWith(0);
    const uint8_t steer[4] = {kKeyLeft, kKeyRight, kKeySpace, 0};
    for (int i = 0; i < 12; ++i) frameWith(steer[(control >> (2 * (i % 4))) & 3]);
    // And back into the editor, as Tab does.
    editorMode = 1;
    applyLevelBuffer();
    drawPlayfield();
    frameWith(0);
    headless.playedSounds.clear();
    return 0;
}
