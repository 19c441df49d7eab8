// The game run headless for the clear check, through the program's own start-up, loader and
// frame driver.
#include "solver/play_sim.h"

#include <cerrno>
#include <cstring>

#include "app/frame.h"
#include "app/program.h"
#include "core/objects.h"
#include "core/shared_state.h"
#include "platform/headless/headless_host.h"
#include "platform/input.h"
#include "ui/level_load.h"

namespace {

// The simulation's host and where its play stands.
struct Simulation {
    HeadlessHost* host = nullptr;
    bool pictures = true;
    int framesAfterStart = 0;
    SimOutcome outcome = SimOutcome::Running;
} simulation;

// One frame as the replay tool runs it (messages, frame, present), or unseen with the clock
// moved on as a present would move it.
void frame() {
    if (simulation.pictures) {
        runUntilFrame();
    } else {
        runFrameUnseen();
        simulation.host->clock += simulation.host->tickStep;
    }
}

void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

void setKey(uint8_t code, bool down) {
    if (down) simulation.host->keyDown(code);
    else simulation.host->keyUp(code);
}

SimOutcome outcomeNow() {
    const GameObject* player = objectList.head;
    if (!player || editorMode) return SimOutcome::Died;  // nothing left to play
    if (blocksLeft == 0 && player->p1 >= 100.0f) return SimOutcome::Completed;
    if (player->p1 > 0.0f) return SimOutcome::Died;
    return SimOutcome::Running;
}

}  // namespace

bool openSimulation(const char* path, bool pictureFrames, std::string* error, int64_t random) {
    closeSimulation();
    simulation.host = new HeadlessHost();
    simulation.host->hasAudio = pictureFrames;  // the search plays no sound: it changes nothing in play
    simulation.pictures = pictureFrames;
    setHost(simulation.host);
    if (!startProgram()) return *error = "the program could not start", false;
    const int failure = loadLevelFrom(path);
    if (failure == EINVAL)
        return *error = std::string("'") + path + "' is no level file (a regular file of 481 bytes)", false;
    if (failure) return *error = std::string("cannot read level file '") + path + "': " + std::strerror(failure), false;
    // The same sequence the written script starts with.
    const StartSequence start;
    frames(start.editorFrames);
    if (random >= 0) {
        randomState = uint32_t(random);
        startTestPlay();
    } else {
        setKey(kKeyTab, true);
        frame();
        setKey(kKeyTab, false);
        frame();  // Tab released: play is set up; the start wait stands at 3
    }
    frame();  // no start key: 3 -> 2
    setKey(kKeySpace, true);
    frame();  // 2 -> 1
    setKey(kKeySpace, false);
    frame();  // 1 -> 0: the ball runs
    simulation.framesAfterStart = 0;
    simulation.outcome = outcomeNow();
    return true;
}

void closeSimulation() {
    if (!simulation.host) return;
    finishProgram();
    resetProgramState();
    delete simulation.host;
    simulation.host = nullptr;
}

SimOutcome stepSimulation(int input) {
    if (simulation.outcome != SimOutcome::Running) return simulation.outcome;
    setKey(kKeyLeft, input & kInputLeft);
    setKey(kKeyRight, input & kInputRight);
    setKey(kKeySpace, input & kInputFast);
    frame();
    ++simulation.framesAfterStart;
    simulation.outcome = outcomeNow();
    return simulation.outcome;
}

void resumeSimulation(int n) {
    // The host's clock is no game state: it stands where the last frame's present left it.
    simulation.host->clock = lastTick + simulation.host->tickStep;
    simulation.framesAfterStart = n;
    simulation.outcome = outcomeNow();
}

SimOutcome simulationOutcome() { return simulation.outcome; }
int simulationFrames() { return simulation.framesAfterStart; }
int simulationBlocksLeft() { return blocksLeft; }

void ballCentre(int* x, int* y) {
    *x = int(playerX) + 10;
    *y = int(playerY) + 9;
}

int ballColour() { return playerColor; }
int ballDirection() { return playerDirY < 0 ? -1 : 1; }
float ballSpeed() { return playerVX; }
bool ballTeleporting() { return objectList.head && teleportTimer(objectList.head) > 0; }
bool ballIced() { return iced != 0; }

uint64_t enemyCells() {
    uint64_t h = 0x84222325cbf29ce4ull;
    for (const GameObject* o = objectList.head; o; o = o->next) {
        if (o->kind != ObjectKind::Walker && o->kind != ObjectKind::Crawler && o->kind != ObjectKind::Slider) continue;
        const uint64_t cell =
            uint64_t(int(o->x) / (2 * kTileWidth) & 0xff) << 8 | uint64_t(int(o->y) / (2 * kTileHeight) & 0xff);
        h = (h ^ cell) * 0x100000001b3ull;
    }
    return h;
}

const char* inputKeyName(int bit) {
    switch (bit) {
    case kInputLeft: return "left";
    case kInputRight: return "right";
    case kInputFast: return "space";
    }
    return "";
}
