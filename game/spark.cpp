// Sparks: eight stars spiralling out from where the player was, gone past a radius of 150.
#include "game/kind_updates.h"

#include <cmath>

#include "core/frame_state.h"
#include "core/objects.h"
#include "level/tile_codes.h"

void updateSpark(GameObject* o) {
    o->x = sparkCentreX(o) - sparkRadius(o) * std::sin(sparkAngle(o));
    o->y = sparkCentreY(o) + sparkRadius(o) * std::cos(sparkAngle(o));
    sparkAngle(o) += frameFactor * 0.04f;
    sparkRadius(o) += frameFactor;
    sparkPhase(o) += frameFactor * 0.2f;
    if (int(sparkPhase(o)) > 7) sparkPhase(o) -= 8;
    o->code = int(sparkPhase(o)) + kFirstSparkFrameCode;  // eight frames, one every five units
    if (sparkRadius(o) > 150) removeObject(o);
}
