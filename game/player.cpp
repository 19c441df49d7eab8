// The player's step in play: steering, vertical speed, the move, then the collisions.
#include "game/player.h"

#include "core/keys.h"
#include "core/random.h"
#include "core/shared_state.h"
#include "game/dying.h"
#include "game/player_cells.h"
#include "sound/sound.h"

namespace {
constexpr float kSteerAccel = 0.5f;  // per time unit while a steering key is held
constexpr float kMaxSpeed = 3.0f;
constexpr float kSteerLockEnd = 20.0f;  // time units of lock after a sideways bounce
constexpr int kIdleStop = 3;            // the third frame without a steering key stops the ball
}  // namespace

void updatePlayer(int, int) {
    uint8_t keys[256];
    readKeys(keys);

    bool stopped = false;
    if (steerLock == 0) {
        int dir = 0;
        if (keyIsDown(keys, kKeyLeft) || keyIsDown(keys, kKeyKp4)) {
            dir = -1;
            playerVX -= kSteerAccel * frameFactor;
        }
        if (keyIsDown(keys, kKeyRight) || keyIsDown(keys, kKeyKp6)) {
            dir = 1;
            playerVX += kSteerAccel * frameFactor;
        }
        if (dir != 0) {
            idleFrames = 0;
        } else if (++idleFrames >= kIdleStop) {
            playerVX = 0;
            stopped = true;
        }
    } else if (iced == 0) {
        steerLock += frameFactor;
        if (steerLock >= kSteerLockEnd) steerLock = 0;
    }
    if (!stopped) {
        if (playerVX < -kMaxSpeed) playerVX = -kMaxSpeed;
        if (playerVX > kMaxSpeed) playerVX = kMaxSpeed;
    }
    // While iced the ball keeps the speed it had.
    if (iced == 0)
        verticalSpeed =
            keyIsDown(keys, kKeySpace) || keyIsDown(keys, kKeyLShift) || keyIsDown(keys, kKeyRShift) ? 2 : 1;

    playerX += frameFactor * playerVX;
    playerY += float(verticalSpeed) * playerDirY * frameFactor;

    collidePlayer();
    touchHarmful();
    if (wildMode == 1) playerColor = nextRandom() % 6;
    // The chirp's single buffer does not restart while it sounds, so holding V repeats it.
    if (keyIsDown(keys, kKeyV)) playSound(TSCHIRP, 0.0f);
}
