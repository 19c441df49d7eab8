// The cells the editor's tools change: lines, rectangles, fill regions and placed blocks.
#include "editor/tool_shapes.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// code() and the seen table index without a check of their own, so this test has to come first.
bool inLevel(int column, int row) { return column >= 0 && row >= 0 && column < kLevelColumns && row < kLevelRows; }

// The level is stored column by column, so neighbours down a column are adjacent; CellBlock is
// stored row by row, and the two index formulas must not be mixed.
int code(const LevelBuffer& level, int column, int row) { return level.cells[column * kLevelRows + row] & 0xFF; }

}  // namespace

std::vector<CellSpot> lineCells(int c0, int r0, int c1, int r1) {
    std::vector<CellSpot> cells{{c0, r0}};
    // dr is kept negative so that one error term serves both axes. From (0, 0) to (3, 1), dc = 3,
    // dr = -1 and error starts at 2; the cells are (0, 0), (1, 0), (2, 1), (3, 1).
    const int dc = std::abs(c1 - c0), dr = -std::abs(r1 - r0);
    const int sc = c0 < c1 ? 1 : -1, sr = r0 < r1 ? 1 : -1;
    int error = dc + dr;
    while (c0 != c1 || r0 != r1) {
        // Both tests use the error from before either step; when both pass, the line moves
        // diagonally.
        const int twice = 2 * error;
        if (twice >= dr) error += dr, c0 += sc;
        if (twice <= dc) error += dc, r0 += sr;
        cells.push_back({c0, r0});
    }
    return cells;
}

std::vector<CellSpot> rectangleCells(int c0, int r0, int c1, int r1, bool outlineOnly) {
    if (c0 > c1) std::swap(c0, c1);
    if (r0 > r1) std::swap(r0, r1);
    std::vector<CellSpot> cells;
    for (int row = r0; row <= r1; ++row)
        for (int column = c0; column <= c1; ++column) {
            const bool border = row == r0 || row == r1 || column == c0 || column == c1;
            if (border || !outlineOnly) cells.push_back({column, row});
        }
    return cells;
}

std::vector<CellSpot> fillRegion(const LevelBuffer& level, int column, int row) {
    std::vector<CellSpot> cells;
    if (!inLevel(column, row)) return cells;
    const int target = code(level, column, row);
    bool seen[kLevelColumns][kLevelRows] = {};
    // Cells are marked when queued, not when visited, so a cell with several matching neighbours
    // enters the list once.
    seen[column][row] = true;
    cells.push_back({column, row});
    // The list itself is the queue: each cell found is looked around once.
    for (size_t next = 0; next < cells.size(); ++next) {
        // A copy, not a reference: push_back below may move the vector's storage.
        const CellSpot at = cells[next];
        const CellSpot around[4] = {
            {at.column - 1, at.row}, {at.column + 1, at.row}, {at.column, at.row - 1}, {at.column, at.row + 1}};
        for (const CellSpot& n : around) {
            if (!inLevel(n.column, n.row) || seen[n.column][n.row] || code(level, n.column, n.row) != target) continue;
            seen[n.column][n.row] = true;
            cells.push_back(n);
        }
    }
    return cells;
}

CellBlock copyBlock(const LevelBuffer& level, int c0, int r0, int c1, int r1) {
    if (c0 > c1) std::swap(c0, c1);
    if (r0 > r1) std::swap(r0, r1);
    // Clamping must follow the sorting. Columns -5..-2 become 0..-2, so a rectangle wholly outside
    // the level returns an empty block.
    c0 = std::max(c0, 0), r0 = std::max(r0, 0);
    c1 = std::min(c1, kLevelColumns - 1), r1 = std::min(r1, kLevelRows - 1);
    CellBlock block;
    if (c0 > c1 || r0 > r1) return block;
    block.columns = c1 - c0 + 1;
    block.rows = r1 - r0 + 1;
    for (int row = 0; row < block.rows; ++row)
        for (int column = 0; column < block.columns; ++column)
            block.at(column, row) = code(level, c0 + column, r0 + row);
    return block;
}

// left and top may be negative: with left = -1, block column 0 is dropped and column 1 lands in
// level column 0.
std::vector<PlacedCell> placedCells(const CellBlock& block, int left, int top) {
    std::vector<PlacedCell> cells;
    for (int row = 0; row < block.rows; ++row)
        for (int column = 0; column < block.columns; ++column)
            if (inLevel(left + column, top + row)) cells.push_back({left + column, top + row, block.at(column, row)});
    return cells;
}

void flipAcross(CellBlock* block) {
    // Stopping at half the width keeps pairs from being swapped back; of 5 columns, 0 and 4, then
    // 1 and 3 swap, and 2 stays.
    for (int row = 0; row < block->rows; ++row)
        for (int column = 0; column < block->columns / 2; ++column)
            std::swap(block->at(column, row), block->at(block->columns - 1 - column, row));
}

void flipDown(CellBlock* block) {
    for (int row = 0; row < block->rows / 2; ++row)
        for (int column = 0; column < block->columns; ++column)
            std::swap(block->at(column, row), block->at(column, block->rows - 1 - row));
}
