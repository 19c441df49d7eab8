// Storage of the player's control state.
#include "game/player_state.h"

// Holds the player's control state as globals; resetPlayerState repeats these starting values, so
// change both together.
float playerVX = 0, playerDirY = 1, steerLock = 0;
int verticalSpeed = 1, iced = 0, wildMode = 0, playerColor = 0, baseColor = 0, idleFrames = 0;

void resetPlayerState() {
    playerVX = 0;
    playerDirY = 1;
    steerLock = 0;
    verticalSpeed = 1;
    iced = wildMode = playerColor = baseColor = idleFrames = 0;
}
