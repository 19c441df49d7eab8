// Start-up with every failing step, display mode fallbacks, shutdown, flip and lost surfaces.
#include <gtest/gtest.h>

#include "app/startup.h"
#include "core/devices.h"
#include "core/shared_state.h"
#include "platform/resources.h"
#include "program_fixture.h"
#include "sound/sound.h"

namespace {

class StartupTest : public ProgramTest {};

// A row breaks one start-up step in one of two ways. With `hide` set, that bitmap is made
// unfindable and `op` and `nthCall` are ignored, so those rows carry FaultOp::Count and 0. With
// `hide` null, the fault is injected instead.
struct FailureRow {
    // Only labels the row in failure messages; nothing is looked up by it.
    int row;
    FaultOp op;        // the operation that fails ...
    // Needed because start-up repeats some operations. CreateSurface call 1 makes TileSurface,
    // call 2 the background and calls 3 to 6 gameSurface1 to gameSurface4, so reordering those
    // creations in initGame means renumbering these rows.
    int nthCall;       // ... on this call of it
    const char* hide;  // or the bitmap that cannot be found
    const char* text;
};

// There is no row 3. Refused display modes have their own test below, since a single failing call
// is not enough there: every mode that is tried has to be refused.
const FailureRow kFailureRows[] = {
    {1, FaultOp::DisplayCreate, 1, nullptr, "DirectDrawCreateEx FAILED"},
    {2, FaultOp::DisplayCooperativeLevel, 1, nullptr, "SetCooperativeLevel FAILED"},
    {4, FaultOp::CreatePrimarySurface, 1, nullptr, "create frontSurface FAILED"},
    {5, FaultOp::GetAttachedSurface, 1, nullptr, "GetAttachedSurface FAILED"},
    {6, FaultOp::CreateSurface, 1, nullptr, "create TileSurface FAILED"},
    {7, FaultOp::Count, 0, "TILEMAP", "DDReLoadBitmap tilemap FAILED"},
    {8, FaultOp::CreateSurface, 2, nullptr, "create background FAILED"},
    {9, FaultOp::Count, 0, "BACKGROUND", "DDReLoadBitmap background FAILED"},
    {10, FaultOp::CreateSurface, 3, nullptr, "create gameSurface1 FAILED"},
    {11, FaultOp::CreateSurface, 4, nullptr, "create gameSurface2 FAILED"},
    {12, FaultOp::CreateSurface, 5, nullptr, "create gameSurface3 FAILED"},
    {13, FaultOp::CreateSurface, 6, nullptr, "create gameSurface4 FAILED"},
    {14, FaultOp::InputCreate, 1, nullptr, "dinput FAILED"},
    {15, FaultOp::CreateDevice, 1, nullptr, "creating Mouse Device failed"},
    {16, FaultOp::SetDataFormat, 1, nullptr, "setting Mouse Device failed"},
    {17, FaultOp::InputCooperativeLevel, 1, nullptr, "Mouse Level failed"},
    {18, FaultOp::CreateDevice, 2, nullptr, "creating Keyboard Device failed"},
    {19, FaultOp::SetDataFormat, 2, nullptr, "SetDataFormat Keyboard failed"},
    {20, FaultOp::InputCooperativeLevel, 2, nullptr, "SetCoop.Level Keyboard failed"},
};

TEST_F(StartupTest, EveryFailingStepShowsItsTextAndReturnsItsResult) {
    for (const FailureRow& f : kFailureRows) {
        resetProgramState();
        // The checks below expect exactly one message and read it at index 0, so the previous
        // row's message must be gone.
        headless.messageBoxes.clear();
        headless.clearFaults();
        if (f.hide) hideResource(f.hide);
        else headless.injectFault(f.op, f.nthCall);
        EXPECT_EQ(initGame(), kFail) << "row " << f.row;
        // ASSERT rather than EXPECT, because the next line reads element 0. A mismatch here ends
        // the whole test, and the remaining rows do not run.
        ASSERT_EQ(headless.messageBoxes.size(), 1u) << "row " << f.row;
        EXPECT_EQ(headless.messageBoxes[0], std::string("Vorbelline: ") + f.text) << "row " << f.row;
        EXPECT_EQ(displayObject, nullptr) << "row " << f.row;  // the desktop is given back first
        EXPECT_FALSE(headless.windowOpen) << "row " << f.row;
    }
}

TEST_F(StartupTest, AllSixModesRefusedReturnsTheLastAttemptsResult) {
    // Both sizes are refused at four depths, eight combinations for six attempts, so the test does
    // not depend on which depths are tried or in what order.
    for (int bits : {16, 24, 8, 32}) {
        headless.refuseMode(640, 480, bits);
        headless.refuseMode(800, 600, bits);
    }
    EXPECT_EQ(initGame(), kModeUnsupported);  // 800 x 600 x 8 is never supported
    ASSERT_EQ(headless.messageBoxes.size(), 1u);
    EXPECT_EQ(headless.messageBoxes[0], "Vorbelline: SetDisplayMode FAILED");
}

TEST_F(StartupTest, WithoutAWindowStartUpEndsWithoutAMessage) {
    headless.hasDisplay = false;
    EXPECT_FALSE(startProgram());
    EXPECT_TRUE(headless.messageBoxes.empty());
}

TEST_F(StartupTest, An800x600DisplayDrawsTheTopLeft640x480) {
    // Refusing this one mode is enough to end up on an 800 pixel wide display, which the width
    // check below confirms.
    headless.refuseMode(640, 480, 16);
    start();
    EXPECT_EQ(frontSurface->width(), 800);
    // A marker colour: wherever it is still visible in the presented picture, nothing was drawn
    // over it.
    backBuffer->colorFill(0x1234);
    frames(2);
    EXPECT_EQ(headless.presentedWidth, 800);
    EXPECT_EQ(headless.presentedHeight, 600);
    const Surface& shown = *headless.lastPicture;
    EXPECT_EQ(shown.pixelAt(700, 500), 0x1234u);
    EXPECT_EQ(shown.pixelAt(639, 479), 0x1234u);  // screen columns 632..639 are not drawn
    EXPECT_NE(shown.pixelAt(100, 100), 0x1234u);  // the playfield view is
}

TEST_F(StartupTest, StartsInTheEditorWithAnEmptyLevel) {
    start();
    EXPECT_EQ(editorMode, 1);
    EXPECT_EQ(startWait, 3);  // set by the first set-up; the first editor frame clears it
    frames(1);
    EXPECT_EQ(startWait, 0);
    EXPECT_EQ(headless.framesPresented, 1);
}

TEST_F(StartupTest, WithoutASoundDeviceTheProgramRunsSilently) {
    headless.hasAudio = false;
    start();
    EXPECT_EQ(soundAvailable, 0);
    frames(3);
}

TEST_F(StartupTest, F12EndsTheProgramAtAnyTimeAndTheShutdownRunsOnce) {
    start();
    frames(2);
    headless.keyDown(kKeyF12);
    // False means the loop ended instead of reaching another frame, so the count below stays at
    // the 2 frames already presented.
    EXPECT_FALSE(runUntilFrame());  // the key message shuts down before another frame runs
    EXPECT_EQ(headless.framesPresented, 2);
    EXPECT_TRUE(shutdownStarted);
    EXPECT_EQ(displayObject, nullptr);
    EXPECT_FALSE(headless.windowOpen);
    // The shutdown has already run by now; finishing afterwards must still give exit code 0.
    EXPECT_EQ(finishProgram(), 0);
}

TEST_F(StartupTest, TheWindowManagersCloseRunsTheSameShutdown) {
    start();
    frames(1);
    postMessage(programWindow(), kMsgClose, 0, 0);
    EXPECT_FALSE(runUntilFrame());
    EXPECT_TRUE(shutdownStarted);
    EXPECT_EQ(displayObject, nullptr);
    EXPECT_FALSE(headless.windowOpen);
}

TEST_F(StartupTest, AFlipThatStaysBusyIsGivenUpForThatFrame) {
    start();
    // More busy answers than the flip is willing to wait for, so the frame ends with nothing
    // presented. With only 3 busy answers, further down, the flip keeps trying and gets its
    // picture out within the same frame.
    headless.stillDrawingAnswers = 1000000;
    frames(1);
    EXPECT_EQ(headless.framesPresented, 0);
    headless.stillDrawingAnswers = 3;
    frames(1);
    EXPECT_EQ(headless.framesPresented, 1);
}

TEST_F(StartupTest, LostSurfacesAreRestoredRepaintedAndTheKeyboardWorksAgain) {
    start();
    frames(1);
    // Sample pixels taken before the loss. Comparing them afterwards shows that the contents were
    // painted again, not just that the surfaces are usable.
    const uint32_t tilePixel = TileSurface->pixelAt(10, 10);
    const uint32_t fieldPixel = gameSurface1->pixelAt(50, 50);
    // Kept only to compare addresses: recovery replaces the keyboard device, so this pointer must
    // not be dereferenced after the loss.
    InputDevice* keyboardBefore = keyboardDevice;
    displayObject->loseAllSurfaces();
    frames(1);  // the frame's check after the flip restores
    EXPECT_EQ(TileSurface->isLost(), kOk);
    EXPECT_EQ(TileSurface->pixelAt(10, 10), tilePixel);
    EXPECT_EQ(gameSurface1->pixelAt(50, 50), fieldPixel);
    EXPECT_NE(keyboardDevice, keyboardBefore);
    // The program starts in the editor with editorMode 1, so the change to 0 proves that the new
    // keyboard device delivers keys.
    tap(kKeyTab);
    EXPECT_EQ(editorMode, 0);
}

}  // namespace
