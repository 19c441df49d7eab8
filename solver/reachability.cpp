// The reach of the ball, worked out from the level's cells alone. Everything is taken on the
// side of "reachable": gates open when the ball may touch them from a side, a block breaks when
// the ball may touch it in a colour it may have, walkers and crawlers go wherever they could, and
// the level's own changes only ever open cells. Enemies that only kill are left out.
#include "solver/reachability.h"

#include <algorithm>

#include "level/tile_codes.h"

namespace {

int cellIndex(int c, int r) { return c * kLevelRows + r; }
bool inside(int c, int r) { return c >= 0 && c < kLevelColumns && r >= 0 && r < kLevelRows; }

// The cells as play starts them: the start cells, slider and crawler starts become empty.
struct Level {
    TileCode code[kCellCount];
    std::vector<int> starts;
    std::vector<int> exits[kTeleportCount];
    std::vector<int> doors, crawlers;
};

Level readLevel(const int cells[kCellCount]) {
    Level level;
    int firstEmpty = -1;
    // Row by row, as set-up scans the grid.
    for (int r = 0; r < kLevelRows; ++r)
        for (int c = 0; c < kLevelColumns; ++c) {
            const int i = cellIndex(c, r);
            TileCode code = cells[i] & 0xFF;
            if (code == kEmptyCode && firstEmpty < 0) firstEmpty = i;
            if (isPlayerStart(code)) {
                level.starts.push_back(i);
                code = kEmptyCode;
            } else if (isSliderStart(code)) {
                code = kEmptyCode;
            } else if (isCrawlerStart(code)) {
                level.crawlers.push_back(i);
                code = kEmptyCode;
            } else if (isTeleportExit(code)) {
                level.exits[tileIndex(code)].push_back(i);
            } else if (tileRole(code) == TileRole::WalkerDoor) {
                level.doors.push_back(i);
            }
            level.code[i] = code;
        }
    // A level without a start cell starts in its first empty cell, else in the top-left one.
    if (level.starts.empty()) {
        const int at = firstEmpty >= 0 ? firstEmpty : 0;
        level.starts.push_back(at);
        level.code[at] = kEmptyCode;
    }
    return level;
}

struct Model {
    const Level* level;
    uint8_t* opened;
    bool passable(int i) const { return opened[i] || !isSolid(level->code[i]); }
};

// Flood over passable cells from the given ones; teleport entrances lead to every exit of theirs.
void floodBall(const Model& m, uint8_t* ball, int buriedColumns) {
    std::fill(ball, ball + kCellCount, uint8_t(0));
    std::vector<int> todo = m.level->starts;
    for (int i = 0; i < buriedColumns * kLevelRows; ++i)
        if (m.passable(i)) todo.push_back(i);
    for (const int i : todo) ball[i] = 1;
    while (!todo.empty()) {
        const int i = todo.back();
        todo.pop_back();
        const int c = i / kLevelRows, r = i % kLevelRows;
        auto reach = [&](int to) {
            if (!ball[to] && m.passable(to)) ball[to] = 1, todo.push_back(to);
        };
        if (c > 0) reach(i - kLevelRows);
        if (c + 1 < kLevelColumns) reach(i + kLevelRows);
        if (r > 0) reach(i - 1);
        if (r + 1 < kLevelRows) reach(i + 1);
        const TileCode code = m.level->code[i];
        if (isTeleportEntry(code))
            for (const int exit : m.level->exits[tileIndex(code)]) reach(exit);
    }
}

bool walkerBreakable(TileCode code) {
    return (code >= 13 && code <= kRainbowBlockCode) || tileRole(code) == TileRole::Bomb;
}

// Walkers fall and walk from their doors, and break what is breakable beside them; crawlers go
// where they can and break the whirlpools beside them. True when a cell was opened.
bool moveCreatures(const Model& m, uint8_t* mayBreak) {
    bool changed = false;
    auto open = [&](int i) {
        if (!m.opened[i]) m.opened[i] = 1, changed = true;
        if (isCountedBlock(m.level->code[i])) mayBreak[i] = 1;
    };
    uint8_t seen[kCellCount] = {};
    std::vector<int> todo = m.level->doors;
    for (const int i : todo) seen[i] = 1;
    while (!todo.empty()) {
        const int i = todo.back();
        todo.pop_back();
        const int c = i / kLevelRows, r = i % kLevelRows;
        for (const int dc : {-1, 1}) {
            if (!inside(c + dc, r)) continue;
            const int side = cellIndex(c + dc, r);
            if (!m.passable(side) && walkerBreakable(m.level->code[side])) open(side);
            if (!seen[side] && m.passable(side)) seen[side] = 1, todo.push_back(side);
        }
        if (r + 1 < kLevelRows && !seen[i + 1] && m.passable(i + 1)) seen[i + 1] = 1, todo.push_back(i + 1);
    }
    std::fill(seen, seen + kCellCount, uint8_t(0));
    todo = m.level->crawlers;
    for (const int i : todo) seen[i] = 1;
    while (!todo.empty()) {
        const int i = todo.back();
        todo.pop_back();
        const int c = i / kLevelRows, r = i % kLevelRows;
        const int dcs[4] = {-1, 1, 0, 0}, drs[4] = {0, 0, -1, 1};
        for (int k = 0; k < 4; ++k) {
            if (!inside(c + dcs[k], r + drs[k])) continue;
            const int to = cellIndex(c + dcs[k], r + drs[k]);
            if (m.level->code[to] == kWhirlpoolCode) open(to);
            if (!seen[to] && m.passable(to)) seen[to] = 1, todo.push_back(to);
        }
    }
    return changed;
}

// A ball that moves on a slant past the corner of a solid cell, with both cells beside that
// corner open, cuts into the corner by a few pixels before a probe turns it: its centre is in
// the solid cell for a frame or two, and never deeper.
void addCorners(const Model& m, const uint8_t* flood, uint8_t* ball) {
    for (int c = 0; c < kLevelColumns; ++c)
        for (int r = 0; r < kLevelRows; ++r) {
            const int i = cellIndex(c, r);
            ball[i] = flood[i];
            if (flood[i] || m.passable(i)) continue;
            for (const int dc : {-1, 1})
                for (const int dr : {-1, 1})
                    if (inside(c + dc, r + dr) && flood[cellIndex(c + dc, r + dr)] && flood[cellIndex(c + dc, r)] &&
                        flood[cellIndex(c, r + dr)])
                        ball[i] = 1;
        }
}

}  // namespace

Reach analyseReach(const int cells[kCellCount]) {
    const Level level = readLevel(cells);
    Reach reach;
    const Model m{&level, reach.opened};
    uint8_t flood[kCellCount];
    for (;;) {
        bool changed = false;
        floodBall(m, flood, reach.buriedColumns);
        addCorners(m, flood, reach.ball);
        // A probe reaches at most about eight pixels from the centre: into the eight cells around
        // (from a corner cut, into the cells around that corner).
        std::fill(std::begin(reach.touched), std::end(reach.touched), uint8_t(0));
        for (int c = 0; c < kLevelColumns; ++c)
            for (int r = 0; r < kLevelRows; ++r) {
                if (!flood[cellIndex(c, r)]) continue;
                for (int dc = -1; dc <= 1; ++dc)
                    for (int dr = -1; dr <= 1; ++dr)
                        if (inside(c + dc, r + dr)) reach.touched[cellIndex(c + dc, r + dr)] = 1;
            }
        // An arrow a probe touches turns the ball back from a bounce: it can carry the ball into a
        // solid cell beside it, where both side probes read solid and the ball drifts left, and
        // down, through solid cells until it comes out, or out of the playfield. That way is not
        // followed: every cell left of such an arrow, and the next two columns, may be reached.
        for (int c = 0; c < kLevelColumns; ++c)
            for (int r = 0; r < kLevelRows; ++r) {
                const TileRole role = tileRole(level.code[cellIndex(c, r)]);
                if (!reach.touched[cellIndex(c, r)] || (role != TileRole::ArrowUp && role != TileRole::ArrowDown))
                    continue;
                bool solidBeside = r == 0 || r == kLevelRows - 1;
                for (int dc = -1; dc <= 1; ++dc)
                    for (int dr = -1; dr <= 1; ++dr)
                        solidBeside = solidBeside || (inside(c + dc, r + dr) && !m.passable(cellIndex(c + dc, r + dr)));
                const int columns = std::min(kLevelColumns, c + 3);
                if (solidBeside && columns > reach.buriedColumns) {
                    reach.buriedColumns = columns;
                    reach.leavesPlayfield = true;
                    changed = true;
                }
            }
        for (int i = 0; i < reach.buriedColumns * kLevelRows; ++i) reach.ball[i] = reach.touched[i] = 1;
        // Out of the playfield the ball's way is not followed: it may touch the whole top and
        // bottom rows.
        if (reach.leavesPlayfield)
            for (int c = 0; c < kLevelColumns; ++c)
                reach.touched[cellIndex(c, 0)] = reach.touched[cellIndex(c, kLevelRows - 1)] = 1;
        // The colours the ball may have when it touches a block; a bomb makes it break any.
        bool colour[kColourCount] = {}, wild = false;
        for (const int s : level.starts) colour[std::max(0, tileColour(cells[s] & 0xFF))] = true;
        for (int i = 0; i < kCellCount; ++i) {
            if (!reach.touched[i] || reach.opened[i]) continue;
            const TileCode code = level.code[i];
            if (isColourSwitch(code)) colour[tileColour(code)] = true;
            if (tileRole(code) == TileRole::Bomb) wild = true;
        }
        auto open = [&](int i) {
            if (!reach.opened[i]) reach.opened[i] = 1, changed = true;
            if (isCountedBlock(level.code[i])) reach.mayBreak[i] = 1;
        };
        for (int i = 0; i < kCellCount; ++i) {
            if (!reach.touched[i] || reach.opened[i]) continue;
            const TileCode code = level.code[i];
            const TileRole role = tileRole(code);
            const bool breaks = code == kRainbowBlockCode || role == TileRole::Bomb ||
                                (role == TileRole::CountedBlock && (wild || colour[tileColour(code)])) ||
                                (wild && (role == TileRole::HardBlock || role == TileRole::ColourSwitch));
            if (breaks) open(i);
        }
        // A gate opens to a side probe only, which reaches a row above or below the centre's
        // only within two pixels of the row's edge; the top or bottom probe bounces the ball off
        // that row before it gets there, unless the cell there is passable (and so reached). So a
        // gate opens when the ball may be in the cell left or right of it. A ball outside the
        // playfield, in the border, may touch any gate of the top or bottom row.
        for (int c = 0; c < kLevelColumns; ++c)
            for (int r = 0; r < kLevelRows; ++r) {
                if (!isGate(level.code[cellIndex(c, r)]) || reach.opened[cellIndex(c, r)]) continue;
                const bool side = (c > 0 && reach.ball[cellIndex(c - 1, r)]) ||
                                  (c + 1 < kLevelColumns && reach.ball[cellIndex(c + 1, r)]) ||
                                  (reach.leavesPlayfield && (r == 0 || r == kLevelRows - 1));
                if (!side) continue;
                if (r == kLevelRows - 1 && !reach.leavesPlayfield) reach.leavesPlayfield = true, changed = true;
                for (int dr = -1; dr <= 1; ++dr)
                    if (inside(c, r + dr)) open(cellIndex(c, r + dr));
            }
        changed = moveCreatures(m, reach.mayBreak) || changed;
        if (!changed) break;
    }
    for (int i = 0; i < kCellCount; ++i)
        if (isCountedBlock(level.code[i]) && !reach.mayBreak[i]) reach.neverBroken.push_back(i);
    return reach;
}
