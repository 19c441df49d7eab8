// The state list's rows of the frame driver and of the program's run.
// Part of the state list (core/shared_state.h, which says how rows work and what is left out).
#pragma once
#include <cstdint>

#include "core/state_rows.h"

#define FRAME_ROWS(V, A, R, o)                                                           \
    V(o, uint8_t, quitRequested, 0, "end the program at the end of this frame")          \
    V(o, float, frameFactor, 0, "duration of the previous frame in 15 ms units, 0..3")   \
    V(o, uint32_t, lastTick, 0, "tick count read by the previous frame")                 \
    V(o, uint32_t, prevTick, 0, "tick count read by the frame before that")              \
    V(o, int, tabHeld, 0, "Tab was seen down with the menu closed")                      \
    V(o, bool, shutdownStarted, false, "the shutdown has begun: no frame runs any more") \
    V(o, bool, programEnded, false, "the message loop has ended (or start-up failed)")   \
    V(o, int, programExitCode, 0, "the quit message's code, the program's exit status")  \
    V(o, uint8_t, pictureOn, 1, "0 while a frame runs unseen (the clear check's search)")

STATE_OWNER_RECORD(FrameState, FRAME_ROWS)
extern FrameState frameState;
STATE_OWNER_NAMES(frameState, FRAME_ROWS)
