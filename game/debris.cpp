// Debris: pieces of broken tiles and of the ball, falling until they leave the playfield.
#include "game/kind_updates.h"

#include "core/frame_state.h"
#include "core/objects.h"
#include "level/grid.h"

// Pieces are dropped a little past the playfield's right edge.
static constexpr float kGoneRightX = kPlayfieldWidth + 8;

void updateDebris(GameObject* o) {
    // Gravity is 0.2 plus the piece's own, and stops adding once the fall speed reaches 5.
    if (debrisVY(o) < 5.0f) debrisVY(o) += frameFactor * (debrisGravity(o) + 0.2f);
    o->x += frameFactor * debrisVX(o);
    o->y += frameFactor * debrisVY(o);
    // Pieces above the playfield stay: they come back down.
    if (o->x < -15 || o->x > kGoneRightX || o->y > kPlayfieldHeight) removeObject(o);
}
