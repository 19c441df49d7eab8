// Level set-up: copy the stored level into the grid and, for play, build its objects and counters.
#include "level/setup.h"

#include "app/frame.h"
#include "app/globals.h"
#include "app/random.h"
#include "game/objects.h"
#include "game/player_state.h"
#include "level/grid.h"
#include "platform/window.h"

// While this is true, the next setUpLevel empties the LevelBuffer.
bool firstSetUp = true;
int blocksLeft = 0;
// Arrival points in playfield pixels, indexed by exit code minus 51.
int teleportX[5], teleportY[5];

// Patterns lie four to a row, each 99 wide and 90 high: index 6 is row 1, column 2, so its origin
// is X 198, Y 90.
static void computeBackgroundOrigin() {
    backgroundOriginY = (backgroundIndex / 4) * 90;
    backgroundOriginX = (backgroundIndex % 4) * 99;
}

static void copyBufferToGrid() {
    // The shift by one leaves the grid's border untouched. Only the low byte of a stored cell is
    // kept, so -1 arrives as 255.
    for (int c = 0; c < kLevelColumns; ++c)
        for (int r = 0; r < kLevelRows; ++r) gridCell(c + 1, r + 1) = levelCell(c, r) & 0xFF;
}

// Refreshes the grid from the LevelBuffer without making objects, counting blocks or replacing
// start cells, all of which setUpLevel does.
void applyLevelBuffer() {
    computeBackgroundOrigin();
    copyBufferToGrid();
}

// Playfield position of grid cell (column, row); the border lies outside the playfield.
static float cellX(int column) { return float((column - 1) * kTileWidth); }
// Row 1 gives 0, the top of the playfield; row 0, the border, gives -kTileHeight.
static float cellY(int row) { return float((row - 1) * kTileHeight); }

static bool isStartCode(TileCode code) { return code >= 35 && code <= 40; }

// Scans row by row from the top, border included. The outputs are left unset when it returns
// false, so callers must check the result first.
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
    if (findFirst(isStartCode, &c, &r)) return;
    if (findFirst([](TileCode code) { return code == 34; }, &c, &r)) {
        gridCell(c, r) = 35;
        return;
    }
    // Cell (1, 1) is the playfield's corner, as index 0 is border. Whatever it held is
    // overwritten, so placePlayer is sure to find a start.
    gridCell(1, 1) = 35;
}

// Every start cell makes a player and becomes empty; the last one in scan order stays.
static void placePlayer(float* startX, float* startY) {
    for (int r = 0; r < kGridRows; ++r)
        for (int c = 0; c < kGridColumns; ++c) {
            const TileCode code = gridCell(c, r);
            if (!isStartCode(code)) continue;
            // Codes 35..40 give colours 0..5: 37 is colour 2, cyan.
            playerColor = baseColor = code - 35;
            playerX = cellX(c);
            playerY = cellY(r);
            GameObject* player = newObject();
            player->kind = kPlayer;
            player->x = playerX;
            player->y = playerY;
            player->code = code;
            player->width = 33;
            player->height = 30;
            startObjectList(player);
            // Start codes are solid in the tile table, so the cell must be emptied or the ball
            // would begin inside a wall.
            gridCell(c, r) = 34;
            *startX = playerX;
            *startY = playerY;
        }
}

static GameObject* appendAt(int kind, int code, float x, float y) {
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
            // The reference is for writing to the grid, while code keeps the value that was read.
            // Sliders and crawlers empty their cell; the other codes handled here stay in the
            // grid.
            TileCode& cell = gridCell(c, r);
            const TileCode code = cell;
            const float x = cellX(c), y = cellY(r);
            if (code >= 46 && code <= 50) {
                appendAt(kPulser, code, x, y)->p1 = float(nextRandom() % 30);
            } else if (code >= 51 && code <= 55) {
                // Code 53 fills entry 2. If a level holds the same exit twice, the last one in
                // scan order wins.
                teleportX[code - 51] = int(x) + 7;
                teleportY[code - 51] = int(y) + 5;
            } else if (code == 42 || code == 44) {
                GameObject* slider = appendAt(kSlider, code, x, y);
                slider->harmful = true;
                slider->width = 44;
                cell = 34;
            } else if (code == 58) {
                // The object gets code 65, the first walker frame, while the door's own 58 stays
                // in the cell.
                GameObject* walker = appendAt(kWalker, 65, x, y);
                walker->harmful = true;
                walker->p2 = x;
                walker->p3 = y - 30;
                walker->p4 = 3;  // falling right
                walker->p5 = x;
                walker->p6 = y;
            } else if (code >= 73 && code <= 77) {
                GameObject* crawler = appendAt(kCrawler, 73, x, y);
                crawler->harmful = true;
                crawler->p2 = x;
                crawler->p3 = y;
                // Code 75 gives heading 2. The object's own code is 73 whatever the heading.
                crawler->p4 = float(code - 73);
                cell = 34;
            } else if (code >= 21 && code <= 27) {
                ++blocksLeft;
            }
        }
}

void setUpLevel() {
    if (firstSetUp) {
        firstSetUp = false;
        // Anything put into the LevelBuffer before the first set-up is lost here, so a level must
        // be loaded after it.
        for (int& entry : levelBuffer.cells) entry = 34;
    }
    copyBufferToGrid();
    // The low byte is read as signed: 200 becomes -56, and the reduction by 16 further down turns
    // that into -8, still negative.
    backgroundIndex = int(static_cast<signed char>(backgroundIndex & 0xFF));
    blocksLeft = 0;

    ensureStartCell();
    float startX = 0, startY = 0;
    placePlayer(&startX, &startY);
    // Every exit first points at the player's start, so one the level lacks still has a position.
    // This must come after placePlayer, which supplies the start, and before scanObjects, which
    // overwrites the exits it finds.
    for (int i = 0; i < 5; ++i) {
        teleportX[i] = int(startX) + 7;
        teleportY[i] = int(startY) + 5;
    }
    scanObjects();

    // Reduced before the origin is computed: 21 becomes 5, with its origin at X 99, Y 90.
    backgroundIndex = backgroundIndex % 16;
    computeBackgroundOrigin();
    playerVX = 0;
    playerDirY = 1;
    steerLock = 0;
    iced = 0;
    wildMode = 0;
    snapView();
    // Both ticks take the same reading, so no time lies between them when the level begins.
    lastTick = prevTick = tickCount();
    startWait = 3;
}

void resetSetUpState() {
    firstSetUp = true;
    blocksLeft = 0;
    for (int i = 0; i < 5; ++i) teleportX[i] = teleportY[i] = 0;
}
