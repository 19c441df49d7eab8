// Walkers: creatures that fall, walk, break blocks while they turn, and go home from the bottom.
#include "game/kind_updates.h"

#include "core/frame_state.h"
#include "core/objects.h"
#include "game/block_hits.h"
#include "game/probes.h"
#include "level/grid.h"

namespace {

enum WalkerState { kWalkRight = 1, kWalkLeft = 2, kFallRight = 3, kFallLeft = 4, kBoxedIn = 5 };

constexpr float kStep = 2.0f;     // pixels per time unit
constexpr float kHomeRowY = 539;  // landing at or below this (the two bottom rows) sends it home

// Walkers break hard blocks, skulls, counted blocks and bombs.
bool breakable(int code) {
    switch (tileRole(code)) {
    case TileRole::HardBlock:
    case TileRole::Skull:
    case TileRole::CountedBlock:
    case TileRole::Bomb: return true;
    default: return false;
    }
}

struct Walk {
    GameObject* o;
    float X, Y;
    int state;
};

void breakIfBreakable(Walk& w, int code, ProbeOffset hit) {
    if (breakable(code)) hitAtOffset(w.X, w.Y, hit);
}

// Landing in one of the two bottom rows: a burst with the walker's picture, then back at the door.
void goHome(Walk& w) {
    GameObject* o = w.o;
    hitBlockShowing(int(w.X) + kTileWidth / 2, int(w.Y) + kTileHeight / 2, o->code);
    w.X = walkerHomeX(o);
    w.Y = walkerHomeY(o);
    frameCounter(o) = 0;
    w.state = kFallRight;
    stepStartX(o) = walkerHomeX(o);
    stepStartY(o) = walkerHomeY(o) - 2 * kTileHeight;  // the falling rule below raises it by a cell
    o->code = kFirstWalkerFrameCode;
}

// A whole cell away from where the step began: the walker looks around and decides.
void decide(Walk& w) {
    GameObject* o = w.o;
    const int L = probeAt(w.X, w.Y, kProbeL), R = probeAt(w.X, w.Y, kProbeR), D = probeAt(w.X, w.Y, kProbeD);
    switch (w.state) {
    case kWalkRight:
        if (!isSolid(D)) {
            w.state = kFallRight;
        } else if (isSolid(R)) {
            w.state = isSolid(L) ? kBoxedIn : kWalkLeft;
            w.X = stepStartX(o) + kTileWidth;
            breakIfBreakable(w, L, kProbeL);
            breakIfBreakable(w, R, kHitR);
        }
        stepStartX(o) += kTileWidth;
        break;
    case kWalkLeft:
        if (!isSolid(D)) {
            w.state = kFallLeft;
        } else if (isSolid(L)) {
            w.state = isSolid(R) ? kBoxedIn : kWalkRight;
            w.X = stepStartX(o) - kTileWidth;
            breakIfBreakable(w, R, kHitR);
            breakIfBreakable(w, L, kProbeL);
        }
        stepStartX(o) -= kTileWidth;
        break;
    case kFallRight:
    case kFallLeft:
        if (isSolid(D)) {
            w.state = w.state == kFallRight ? kWalkRight : kWalkLeft;
            w.Y = stepStartY(o) + kTileHeight;
            // Back by a step, so that the next frame decides again at once.
            stepStartX(o) += w.state == kWalkRight ? -kTileWidth : kTileWidth;
            // NOTE: landing on its own door is being home already; going home from there would
            // burst the walker again in every frame and it would never walk (a door low down).
            const bool atDoor = w.X == walkerHomeX(o) && w.Y == walkerHomeY(o);
            if (w.Y >= kHomeRowY && !atDoor) goHome(w);
        }
        stepStartY(o) += kTileHeight;
        break;
    }
}

// Standing between solid neighbours: fall, walk on, or break a way out.
void boxedIn(Walk& w) {
    const int L = probeAt(w.X, w.Y, kProbeL), R = probeAt(w.X, w.Y, kProbeR), D = probeAt(w.X, w.Y, kProbeD);
    if (!isSolid(D)) {
        w.state = kFallRight;
    } else if (!isSolid(R)) {
        w.state = kWalkRight;
    } else {
        breakIfBreakable(w, R, kHitR);
        if (!isSolid(L)) w.state = kWalkLeft;
        else breakIfBreakable(w, L, kProbeL);
    }
}

}  // namespace

void updateWalker(GameObject* o) {
    // The animation counts frames, not time units.
    if (++frameCounter(o) >= 3) {
        frameCounter(o) = 0;
        if (++o->code >= kFirstWalkerFrameCode + 7) o->code = kFirstWalkerFrameCode;
    }
    Walk w{o, o->x, o->y, int(walkerState(o))};
    if (w.state >= kWalkRight && w.state <= kFallLeft &&
        (w.X >= stepStartX(o) + kTileWidth || w.X <= stepStartX(o) - kTileWidth || w.Y >= stepStartY(o) + kTileHeight))
        decide(w);
    // The state as it now is moves the walker in this same frame.
    switch (w.state) {
    case kWalkRight: w.X += kStep * frameFactor; break;
    case kWalkLeft: w.X -= kStep * frameFactor; break;
    case kFallRight:
    case kFallLeft: w.Y += kStep * frameFactor; break;
    case kBoxedIn: boxedIn(w); break;
    }
    walkerState(o) = float(w.state);
    o->x = w.X;
    o->y = w.Y;
}
