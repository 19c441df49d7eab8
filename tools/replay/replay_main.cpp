// vorbelline-replay SCRIPT: runs the real program on the headless host, driven by a script.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "core/classic.h"
#include "core/shared_state.h"
#include "platform/headless/headless_host.h"
#include "tools/replay/image_write.h"
#include "tools/replay/script.h"
#include "tools/replay/state_dump.h"
#include "ui/level_load.h"

namespace {

HeadlessHost headless;
int framesRun = 0;
bool programRunning = false;

// Loads a level file into the editor through the program's own loader, as the menu does.
bool loadLevel(const std::string& path, std::string* error) {
    const int failure = loadLevelFrom(path.c_str());
    if (failure == EINVAL) return *error = "'" + path + "' is no level file (a regular file of 481 bytes)", false;
    if (failure) return *error = "cannot read level file '" + path + "': " + std::strerror(failure), false;
    return true;
}

// Runs one command; false (with a message) when it cannot be carried out.
bool run(const Command& c, std::string* error) {
    switch (c.kind) {
    case CommandKind::Tick:
        headless.tickStep = uint32_t(c.numbers[0]);
        return true;
    case CommandKind::Frames:
        for (int i = 0; i < c.numbers[0] && programRunning; ++i) {
            programRunning = runUntilFrame();
            if (programRunning) ++framesRun;
        }
        return true;
    case CommandKind::Down:
        for (int code : c.numbers) headless.keyDown(uint8_t(code));
        return true;
    case CommandKind::Up:
        for (int code : c.numbers) headless.keyUp(uint8_t(code));
        return true;
    case CommandKind::Move:
        headless.moveMouse(c.numbers[0], c.numbers[1]);
        return true;
    case CommandKind::Wheel:
        headless.turnWheel(c.numbers[0]);
        return true;
    case CommandKind::Press:
    case CommandKind::Release:
        headless.setButton(c.text == "left" ? 0 : 1, c.kind == CommandKind::Press);
        return true;
    case CommandKind::Shot:
        if (headless.framesPresented == 0) return *error = "no frame has been presented yet", false;
        if (!writeSurfaceImage(headless.shownPicture(), 640, 480, c.text))
            return *error = "cannot write '" + c.text + "'", false;
        return true;
    case CommandKind::State:
        if (!writeStateJson(c.text, framesRun, headless.playedSounds)) return *error = "cannot write '" + c.text + "'", false;
        return true;
    case CommandKind::Level:
        if (!programRunning) return *error = "the program has ended", false;
        return loadLevel(c.text, error);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--fields") {
        writeSharedFieldTable(stdout);
        return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "--classic") {
        classicMode = true;
        --argc;
        ++argv;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: vorbelline-replay [--classic] SCRIPT | --fields\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "vorbelline-replay: cannot read %s\n", argv[1]);
        return 2;
    }
    std::stringstream source;
    source << in.rdbuf();
    std::vector<Command> commands;
    int errorLine = 0;
    std::string error;
    if (!parseScript(source.str(), &commands, &errorLine, &error)) {
        std::fprintf(stderr, "%s:%d: %s\n", argv[1], errorLine, error.c_str());
        return 2;
    }

    setHost(&headless);
    programRunning = startProgram();
    if (!programRunning) std::printf("the program ended during start-up\n");
    for (const Command& c : commands) {
        const bool wasRunning = programRunning;
        if (!run(c, &error)) {
            std::fprintf(stderr, "%s:%d: %s\n", argv[1], c.line, error.c_str());
            if (programRunning) finishProgram();
            return 2;
        }
        if (wasRunning && !programRunning) std::printf("the program quit after frame %d\n", framesRun);
    }
    if (programRunning) {
        finishProgram();
        std::printf("the script ended after frame %d\n", framesRun);
    }
    return 0;
}
