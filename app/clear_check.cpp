// The editor's clear check: a `vorbelline --solve` child process on a copy of the level in a
// private folder, read line by line without waiting, and the found way played back through
// scripted keys.
#include "app/clear_check.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/best_times.h"
#include "app/frame.h"
#include "core/classic.h"
#include "core/keys.h"
#include "core/shared_state.h"
#include "core/time_unit.h"
#include "graphics/screen_shapes.h"
#include "level/check_folder.h"
#include "level/grid.h"
#include "level/level_file.h"
#include "platform/child_process.h"
#include "platform/window.h"
#include "ui/menu_panel.h"
#include "ui/notice.h"

namespace {

enum class CheckState { Idle, Running, Solved, NotSolved };

constexpr int kCheckSeconds = 60;
constexpr int kShadeFrames = 400;         // how long the cells the ball got to stay shaded (about 6 s)
constexpr int kPlayfieldViewWidth = 632;  // the panel takes the screen's right edge

// The check's child process, its files and answer, and the playing of a found way.
struct ClearCheck {
    CheckState state = CheckState::Idle;
    ChildProcess process;
    std::string pendingOutput;
    uint8_t checkedLevel[kLevelFileSize] = {};  // the level as it was when the check started
    uint32_t random = 0;                        // the random state the found way starts from
    CheckFolder folder;                         // private: the level's copy and the found way
    std::string levelPath, scriptPath, mapPath;
    std::vector<int> unreachedCells;  // column * kLevelRows + row
    int searchedSeconds = 0;          // how long the search ran that found no way
    bool proved = false;              // the cells are counted blocks that can never be reached
    std::string map;                  // the check's map of where the ball got to, row by row
    int shadeFrames = 0;              // frames the map's reached cells stay shaded
    char noticeText[96] = "";
    bool f9WasDown = false;
    std::string program = ownExecutable();  // what runs the search; empty where none can run
    // The found way as keys, one set a frame, and where its playing stands.
    std::vector<std::vector<uint8_t>> wayKeys;
    size_t wayFrame = 0;
    bool wayPlaying = false, userKeysArmed = false;
} clearCheck;

void notice(const char* text) {
    std::snprintf(clearCheck.noticeText, sizeof clearCheck.noticeText, "%s", text);
    showNotice(clearCheck.noticeText);
}

// The check's answer: it stays until it has been seen (see showLastingNotice).
void answer(const char* text) {
    std::snprintf(clearCheck.noticeText, sizeof clearCheck.noticeText, "%s", text);
    showLastingNotice(clearCheck.noticeText);
}

bool levelUnchanged() {
    uint8_t now[kLevelFileSize];
    levelToBytes(now);
    return std::memcmp(now, clearCheck.checkedLevel, kLevelFileSize) == 0;
}

void removeFiles() {
    removeCheckFolder(&clearCheck.folder);
    clearCheck.levelPath.clear();
    clearCheck.scriptPath.clear();
    clearCheck.mapPath.clear();
}

// The answer's marks on the level go: the outlined blocks and the shaded cells.
void forgetMarks() {
    clearCheck.unreachedCells.clear();
    clearCheck.map.clear();
    clearCheck.shadeFrames = 0;
    clearCheck.proved = false;
}

// The map the check wrote: 20 lines of 24 cells, kept only when it is whole.
void readMap() {
    clearCheck.map.clear();
    std::FILE* f = clearCheck.mapPath.empty() ? nullptr : std::fopen(clearCheck.mapPath.c_str(), "r");
    if (!f) return;
    char line[64];
    std::string map;
    while (std::fgets(line, sizeof line, f))
        if (std::strlen(line) >= size_t(kLevelColumns)) map.append(line, size_t(kLevelColumns));
    std::fclose(f);
    if (map.size() == size_t(kLevelColumns * kLevelRows)) {
        clearCheck.map = map;
        clearCheck.shadeFrames = kShadeFrames;
    }
}

// Stops the child and reaps it: asked to stop, it removes its own folder; one that does not go
// within a second is killed (its folder then goes at a later start).
void endProcess() { endChildProcess(&clearCheck.process); }

// Writes the level into a private folder and starts `vorbelline --solve` on it in the background.
void startCheck() {
    endProcess();
    removeFiles();
    forgetMarks();
    if (clearCheck.program.empty()) {
        notice("the check cannot run here");
        return;
    }
    levelToBytes(clearCheck.checkedLevel);
    if (makeCheckFolder(checkFolderParent(), &clearCheck.folder) != 0) {
        notice("the check could not start: no room for its files");
        return;
    }
    clearCheck.levelPath = clearCheck.folder.path + "/level.lvl";
    clearCheck.scriptPath = clearCheck.folder.path + "/found.replay";
    clearCheck.mapPath = clearCheck.folder.path + "/where.map";
    if (createFileWith(clearCheck.levelPath.c_str(), clearCheck.checkedLevel, kLevelFileSize) != 0) {
        removeFiles();
        notice("the check could not start: no room for its files");
        return;
    }
    clearCheck.random = randomState;

    char seconds[16], random[16];
    std::snprintf(seconds, sizeof seconds, "%d", kCheckSeconds);
    std::snprintf(random, sizeof random, "%u", clearCheck.random);
    char solve[] = "--solve", secondsOpt[] = "--seconds", out[] = "--out", background[] = "--background",
         randomOpt[] = "--random-state", mapOpt[] = "--map";
    char* args[] = {clearCheck.program.data(),
                    solve,
                    clearCheck.levelPath.data(),
                    secondsOpt,
                    seconds,
                    out,
                    clearCheck.scriptPath.data(),
                    background,
                    randomOpt,
                    random,
                    mapOpt,
                    clearCheck.mapPath.data(),
                    nullptr};
    if (startChildProcess(args, &clearCheck.process) != 0) {
        removeFiles();
        notice("the check could not start");
        return;
    }
    clearCheck.pendingOutput.clear();
    clearCheck.state = CheckState::Running;
    notice("checking the level...");
}

// The level changed while the check ran: its answer would be for the old one.
void cancelCheck() {
    endProcess();
    removeFiles();
    clearCheck.state = CheckState::Idle;
    forgetMarks();
    clearCheck.pendingOutput.clear();
    notice("check cancelled: the level changed");
}

// One line of the check's output.
void takeLine(const std::string& line) {
    int a = 0, b = 0;
    if (std::sscanf(line.c_str(), "progress %d", &a) == 1) {
        char text[64];
        std::snprintf(text, sizeof text, "checking the level... %d s", a);
        notice(text);
    } else if (std::sscanf(line.c_str(), "completed in %d frames", &a) == 1) {
        clearCheck.state = CheckState::Solved;
        recordLevelPar(clearCheck.checkedLevel, hundredthsOfUnits(float(a)));  // the level's par
        char text[80];
        std::snprintf(text, sizeof text, "completed in %d s of play - f9 plays it", (a * 15 + 999) / 1000);
        answer(text);
    } else if (line.rfind("cannot be completed: the level has no counted block", 0) == 0) {
        clearCheck.state = CheckState::NotSolved;
        answer("cannot be completed: no fruit, the level never ends");
    } else if (std::sscanf(line.c_str(), "cannot be completed: %d counted block", &a) == 1) {
        clearCheck.state = CheckState::NotSolved;
        clearCheck.proved = true;
        char text[80];
        std::snprintf(text, sizeof text, "cannot be completed: %d block%s can never be reached", a, a == 1 ? "" : "s");
        answer(text);
    } else if (std::sscanf(line.c_str(), "no way found in %d s", &a) == 1) {
        clearCheck.state = CheckState::NotSolved;
        clearCheck.searchedSeconds = a;
        char text[80];
        std::snprintf(text, sizeof text, "no way found in %d s", a);
        answer(text);
    } else if (std::sscanf(line.c_str(), "%d counted block", &a) == 1) {
        char text[80];
        std::snprintf(text, sizeof text, "no way found in %d s: %d block%s never broken", clearCheck.searchedSeconds, a,
                      a == 1 ? "" : "s");
        answer(text);
    } else if (line.rfind("every counted block", 0) == 0) {
        char text[80];
        std::snprintf(text, sizeof text, "no way found in %d s: no play broke every block", clearCheck.searchedSeconds);
        answer(text);
    } else if (std::sscanf(line.c_str(), " column %d, row %d", &a, &b) == 2) {
        if (a >= 1 && a <= kLevelColumns && b >= 1 && b <= kLevelRows)
            clearCheck.unreachedCells.push_back((a - 1) * kLevelRows + b - 1);
    }
}

void readCheckOutput() {
    if (clearCheck.process.output < 0) return;
    readChildOutput(&clearCheck.process, &clearCheck.pendingOutput);  // at its end the check is over
    size_t end;
    while ((end = clearCheck.pendingOutput.find('\n')) != std::string::npos) {
        takeLine(clearCheck.pendingOutput.substr(0, end));
        clearCheck.pendingOutput.erase(0, end + 1);
    }
    if (clearCheck.process.output >= 0) return;
    if (clearCheck.state == CheckState::NotSolved) readMap();
    if (clearCheck.state != CheckState::Solved) removeFiles();  // only a found way is read later
    if (clearCheck.state == CheckState::Running) {
        clearCheck.state = CheckState::Idle;
        answer("the check ended without an answer");
    }
}

// The found way's keys from its script: what follows the "# play" line, frame by frame, after
// the start wait's three frames (no key, Space, no key).
bool loadWay() {
    std::FILE* f = clearCheck.scriptPath.empty() ? nullptr : std::fopen(clearCheck.scriptPath.c_str(), "r");
    if (!f) return false;
    std::string text;
    char chunk[4096];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) text.append(chunk, n);
    std::fclose(f);
    std::vector<std::vector<uint8_t>>& way = clearCheck.wayKeys;
    way.clear();
    std::vector<uint8_t> keys(256, 0);
    way.push_back(keys);
    keys[kKeySpace] = 0x80;
    way.push_back(keys);
    keys[kKeySpace] = 0;
    way.push_back(keys);
    bool inPlay = false;
    size_t from = 0;
    while (from < text.size()) {
        size_t to = text.find('\n', from);
        if (to == std::string::npos) to = text.size();
        const std::string line = text.substr(from, to - from);
        from = to + 1;
        if (!inPlay) {
            inPlay = line.rfind("# play", 0) == 0;
            continue;
        }
        char name[16];
        int n = 0;
        if (std::sscanf(line.c_str(), "down %15s", name) == 1 || std::sscanf(line.c_str(), "up %15s", name) == 1) {
            const uint8_t value = line[0] == 'd' ? 0x80 : 0;
            if (!std::strcmp(name, "left")) keys[kKeyLeft] = value;
            else if (!std::strcmp(name, "right")) keys[kKeyRight] = value;
            else if (!std::strcmp(name, "space")) keys[kKeySpace] = value;
        } else if (std::sscanf(line.c_str(), "frames %d", &n) == 1) {
            for (int i = 0; i < n && way.size() < 1'000'000; ++i) way.push_back(keys);
        }
    }
    return inPlay;
}

void stopWay() {
    if (!clearCheck.wayPlaying) return;
    clearCheck.wayPlaying = false;
    setScriptedKeys(nullptr);
    useFixedClock(false);
    lastTick = prevTick = tickCount();  // the user's frames go on from now
}

void playWay() {
    if (!loadWay()) {
        notice("the found way is gone: f9 checks again");
        clearCheck.state = CheckState::Idle;
        return;
    }
    randomState = clearCheck.random;
    useFixedClock(true);
    startTestPlay();
    clearCheck.wayFrame = 0;
    clearCheck.wayPlaying = true;
    clearCheck.userKeysArmed = false;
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
    // Any change to the level ends a running check at once: its answer would be for the old one.
    if (clearCheck.state == CheckState::Running && !levelUnchanged()) cancelCheck();
    readCheckOutput();

    uint8_t user[256];
    readUserKeys(user);
    if (clearCheck.wayPlaying) {
        // The keys held when it started (F9) must be let go first; then any key takes over.
        if (!anyKeyDown(user)) clearCheck.userKeysArmed = true;
        if ((clearCheck.userKeysArmed && anyKeyDown(user)) || clearCheck.wayFrame >= clearCheck.wayKeys.size() ||
            editorMode) {
            stopWay();
        } else {
            setScriptedKeys(clearCheck.wayKeys[clearCheck.wayFrame++].data());
            advanceFixedClock();
        }
    }

    const bool f9 = keyIsDown(user, kKeyF9);
    const bool pressed = f9 && !clearCheck.f9WasDown;
    clearCheck.f9WasDown = f9;
    if (clearCheck.state == CheckState::NotSolved || clearCheck.state == CheckState::Solved) {
        if (editorMode && !clearCheck.wayPlaying && !levelUnchanged()) {
            clearCheck.state = CheckState::Idle;  // edited since: the answer no longer holds
            forgetMarks();
            removeFiles();
        }
    }
    if (!pressed || !editorMode || menuOpen || paletteShown || clearCheck.wayPlaying) return;
    if (clearCheck.state == CheckState::Running) {
        notice("the check is still running");
    } else if (clearCheck.state == CheckState::Solved && levelUnchanged()) {
        playWay();
    } else {
        startCheck();
    }
}

void drawClearCheckOutlines(int vx, int vy) {
    if (classicMode || !editorMode || clearCheck.state != CheckState::NotSolved) return;
    constexpr ColorRef kRed = rgb(255, 64, 64), kViolet = rgb(176, 96, 255), kShade = rgb(255, 224, 96);
    constexpr int kThick = 2, kDot = 6;
    // For a few seconds, a dot in each cell the ball got to (in some play, or ever, after a proof).
    if (clearCheck.shadeFrames > 0) {
        --clearCheck.shadeFrames;
        for (int r = 0; r < kLevelRows; ++r)
            for (int c = 0; c < kLevelColumns; ++c) {
                if (clearCheck.map[size_t(r * kLevelColumns + c)] != 'o') continue;
                const int left = c * kTileWidth - vx + (kTileWidth - kDot) / 2;
                const int top = r * kTileHeight - vy + (kTileHeight - kDot) / 2;
                if (left + kDot <= kPlayfieldViewWidth) fillScreenRect(left, top, kDot, kDot, kShade);
            }
    }
    // Until the next edit, the blocks named: violet when they can never be reached, red when no
    // play broke them.
    const ColorRef colour = clearCheck.proved ? kViolet : kRed;
    for (const int cell : clearCheck.unreachedCells) {
        // Under the menu: the panel covers the cell, and the outline never covers the panel.
        if (cellUnderMenuPanel(cell / kLevelRows, cell % kLevelRows, vx, vy)) continue;
        // Two pixels thick, clipped to the playfield's window: the strip beside it is never redrawn.
        const int left = cell / kLevelRows * kTileWidth - vx, top = cell % kLevelRows * kTileHeight - vy;
        const int width = std::min(kTileWidth, kPlayfieldViewWidth - left);
        if (width <= 0) continue;
        fillScreenRect(left, top, width, kThick, colour);
        fillScreenRect(left, top + kTileHeight - kThick, width, kThick, colour);
        fillScreenRect(left, top, std::min(kThick, width), kTileHeight, colour);
        if (width == kTileWidth) fillScreenRect(left + kTileWidth - kThick, top, kThick, kTileHeight, colour);
    }
}

void stopClearCheck() {
    stopWay();
    endProcess();
    removeFiles();
    clearCheck.state = CheckState::Idle;
    forgetMarks();
}

void useClearCheckProgram(const char* path) { clearCheck.program = path ? path : ownExecutable(); }

const char* clearCheckProgram() { return clearCheck.program.c_str(); }
