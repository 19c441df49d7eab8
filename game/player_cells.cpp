// The player's collisions: five probes, the bounces with their sound, and what each cell does.
#include "game/player_cells.h"

#include <initializer_list>

#include "core/objects.h"
#include "core/shared_state.h"
#include "game/block_hits.h"
#include "game/dying.h"
#include "game/level_setup.h"
#include "level/grid.h"
#include "sound/sound.h"

namespace {

struct Point {
    int dx, dy;
};

// A probe's pixel and the code found there. The side probes try further points while the code
// found so far is not solid; the point they stop at is where their effects happen.
struct Probe {
    int x, y;
    TileCode code;
    float hitPan;  // the pan of a break made at this probe
};

Probe readProbe(std::initializer_list<Point> points, float hitPan) {
    Probe p{};
    for (const Point& pt : points) {
        p.x = int(playerX + float(pt.dx));
        p.y = int(playerY + float(pt.dy));
        p.code = cellAt(p.x, p.y);
        if (isSolid(p.code)) break;
    }
    p.hitPan = hitPan;
    return p;
}

void hitAt(const Probe& p) { hitBlock(p.x, p.y, p.hitPan); }

}  // namespace

void collidePlayer() {
    // The visible ball is the 16 x 16 pixels at (2, 2) of its 33 x 30 sprite.
    const Probe top = readProbe({{10, 2}}, 0.0f);
    const Probe bottom = readProbe({{9, 17}}, 0.0f);
    const Probe left = readProbe({{2, 9}, {4, 8}, {4, 11}}, -1.0f);
    const Probe right = readProbe({{17, 10}, {15, 8}, {15, 11}}, 1.0f);
    const Probe centre = readProbe({{10, 9}}, 0.0f);

    // Wild mode lets the first hit of this step ignore the colour rules, then it is spent.
    const int wildAtStart = wildMode;
    bool wild = wildAtStart != 0;

    float pan = 0.0f;
    bool bounceSound = false;
    TileCode bounceCode = 0;
    auto bounce = [&](const Probe& p) {
        bounceCode = p.code;
        iced = 0;
        playerColor = baseColor;
        // Walls and the tiles above the arrows keep wild mode; anything else ends it.
        wildMode = p.code < 13 || p.code > 82 ? wildAtStart : 0;
    };
    if (isSolid(left.code)) {
        if (steerLock == 0 || playerVX < 0) bounceSound = true;
        steerLock = 1;
        pan = -1.0f;
        playerVX = 1;
        bounce(left);
    }
    if (isSolid(right.code)) {
        if (steerLock == 0 || playerVX > 0) bounceSound = true;
        steerLock = 1;
        pan = 1.0f;
        playerVX = -1;
        bounce(right);
    }
    if (isSolid(bottom.code)) {
        if (playerDirY > 0) bounceSound = true;
        playerDirY = -1;
        pan = 0.0f;
        bounce(bottom);
    }
    if (isSolid(top.code)) {
        if (playerDirY < 0) bounceSound = true;
        playerDirY = 1;
        pan = 0.0f;
        bounce(top);
    }

    const Probe* edges[4] = {&top, &bottom, &right, &left};  // the order of the hits below
    for (const Probe* p : edges)
        if (tileRole(p->code) == TileRole::ArrowUp) playerDirY = -1;
    for (const Probe* p : edges)  // a down arrow wins over an up arrow
        if (tileRole(p->code) == TileRole::ArrowDown) playerDirY = 1;

    // The pitch rises with the code bounced off.
    if (bounceSound) playSoundTuned(BOUNCESOUND, pan, -1000, float(bounceCode % 50 * 400));

    bool switchSound = false;
    for (const Probe* p : {&left, &right, &top, &bottom}) {
        if (tileRole(p->code) != TileRole::ColourSwitch) continue;
        if (wild) {
            hitAt(*p);
            wild = false;
            wildMode = 0;
            if (p == &top || p == &bottom) pan = 0.0f;
        } else {
            playerColor = baseColor = tileColour(p->code);
            switchSound = true;
            if (p == &left) pan = -1.0f;
            if (p == &right) pan = 1.0f;
        }
    }
    if (switchSound) playSoundTuned(COLORSWITCH, pan, -1500, 0);

    for (const Probe* p : edges) {
        const TileRole role = tileRole(p->code);
        if (role != TileRole::HardBlock && role != TileRole::CountedBlock) continue;
        if (p->code == kRainbowBlockCode || p->code == kFirstFruitBlockCode + playerColor || wild) {
            hitAt(*p);
            wild = false;
        }
    }

    bool killed = false;
    for (const Probe* p : edges) {
        if (tileRole(p->code) != TileRole::Skull) continue;
        if (wild || p->code == kAnyColourSkullCode || p->code == kFirstColourSkullCode + playerColor) {
            hitAt(*p);
            burstPlayer(-1);
            wild = false;
            dyingTimer(objectList.head) = 1.0f;
            killed = true;
        }
    }
    if (killed) playSound(EXPLOSIONBIG, 0.0f);

    bool onIce = false;
    for (const Probe* p : edges) onIce = onIce || tileRole(p->code) == TileRole::Ice;
    if (onIce) {
        iced = 1;
        baseColor = playerColor;
        playerColor = 6;
        steerLock = 99;  // held while iced; the next bounce ends it
    } else {
        for (const Probe* p : edges) {
            if (tileRole(p->code) != TileRole::Bomb) continue;
            hitAt(*p);
            wildMode = 1;
            baseColor = playerColor;
        }
    }

    if (tileRole(centre.code) == TileRole::TeleportEntry) {
        const int i = centre.code - kFirstTeleportEntryCode;
        burstPlayer(i);
        GameObject* player = objectList.head;
        teleportColor(player) = float(i);
        playerX = float(teleportX[i]);
        playerY = float(teleportY[i]);
        teleportTimer(player) = 1.0f;
        playSound(WOOSH, 0.0f);
    }

    // Only the sides open gates; from above or below a gate only bounces the ball.
    if (tileRole(left.code) == TileRole::Gate) openGate(left.x, left.y);
    if (tileRole(right.code) == TileRole::Gate) openGate(right.x, right.y);
}
