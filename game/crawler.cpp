// Crawlers: creatures that follow walls on their left-hand side and burst on whirlpools.
#include "game/kind_updates.h"

#include "core/frame_state.h"
#include "core/objects.h"
#include "game/block_hits.h"
#include "game/probes.h"
#include "level/grid.h"
#include "sound/sound.h"

namespace {

enum Heading { kStopped = 0, kRight = 1, kDown = 2, kLeft = 3, kUp = 4 };

// What each probe means relative to a heading (rows 1..4; row 0 is unused).
struct HeadingView {
    ProbeOffset ahead, wall, other, behind, wallDiagonal;
    int toWall, toOther, reverse;
};
constexpr HeadingView kViews[5] = {
    {},
    {kProbeR, kProbeU, kProbeD, kProbeL, kProbeUL, kUp, kDown, kLeft},
    {kProbeD, kProbeR, kProbeL, kProbeU, kProbeUR, kRight, kLeft, kUp},
    {kProbeL, kProbeD, kProbeU, kProbeR, kProbeDR, kDown, kUp, kRight},
    {kProbeU, kProbeL, kProbeR, kProbeD, kProbeDL, kLeft, kRight, kDown},
};

bool solidAt(float x, float y, ProbeOffset at) { return isSolid(probeAt(x, y, at)); }

int decideHeading(int heading, float X, float Y) {
    const HeadingView& v = kViews[heading];
    const bool ahead = solidAt(X, Y, v.ahead), wall = solidAt(X, Y, v.wall), other = solidAt(X, Y, v.other);
    const bool behind = solidAt(X, Y, v.behind), diagonal = solidAt(X, Y, v.wallDiagonal);
    if (!ahead && wall) return heading;                // follow the wall
    if (!wall && !diagonal && !ahead) return heading;  // open space
    if (!wall && diagonal) return v.toWall;            // round the wall's end
    if (ahead && !other) return v.toOther;
    if (ahead && wall && other && !behind) return v.reverse;
    return kStopped;  // picks a way next frame
}

}  // namespace

void updateCrawler(GameObject* o) {
    // The animation counts frames, not time units.
    if (++frameCounter(o) >= 10) {
        frameCounter(o) = 0;
        if (++o->code >= kFirstCrawlerCode + 7) o->code = kFirstCrawlerCode;
    }
    const int heading = int(crawlerHeading(o));
    float X = o->x, Y = o->y;
    switch (heading) {
    case kRight: X += frameFactor; break;
    case kDown: Y += frameFactor; break;
    case kLeft: X -= frameFactor; break;
    case kUp: Y -= frameFactor; break;
    }
    if (heading == kStopped) {
        // Stands still this frame and takes the first free way, if any.
        stepStartX(o) = X;
        stepStartY(o) = Y;
        const ProbeOffset ways[4] = {kProbeR, kProbeD, kProbeL, kProbeU};
        for (int i = 0; i < 4; ++i)
            if (!solidAt(X, Y, ways[i])) {
                crawlerHeading(o) = float(kRight + i);
                break;
            }
        return;
    }
    if (!(X >= stepStartX(o) + kTileWidth || X <= stepStartX(o) - kTileWidth || Y >= stepStartY(o) + kTileHeight ||
          Y <= stepStartY(o) - kTileHeight)) {
        o->x = X;
        o->y = Y;
        return;
    }
    // A whole cell on: choose the way on, then snap to the cell just reached.
    const int R = probeAt(X, Y, kProbeR), L = probeAt(X, Y, kProbeL);
    const int D = probeAt(X, Y, kProbeD), U = probeAt(X, Y, kProbeU);
    crawlerHeading(o) = float(decideHeading(heading, X, Y));
    switch (heading) {
    case kRight: X = stepStartX(o) += kTileWidth; break;
    case kDown: Y = stepStartY(o) += kTileHeight; break;
    case kLeft: X = stepStartX(o) -= kTileWidth; break;
    case kUp: Y = stepStartY(o) -= kTileHeight; break;
    }
    bool burst = false;
    const struct {
        int code;
        ProbeOffset hit;
    } sides[4] = {{R, kHitR}, {L, kProbeL}, {D, kProbeD}, {U, kProbeU}};
    for (const auto& s : sides)
        if (s.code == kWhirlpoolCode) {
            hitAtOffset(X, Y, s.hit);
            burst = true;
        }
    o->x = X;
    o->y = Y;
    if (!burst) return;
    hitBlockShowing(int(X) + kTileWidth / 2, int(Y) + kTileHeight / 2, o->code);
    removeObject(o);
    playSound(EXPLOSIONFEIND, objectPan(X));
}
