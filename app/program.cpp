// The message loop: a frame whenever no window message is waiting, until the quit message.
#include "app/program.h"

#include "app/clear_check.h"
#include "app/course.h"
#include "app/ending_signals.h"
#include "app/frame.h"
#include "app/startup.h"
#include "core/devices.h"
#include "core/shared_state.h"
#include "level/recovery.h"
#include "platform/resources.h"
#include "platform/window.h"
#include "sound/sound.h"

bool startProgram() {
    programEnded = false;
    programExitCode = 0;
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
            programExitCode = int(m.wParam);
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
    stopCourse();
    quitProgram();  // does nothing when the shutdown already ran
    releaseInput();
    return programExitCode == 0 && recoveryLost() ? 1 : programExitCode;  // unsaved work could not be kept
}

// The devices go, then every row of the state list and the platform's own bookkeeping.
void resetProgramState() {
    releaseSound();
    releaseGraphics();
    releaseInput();
    resetSharedState();
    resetRecoveryState();  // its bookkeeping is outside the list: the folder's lock goes too
    mainWindow = nullptr;
    resetWindowSystem();
    unhideAllResources();
}
