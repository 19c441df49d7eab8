// The message loop: a frame whenever no window message is waiting, until the quit message.
#include "app/program.h"

#include "core/devices.h"
#include "app/ending_signals.h"
#include "app/frame.h"
#include "core/shared_state.h"
#include "core/random.h"
#include "app/startup.h"
#include "level/level_undo.h"
#include "level/recovery.h"
#include "core/objects.h"
#include "level/grid.h"
#include "game/level_setup.h"
#include "platform/resources.h"
#include "sound/sound.h"

static bool programEnded = false;
static int exitCode = 0;

bool startProgram() {
    programEnded = false;
    exitCode = 0;
    if (initGame() != kOk) {
        programEnded = true;
        return false;
    }
    return true;
}

// One turn of the loop: a waiting message, or else a frame. False once the quit message came.
static bool loopStep(bool* ranFrame) {
    if (endRequestedBySignal()) quitProgram();  // does nothing once the shutdown has started
    WindowMessage m;
    if (peekMessage(&m)) {
        if (!getMessage(&m)) {
            exitCode = int(m.wParam);
            return false;
        }
        dispatchMessage(m);
        return true;
    }
    if (shutdownStarted) return false;  // nothing left to deliver the quit message
    runFrame();
    *ranFrame = true;
    return true;
}

bool runUntilFrame() {
    if (programEnded) return false;
    bool ranFrame = false;
    while (!ranFrame)
        if (!loopStep(&ranFrame)) {
            programEnded = true;
            return false;
        }
    return true;
}

int finishProgram() {
    quitProgram();  // does nothing when the shutdown already ran
    releaseInput();
    return exitCode == 0 && recoveryLost() ? 1 : exitCode;  // unsaved work could not be kept
}

int runProgram() {
    if (!startProgram()) return 0;
    while (runUntilFrame()) {
    }
    return finishProgram();
}

void resetProgramState() {
    releaseSound();
    releaseGraphics();
    releaseInput();
    resetSharedState();
    clearLevelData();
    clearUndoHistory();
    resetRecoveryState();
    startObjectList(nullptr);
    shutdownStarted = false;
    mainWindow = nullptr;
    resetWindowSystem();
    unhideAllResources();
}
