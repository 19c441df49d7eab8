// The state list's rows of the level: as played, as edited, as last stored, as recovered.
// Part of the state list (core/shared_state.h, which says how rows work and what is left out).
#pragma once
#include <cstdint>

#include "core/level_records.h"
#include "core/state_rows.h"

#define LEVEL_ROWS(V, A, R, o)                                                \
    V(o, int, backgroundIndex, 3, "the level's background pattern")           \
    V(o, int, storedBackground, 3, "backgroundIndex as last loaded or saved") \
    R(o, TileGrid, tileGrid, "the level as played, with a one-cell border")   \
    R(o, LevelBuffer, levelBuffer, "the level as edited and stored")          \
    R(o, LevelBuffer, storedBuffer, "levelBuffer as last loaded or saved")

STATE_OWNER_RECORD(LevelState, LEVEL_ROWS)
extern LevelState levelState;
STATE_OWNER_NAMES(levelState, LEVEL_ROWS)
