// What the ball can never reach: a fast, conservative model of a level, worked out before the
// search. It over-approximates every cell the ball's centre can ever be in, in any colour, so
// that a counted block it leaves out can never be broken by any play.
#pragma once
#include <cstdint>
#include <vector>

#include "core/level_records.h"

constexpr int kCellCount = kLevelColumns * kLevelRows;  // cells, column * kLevelRows + row

struct Reach {
    uint8_t ball[kCellCount] = {};      // the ball's centre may be in the cell (a solid one: at its corner)
    uint8_t touched[kCellCount] = {};   // a probe of the ball may touch the cell
    uint8_t opened[kCellCount] = {};    // a solid cell that something may break or open
    uint8_t mayBreak[kCellCount] = {};  // a counted block that may be broken (by the ball, a walker or a gate)
    bool leavesPlayfield = false;       // the ball may leave the playfield (a gate or an arrow at the edge)
    int buriedColumns = 0;              // the ball may be in any cell of the columns left of this (arrows)
    std::vector<int> neverBroken;       // the counted blocks no play can break
};

// The analysis of a level's cells as stored (the low eight bits of each are its code), the
// walkers, crawlers and gates included; sliders only kill, so they are left out.
Reach analyseReach(const int cells[kCellCount]);
