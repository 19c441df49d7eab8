// The counted blocks a check without a way never broke, or can never break.
#include "solver/unbroken_report.h"

#include <cstdio>

#include "level/grid.h"

namespace {

std::string cellLines(const std::vector<int>& cells) {
    std::string text;
    char line[64];
    for (const int cell : cells) {
        // Undoes column * kLevelRows + row and counts from one: cell 0 is column 1, row 1, and
        // cell kLevelRows is column 2, row 1.
        std::snprintf(line, sizeof line, "  column %d, row %d\n", cell / kLevelRows + 1, cell % kLevelRows + 1);
        text += line;
    }
    return text;
}

}  // namespace

std::string unbrokenBlocksReport(const std::vector<int>& countedCells, const uint8_t* broken) {
    // Keeps the order of countedCells; broken is indexed by cell number, so it must cover the
    // whole playfield, not just the counted cells.
    std::vector<int> never;
    for (const int cell : countedCells)
        if (!broken[cell]) never.push_back(cell);
    if (never.empty()) return "every counted block was broken in some play, but never all of them in one\n";
    char line[80];
    std::snprintf(line, sizeof line, "%zu counted block%s never broken in the plays tried:\n", never.size(),
                  never.size() == 1 ? "" : "s");
    return line + cellLines(never);
}

// An empty list has no wording of its own here: it gives "0 counted blocks" and no cell lines.
std::string unreachableBlocksReport(const std::vector<int>& cells) {
    char line[80];
    std::snprintf(line, sizeof line, "%zu counted block%s can never be reached:\n", cells.size(),
                  cells.size() == 1 ? "" : "s");
    return line + cellLines(cells);
}
