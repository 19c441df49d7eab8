// Death by a harmful object, the burst of the ball, and the dying and completion timer.
#include "game/dying.h"

#include "core/classic.h"
#include "core/frame_state.h"
#include "core/objects.h"
#include "game/level_setup.h"
#include "graphics/playfield.h"
#include "level/tile_codes.h"
#include "sound/sound.h"

namespace {
// The ball colour of each teleport's burst, so that it matches the entrance's stars.
constexpr int kBurstShade[kTeleportCount] = {3, 1, 4, 5, 0};

// Back to the stored layout. NOTE: this frees the object list with the player; callers must
// not touch a player pointer taken before.
void restartLevel() {
    setUpLevel();
    drawPlayfield();
}
}  // namespace

void burstPlayer(int look) {
    const GameObject* player = objectList.head;
    int code = player->code;
    if (look >= 0) code = kFirstPlayerStartCode + (look < kTeleportCount ? kBurstShade[look] : 0);
    const float px = player->x, py = player->y;
    for (int dx = 5; dx <= 15; dx += 5)
        for (int dy = 5; dy <= 15; dy += 5) {
            GameObject* o = newObject();
            o->kind = ObjectKind::Debris;
            o->code = code;
            o->x = px + float(dx);
            o->y = py + float(dy);
            o->width = o->height = 5;
            o->srcX = dx - 3;
            o->srcY = dy - 3;
            debrisVX(o) = float(dx / 5 - 2);  // -1, 0, +1
            debrisVY(o) = float(dy / 5 - 5);  // -4, -3, -2
            appendObject(o);
        }
}

void touchHarmful() {
    GameObject* player = objectList.head;
    // The player object still holds last frame's position: updateObjects copies it later.
    const int px = int(player->x + 10), py = int(player->y + 9);
    bool hit = false;
    for (const GameObject* o = player->next; o; o = o->next) {
        if (!o->harmful) continue;
        const int ox = int(o->x), oy = int(o->y);
        if (ox <= px && px <= ox + o->width && oy <= py && py <= oy + o->height) hit = true;
    }
    if (!hit) return;
    dyingTimer(player) = 1.0f;
    burstPlayer(-1);
    playSound(EXPLOSIONBIG, 0.0f);
}

void runDying() {
    GameObject* player = objectList.head;
    dyingTimer(player) += frameFactor;
    const float timer = dyingTimer(player);
    // With our additions a completed level's ball stays in sight, held still, while the
    // completion is celebrated.
    if (classicMode || timer < 100) player->code = kEmptyCode;
    if (timer >= 80 && timer < 100) restartLevel();  // the end of a death
    else if (timer >= 230) restartLevel();           // the end of a completion
}
