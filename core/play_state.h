// The state list's rows of play: the ball, the level's start, the random numbers.
// Part of the state list (core/shared_state.h, which says how rows work and what is left out).
#pragma once
#include <cstdint>

#include "core/state_rows.h"

// randomState starts at 1 and is never reseeded, so each run draws the same sequence, and putting
// an old value back repeats the numbers drawn after it. baseColor outlives a change of
// playerColor: a ball of colour 2 turns 6 on ice, and the next bounce copies 2 back. playerX and
// playerY serve both the ball and the editor's cursor, so a change to either use affects the
// other.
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

// teleportX and teleportY are read as pairs: entrance i, 0..4, sends the player to teleportX[i],
// teleportY[i]. A sixth entrance would need both lengths raised together.
STATE_OWNER_RECORD(PlayState, PLAY_ROWS)
extern PlayState playState;
// Code that sets up a level must leave bannerBob alone, since its value carries over.
STATE_OWNER_NAMES(playState, PLAY_ROWS)
