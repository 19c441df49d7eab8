// Level fixtures written as text: a grid of short tile names turned into the LevelBuffer.
//
//   levelFromGrid({
//       "## ## ## ##",
//       "## p0 .. b0",
//       "## ## ## ##",
//   });
//
// Rows run top to bottom from playfield row 0, cells left to right from column 0, separated by
// spaces. Cells the rows leave out are `fill` (empty by default). A name is one of those below
// or a decimal tile code.
#pragma once
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "level/grid.h"

namespace level_fixture {

// Two-character names: a letter pair, or a letter and a colour or index digit.
inline int tileCodeOfName(const std::string& name) {
    struct Named {
        const char* name;
        int code;
    };
    static const Named kNames[] = {
        {"..", 34}, {"##", 7},  {"GR", 0},  {"HB", 13}, {"SK", 14}, {"RB", 27}, {"S>", 42}, {"S<", 44},
        {"BM", 56}, {"IC", 57}, {"WD", 58}, {"WP", 59}, {"^^", 81}, {"vv", 82}, {"::", 83},
    };
    for (const Named& n : kNames)
        if (name == n.name) return n.code;
    struct Family {
        char letter;
        int first, count;
    };
    static const Family kFamilies[] = {
        {'k', 15, 6},   // coloured skulls k0..k5
        {'b', 21, 6},   // coloured (counted) blocks b0..b5
        {'g', 28, 6},   // colour switches (gems) g0..g5
        {'p', 35, 6},   // player starts p0..p5
        {'t', 46, 5},   // teleport entrances t0..t4
        {'x', 51, 5},   // teleport exits x0..x4
        {'c', 73, 5},   // crawler starts c0 (stopped), c1 right, c2 down, c3 left, c4 up
        {'G', 104, 7},  // gates G0..G6
    };
    if (name.size() == 2 && name[1] >= '0' && name[1] <= '9')
        for (const Family& f : kFamilies)
            if (name[0] == f.letter && name[1] - '0' < f.count) return f.first + (name[1] - '0');
    char* end = nullptr;
    const long code = std::strtol(name.c_str(), &end, 10);
    if (!name.empty() && *end == '\0' && code >= 0 && code <= 255) return int(code);
    throw std::invalid_argument("unknown tile name '" + name + "'");
}

// Fills the LevelBuffer from the rows; throws std::invalid_argument on an unknown name or a row
// or grid larger than the playfield.
inline void levelFromGrid(const std::vector<std::string>& rows, int fill = 34) {
    if (rows.size() > size_t(kLevelRows)) throw std::invalid_argument("more than 20 rows");
    for (int c = 0; c < kLevelColumns; ++c)
        for (int r = 0; r < kLevelRows; ++r) levelCell(c, r) = fill;
    for (size_t r = 0; r < rows.size(); ++r) {
        std::istringstream in(rows[r]);
        std::string name;
        int c = 0;
        while (in >> name) {
            if (c >= kLevelColumns) throw std::invalid_argument("row " + std::to_string(r) + " has more than 24 cells");
            levelCell(c++, int(r)) = tileCodeOfName(name);
        }
    }
}

}  // namespace level_fixture
