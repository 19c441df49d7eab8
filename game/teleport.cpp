// The teleport: the ball hidden for 29 frames between the burst at the entrance and at the target.
#include "game/dying.h"

#include "core/objects.h"
#include "core/play_state.h"
#include "level/tile_codes.h"

void runTeleport() {
    GameObject* player = objectList.head;
    // NOTE: counts frames, not time units, so a teleport lasts 29 frames at any frame rate.
    teleportTimer(player) += 1;
    player->code = kEmptyCode;
    playerVX = 0;
    if (teleportTimer(player) >= 30) {
        burstPlayer(int(teleportColor(player)));
        teleportTimer(player) = 0;
    }
}
