// The cells the editor's tools change, as pure functions of the level and the cells chosen:
// a line, a rectangle or its outline, a fill region, and a block of cells placed at a spot.
#pragma once
#include <vector>

#include "core/level_records.h"

struct CellSpot {
    int column, row;
    bool operator==(const CellSpot& o) const { return column == o.column && row == o.row; }
};

// A rectangle of copied codes, row by row (index = row * columns + column); at most the level.
struct CellBlock {
    int columns = 0, rows = 0;
    int codes[kLevelColumns * kLevelRows] = {};
    int& at(int column, int row) { return codes[row * columns + column]; }
    int at(int column, int row) const { return codes[row * columns + column]; }
};

// One cell of a block put down: where, and its code.
struct PlacedCell {
    int column, row, code;
    bool operator==(const PlacedCell& o) const { return column == o.column && row == o.row && code == o.code; }
};

// The cells of the straight line from (c0, r0) to (c1, r1), both ends included, each once
// (Bresenham), from the first end on.
std::vector<CellSpot> lineCells(int c0, int r0, int c1, int r1);
// The cells of the rectangle with corners (c0, r0) and (c1, r1) in any order, row by row; with
// outlineOnly, only its border cells.
std::vector<CellSpot> rectangleCells(int c0, int r0, int c1, int r1, bool outlineOnly);
// The 4-connected region of cells holding the same code (low 8 bits) as (column, row), that
// cell first; empty for a cell outside the level.
std::vector<CellSpot> fillRegion(const LevelBuffer& level, int column, int row);

// The block of the level's rectangle with corners (c0, r0) and (c1, r1), codes' low 8 bits.
CellBlock copyBlock(const LevelBuffer& level, int c0, int r0, int c1, int r1);
// The block's cells that land inside the level with its top-left cell at (left, top); the rest
// are cut off (never wrapped), row by row.
std::vector<PlacedCell> placedCells(const CellBlock& block, int left, int top);
// The block mirrored left to right, or top to bottom.
void flipAcross(CellBlock* block);
void flipDown(CellBlock* block);
