// Start-up in a fixed order with a message for every failing step; shutdown; flip and restore.
#include "app/startup.h"

#include <cstdio>

#include "core/classic.h"
#include "core/devices.h"
#include "core/objects.h"
#include "core/shared_state.h"
#include "game/level_setup.h"
#include "graphics/art.h"
#include "graphics/bitmaps.h"
#include "graphics/playfield.h"
#include "graphics/tile_colours.h"
#include "graphics/tile_sheet.h"
#include "level/check_folder.h"
#include "level/level_file.h"
#include "level/recovery.h"
#include "level/stored_level.h"
#include "platform/resources.h"
#include "platform/screen.h"
#include "sound/sound.h"
#include "ui/level_preview.h"
#include "ui/menu_panel.h"
#include "ui/notice.h"
#include "ui/start_card.h"

const DisplayMode kDisplayModes[6] = {{kScreenWidth, kScreenHeight, 16},
                                      {kScreenWidth, kScreenHeight, 24},
                                      {kScreenWidth, kScreenHeight, 8},
                                      {800, 600, 16},
                                      {800, 600, 24},
                                      {800, 600, 8}};

static constexpr const char* kCaption = "Vorbelline";
// A flip still busy after this many answers is given up for the frame.
static constexpr int kMaxFlipAttempts = 1000;

Result failStartup(Window* window, Result result, const char* message) {
    char text[128];
    std::snprintf(text, sizeof text, "%s", message);
    releaseGraphics();
    messageBox(window, text, kCaption);
    destroyWindow(window);
    return result;
}

// Creates, sets up and acquires a keyboard device; on failure the failing step's message.
static const char* createKeyboard(InputDevice** out, Result* result) {
    *result = inputSystem->createDevice(DeviceKind::Keyboard, out);
    if (*result < 0) return "creating Keyboard Device failed";
    *result = (*out)->setDataFormat(DataFormat::Keyboard);
    if (*result < 0) return "SetDataFormat Keyboard failed";
    *result = (*out)->setCooperativeLevel(mainWindow, kInputNonExclusiveForeground);
    if (*result < 0) return "SetCoop.Level Keyboard failed";
    (*out)->acquire();
    return nullptr;
}

// Each step either succeeds or names its failure; the first failure ends start-up.
#define STEP(call, text)                                         \
    do {                                                         \
        const Result r_ = (call);                                \
        if (r_ != kOk) return failStartup(mainWindow, r_, text); \
    } while (0)

static Result setDisplayMode() {
    Result r = kFail;
    for (const DisplayMode& m : kDisplayModes) {
        r = displayObject->setDisplayMode(m.width, m.height, m.bits);
        if (r == kOk) break;
    }
    return r;
}

Result initGame() {
    mainWindow = createWindow(kCaption, windowProc, screenWidth(), screenHeight());
    if (!mainWindow) return kFail;
    hideCursor();

    STEP(createDisplay(&displayObject), "DirectDrawCreateEx FAILED");
    STEP(displayObject->setCooperativeLevel(mainWindow, kCoopExclusiveFullscreen), "SetCooperativeLevel FAILED");
    STEP(setDisplayMode(), "SetDisplayMode FAILED");
    STEP(displayObject->createPrimarySurface(&frontSurface), "create frontSurface FAILED");
    STEP(displayObject->getAttachedSurface(frontSurface, &backBuffer), "GetAttachedSurface FAILED");
    STEP(displayObject->createSurface(463, 449, &TileSurface), "create TileSurface FAILED");
    STEP(loadTileSheet(TileSurface), "DDReLoadBitmap tilemap FAILED");
    // The background bitmap holds the sixteen patterns, four a row.
    constexpr int kBackgroundWidth = kPatternsPerRow * kPatternWidth;
    constexpr int kBackgroundHeight = kBackgroundCount / kPatternsPerRow * kPatternHeight;
    STEP(displayObject->createSurface(kBackgroundWidth, kBackgroundHeight, &backgroundSurface),
         "create background FAILED");
    STEP(loadBackgroundPatterns(backgroundSurface), "DDReLoadBitmap background FAILED");
    releaseResourcePages();  // both pictures are in their surfaces
    measureTileColours();    // for the dialogs' level pictures
    STEP(displayObject->createSurface(kQuadrantWidth, kQuadrantHeight, &gameSurface1), "create gameSurface1 FAILED");
    STEP(displayObject->createSurface(kQuadrantWidth, kQuadrantHeight, &gameSurface2), "create gameSurface2 FAILED");
    STEP(displayObject->createSurface(kQuadrantWidth, kQuadrantHeight, &gameSurface3), "create gameSurface3 FAILED");
    STEP(displayObject->createSurface(kQuadrantWidth, kQuadrantHeight, &gameSurface4), "create gameSurface4 FAILED");
    for (Surface* s : {gameSurface1, gameSurface2, gameSurface3, gameSurface4, backBuffer}) s->colorFill(0);

    STEP(createInputSystem(0x0700, &inputSystem), "dinput FAILED");
    STEP(inputSystem->createDevice(DeviceKind::Mouse, &mouseDevice), "creating Mouse Device failed");
    Result r = mouseDevice->setDataFormat(DataFormat::Mouse);
    if (r < 0) return failStartup(mainWindow, r, "setting Mouse Device failed");
    r = mouseDevice->setCooperativeLevel(mainWindow, kInputExclusiveForeground);
    if (r < 0) return failStartup(mainWindow, r, "Mouse Level failed");
    mouseDevice->acquire();
    if (const char* message = createKeyboard(&keyboardDevice, &r)) return failStartup(mainWindow, r, message);

    initSound(mainWindow);
    setUpLevel();
    markLevelStored();       // the empty level has nothing to lose
    removeStaleTempFiles();  // left by a program killed while it saved
    removeStaleCheckFolders(checkFolderParent());
    const RecoveryStart recovery = openRecoveryFile();
    if (recovery.restored) {
        fillBackground();  // tiles are laid over the cell's background
        applyLevelBuffer();
        showNotice("unsaved level restored");
    }
    if (!classicMode && recovery.folderShared) showNotice("folder in use - unsaved work kept apart");
    if (!classicMode && recovery.foreignFile) showNotice("recovery name is no plain file - left alone");
    drawPlayfield();
    releaseResourcePages();  // read: the surfaces and sound buffers hold what the game uses
    return kOk;
}

intptr_t windowProc(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
    case kMsgDestroy: postQuitMessage(0); return 0;
    case kMsgActivate: return 0;
    case kMsgKeyDown:
        if (wParam == kVirtualKeyF12) {
            quitProgram();
            return 0;
        }
        return defWindowProc(window, message, wParam, lParam);
    case kMsgClose:
        // The window manager's close runs the same shutdown as F12; the shutdown's own
        // close request then destroys the window.
        if (!shutdownStarted) {
            quitProgram();
            return 0;
        }
        return defWindowProc(window, message, wParam, lParam);
    default: return defWindowProc(window, message, wParam, lParam);
    }
}

void quitProgram() {
    if (shutdownStarted) return;
    shutdownStarted = true;
    finishRecoveryFile();
    releaseSound();
    releaseGraphics();
    postMessage(mainWindow, kMsgClose, 0, 0);
}

void releaseGraphics() {
    if (!displayObject) return;
    for (Surface** s : {&frontSurface, &TileSurface, &backgroundSurface, &gameSurface1, &gameSurface2, &gameSurface3,
                        &gameSurface4, &startCardSurface}) {
        if (*s) displayObject->releaseSurface(*s);
        *s = nullptr;
    }
    backBuffer = nullptr;  // went with the front surface
    releaseDisplayObject(displayObject);
    displayObject = nullptr;
}

void releaseInput() {
    if (!inputSystem) return;
    inputSystem->releaseDevice(mouseDevice);
    inputSystem->releaseDevice(keyboardDevice);
    mouseDevice = keyboardDevice = nullptr;
    inputSystem = nullptr;
}

void flipScreen() {
    if (!displayObject) return;
    for (int attempt = 0; attempt < kMaxFlipAttempts; ++attempt)
        if (displayObject->flip() != kStillDrawing) return;
}

void checkSurfaces() {
    if (!TileSurface || !backgroundSurface) return;
    if (TileSurface->isLost() == kSurfaceLost || backgroundSurface->isLost() == kSurfaceLost) restoreSurfaces();
}

void restoreSurfaces() {
    displayObject->restoreAllSurfaces();
    loadTileSheet(TileSurface);
    loadBackgroundPatterns(backgroundSurface);
    measureTileColours();
    forgetLevelPreview();  // its colours came from the old measurement
    forgetStartCard();     // a restored surface holds no picture

    InputDevice* keyboard = nullptr;
    Result ignored;
    createKeyboard(&keyboard, &ignored);
    inputSystem->releaseDevice(keyboardDevice);  // the device it replaces
    keyboardDevice = keyboard;

    // A restored quadrant surface holds no picture: paint the playfield (and the open menu's panel).
    drawPlayfield();
    if (menuOpen) drawMenuPanel(viewX, viewY);
}
