// The program's whole state: every value that lives from one frame to the next, in one list
// grouped by the code that owns it.
//
// Each owner's rows come in three kinds:
//   V(o, type, name, value at program start, meaning)          a number or flag
//   A(o, type, name, length, start value of each element, meaning)  an array of numbers
//   R(o, type, name, meaning)                                   a record; starts value-initialised
// (o passes the owner through; a row ignores it.) The owner records, gameState, the names the
// code uses (references into gameState that the compiler folds into direct access),
// resetSharedState(), the snapshots (core/state_snapshot.h), the replay tool's state dump and
// the field table in docs/replay.md all come from this list. To add a value, add a row.
//
// Kept out of the list, because they are not game state:
// - the platform's objects and the handles to them (core/devices.h: the window, display,
//   surfaces and input devices; sound/sound.h and sound/sound_objects.h: the sound device and
//   the twelve sound objects): they are made at start-up, released at shutdown, and stand for
//   things outside the process (a window, pixels on a display, audio buffers). A snapshot of a
//   pointer to them would restore nothing.
// - the mean colours measured from the tile sheet and the background pictures
//   (graphics/tile_colours.cpp): a function of those pictures, measured again whenever they load.
// - classicMode (core/classic.h): how the program was started (--classic), not what it is doing.
// - everything in platform/: the stand-ins' own bookkeeping (the message queue, the hidden
//   resources, the open sound device), below the game.
// tools/check/mutable_globals.sh fails the build's tests when a mutable global appears outside
// this list and that short list of exceptions.
#pragma once
#include <cstdint>

#include "core/level_records.h"
#include "core/objects.h"

constexpr int kObjectCapacity = 4096;  // object slots; far more than any level can fill

using ObjectSlots = GameObject[kObjectCapacity];
using PreviewColours = uint32_t[kLevelColumns * kLevelRows];  // ColorRef, row by row as in the file

// The frame driver and the program's run.
#define FRAME_ROWS(V, A, R, o)                                                                        \
    V(o, uint8_t, quitRequested, 0, "end the program at the end of this frame")                       \
    V(o, float, frameFactor, 0, "duration of the previous frame in 15 ms units, 0..3")                \
    V(o, uint32_t, lastTick, 0, "tick count read by the previous frame")                              \
    V(o, uint32_t, prevTick, 0, "tick count read by the frame before that")                           \
    V(o, int, tabHeld, 0, "Tab was seen down with the menu closed")                                   \
    V(o, bool, shutdownStarted, false, "the shutdown has begun: no frame runs any more")              \
    V(o, bool, programEnded, false, "the message loop has ended (or start-up failed)")                \
    V(o, int, programExitCode, 0, "the quit message's code, the program's exit status")

// The window on the playfield and the background pattern behind it.
#define VIEW_ROWS(V, A, R, o)                                                                         \
    V(o, int, viewX, 0, "left edge of the visible playfield window, 0..160")                          \
    V(o, int, viewY, 0, "top edge of the visible playfield window, 0..120")                           \
    V(o, int, backgroundOriginX, 0, "the level's pattern's left edge in backgroundSurface")           \
    V(o, int, backgroundOriginY, 0, "the level's pattern's top edge in backgroundSurface")

// The ball in play, the level's start and the random numbers.
#define PLAY_ROWS(V, A, R, o)                                                                         \
    V(o, uint8_t, startWait, 0, "level-start wait 3, 2, 1; 0 = running")                              \
    V(o, float, playerX, 0, "left of the player's (in the editor: the cursor's) sprite")              \
    V(o, float, playerY, 0, "top of the player's (in the editor: the cursor's) sprite")               \
    V(o, uint32_t, randomState, 1, "state of nextRandom; never reseeded")                             \
    V(o, float, playerVX, 0, "the ball's horizontal velocity, -3..3")                                 \
    V(o, float, playerDirY, 1, "the ball's vertical direction: -1 up, +1 down")                       \
    V(o, int, verticalSpeed, 1, "1, or 2 while Space or a Shift key is held")                         \
    V(o, float, steerLock, 0, "0: the user can steer")                                                \
    V(o, int, iced, 0, "the ball touched ice, until the next bounce")                                 \
    V(o, int, wildMode, 0, "the ball touched a bomb, until a bounce ends it")                         \
    V(o, int, playerColor, 0, "the ball's colour 0..5; 6 while iced")                                 \
    V(o, int, baseColor, 0, "the colour every bounce restores")                                       \
    V(o, int, idleFrames, 0, "frames in a row without a steering key")                                \
    V(o, uint8_t, firstSetUp, 1, "the next level set-up is the program's first")                      \
    V(o, int, blocksLeft, 0, "counted blocks still standing")                                         \
    V(o, float, bannerBob, 0, "the start banner's vertical offset, about -3..3; kept between levels") \
    V(o, float, bannerBobDir, 1, "the direction the start banner moves, +1 or -1")                    \
    A(o, int, teleportX, 5, 0, "where teleport entrance i sends the player: x")                       \
    A(o, int, teleportY, 5, 0, "where teleport entrance i sends the player: y")

// The level: as played, as edited, as last stored, and the recovery file's record of it.
#define LEVEL_ROWS(V, A, R, o)                                                                        \
    V(o, int, backgroundIndex, 3, "the level's background pattern")                                   \
    V(o, int, storedBackground, 3, "backgroundIndex as last loaded or saved")                         \
    V(o, float, recoveryEditingMs, 0, "editing time since the recovery file was last written")        \
    V(o, bool, recoveryFileWritten, false, "the recovery file holds recoveryFileBytes")               \
    R(o, TileGrid, tileGrid, "the level as played, with a one-cell border")                           \
    R(o, LevelBuffer, levelBuffer, "the level as edited and stored")                                  \
    R(o, LevelBuffer, storedBuffer, "levelBuffer as last loaded or saved")                            \
    R(o, LevelFileBytes, recoveryFileBytes, "what this run last wrote to (or read from) the recovery file")

// The editor: the cursor, the palette, the open undo step's kind.
#define EDITOR_ROWS(V, A, R, o)                                                                       \
    V(o, uint8_t, editorMode, 1, "the editor is active; 0 is play")                                   \
    V(o, uint8_t, paletteShown, 0, "the editor's palette is shown")                                   \
    V(o, int, currentTile, 34, "the editor's selected tile code")                                     \
    V(o, int, palettePage, 0, "the editor's palette page 0..3 (F1..F4)")                              \
    V(o, int, paletteCursorX, 0, "the palette cursor's screen x, kept in 150..335")                   \
    V(o, int, paletteCursorY, 0, "the palette cursor's screen y, kept in 80..255")                    \
    V(o, int, savedCursorX, 0, "the editor cursor's x when the palette opened")                       \
    V(o, int, savedCursorY, 0, "the editor cursor's y when the palette opened")                       \
    V(o, int, lastPaletteTile, 0, "the selected tile when the palette last closed")                   \
    V(o, float, paletteAnim, -12, "slide of the crawler entries in the palette, -12..12")             \
    V(o, int, editorChange, 0, "the kind of change the open undo step holds; 0 none")                 \
    V(o, int, undoKeyLatch, 0, "one undo or redo per press of Z or Y")

// The in-game menu, the instructions page and the load and save dialogs.
#define DIALOG_ROWS(V, A, R, o)                                                                       \
    V(o, uint8_t, menuOpen, 0, "the in-game menu is open")                                            \
    V(o, int, menuCursor, 0, "the menu entry under the cursor, 0..4")                                 \
    V(o, int, menuKeyLatch, 1, "the menu waits until every menu key is up")                           \
    V(o, uint8_t, instructionsShown, 0, "the instructions page replaces the menu entries")            \
    V(o, uint8_t, loadDialogOpen, 0, "the load dialog runs instead of the menu")                      \
    V(o, uint8_t, saveDialogOpen, 0, "the save dialog runs instead of the menu")                      \
    V(o, int, loadDialogCursor, 1, "load dialog row: 0 back, 1 the number")                           \
    V(o, int, saveDialogCursor, 1, "save dialog row: 0 back, 1 the number")                           \
    V(o, int, loadDigitCursor, 0, "load dialog digit being typed, 0 hundreds .. 2 units")             \
    V(o, int, saveDigitCursor, 0, "save dialog digit being typed, 0 hundreds .. 2 units")             \
    V(o, int, loadDialogLatch, 1, "the load dialog waits until its keys are up")                      \
    V(o, int, saveDialogLatch, 1, "the save dialog waits until its keys are up")                      \
    V(o, uint8_t, loadFailed, 0, "the level file to load could not be read")                          \
    V(o, int, loadFailedLatch, 1, "the load failure screen waits until the select keys are up")       \
    V(o, uint8_t, levelExists, 0, "the level file to save exists: the overwrite question")            \
    V(o, int, overwriteLatch, 1, "the overwrite question waits until its keys are up")                \
    V(o, uint8_t, overwriteYes, 0, "the overwrite question stands on yes")                            \
    V(o, uint8_t, levelSaved, 0, "the level file was written whole: the confirmation")                \
    V(o, int, savedLatch, 1, "the confirmation waits until the select keys are up")                   \
    V(o, uint8_t, saveFailed, 0, "the save failed: the save failure screen")                          \
    V(o, int, saveError, 0, "why the last save failed (an errno value), 0 if it did not")             \
    V(o, int, saveFailedLatch, 1, "the save failure screen waits until the select keys are up")       \
    V(o, int, previewNumber, -1, "the level number the dialog's picture was read for; -1: read anew") \
    V(o, uint8_t, previewShown, 0, "the dialog's picture shows a level file (it exists and is whole)") \
    A(o, int, loadDigits, 3, 0, "the load dialog's level number: hundreds, tens, units")              \
    A(o, int, saveDigits, 3, 0, "the save dialog's level number: hundreds, tens, units")              \
    R(o, PreviewColours, previewColours, "the dialog's picture: each cell's mean colour")

// Text on the screen: where printed lines go, and the notice line.
#define TEXT_ROWS(V, A, R, o)                                                                         \
    V(o, int, textCursorX, 10, "where the next printed line starts: x")                               \
    V(o, int, textCursorY, 20, "where the next printed line starts: y")                               \
    V(o, float, noticeMs, 0, "time the notice line stays on the screen, in ms")                       \
    R(o, const char*, noticeText, "the notice line's text (a string constant)")

// Sound, as far as the game is concerned.
#define SOUND_ROWS(V, A, R, o) V(o, uint8_t, soundAvailable, 1, "the sound device and objects exist")

// The object list and the slots its objects live in. Objects are linked by address, so a
// snapshot restores them only into the process that made it (or a fork of it).
#define OBJECT_ROWS(V, A, R, o)                                                                       \
    V(o, int, liveObjects, 0, "objects made and not yet freed")                                       \
    V(o, int, objectSlotsUsed, 0, "slots ever handed out since the list started; the rest are unused") \
    R(o, ObjectList, objectList, "the object list; the player is its head")                           \
    R(o, GameObject*, freeObjects, "freed slots, linked through nextFree")                            \
    R(o, GameObject*, removedObjects, "objects removed this frame, linked through nextFree")          \
    R(o, GameObject, overflowObject, "handed out when every slot is taken; never linked in")          \
    R(o, ObjectSlots, objectSlots, "the objects' storage (last: a snapshot holds only the used ones)")

// The editor's undo history: the level before each step. Kept out of snapshots: it is 480 KB
// of past levels that play never reads or writes, and copying it would make every snapshot
// forty times larger.
#define HISTORY_ROWS(V, A, R, o)                                                                      \
    V(o, bool, undoStepOpen, false, "an undo step is open")                                           \
    R(o, SnapshotStack, undoStack, "the level before each step, newest on top")                       \
    R(o, SnapshotStack, redoStack, "the levels undone, newest on top")

// The owners of the game state, in the order of gameState. (Type, member, rows, meaning.)
// Objects come last, so that a snapshot can end after the last used object slot.
#define STATE_OWNERS(O)                                                       \
    O(FrameState, frame, FRAME_ROWS, "the frame driver")                      \
    O(ViewState, view, VIEW_ROWS, "the view")                                 \
    O(PlayState, play, PLAY_ROWS, "play")                                     \
    O(LevelState, level, LEVEL_ROWS, "the level")                             \
    O(EditorState, editor, EDITOR_ROWS, "the editor")                         \
    O(DialogState, dialogs, DIALOG_ROWS, "the menu and dialogs")              \
    O(TextState, text, TEXT_ROWS, "screen text")                              \
    O(SoundState, sound, SOUND_ROWS, "sound")                                 \
    O(ObjectState, objects, OBJECT_ROWS, "the objects")

// The owners kept out of snapshots, in editorHistory.
#define UNSAVED_OWNERS(O) O(EditorHistory, history, HISTORY_ROWS, "the undo history")

#define STATE_NO_ROW(...)
#define STATE_FIELD_V(o, type, name, initial, meaning) type name = initial;
#define STATE_FIELD_A(o, type, name, length, initial, meaning) type name[length] = {};
#define STATE_FIELD_R(o, type, name, meaning) type name = {};
#define STATE_FILL_A(o, type, name, length, initial, meaning) \
    for (type & element : name) element = initial;
// Each owner is a record of its rows; arrays get their start value in the constructor, which
// runs at compile time, so gameState starts as the list says before any code runs.
#define STATE_OWNER_RECORD(Type, member, ROWS, meaning)                            \
    struct Type {                                                                  \
        ROWS(STATE_FIELD_V, STATE_FIELD_A, STATE_FIELD_R, member)                  \
        constexpr Type() { ROWS(STATE_NO_ROW, STATE_FILL_A, STATE_NO_ROW, member) } \
    };
STATE_OWNERS(STATE_OWNER_RECORD)
UNSAVED_OWNERS(STATE_OWNER_RECORD)

#define STATE_OWNER_MEMBER(Type, member, ROWS, meaning) Type member;
struct GameState {
    STATE_OWNERS(STATE_OWNER_MEMBER)
};
struct UnsavedState {
    UNSAVED_OWNERS(STATE_OWNER_MEMBER)
};
#undef STATE_OWNER_MEMBER

extern GameState gameState;        // what a snapshot saves and restores
extern UnsavedState unsavedState;  // reset with it, never saved

// The names the code uses.
#define STATE_NAME_V(o, type, name, initial, meaning) inline type& name = o.name;
#define STATE_NAME_A(o, type, name, length, initial, meaning) inline type(&name)[length] = o.name;
#define STATE_NAME_R(o, type, name, meaning) inline type& name = o.name;
#define STATE_OWNER_NAMES(Type, member, ROWS, meaning) ROWS(STATE_NAME_V, STATE_NAME_A, STATE_NAME_R, gameState.member)
#define UNSAVED_OWNER_NAMES(Type, member, ROWS, meaning) \
    ROWS(STATE_NAME_V, STATE_NAME_A, STATE_NAME_R, unsavedState.member)
STATE_OWNERS(STATE_OWNER_NAMES)
UNSAVED_OWNERS(UNSAVED_OWNER_NAMES)
#undef STATE_OWNER_NAMES
#undef UNSAVED_OWNER_NAMES
#undef STATE_NAME_V
#undef STATE_NAME_A
#undef STATE_NAME_R

// Puts every row above back to its value at program start (the object list empty).
void resetSharedState();
