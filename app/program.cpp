// The message loop: a frame whenever no window message is waiting, until the quit message.
#include "app/program.h"

#include "core/devices.h"
#include "app/clear_check.h"
#include "app/feel.h"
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
    stopClearCheck();
    quitProgram();  // does nothing when the shutdown already ran
    releaseInput();
    return exitCode;
}

void resetProgramState() {
    releaseSound();
    releaseGraphics();
    releaseInput();
    resetSharedState();
    clearLevelData();
    clearUndoHistory();
    resetRecoveryState();
    resetFeel();
    startObjectList(nullptr);
    shutdownStarted = false;
    mainWindow = nullptr;
    resetWindowSystem();
    unhideAllResources();
}
