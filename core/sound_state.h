// The state list's rows of sound, as far as the game is concerned.
// Part of the state list (core/shared_state.h, which says how rows work and what is left out).
#pragma once
#include <cstdint>

#include "core/state_rows.h"

#define SOUND_ROWS(V, A, R, o)                                                          \
    V(o, uint8_t, soundAvailable, 1, "the sound device and objects exist")              \
    V(o, uint8_t, musicOn, 1, "the music plays (M switches it); never under --classic") \
    V(o, int, effectsVolume, 10, "the effects' volume step, 0 silent .. 10 full")       \
    V(o, int, musicVolume, 10, "the music's volume step, 0 silent .. 10 full")          \
    V(o, bool, musicKeyHeld, false, "M is down: one switch a press")                    \
    V(o, bool, downKeyHeld, false, "a minus key is down: one step a press")             \
    V(o, bool, upKeyHeld, false, "a plus key is down: one step a press")                \
    A(o, uint32_t, musicResumeAt, 2, 0, "where play's and the editor's track go on: frames into the track")

STATE_OWNER_RECORD(SoundState, SOUND_ROWS)
extern SoundState soundState;
STATE_OWNER_NAMES(soundState, SOUND_ROWS)
