// The state list's rows of the in-game menu, the instructions page and the level dialogs.
// Part of the state list (core/shared_state.h, which says how rows work and what is left out).
#pragma once
#include <cstdint>

#include "core/level_records.h"
#include "core/state_rows.h"

using PreviewColours = uint32_t[kLevelColumns * kLevelRows];  // ColorRef, row by row as in the file

// Rows come in three shapes: V takes type, name, starting value and text, A adds an element count
// before the starting value, and R takes a ready-made type and no starting value. PreviewColours
// is an alias because an array type cannot be written in front of a member name. Most latches
// start at 1, so a screen first waits for its keys to come up and the press that opened it is not
// taken as an answer; escapeLatch starts at 0. Digits are stored highest first, so level 12 is 0,
// 1, 2, and previewNumber's -1 matches no number three digits can form. Each row but the last
// needs its trailing backslash.
#define DIALOG_ROWS(V, A, R, o)                                                                        \
    V(o, uint8_t, menuOpen, 0, "the in-game menu is open")                                             \
    V(o, int, menuCursor, 0, "the menu entry under the cursor, 0..4 (0..5 with play course)")          \
    V(o, int, menuKeyLatch, 1, "the menu waits until every menu key is up")                            \
    V(o, int, escapeLatch, 0, "Esc opened or closed a screen: it does nothing more until it is up")    \
    V(o, uint8_t, instructionsShown, 0, "the instructions page replaces the menu entries")             \
    V(o, uint8_t, helpState, 0, "the key page: 0 closed, 1 shown (keys up next), 2 shown, 3 closing")  \
    V(o, uint8_t, helpPage, 0, "the key page shown: 0 the editor's keys, 1 the view, play, menus")     \
    V(o, uint8_t, loadDialogOpen, 0, "the load dialog runs instead of the menu")                       \
    V(o, uint8_t, saveDialogOpen, 0, "the save dialog runs instead of the menu")                       \
    V(o, int, loadDialogCursor, 1, "load dialog row: 0 back, 1 the number")                            \
    V(o, int, saveDialogCursor, 1, "save dialog row: 0 back, 1 the number")                            \
    V(o, int, loadDigitCursor, 0, "load dialog digit being typed, 0 hundreds .. 2 units")              \
    V(o, int, saveDigitCursor, 0, "save dialog digit being typed, 0 hundreds .. 2 units")              \
    V(o, int, loadDialogLatch, 1, "the load dialog waits until its keys are up")                       \
    V(o, int, saveDialogLatch, 1, "the save dialog waits until its keys are up")                       \
    V(o, uint8_t, loadFailed, 0, "the level file to load could not be read")                           \
    V(o, int, loadFailedLatch, 1, "the load failure screen waits until the select keys are up")        \
    V(o, uint8_t, levelExists, 0, "the level file to save exists: the overwrite question")             \
    V(o, int, overwriteLatch, 1, "the overwrite question waits until its keys are up")                 \
    V(o, uint8_t, overwriteYes, 0, "the overwrite question stands on yes")                             \
    V(o, uint8_t, levelSaved, 0, "the level file was written whole: the confirmation")                 \
    V(o, int, savedLatch, 1, "the confirmation waits until the select keys are up")                    \
    V(o, uint8_t, saveFailed, 0, "the save failed: the save failure screen")                           \
    V(o, int, saveError, 0, "why the last save failed (an errno value), 0 if it did not")              \
    V(o, int, saveFailedLatch, 1, "the save failure screen waits until the select keys are up")        \
    V(o, int, previewNumber, -1, "the level number the dialog's picture was read for; -1: read anew")  \
    V(o, uint8_t, previewShown, 0, "the dialog's picture shows a level file (it exists and is whole)") \
    V(o, int, previewBalls, 0, "ball starts in the level file the dialog's picture shows")             \
    V(o, int, previewFruit, 0, "counted blocks in the level file the dialog's picture shows")          \
    A(o, int, loadDigits, 3, 0, "the load dialog's level number: hundreds, tens, units")               \
    A(o, int, saveDigits, 3, 0, "the save dialog's level number: hundreds, tens, units")               \
    R(o, PreviewColours, previewColours, "the dialog's picture: each cell's mean colour")

// DIALOG_ROWS is passed by name without its arguments, so it stays unexpanded here and the
// receiving macro can supply its own V, A and R. This has to stand before the extern declaration,
// which needs DialogState as a type. The rows hold plain numbers and arrays of them, with no
// pointers or owning members.
STATE_OWNER_RECORD(DialogState, DIALOG_ROWS)
extern DialogState dialogState;
// This takes the same row list as the record, so a row added, renamed or removed in DIALOG_ROWS
// reaches both uses without a second edit. It is given the object, not the type, and therefore
// follows the declaration of dialogState.
STATE_OWNER_NAMES(dialogState, DIALOG_ROWS)
