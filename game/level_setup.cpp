// Level set-up: copy the stored level into the grid and, for play, build its objects and counters.
#include "game/level_setup.h"

#include "core/objects.h"
#include "core/random.h"
#include "core/shared_state.h"
#include "graphics/tile_sheet.h"
#include "graphics/view.h"
#include "level/grid.h"
#include "platform/window.h"

static void computeBackgroundOrigin() {
    // A stored byte outside 0..15 keeps its value; the picture shows the pattern it stands for.
    backgroundOriginY = patternCornerY(shownBackgroundPattern(backgroundIndex));
    backgroundOriginX = patternCornerX(shownBackgroundPattern(backgroundIndex));
}

// The cells, and the border around them back to the wall (code 0): play can open a gate in the
// border, which must not stay open for the next level.
static void copyBufferToGrid() {
    for (int c = 0; c < kLevelColumns; ++c)
        for (int r = 0; r < kLevelRows; ++r) playfieldCell(c, r) = levelCell(c, r) & 0xFF;
    for (int c = 0; c < kGridColumns; ++c) gridCell(c, 0) = gridCell(c, kGridRows - 1) = 0;
    for (int r = 0; r < kGridRows; ++r) gridCell(0, r) = gridCell(kGridColumns - 1, r) = 0;
}

void applyLevelBuffer() {
    computeBackgroundOrigin();
    copyBufferToGrid();
    // NOTE: in the editor the head is the cursor. A ball that was dying or teleporting when Tab
    // left play must not keep its timers: they would hold the editor's step and, at their end,
    // set play up again under the editor.
    if (GameObject* head = objectList.head) dyingTimer(head) = teleportTimer(head) = 0;
}

static bool findFirst(bool (*match)(TileCode), int* column, int* row) {
    for (int r = 0; r < kGridRows; ++r)
        for (int c = 0; c < kGridColumns; ++c)
            if (match(gridCell(c, r))) {
                *column = c;
                *row = r;
                return true;
            }
    return false;
}

// Makes sure the level has a start cell: the first empty cell, else the top-left cell.
static void ensureStartCell() {
    int c, r;
    if (findFirst(isPlayerStart, &c, &r)) return;
    if (findFirst([](TileCode code) { return code == kEmptyCode; }, &c, &r)) {
        gridCell(c, r) = kFirstPlayerStartCode;
        return;
    }
    playfieldCell(0, 0) = kFirstPlayerStartCode;
}

// Every start cell makes a player and becomes empty; the last one in scan order stays.
static void placePlayer(float* startX, float* startY) {
    for (int r = 0; r < kGridRows; ++r)
        for (int c = 0; c < kGridColumns; ++c) {
            const TileCode code = gridCell(c, r);
            if (!isPlayerStart(code)) continue;
            playerColor = baseColor = tileColour(code);
            playerX = gridCellX(c);
            playerY = gridCellY(r);
            GameObject* player = newObject();
            player->kind = ObjectKind::Player;
            player->x = playerX;
            player->y = playerY;
            player->code = code;
            player->width = kTileWidth;
            player->height = kTileHeight;
            startObjectList(player);
            gridCell(c, r) = kEmptyCode;
            *startX = playerX;
            *startY = playerY;
        }
}

static GameObject* appendAt(ObjectKind kind, int code, float x, float y) {
    GameObject* o = newObject();
    o->kind = kind;
    o->code = code;
    o->x = x;
    o->y = y;
    appendObject(o);
    return o;
}

// Turns the codes that stand for moving things into objects and counts the blocks.
static void scanObjects() {
    for (int r = 0; r < kGridRows; ++r)
        for (int c = 0; c < kGridColumns; ++c) {
            TileCode& cell = gridCell(c, r);
            const TileCode code = cell;
            const float x = gridCellX(c), y = gridCellY(r);
            switch (tileRole(code)) {
            case TileRole::TeleportEntry:
                pulserPhase(appendAt(ObjectKind::Pulser, code, x, y)) = float(nextRandom() % 30);
                break;
            case TileRole::TeleportExit:
                teleportX[tileIndex(code)] = int(x) + 7;
                teleportY[tileIndex(code)] = int(y) + 5;
                break;
            case TileRole::SliderStart: {
                GameObject* slider = appendAt(ObjectKind::Slider, code, x, y);
                slider->harmful = true;
                slider->width = 44;
                cell = kEmptyCode;
                break;
            }
            case TileRole::WalkerDoor: {  // the door stays: walkers come home to it
                GameObject* walker = appendAt(ObjectKind::Walker, kFirstWalkerFrameCode, x, y);
                walker->harmful = true;
                stepStartX(walker) = x;
                stepStartY(walker) = y - kTileHeight;
                walkerState(walker) = 3;  // falling right
                walkerHomeX(walker) = x;
                walkerHomeY(walker) = y;
                break;
            }
            case TileRole::CrawlerStart: {
                GameObject* crawler = appendAt(ObjectKind::Crawler, kFirstCrawlerCode, x, y);
                crawler->harmful = true;
                stepStartX(crawler) = x;
                stepStartY(crawler) = y;
                crawlerHeading(crawler) = float(tileIndex(code));
                cell = kEmptyCode;
                break;
            }
            case TileRole::CountedBlock: ++blocksLeft; break;
            default: break;
            }
        }
}

void setUpLevel() {
    if (firstSetUp) {
        firstSetUp = 0;
        for (int& entry : levelBuffer.cells) entry = kEmptyCode;
    }
    copyBufferToGrid();
    backgroundIndex = int(static_cast<signed char>(backgroundIndex & 0xFF));
    blocksLeft = 0;

    ensureStartCell();
    float startX = 0, startY = 0;
    placePlayer(&startX, &startY);
    for (int i = 0; i < kTeleportCount; ++i) {
        teleportX[i] = int(startX) + 7;
        teleportY[i] = int(startY) + 5;
    }
    scanObjects();

    backgroundIndex = backgroundIndex % kBackgroundCount;
    computeBackgroundOrigin();
    playerVX = 0;
    playerDirY = 1;
    steerLock = 0;
    iced = 0;
    wildMode = 0;
    snapView();
    lastTick = prevTick = tickCount();
    startWait = 3;
}
