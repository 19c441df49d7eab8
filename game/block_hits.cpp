// Block hits: the break sound, the count of counted blocks, four pieces, the emptied cell.
#include "game/block_hits.h"

#include "core/objects.h"
#include "core/play_state.h"
#include "core/random.h"
#include "game/level_setup.h"
#include "graphics/playfield.h"
#include "level/grid.h"
#include "sound/music.h"
#include "sound/sound.h"

float objectPan(float x) {
    if (x < playerX - 140) return -1.0f;
    if (x > playerX + 150) return 1.0f;
    return 0.0f;
}

namespace {

bool inGrid(int column, int row) { return column >= 0 && column < kGridColumns && row >= 0 && row < kGridRows; }
bool inPlayfield(int c, int r) { return c >= 0 && c < kLevelColumns && r >= 0 && r < kLevelRows; }

struct Piece {
    int dx, dy, srcX, srcY;
    float vx, vy, gravity;
};
// The four quarters of a broken tile: the top ones fly up faster, the bottom ones fall faster.
constexpr Piece kPieces[4] = {
    {0, 0, 0, 0, -1.0f, -3.0f, 0.0f},
    {15, 0, 17, 0, 1.0f, -3.0f, 0.0f},
    {0, 15, 0, 15, -1.0f, -2.0f, 0.1f},
    {15, 15, 17, 15, 1.0f, -2.0f, 0.1f},
};

// The last counted block is gone: the completion pause starts, with sparks and a voice.
void completeLevel() {
    dyingTimer(objectList.head) = 100.0f;
    const int n = nextRandom() % 100;
    burstSparks();
    playSound(n > 85 ? TSCHIRP : n >= 43 ? COOLMANN : COOLFRAU, 0.0f);
    playJingle();
}

// The cell's sound, count and pieces; k is the code the break shows.
void breakShowing(int x, int y, float pan, TileCode k) {
    playSound(k == kWhirlpoolCode ? FLUSHSOUND : EXPLOSIONFLYER, pan);
    if (isCountedBlock(k) && --blocksLeft == 0) completeLevel();
    const int left = x / kTileWidth * kTileWidth, top = y / kTileHeight * kTileHeight;
    for (const Piece& p : kPieces) {
        GameObject* o = newObject();
        o->kind = ObjectKind::Debris;
        o->code = k;
        o->width = 16;
        o->height = 15;
        o->x = float(left + p.dx);
        o->y = float(top + p.dy);
        o->srcX = p.srcX;
        o->srcY = p.srcY;
        debrisVX(o) = p.vx;
        debrisVY(o) = p.vy;
        debrisGravity(o) = p.gravity;
        appendObject(o);
    }
}

}  // namespace

void hitBlock(int x, int y, float pan) {
    if (pan == kPanByPosition) pan = objectPan(float(x));
    const int column = x / kTileWidth + 1, row = y / kTileHeight + 1;
    // NOTE: a point past the grid names no cell; nothing is read, written or drawn for it.
    if (!inGrid(column, row)) return;
    breakShowing(x, y, pan, gridCell(column, row));
    gridCell(column, row) = kEmptyCode;
    // A border cell (an opened gate's end in the top or bottom row) has no picture.
    if (inPlayfield(column - 1, row - 1)) drawCell(column - 1, row - 1, kEmptyCode);
}

void hitBlockShowing(int x, int y, int code) {
    const int column = x / kTileWidth + 1, row = y / kTileHeight + 1;
    if (!inGrid(column, row)) return;
    const TileCode previous = gridCell(column, row);
    gridCell(column, row) = code;
    hitBlock(x, y, kPanByPosition);
    gridCell(column, row) = previous;
}

void openGate(int x, int y) {
    hitBlock(x, y, 0.0f);
    hitBlock(x, y - kTileHeight, 0.0f);
    hitBlock(x, y + kTileHeight, 0.0f);
    const int column = x / kTileWidth + 1, row = y / kTileHeight + 1;
    const int rows[3] = {row, row - 1, row + 1};
    for (int r : rows) {
        if (!inGrid(column, r)) continue;
        gridCell(column, r) = kOpenedGateCode;
        if (inPlayfield(column - 1, r - 1)) drawCell(column - 1, r - 1, kOpenedGateCode);
    }
    burstSparks();
}

void burstSparks() {
    for (int i = 0; i < 8; ++i) {
        GameObject* o = newObject();
        o->kind = ObjectKind::Spark;
        o->code = kFirstSparkFrameCode;
        o->x = sparkCentreX(o) = playerX - 10;
        o->y = sparkCentreY(o) = playerY - 8;
        sparkAngle(o) = float(i) * 0.8f;
        appendObject(o);
    }
}
