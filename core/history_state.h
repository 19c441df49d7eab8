// The state list's rows of the editor's undo history.
// Part of the state list (core/shared_state.h, which says how rows work and what is left out).
#pragma once
#include <cstdint>

#include "core/level_records.h"
#include "core/state_rows.h"

// The level before each step. Kept out of snapshots: it is 480 KB of past levels that play
// never reads or writes, and copying it would make every snapshot forty times larger.
#define HISTORY_ROWS(V, A, R, o)                                                \
    V(o, bool, undoStepOpen, false, "an undo step is open")                     \
    R(o, SnapshotStack, undoStack, "the level before each step, newest on top") \
    R(o, SnapshotStack, redoStack, "the levels undone, newest on top")

STATE_OWNER_RECORD(HistoryState, HISTORY_ROWS)
extern HistoryState historyState;
STATE_OWNER_NAMES(historyState, HISTORY_ROWS)
