// Sliders: airships flying left and right, turning at solid cells.
#include "game/kind_updates.h"

#include "core/frame_state.h"
#include "core/objects.h"
#include "level/grid.h"

void updateSlider(GameObject* o) {
    if (o->code == kSliderRightCode) {
        o->x += frameFactor;
        // The point just right of the 44-pixel sprite, at half height.
        if (isSolid(cellAt(int(o->x + 44), int(o->y + 15)))) o->code = kSliderLeftCode;
    } else {
        o->x -= frameFactor;
        if (isSolid(cellAt(int(o->x), int(o->y + 15)))) o->code = kSliderRightCode;
    }
}
