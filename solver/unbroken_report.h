// What a check that completed nothing prints after its first line.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The counted blocks (cells, column * kLevelRows + row) that no explored play broke: a count
// line, then "  column C, row R" for each. When every one was broken in some play, a line that
// says no play broke them all instead.
std::string unbrokenBlocksReport(const std::vector<int>& countedCells, const uint8_t* broken);
// The counted blocks that no play can ever break: a count line, then the cells as above.
std::string unreachableBlocksReport(const std::vector<int>& cells);
