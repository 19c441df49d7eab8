// The player's collisions: five probes, the bounces with their sound, and what each cell does.
#include "game/player_cells.h"

#include <array>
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

// The five probes of one step, with what the step has decided so far.
struct Contact {
    Probe top, bottom, left, right, centre;
    int wildAtStart;  // wild mode as the step began
    bool wild;        // the first hit of this step may still ignore the colour rules
    float pan;        // the pan of the bounce and colour-switch sounds
};

// The edge probes in the order their hits are handled.
std::array<const Probe*, 4> edges(const Contact& c) { return {&c.top, &c.bottom, &c.right, &c.left}; }

Contact readProbes() {
    // The visible ball is the 16 x 16 pixels at (2, 2) of its tile-sized sprite.
    Contact c{};
    c.top = readProbe({{10, 2}}, 0.0f);
    c.bottom = readProbe({{9, 17}}, 0.0f);
    c.left = readProbe({{2, 9}, {4, 8}, {4, 11}}, -1.0f);
    c.right = readProbe({{17, 10}, {15, 8}, {15, 11}}, 1.0f);
    c.centre = readProbe({{10, 9}}, 0.0f);
    c.wildAtStart = wildMode;
    c.wild = wildMode != 0;
    return c;
}

// Walls and the tiles that take no part in play keep wild mode when the ball bounces off them;
// blocks, skulls, gems, creatures and the other play tiles end it.
bool keepsWildMode(TileCode code) {
    switch (tileRole(code)) {
    case TileRole::Wall:
    case TileRole::Decoration:
    case TileRole::BackgroundCell:
    case TileRole::Gate:
    case TileRole::Unused:
    case TileRole::NoPicture: return true;
    default: return false;
    }
}

// Bounces off the solid sides, with the bounce sound when the ball was moving into one.
void bounceOffSides(Contact& c) {
    bool sound = false;
    TileCode bounceCode = 0;
    auto bounce = [&](const Probe& p) {
        bounceCode = p.code;
        iced = 0;
        playerColor = baseColor;
        wildMode = keepsWildMode(p.code) ? c.wildAtStart : 0;
    };
    if (isSolid(c.left.code)) {
        if (steerLock == 0 || playerVX < 0) sound = true;
        steerLock = 1;
        c.pan = -1.0f;
        playerVX = 1;
        bounce(c.left);
    }
    if (isSolid(c.right.code)) {
        if (steerLock == 0 || playerVX > 0) sound = true;
        steerLock = 1;
        c.pan = 1.0f;
        playerVX = -1;
        bounce(c.right);
    }
    if (isSolid(c.bottom.code)) {
        if (playerDirY > 0) sound = true;
        playerDirY = -1;
        c.pan = 0.0f;
        bounce(c.bottom);
    }
    if (isSolid(c.top.code)) {
        if (playerDirY < 0) sound = true;
        playerDirY = 1;
        c.pan = 0.0f;
        bounce(c.top);
    }
    // The pitch rises with the code bounced off.
    if (sound) playSoundTuned(BOUNCESOUND, c.pan, -1000, float(bounceCode % 50 * 400));
}

void followArrows(const Contact& c) {
    for (const Probe* p : edges(c))
        if (tileRole(p->code) == TileRole::ArrowUp) playerDirY = -1;
    for (const Probe* p : edges(c))  // a down arrow wins over an up arrow
        if (tileRole(p->code) == TileRole::ArrowDown) playerDirY = 1;
}

// A gem gives the ball its colour; in wild mode the first gem breaks instead.
void touchColourSwitches(Contact& c) {
    bool sound = false;
    for (const Probe* p : {&c.left, &c.right, &c.top, &c.bottom}) {
        if (tileRole(p->code) != TileRole::ColourSwitch) continue;
        if (c.wild) {
            hitAt(*p);
            c.wild = false;
            wildMode = 0;
            if (p == &c.top || p == &c.bottom) c.pan = 0.0f;
        } else {
            playerColor = baseColor = tileColour(p->code);
            sound = true;
            if (p == &c.left) c.pan = -1.0f;
            if (p == &c.right) c.pan = 1.0f;
        }
    }
    if (sound) playSoundTuned(COLORSWITCH, c.pan, -1500, 0);
}

// Blocks of the ball's colour and rainbow blocks break; in wild mode the first block of any colour.
void breakBlocks(Contact& c) {
    for (const Probe* p : edges(c)) {
        const TileRole role = tileRole(p->code);
        if (role != TileRole::HardBlock && role != TileRole::CountedBlock) continue;
        if (p->code == kRainbowBlockCode || p->code == kFirstFruitBlockCode + playerColor || c.wild) {
            hitAt(*p);
            c.wild = false;
        }
    }
}

// A skull of the ball's colour (or of every colour) kills it; in wild mode the first skull does.
void touchSkulls(Contact& c) {
    bool killed = false;
    for (const Probe* p : edges(c)) {
        if (tileRole(p->code) != TileRole::Skull) continue;
        if (c.wild || p->code == kAnyColourSkullCode || p->code == kFirstColourSkullCode + playerColor) {
            hitAt(*p);
            burstPlayer(-1);
            c.wild = false;
            dyingTimer(objectList.head) = 1.0f;
            killed = true;
        }
    }
    if (killed) playSound(EXPLOSIONBIG, 0.0f);
}

// Ice freezes the ball's colour and steering until the next bounce; else a bomb starts wild mode.
void touchIceOrBombs(const Contact& c) {
    bool onIce = false;
    for (const Probe* p : edges(c)) onIce = onIce || tileRole(p->code) == TileRole::Ice;
    if (onIce) {
        iced = 1;
        baseColor = playerColor;
        // The ball's sprite shows the iced ball.
        playerColor = kIcedBallCode - kFirstPlayerStartCode;
        steerLock = 99;  // held while iced; the next bounce ends it
        return;
    }
    for (const Probe* p : edges(c)) {
        if (tileRole(p->code) != TileRole::Bomb) continue;
        hitAt(*p);
        wildMode = 1;
        baseColor = playerColor;
    }
}

// The ball's centre over a teleport entrance: a burst, and the ball at the matching exit.
void enterTeleport(const Contact& c) {
    if (tileRole(c.centre.code) != TileRole::TeleportEntry) return;
    const int i = tileIndex(c.centre.code);
    burstPlayer(i);
    GameObject* player = objectList.head;
    teleportColor(player) = float(i);
    playerX = float(teleportX[i]);
    playerY = float(teleportY[i]);
    teleportTimer(player) = 1.0f;
    playSound(WOOSH, 0.0f);
}

// Only the sides open gates; from above or below a gate only bounces the ball.
void openGates(const Contact& c) {
    if (tileRole(c.left.code) == TileRole::Gate) openGate(c.left.x, c.left.y);
    if (tileRole(c.right.code) == TileRole::Gate) openGate(c.right.x, c.right.y);
}

}  // namespace

void collidePlayer() {
    Contact c = readProbes();
    bounceOffSides(c);
    followArrows(c);
    touchColourSwitches(c);
    breakBlocks(c);
    touchSkulls(c);
    touchIceOrBombs(c);
    enterTeleport(c);
    openGates(c);
}
