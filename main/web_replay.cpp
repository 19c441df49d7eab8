// The page's fixed-clock hook for tests: with "?replay" in its address the page starts no program
// and no browser-driven frames; the test writes a replay script to /replay/script.txt and calls
// runReplayScript(), which runs the program on the headless host, as vorbelline-replay does: a
// fixed 15 ms tick a frame, keys and mouse from the script, `shot` writing the 640 x 480 picture
// before any scaling into /replay. One script a page load.
#include <emscripten.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/program.h"
#include "main/web_replay.h"
#include "platform/headless/headless_host.h"
#include "tools/replay/image_write.h"
#include "tools/replay/input_commands.h"
#include "tools/replay/script.h"
#include "ui/level_load.h"

namespace {

constexpr const char* kReplayFolder = "/replay";

HeadlessHost replayHost;

// Runs one command of the kinds the page's tests use; false with a message for any other.
bool runCommand(const Command& c, bool* running, std::string* error) {
    if (applyInputCommand(replayHost, c)) return true;
    switch (c.kind) {
    case CommandKind::Tick: replayHost.tickStep = uint32_t(c.numbers[0]); return true;
    case CommandKind::Frames:
        for (int i = 0; i < c.numbers[0] && *running; ++i) *running = runUntilFrame();
        return true;
    case CommandKind::Shot:
        if (replayHost.framesPresented == 0) return *error = "no frame has been presented yet", false;
        if (!writeSurfaceImage(replayHost.shownPicture(), 640, 480, c.text))
            return *error = "cannot write '" + c.text + "'", false;
        return true;
    case CommandKind::Level:
        if (!*running) return *error = "the program has ended", false;
        if (loadLevelFrom(c.text.c_str()) != 0) return *error = "cannot load level '" + c.text + "'", false;
        return true;
    default: return *error = "not supported in the page", false;
    }
}

}  // namespace

bool replayRequested() { return EM_ASM_INT(return new URLSearchParams(location.search).has("replay") ? 1 : 0) != 0; }

// The folder the scripts run in, as the scenario tests' folders: the samples under samples/.
void prepareReplay(const char* samplesFolder) {
    std::error_code ec;
    std::filesystem::create_directories(std::string(kReplayFolder) + "/samples", ec);
    for (const auto& entry : std::filesystem::directory_iterator(samplesFolder, ec))
        std::filesystem::copy_file(entry.path(),
                                   std::string(kReplayFolder) + "/samples/" + entry.path().filename().string(),
                                   std::filesystem::copy_options::overwrite_existing, ec);
    std::filesystem::current_path(kReplayFolder, ec);
    EM_ASM(Module.replayReady = true);
}

// 0 when the script ran to its end (or the program quit), else the line that failed (its message
// on the console), or -1 when the script cannot be read.
extern "C" EMSCRIPTEN_KEEPALIVE int runReplayScript() {
    std::ifstream in("script.txt");
    std::stringstream source;
    source << in.rdbuf();
    std::vector<Command> commands;
    int errorLine = 0;
    std::string error;
    if (!in || !parseScript(source.str(), &commands, &errorLine, &error)) {
        std::fprintf(stderr, "script.txt:%d: %s\n", errorLine, error.c_str());
        return errorLine > 0 ? errorLine : -1;
    }
    setHost(&replayHost);
    bool running = startProgram();
    for (const Command& c : commands) {
        if (!runCommand(c, &running, &error)) {
            std::fprintf(stderr, "script.txt:%d: %s\n", c.line, error.c_str());
            if (running) finishProgram();
            return c.line;
        }
    }
    if (running) finishProgram();
    return 0;
}
