// The state list's rows of sound, as far as the game is concerned.
// Part of the state list (core/shared_state.h, which says how rows work and what is left out).
#pragma once
#include <cstdint>

#include "core/state_rows.h"

#define SOUND_ROWS(V, A, R, o) V(o, uint8_t, soundAvailable, 1, "the sound device and objects exist")

STATE_OWNER_RECORD(SoundState, SOUND_ROWS)
extern SoundState soundState;
STATE_OWNER_NAMES(soundState, SOUND_ROWS)
