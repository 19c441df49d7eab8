// Level fixtures written as text grids, turned into the 481-byte level files the program reads.
//
//   # comment          '#' starts a comment; blank lines are ignored
//   background 6       optional, before the grid: the background byte 0..255 (0 when left out)
//   . . 0 0 12 . ...   20 rows of 24 cells: a tile code 0..255, or '.' for the empty cell (34)
#include "level_grid.h"

#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

constexpr int kColumns = 24, kRows = 20;
constexpr int kEmptyCell = 34;

bool byteValue(const std::string& word, int* out) {
    if (word == ".") return *out = kEmptyCell, true;
    char* end = nullptr;
    const long v = std::strtol(word.c_str(), &end, 10);
    if (word.empty() || *end != '\0' || v < 0 || v > 255) return false;
    *out = int(v);
    return true;
}

}  // namespace

bool levelFromGrid(const std::string& text, std::string* bytes, int* errorLine, std::string* error) {
    std::istringstream in(text);
    std::string raw;
    int line = 0, rows = 0, background = 0;
    bool backgroundGiven = false;
    bytes->assign(kColumns * kRows + 1, char(0));
    auto fail = [&](const std::string& message) {
        *errorLine = line;
        *error = message;
        return false;
    };
    while (std::getline(in, raw)) {
        ++line;
        const size_t hash = raw.find('#');
        if (hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        if (w[0] == "background") {
            if (backgroundGiven || rows > 0) return fail("background comes once, before the grid");
            if (w.size() != 2 || !byteValue(w[1], &background) || w[1] == ".")
                return fail("background takes one number 0..255");
            backgroundGiven = true;
            continue;
        }
        if (rows == kRows) return fail("more than " + std::to_string(kRows) + " rows");
        if (w.size() != kColumns)
            return fail("a row has " + std::to_string(kColumns) + " cells, this one " + std::to_string(w.size()));
        for (int c = 0; c < kColumns; ++c) {
            int code;
            if (!byteValue(w[c], &code)) return fail("cell '" + w[c] + "' is neither a code 0..255 nor '.'");
            (*bytes)[rows * kColumns + c] = char(code);
        }
        ++rows;
    }
    if (rows != kRows) return fail("the grid has " + std::to_string(rows) + " rows, a level " + std::to_string(kRows));
    (*bytes)[kColumns * kRows] = char(background);
    return true;
}
