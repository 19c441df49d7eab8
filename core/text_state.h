// The state list's rows of text on the screen: where printed lines go, and the notice line.
// Part of the state list (core/shared_state.h, which says how rows work and what is left out).
#pragma once
#include <cstdint>

#include "core/state_rows.h"

#define TEXT_ROWS(V, A, R, o)                                                                                         \
    V(o, int, textCursorX, 10, "where the next printed line starts: x")                                               \
    V(o, int, textCursorY, 20, "where the next printed line starts: y")                                               \
    V(o, float, noticeMs, 0, "time the notice line stays on the screen, in ms")                                       \
    V(o, uint8_t, noticeLasting, 0, "a result: stays past its time until an input; 0 no, 1 keys up, 2 waits, 3 came") \
    R(o, const char*, noticeText, "the notice line's text (a string constant)")

STATE_OWNER_RECORD(TextState, TEXT_ROWS)
extern TextState textState;
STATE_OWNER_NAMES(textState, TEXT_ROWS)
