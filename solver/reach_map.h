// Where the ball got to, as text: the 24 x 20 grid `--solve --map FILE` writes.
#pragma once
#include <cstdint>
#include <string>

#include "solver/reachability.h"

// One line a playfield row, one character a cell: "o" the ball was there in some play (or, from
// a proof, may ever be), "X" a counted block that can never be reached, "?" one no play broke,
// "*" one broken in some play (or, from a proof, that may be), "#" another solid cell, "."
// another cell. cells are the level's, visited and broken per cell as the search reports them;
// proof is the analysis when it decided, else null.
std::string reachMap(const int cells[kCellCount], const uint8_t* visited, const uint8_t* broken, const Reach* proof);
