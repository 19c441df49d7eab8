// Fuzz target: any bytes as a level file, through the real file code. The dialogs' preview draws
// it; the load dialog loads it (too short: refused, and nothing changes) from a memory-backed
// folder; both real saves write it again, the overwrite and the save to a new number, and the
// same 481 bytes come back; set-up for play and the editor's copy read its codes. Playing it is
// fuzz_play, so that this target runs over a thousand inputs a second.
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
#include "platform/headless/headless_host.h"
#include "platform/input.h"
#include "ui/level_preview.h"

namespace {

HeadlessHost headless;

// NOTE: in /dev/shm where there is one: the saves flush to the disk, which on tmpfs costs
// nothing, so the target keeps the real save code at full speed.
char folder[64] = "/tmp/vorbelline-fuzz-level.XXXXXX";

// The run's folder goes at exit. NOTE: the target works inside it, so the corpus and artifact
// paths given to the fuzzer must be absolute (the Makefile passes them so).
void removeFolder() {
    if (chdir("/") != 0) return;
    std::filesystem::remove_all(folder);
}

bool startOnce() {
    struct stat st;
    if (stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) && access("/dev/shm", W_OK) == 0)
        std::snprintf(folder, sizeof folder, "/dev/shm/vorbelline-fuzz-level.XXXXXX");
    if (!mkdtemp(folder) || chdir(folder) != 0) std::abort();
    std::atexit(removeFolder);
    setHost(&headless);
    return startProgram();
}

}  // namespace

// NOTE: memcpy's range checks off for this target only. The load redraws the whole playfield in
// small row copies, and checking each of them took most of the time (the target ran at a third of
// its speed). The code's own loads and stores stay checked, and fuzz_play and the sanitizer test
// run check the same copies with memcpy checked.
extern "C" const char* __asan_default_options() { return "replace_intrin=0"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = startOnce();
    if (!started) std::abort();
    if (size > 4096) return 0;  // longer files read only their first 481 bytes

    FILE* f = std::fopen("level_123.lvl", "wb");
    if (!f || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0) std::abort();

    // The dialogs' picture of the file, read afresh, at a place that varies with the input.
    const int digits[3] = {1, 2, 3};
    forgetLevelPreview();
    drawLevelPreview(digits, size > 0 ? int(data[0] % 64) * 10 - 20 : 296,
                     size > 1 ? int(data[1] % 50) * 10 - 20 : 220);
    if (bool(previewShown) != (size >= size_t(kLevelFileSize))) std::abort();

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

    // Saved again, over the file and under a new number: the same 481 bytes come back.
    uint8_t again[kLevelFileSize];
    if (writeLevelFile(saveDigits).outcome != SaveOutcome::Saved) std::abort();
    if (readLevelBytes("level_123.lvl", again) != 0 || std::memcmp(again, data, kLevelFileSize) != 0) std::abort();
    unlink("level_124.lvl");
    saveDigits[0] = 1, saveDigits[1] = 2, saveDigits[2] = 4;
    if (saveLevelFile(saveDigits).outcome != SaveOutcome::Saved || readLevelBytes("level_124.lvl", again) != 0 ||
        std::memcmp(again, data, kLevelFileSize) != 0)
        std::abort();

    // Set up for play, then back into the editor's copy, as Tab does both ways.
    setUpLevel();
    applyLevelBuffer();
    headless.playedSounds.clear();  // the dialog's sounds; the host would keep them all
    return 0;
}
