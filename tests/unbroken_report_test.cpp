// What a check without a way reports: the blocks no play broke, or that each broke somewhere.
#include "solver/unbroken_report.h"

#include <gtest/gtest.h>

#include "level/grid.h"

TEST(UnbrokenReport, NamesTheBlocksNoPlayBrokeOrSaysEachBrokeSomewhere) {
    const std::vector<int> counted = {0, 3 * kLevelRows + 4, 23 * kLevelRows + 19};
    uint8_t broken[kLevelColumns * kLevelRows] = {};
    EXPECT_EQ(unbrokenBlocksReport(counted, broken),
              "3 counted blocks never broken in the plays tried:\n  column 1, row 1\n  column 4, row 5\n  column 24, "
              "row 20\n");
    broken[0] = broken[23 * kLevelRows + 19] = 1;
    EXPECT_EQ(unbrokenBlocksReport(counted, broken),
              "1 counted block never broken in the plays tried:\n  column 4, row 5\n");
    broken[3 * kLevelRows + 4] = 1;
    // Never "0 counted blocks never broken:" with an empty list.
    EXPECT_EQ(unbrokenBlocksReport(counted, broken),
              "every counted block was broken in some play, but never all of them in one\n");
}
