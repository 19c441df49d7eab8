// The per-kind update of every object, once a frame, in list order.
#include "game/behaviours.h"

#include "core/objects.h"
#include "core/shared_state.h"
#include "game/kind_updates.h"
#include "level/tile_codes.h"

static void updatePlayerObject(GameObject* o) {
    o->x = playerX;
    o->y = playerY;
    // While dying or teleporting the timers' steps own the sprite.
    if (dyingTimer(o) == 0 && teleportTimer(o) == 0) o->code = kFirstPlayerStartCode + playerColor;
}

static void updatePulser(GameObject* o) {
    // The picture scrolls down into the tile below and jumps back every 30 units.
    pulserPhase(o) += frameFactor;
    if (pulserPhase(o) >= 30) pulserPhase(o) = 0;
}

void updateObjects() {
    for (GameObject* o = objectList.head; o;) {
        // In the editor only the head, the cursor, is updated.
        if (o->kind != ObjectKind::Player && editorMode) return;
        switch (o->kind) {
        case ObjectKind::Player: updatePlayerObject(o); break;
        case ObjectKind::Slider: updateSlider(o); break;
        case ObjectKind::Debris: updateDebris(o); break;
        case ObjectKind::Pulser: updatePulser(o); break;
        case ObjectKind::Walker: updateWalker(o); break;
        case ObjectKind::Crawler: updateCrawler(o); break;
        case ObjectKind::Spark: updateSpark(o); break;
        default: break;
        }
        // NOTE: read after the update: a removed object keeps its next, and objects appended
        // behind the tail during the update are updated in this frame too.
        o = o->next;
    }
}
