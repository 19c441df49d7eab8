// Fuzz target: any 481 bytes as the level being played. Set-up, the whole picture and frames with
// the start key and steering held as the byte after the level says, then back into the editor:
// set-up, the playfield and the behaviours are what read a level's codes. (The file code that
// brings such bytes in is fuzz_level.)
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "app/program.h"
#include "core/shared_state.h"
#include "game/level_setup.h"
#include "graphics/playfield.h"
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

// The level being played is unsaved work, which the program keeps in a recovery file in the
// current folder: the run works in a folder of its own, gone at exit. NOTE: so the corpus and
// artifact paths given to the fuzzer must be absolute (the Makefile passes them so).
char folder[64] = "/tmp/vorbelline-fuzz-play.XXXXXX";

void removeFolder() {
    if (chdir("/") != 0) return;
    std::filesystem::remove_all(folder);
}

bool startOnce() {
    struct stat st;  // memory-backed where there is one: the recovery file's flushes cost nothing
    if (stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) && access("/dev/shm", W_OK) == 0)
        std::snprintf(folder, sizeof folder, "/dev/shm/vorbelline-fuzz-play.XXXXXX");
    if (!mkdtemp(folder) || chdir(folder) != 0) std::abort();
    std::atexit(removeFolder);
    setHost(&headless);
    return startProgram();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = startOnce();
    if (!started) std::abort();
    if (size < size_t(kLevelFileSize) || size > size_t(kLevelFileSize) + 8) return 0;
    levelFromBytes(data);
    const uint8_t control = size > size_t(kLevelFileSize) ? data[kLevelFileSize] : 0;
    editorMode = 0;
    menuOpen = 0;
    setUpLevel();
    drawPlayfield();
    frameWith(0);
    frameWith(kKeySpace);
    frameWith(0);
    const uint8_t steer[4] = {kKeyLeft, kKeyRight, kKeySpace, 0};
    for (int i = 0; i < 12; ++i) frameWith(steer[(control >> (2 * (i % 4))) & 3]);
    editorMode = 1;
    applyLevelBuffer();
    drawPlayfield();
    frameWith(0);
    headless.playedSounds.clear();
    return 0;
}
