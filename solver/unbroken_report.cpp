// The counted blocks a check without a way never broke.
#include "solver/unbroken_report.h"

#include <cstdio>

#include "level/grid.h"

std::string unbrokenBlocksReport(const std::vector<int>& countedCells, const uint8_t* broken) {
    int never = 0;
    for (const int cell : countedCells)
        if (!broken[cell]) ++never;
    if (never == 0) return "every counted block was broken in some play, but never all of them in one\n";
    char line[64];
    std::snprintf(line, sizeof line, "%d counted block%s never broken:\n", never, never == 1 ? "" : "s");
    std::string text = line;
    for (const int cell : countedCells) {
        if (broken[cell]) continue;
        std::snprintf(line, sizeof line, "  column %d, row %d\n", cell / kLevelRows + 1, cell % kLevelRows + 1);
        text += line;
    }
    return text;
}
