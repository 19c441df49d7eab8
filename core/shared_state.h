// The shared state: the process-wide values the subsystems read and write, listed once.
//
// Each row of SHARED_STATE is (type, name, value at program start, meaning). The definitions,
// resetSharedState(), the replay tool's state dump and the field table in docs/replay.md all
// come from this list; to add a shared value, add a row. SHARED_ARRAYS rows are
// (type, name, length, start value of every element, meaning).
#pragma once
#include <cstdint>

#define SHARED_STATE(X)                                                                                  \
    X(uint8_t, editorMode, 1, "the editor is active; 0 is play")                                       \
    X(uint8_t, menuOpen, 0, "the in-game menu is open")                                                \
    X(uint8_t, startWait, 0, "level-start wait 3, 2, 1; 0 = running")                                  \
    X(uint8_t, paletteShown, 0, "the editor's palette is shown")                                       \
    X(int, currentTile, 34, "the editor's selected tile code")                                         \
    X(uint8_t, quitRequested, 0, "end the program at the end of this frame")                           \
    X(float, frameFactor, 0, "duration of the previous frame in 15 ms units, 0..3")                    \
    X(int, viewX, 0, "left edge of the visible playfield window, 0..160")                              \
    X(int, viewY, 0, "top edge of the visible playfield window, 0..120")                               \
    X(float, playerX, 0, "left of the player's (in the editor: the cursor's) sprite")                  \
    X(float, playerY, 0, "top of the player's (in the editor: the cursor's) sprite")                   \
    X(int, backgroundIndex, 3, "the level's background pattern")                                       \
    X(int, backgroundOriginX, 0, "that pattern's left edge in backgroundSurface")                      \
    X(int, backgroundOriginY, 0, "that pattern's top edge in backgroundSurface")                       \
    X(uint8_t, soundAvailable, 1, "the sound device and objects exist")                                \
    X(uint32_t, lastTick, 0, "tick count read by the previous frame")                                  \
    X(uint32_t, prevTick, 0, "tick count read by the frame before that")                               \
    X(int, tabHeld, 0, "Tab was seen down with the menu closed")                                       \
    X(uint32_t, randomState, 1, "state of nextRandom; never reseeded")                                 \
    X(float, playerVX, 0, "the ball's horizontal velocity, -3..3")                                     \
    X(float, playerDirY, 1, "the ball's vertical direction: -1 up, +1 down")                           \
    X(int, verticalSpeed, 1, "1, or 2 while Space or a Shift key is held")                             \
    X(float, steerLock, 0, "0: the user can steer")                                                    \
    X(int, iced, 0, "the ball touched ice, until the next bounce")                                     \
    X(int, wildMode, 0, "the ball touched a bomb, until a bounce ends it")                             \
    X(int, playerColor, 0, "the ball's colour 0..5; 6 while iced")                                     \
    X(int, baseColor, 0, "the colour every bounce restores")                                           \
    X(int, idleFrames, 0, "frames in a row without a steering key")                                    \
    X(uint8_t, firstSetUp, 1, "the next level set-up is the program's first")                          \
    X(int, blocksLeft, 0, "counted blocks still standing")                                             \
    X(float, bannerBob, 0, "the start banner's vertical offset, about -3..3; kept between levels")     \
    X(float, bannerBobDir, 1, "the direction the start banner moves, +1 or -1")

#define SHARED_ARRAYS(X)                                                                                 \
    X(int, teleportX, 5, 0, "where teleport entrance i sends the player: x")                           \
    X(int, teleportY, 5, 0, "where teleport entrance i sends the player: y")

#define DECLARE_SHARED(type, name, initial, meaning) extern type name;
#define DECLARE_SHARED_ARRAY(type, name, length, initial, meaning) extern type name[length];
SHARED_STATE(DECLARE_SHARED)
SHARED_ARRAYS(DECLARE_SHARED_ARRAY)
#undef DECLARE_SHARED
#undef DECLARE_SHARED_ARRAY

// Puts every value above back to its value at program start.
void resetSharedState();
