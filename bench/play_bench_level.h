// The play benchmarks' fixture: a running level with N objects of mixed kinds that keep going.
//
// The ball bounces in a closed box at the top left, away from everything harmful. Walkers walk a
// floor across the middle, crawlers follow the walls of the lower half, sliders fly in rows of
// their own; debris and sparks are held in place (no gravity, a radius that never reaches 150),
// so that their whole update runs every frame and the list keeps its length.
#pragma once
#include "app/program.h"
#include "core/objects.h"
#include "core/shared_state.h"
#include "game/level_setup.h"
#include "graphics/playfield.h"
#include "level/grid.h"
#include "platform/headless/headless_host.h"

namespace play_bench {

inline bool startLevel(HeadlessHost* host, int objects) {
    setHost(host);
    resetProgramState();
    if (!startProgram()) return false;
    for (int c = 0; c < kLevelColumns; ++c)
        for (int r = 0; r < kLevelRows; ++r) {
            int code = 34;
            if ((r == 0 || r == 4) && c <= 4) code = 7;  // the ball's box
            if ((c == 0 || c == 4) && r <= 4) code = 7;
            if (r == 10) code = 7;  // the walkers' floor
            levelCell(c, r) = code;
        }
    levelCell(2, 2) = 35;
    editorMode = 0;
    setUpLevel();
    drawPlayfield();
    startWait = 0;
    for (int i = 0; i < objects; ++i) {
        GameObject* o = newObject();
        const int k = i % 6;
        o->harmful = k == 0 || k == 2 || k == 3;
        o->x = float(66 + (i * 37) % 660);
        switch (k) {
        case 0:
            o->kind = ObjectKind::Slider;
            o->code = i % 2 ? 42 : 44;
            o->width = 44;
            o->y = float(150 + (i % 3) * 30);  // rows 5..7, beside the box
            o->x = float(200 + (i * 37) % 500);
            break;
        case 1:
            o->kind = ObjectKind::Pulser;
            o->code = 46 + i % 5;
            o->y = 60;
            o->x = float(200 + (i * 37) % 500);
            break;
        case 2:
            o->kind = ObjectKind::Walker;
            o->code = 65;
            o->x = float((1 + i % 22) * 33);
            o->y = 270;
            o->p2 = o->x;
            o->p3 = 270;
            o->p4 = float(1 + i % 2);  // walking right or left on the floor
            o->p5 = o->x;
            o->p6 = 270;
            break;
        case 3:
            o->kind = ObjectKind::Crawler;
            o->code = 73;
            o->x = float((i % 24) * 33);
            o->y = 570;  // the bottom row, along the border
            o->p2 = o->x;
            o->p3 = o->y;
            o->p4 = 1 + float(i % 4);
            break;
        case 4:
            o->kind = ObjectKind::Debris;
            o->code = 21;
            o->width = 16;
            o->height = 15;
            o->y = 400;
            o->p3 = -0.2f;  // no net gravity: it hangs where it is
            break;
        default:
            o->kind = ObjectKind::Spark;
            o->code = 87;
            o->p2 = -1e9f;  // a radius that never reaches 150 (the step is below the float's grain)
            o->p3 = o->x;
            o->p4 = 450;
            break;
        }
        appendObject(o);
    }
    frameFactor = 1;
    return true;
}

inline int listLength() {
    int n = 0;
    for (const GameObject* o = objectList.head; o; o = o->next) ++n;
    return n;
}

inline void stopLevel() {
    finishProgram();
    resetProgramState();
}

}  // namespace play_bench
