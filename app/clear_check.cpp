// The editor's clear check: a `vorbelline --solve` child process on a copy of the level, read
// line by line without waiting, and the found way played back through scripted keys.
#include "app/clear_check.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/frame.h"
#include "core/classic.h"
#include "core/keys.h"
#include "core/shared_state.h"
#include "graphics/screen_shapes.h"
#include "level/grid.h"
#include "level/level_file.h"
#include "platform/window.h"
#include "ui/notice.h"

// Searches for a way through the edited level in a child process and later replays what it found,
// both driven once a frame by clearCheckFrame. startCheck keeps the level's bytes and the random
// state and spawns the program on a file copy; readCheckOutput cuts the child's output into lines,
// which takeLine turns into notices and a new checkState. On F9 that state decides: playWay after
// a success on an unedited level, only a notice while a check runs, otherwise a new check.
extern char** environ;

namespace {

enum class CheckState { Idle, Running, Solved, NotSolved };

constexpr int kCheckSeconds = 60;
constexpr int kPlayfieldViewWidth = 632;  // the panel takes the screen's right edge

CheckState checkState = CheckState::Idle;
pid_t checkProcess = -1;
int checkOutput = -1;  // the read end of the child's standard output, non-blocking
std::string pendingOutput;
uint8_t checkedLevel[kLevelFileSize];  // the level as it was when the check started
uint32_t checkRandom = 0;              // the random state the found way starts from
char levelPath[64] = "", scriptPath[80] = "";
std::vector<int> unreachedCells;  // column * kLevelRows + row
int blocksNeverBroken = 0;
char noticeText[96];
bool f9WasDown = false;

// The found way as keys, one set a frame, and where its playing stands.
std::vector<std::vector<uint8_t>> wayKeys;
size_t wayFrame = 0;
bool wayPlaying = false, userKeysArmed = false;

void notice(const char* text) {
    // Callers build some texts in local arrays, so the text is copied here first: showNotice gets
    // a pointer that stays valid after they return. Text beyond 95 characters is cut.
    std::snprintf(noticeText, sizeof noticeText, "%s", text);
    showNotice(noticeText);
}

bool levelUnchanged() {
    uint8_t now[kLevelFileSize];
    levelToBytes(now);
    return std::memcmp(now, checkedLevel, kLevelFileSize) == 0;
}

void removeFiles() {
    if (levelPath[0]) unlink(levelPath);
    if (scriptPath[0]) unlink(scriptPath);
    levelPath[0] = scriptPath[0] = '\0';
}

void endProcess() {
    // The test matters: kill with -1 would signal every process the user may signal. Waiting for
    // the child's exit also means it can't write its script after a following removeFiles.
    if (checkProcess > 0) {
        kill(checkProcess, SIGTERM);
        waitpid(checkProcess, nullptr, 0);
    }
    checkProcess = -1;
    if (checkOutput >= 0) close(checkOutput);
    checkOutput = -1;
}

// Writes the level to a private file and starts `vorbelline --solve` on it in the background.
void startCheck() {
    // A child may still be alive although its answer has been read and an edit has set the state
    // back to Idle, so the old one is ended before its files go.
    endProcess();
    removeFiles();
    unreachedCells.clear();
    levelToBytes(checkedLevel);
    const char* tmp = std::getenv("TMPDIR");
    std::snprintf(levelPath, sizeof levelPath, "%s/vorbelline-check-XXXXXX", tmp && tmp[0] == '/' ? tmp : "/tmp");
    // mkstemp replaces the X's in levelPath itself, so the script's name can be derived from it
    // only after this call.
    const int fd = mkstemp(levelPath);
    if (fd < 0 || write(fd, checkedLevel, kLevelFileSize) != kLevelFileSize) {
        if (fd >= 0) close(fd);
        levelPath[0] = '\0';
        notice("the check could not start: no room for its files");
        return;
    }
    close(fd);
    std::snprintf(scriptPath, sizeof scriptPath, "%s.replay", levelPath);
    // The random state moves on while the child searches. This value goes to the child as
    // --random-state and back into randomState in playWay, so search and playback start alike.
    checkRandom = randomState;

    int pipeFds[2];
    // Close-on-exec keeps both pipe ends out of the child, apart from the copy that dup2 makes as
    // its standard output.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        notice("the check could not start");
        return;
    }
    char seconds[16], random[16];
    std::snprintf(seconds, sizeof seconds, "%d", kCheckSeconds);
    std::snprintf(random, sizeof random, "%u", checkRandom);
    char self[] = "/proc/self/exe";
    char solve[] = "--solve", secondsOpt[] = "--seconds", out[] = "--out", background[] = "--background",
         randomOpt[] = "--random-state";
    char* args[] = {self,       solve,      levelPath, secondsOpt, seconds, out,
                    scriptPath, background, randomOpt, random,     nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this write end open, read would never return 0 and the end of the
    // check would go unnoticed.
    close(pipeFds[1]);
    if (failed) {
        close(pipeFds[0]);
        notice("the check could not start");
        return;
    }
    // Without this, read would hold up the frame until the child prints. Only the read end
    // changes; the child's writes still block when the pipe is full.
    fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
    checkProcess = pid;
    checkOutput = pipeFds[0];
    pendingOutput.clear();
    checkState = CheckState::Running;
    notice("checking the level...");
}

// One line of the check's output.
void takeLine(const std::string& line) {
    int a = 0, b = 0;
    if (std::sscanf(line.c_str(), "progress %d", &a) == 1) {
        char text[64];
        std::snprintf(text, sizeof text, "checking the level... %d s", a);
        notice(text);
    } else if (std::sscanf(line.c_str(), "completed in %d frames", &a) == 1) {
        checkState = CheckState::Solved;
        char text[80];
        // Frames count 15 ms each and the seconds round up: 100 frames are 1500 ms, and (1500 +
        // 999) / 1000 gives 2 s.
        std::snprintf(text, sizeof text, "completed in %d s of play - f9 plays it", (a * 15 + 999) / 1000);
        notice(text);
    } else if (std::sscanf(line.c_str(), "%d counted block", &a) == 1) {
        checkState = CheckState::NotSolved;
        blocksNeverBroken = a;
        char text[80];
        std::snprintf(text, sizeof text, "not completed: %d block%s never reached", a, a == 1 ? "" : "s");
        notice(text);
    } else if (std::sscanf(line.c_str(), " column %d, row %d", &a, &b) == 2) {
        // The output counts from 1, the cells from 0: column 3, row 2 becomes 2 * kLevelRows + 1.
        // Positions off the grid are dropped.
        if (a >= 1 && a <= kLevelColumns && b >= 1 && b <= kLevelRows)
            unreachedCells.push_back((a - 1) * kLevelRows + b - 1);
    } else if (line.rfind("not completed", 0) == 0) {
        checkState = CheckState::NotSolved;
        notice("not completed: no fruit, the level never ends");
    }
}

void readCheckOutput() {
    if (checkOutput < 0) return;
    char chunk[512];
    for (;;) {
        const ssize_t n = read(checkOutput, chunk, sizeof chunk);
        if (n > 0) {
            pendingOutput.append(chunk, size_t(n));
            continue;
        }
        // Nothing more to read for now leaves the pipe open for the next frame; a return of 0 or
        // another error ends the check.
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) break;
        // The end of its output: the check is over.
        close(checkOutput);
        checkOutput = -1;
        int status = 0;
        if (checkProcess > 0) waitpid(checkProcess, &status, 0);
        checkProcess = -1;
        break;
    }
    // A line may arrive in pieces, so text after the last newline stays in pendingOutput until a
    // later read completes it.
    size_t end;
    while ((end = pendingOutput.find('\n')) != std::string::npos) {
        takeLine(pendingOutput.substr(0, end));
        pendingOutput.erase(0, end + 1);
    }
    // Tested after the lines are taken, so an answer that came together with the end of the output
    // still counts.
    if (checkOutput < 0 && checkState == CheckState::Running) {
        checkState = CheckState::Idle;
        notice("the check ended without an answer");
    }
}

// The found way's keys from its script: what follows the "# play" line, frame by frame, after
// the start wait's three frames (no key, Space, no key).
bool loadWay() {
    FILE* f = std::fopen(scriptPath, "r");
    if (!f) return false;
    wayKeys.clear();
    std::vector<uint8_t> keys(256, 0);
    wayKeys.push_back(keys);
    keys[kKeySpace] = 0x80;
    wayKeys.push_back(keys);
    keys[kKeySpace] = 0;
    wayKeys.push_back(keys);
    bool inPlay = false;
    char line[128];
    while (std::fgets(line, sizeof line, f)) {
        if (!inPlay) {
            inPlay = std::strncmp(line, "# play", 6) == 0;
            continue;
        }
        char name[16];
        int n = 0;
        // Key lines only change the held set, and a frames line then stores it: "down left",
        // "frames 3", "up left" adds three sets with left held.
        if (std::sscanf(line, "down %15s", name) == 1 || std::sscanf(line, "up %15s", name) == 1) {
            const uint8_t value = line[0] == 'd' ? 0x80 : 0;
            if (!std::strcmp(name, "left")) keys[kKeyLeft] = value;
            else if (!std::strcmp(name, "right")) keys[kKeyRight] = value;
            else if (!std::strcmp(name, "space")) keys[kKeySpace] = value;
        } else if (std::sscanf(line, "frames %d", &n) == 1) {
            // The limit covers the whole way, the three start sets included, so a huge count can't
            // grow the list without end.
            for (int i = 0; i < n && wayKeys.size() < 1'000'000; ++i) wayKeys.push_back(keys);
        }
    }
    std::fclose(f);
    return inPlay;
}

void stopWay() {
    if (!wayPlaying) return;
    wayPlaying = false;
    setScriptedKeys(nullptr);
    useFixedClock(false);
    // Both ticks get the same reading, taken after the fixed clock is off, so the
    // updateFrameTiming that follows sees no elapsed time instead of a difference between two
    // clocks.
    lastTick = prevTick = tickCount();  // the user's frames go on from now
}

void playWay() {
    if (!loadWay()) {
        notice("the found way is gone: f9 checks again");
        checkState = CheckState::Idle;
        return;
    }
    // Set before startTestPlay, so that anything random in the level's set-up is drawn from this
    // state too.
    randomState = checkRandom;
    useFixedClock(true);
    startTestPlay();
    wayFrame = 0;
    wayPlaying = true;
    userKeysArmed = false;
    notice("playing the found way - any key takes over");
}

bool anyKeyDown(const uint8_t keys[256]) {
    for (int i = 0; i < 256; ++i)
        if (keys[i] & 0x80) return true;
    return false;
}

}  // namespace

void clearCheckFrame() {
    if (classicMode) return;
    readCheckOutput();

    uint8_t user[256];
    readUserKeys(user);
    if (wayPlaying) {
        // The keys held when it started (F9) must be let go first; then any key takes over.
        if (!anyKeyDown(user)) userKeysArmed = true;
        // The way also ends when its key sets run out or when the editor comes back, for example
        // by Tab.
        if ((userKeysArmed && anyKeyDown(user)) || wayFrame >= wayKeys.size() || editorMode) {
            stopWay();
        } else {
            setScriptedKeys(wayKeys[wayFrame++].data());
            advanceFixedClock();
        }
    }

    const bool f9 = keyIsDown(user, kKeyF9);
    const bool pressed = f9 && !f9WasDown;
    // Updated before the early return below, so an F9 held while the menu is open doesn't count as
    // a new press once it closes.
    f9WasDown = f9;
    // An edit during a running check doesn't stop it, but its answer is dropped here in the same
    // call that reads it, if the editor is active.
    if (checkState == CheckState::NotSolved || checkState == CheckState::Solved) {
        if (editorMode && !wayPlaying && !levelUnchanged()) {
            checkState = CheckState::Idle;  // edited since: the answer no longer holds
            unreachedCells.clear();
        }
    }
    if (!pressed || !editorMode || menuOpen || paletteShown || wayPlaying) return;
    if (checkState == CheckState::Running) {
        notice("the check is still running");
    } else if (checkState == CheckState::Solved && levelUnchanged()) {
        playWay();
    } else {
        startCheck();
    }
}

void drawClearCheckOutlines(int vx, int vy) {
    if (classicMode || !editorMode || unreachedCells.empty() || checkState != CheckState::NotSolved) return;
    constexpr ColorRef kRed = rgb(255, 64, 64);
    constexpr int kThick = 2;
    for (const int cell : unreachedCells) {
        // Two pixels thick, clipped to the playfield's window: the strip beside it is never redrawn.
        const int left = cell / kLevelRows * kTileWidth - vx, top = cell % kLevelRows * kTileHeight - vy;
        // With left at 620 at most 12 pixels remain; from 632 on the width is 0 or less and the
        // cell is skipped.
        const int width = std::min(kTileWidth, kPlayfieldViewWidth - left);
        if (width <= 0) continue;
        fillScreenRect(left, top, width, kThick, kRed);
        fillScreenRect(left, top + kTileHeight - kThick, width, kThick, kRed);
        fillScreenRect(left, top, std::min(kThick, width), kTileHeight, kRed);
        // A clipped cell gets no right side, as that would lie beyond the playfield's window.
        if (width == kTileWidth) fillScreenRect(left + kTileWidth - kThick, top, kThick, kTileHeight, kRed);
    }
}

void stopClearCheck() {
    // The user's keys and the ordinary clock come back first, then the child ends, and only then
    // are its files removed.
    stopWay();
    endProcess();
    removeFiles();
    checkState = CheckState::Idle;
    unreachedCells.clear();
}
