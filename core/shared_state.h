// The shared state: the process-wide values the subsystems read and write, listed once.
//
// Each row of SHARED_STATE is (type, name, value at program start, meaning). The definitions,
// resetSharedState(), the replay tool's state dump and the field table in docs/replay.md all
// come from this list; to add a shared value, add a row. SHARED_ARRAYS rows are
// (type, name, length, start value of every element, meaning).
#pragma once
#include <cstdint>

#define SHARED_STATE(X)                                                                                  \
    X(uint8_t, editorMode, 1, "the editor is active; 0 is play")                                       \
    X(uint8_t, menuOpen, 0, "the in-game menu is open")                                                \
    X(uint8_t, startWait, 0, "level-start wait 3, 2, 1; 0 = running")                                  \
    X(uint8_t, paletteShown, 0, "the editor's palette is shown")                                       \
    X(int, currentTile, 34, "the editor's selected tile code")                                         \
    X(uint8_t, quitRequested, 0, "end the program at the end of this frame")                           \
    X(float, frameFactor, 0, "duration of the previous frame in 15 ms units, 0..3")                    \
    X(int, viewX, 0, "left edge of the visible playfield window, 0..160")                              \
    X(int, viewY, 0, "top edge of the visible playfield window, 0..120")                               \
    X(float, playerX, 0, "left of the player's (in the editor: the cursor's) sprite")                  \
    X(float, playerY, 0, "top of the player's (in the editor: the cursor's) sprite")                   \
    X(int, backgroundIndex, 3, "the level's background pattern")                                       \
    X(int, backgroundOriginX, 0, "that pattern's left edge in backgroundSurface")                      \
    X(int, backgroundOriginY, 0, "that pattern's top edge in backgroundSurface")                       \
    X(uint8_t, soundAvailable, 1, "the sound device and objects exist")                                \
    X(uint32_t, lastTick, 0, "tick count read by the previous frame")                                  \
    X(uint32_t, prevTick, 0, "tick count read by the frame before that")                               \
    X(int, tabHeld, 0, "Tab was seen down with the menu closed")                                       \
    X(uint32_t, randomState, 1, "state of nextRandom; never reseeded")                                 \
    X(float, playerVX, 0, "the ball's horizontal velocity, -3..3")                                     \
    X(float, playerDirY, 1, "the ball's vertical direction: -1 up, +1 down")                           \
    X(int, verticalSpeed, 1, "1, or 2 while Space or a Shift key is held")                             \
    X(float, steerLock, 0, "0: the user can steer")                                                    \
    X(int, iced, 0, "the ball touched ice, until the next bounce")                                     \
    X(int, wildMode, 0, "the ball touched a bomb, until a bounce ends it")                             \
    X(int, playerColor, 0, "the ball's colour 0..5; 6 while iced")                                     \
    X(int, baseColor, 0, "the colour every bounce restores")                                           \
    X(int, idleFrames, 0, "frames in a row without a steering key")                                    \
    X(uint8_t, firstSetUp, 1, "the next level set-up is the program's first")                          \
    X(int, blocksLeft, 0, "counted blocks still standing")                                           \
    X(int, palettePage, 0, "the editor's palette page 0..3 (F1..F4)")                                  \
    X(int, paletteCursorX, 0, "the palette cursor's screen x, kept in 150..335")                       \
    X(int, paletteCursorY, 0, "the palette cursor's screen y, kept in 80..255")                        \
    X(int, savedCursorX, 0, "the editor cursor's x when the palette opened")                           \
    X(int, savedCursorY, 0, "the editor cursor's y when the palette opened")                           \
    X(int, lastPaletteTile, 0, "the selected tile when the palette last closed")                       \
    X(float, paletteAnim, -12, "slide of the crawler entries in the palette, -12..12")                 \
    X(uint8_t, firstInputSeen, 0, "a key, a button or the wheel was used: the first start card is gone") \
    X(uint8_t, strokeCutByUndo, 0, "undo or redo with the left button held: no paint until it is up")  \
    X(int, menuCursor, 0, "the menu entry under the cursor, 0..4")                                     \
    X(int, menuKeyLatch, 1, "the menu waits until every menu key is up")                               \
    X(uint8_t, instructionsShown, 0, "the instructions page replaces the menu entries")                \
    X(uint8_t, helpState, 0, "the key page: 0 closed, 1 shown (keys up next), 2 shown, 3 closing")     \
    X(uint8_t, loadDialogOpen, 0, "the load dialog runs instead of the menu")                          \
    X(uint8_t, saveDialogOpen, 0, "the save dialog runs instead of the menu")                          \
    X(int, loadDialogCursor, 1, "load dialog row: 0 back, 1 the number")                               \
    X(int, saveDialogCursor, 1, "save dialog row: 0 back, 1 the number")                               \
    X(int, loadDigitCursor, 0, "load dialog digit being typed, 0 hundreds .. 2 units")                 \
    X(int, saveDigitCursor, 0, "save dialog digit being typed, 0 hundreds .. 2 units")                 \
    X(int, loadDialogLatch, 1, "the load dialog waits until its keys are up")                          \
    X(int, saveDialogLatch, 1, "the save dialog waits until its keys are up")                          \
    X(uint8_t, loadFailed, 0, "the level file to load could not be read")                              \
    X(int, loadFailedLatch, 1, "the load failure screen waits until the select keys are up")           \
    X(uint8_t, levelExists, 0, "the level file to save exists: the overwrite question")                \
    X(int, overwriteLatch, 1, "the overwrite question waits until its keys are up")                    \
    X(uint8_t, overwriteYes, 0, "the overwrite question stands on yes")                                \
    X(uint8_t, levelSaved, 0, "the level file was written whole: the confirmation")                    \
    X(int, savedLatch, 1, "the confirmation waits until the select keys are up")                       \
    X(uint8_t, saveFailed, 0, "the save failed: the save failure screen")                              \
    X(int, saveError, 0, "why the last save failed (an errno value), 0 if it did not")                 \
    X(int, saveFailedLatch, 1, "the save failure screen waits until the select keys are up")           \
    X(int, previewNumber, -1, "the level number the dialog's picture was read for; -1: read anew")    \
    X(uint8_t, previewShown, 0, "the dialog's picture shows a level file (it exists and is whole)")    \
    X(int, previewBalls, 0, "ball starts in the level file the dialog's picture shows")               \
    X(int, previewFruit, 0, "counted blocks in the level file the dialog's picture shows")            \
    X(int, textCursorX, 10, "where the next printed line starts: x")                                   \
    X(int, textCursorY, 20, "where the next printed line starts: y")                                   \
    X(float, noticeMs, 0, "time the notice line stays on the screen, in ms")                           \
    X(float, bannerBob, 0, "the start banner's vertical offset, about -3..3; kept between levels")     \
    X(float, bannerBobDir, 1, "the direction the start banner moves, +1 or -1")

#define SHARED_ARRAYS(X)                                                                                 \
    X(int, teleportX, 5, 0, "where teleport entrance i sends the player: x")                           \
    X(int, teleportY, 5, 0, "where teleport entrance i sends the player: y")                          \
    X(int, loadDigits, 3, 0, "the load dialog's level number: hundreds, tens, units")                  \
    X(int, saveDigits, 3, 0, "the save dialog's level number: hundreds, tens, units")

#define DECLARE_SHARED(type, name, initial, meaning) extern type name;
#define DECLARE_SHARED_ARRAY(type, name, length, initial, meaning) extern type name[length];
SHARED_STATE(DECLARE_SHARED)
SHARED_ARRAYS(DECLARE_SHARED_ARRAY)
#undef DECLARE_SHARED
#undef DECLARE_SHARED_ARRAY

// Puts every value above back to its value at program start.
void resetSharedState();
