// The program's whole state: every value that lives from one frame to the next, in one list
// grouped by the code that owns it.
//
// Each owner has a header of rows (core/frame_state.h, core/play_state.h, ...) and one record
// instance (frameState, playState, ...). Its rows come in three kinds:
//   V(o, type, name, value at program start, meaning)             a number or flag
//   A(o, type, name, length, start value of each element, meaning)  an array of numbers
//   R(o, type, name, meaning)                                     a record; starts value-initialised
// (o passes the instance through; a row ignores it.) Each row is a field of the owner's record
// and a name the code uses (a reference the compiler folds into direct access). The owners
// below, this list, give resetSharedState(), the snapshots (core/state_snapshot.h), the
// replay tool's state dump and the field table in docs/replay.md. To add a value, add a row
// to its owner; a file that needs one owner's values includes that owner's header only.
//
// Kept out of the list, because they are not game state:
// - the platform's objects and the handles to them (core/devices.h: the window, display,
//   surfaces and input devices; sound/sound.h and sound/sound_objects.h: the sound device and
//   the twelve sound objects, each with its own turn among its buffers): they are made at
//   start-up, released at shutdown, and stand for things outside the process (a window,
//   pixels on a display, audio buffers). A snapshot of a pointer to them would restore nothing.
// - the mean colours measured from the tile sheet and the background pictures
//   (graphics/tile_colours.cpp): a function of those pictures, measured again whenever they load.
// - what the back buffer was last composed from (graphics/view.cpp) and the start card's own
//   surface (ui/start_card.cpp): a description of pixels a surface holds, checked against the
//   surfaces' write stamps; a snapshot holds no pixels, so it must not hold this either.
// - classicMode (core/classic.h): how the program was started (--classic), not what it is doing;
//   likewise the settings file's path, the window choice last written and whether a failed
//   write has been told (app/settings.cpp).
// - the three music sound objects, the music track playing and the volumes the mixer was last given (sound/music.cpp): a
//   handle to a sound buffer and a mirror of what the device holds; likewise the tracks' streams: decoders reading the
//   built-in images and where they write in the device's buffers.
// - the keys a found way plays (core/keys.cpp): an input source standing in for the keyboard.
// - the editor's clear check (app/clear_check.cpp): its child process, pipe and files, outside
//   the process's game; the recovery file's bookkeeping (level/recovery.cpp): what is on the
//   disk, the folder's lock and the bytes a signal handler writes, which no snapshot may roll back; and the text buffers notices show (app/sound_keys.cpp's volume line, app/settings.cpp's failed save).
// - everything in platform/: the stand-ins' own bookkeeping (the message queue, the hidden
//   resources, the open sound device), below the game.
// tools/check/mutable_globals.sh fails the tests when a mutable global of the program's targets
// appears outside the owners' instances and those exceptions, each listed by source path and
// symbol in tools/check/mutable_globals.allowed.
#pragma once
#include "core/course_state.h"
#include "core/dialog_state.h"
#include "core/editor_state.h"
#include "core/frame_state.h"
#include "core/history_state.h"
#include "core/level_state.h"
#include "core/object_state.h"
#include "core/play_state.h"
#include "core/sound_state.h"
#include "core/text_state.h"
#include "core/view_state.h"

// The owners a snapshot saves and restores: (Type, instance, rows, meaning). Objects come last,
// so a snapshot can end after the last object slot in use.
#define STATE_OWNERS(O)                                              \
    O(FrameState, frameState, FRAME_ROWS, "the frame driver")        \
    O(ViewState, viewState, VIEW_ROWS, "the view")                   \
    O(PlayState, playState, PLAY_ROWS, "play")                       \
    O(LevelState, levelState, LEVEL_ROWS, "the level")               \
    O(EditorState, editorState, EDITOR_ROWS, "the editor")           \
    O(DialogState, dialogState, DIALOG_ROWS, "the menu and dialogs") \
    O(TextState, textState, TEXT_ROWS, "screen text")                \
    O(SoundState, soundState, SOUND_ROWS, "sound")                   \
    O(CourseState, courseState, COURSE_ROWS, "the course")           \
    O(ObjectState, objectState, OBJECT_ROWS, "the objects")

// The owners kept out of snapshots (why: in their headers), reset with the rest.
#define UNSAVED_OWNERS(O) O(HistoryState, historyState, HISTORY_ROWS, "the undo history")

// Puts every row above back to its value at program start (the object list empty).
void resetSharedState();
