// The state list's rows of the view: the window on the playfield and the pattern behind it.
// Part of the state list (core/shared_state.h, which says how rows work and what is left out).
#pragma once
#include <cstdint>

#include "core/state_rows.h"

// Holds what ties the window on the screen to the playfield, and what scrolling, the death flash
// and the shake carry from one frame to the next. One row list feeds both macros below, so the
// record and its names can't drift apart. The editor's step adds viewX and viewY to the pointer's
// place to get a playfield position: a pointer at x 100 with viewX at 160 puts the cursor's left
// edge at 100 + 160 - 16 = 244.
#define VIEW_ROWS(V, A, R, o)                                                                            \
    V(o, int, viewX, 0, "left edge of the visible playfield window, 0..160")                             \
    V(o, int, viewY, 0, "top edge of the visible playfield window, 0..120")                              \
    V(o, int, backgroundOriginX, 0, "the level's pattern's left edge in backgroundSurface")              \
    V(o, int, backgroundOriginY, 0, "the level's pattern's top edge in backgroundSurface")               \
    V(o, float, feelLastTimer, 0, "the ball's dying timer in the frame before, to see a death begin")    \
    V(o, int, flashFrames, 0, "frames the dead ball still shows white")                                  \
    V(o, float, flashX, 0, "where the ball died: x")                                                     \
    V(o, float, flashY, 0, "where the ball died: y")                                                     \
    V(o, float, shakeMs, 0, "time the view still shakes after a death, in ms")                           \
    V(o, int, shakeStep, 0, "the shake's turn among its offsets, 0..5")                                  \
    V(o, int, editorViewX, 0, "the editor's own view while play runs: x (not under --classic)")          \
    V(o, int, editorViewY, 0, "the editor's own view while play runs: y")                                \
    V(o, float, viewScrollX, 0, "the editor view's scroll not yet a whole pixel: x")                     \
    V(o, float, viewScrollY, 0, "the editor view's scroll not yet a whole pixel: y")                     \
    V(o, float, edgeDwellMs, 0, "time the pointer has stayed at the screen's edge, in ms")               \
    V(o, float, edgePushXMs, 0, "without a pointer: how long the last push against a side still counts") \
    V(o, float, edgePushYMs, 0, "without a pointer: how long the last push against the top or bottom counts")

// Records of the state list are saved and restored as raw bytes, so a row here has to stay a plain
// value that owns no memory.
STATE_OWNER_RECORD(ViewState, VIEW_ROWS)
extern ViewState viewState;
// This is why other code can write plain viewX, as the editor's step does.
STATE_OWNER_NAMES(viewState, VIEW_ROWS)
