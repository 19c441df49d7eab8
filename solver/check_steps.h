// The clear check's steps that do not depend on how its workers run (forked processes on the
// desktop, Web Workers in the page): the answer that needs no search, one worker's share of the
// search, the replay that confirms a found way, and the answer when no way was found.
#pragma once

#include <chrono>
#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

#include "solver/reachability.h"
#include "solver/search.h"

// What the check says without searching: its lines and, when there is one, its map.
struct EarlyAnswer {
    bool decided = false;  // false: only a search can tell
    bool hasMap = false;   // no counted block at all has no map
    std::string lines, map;
};

// The open simulation's level cells as stored, and its counted blocks (column * kLevelRows + row).
void simulationLevelCells(int cells[kCellCount]);
std::vector<int> countedBlockCells();
// With the simulation open on the level just after its start: no counted block, or some that
// no play can ever break.
EarlyAnswer answerBeforeSearch();
// Worker `index` of `count`: its portfolio settings, then the search from the open simulation.
SearchResult searchShare(int index, int count, bool endsProcess, std::chrono::steady_clock::time_point deadline);
// Replays the inputs with the whole program (pictures, sound objects) from a fresh start: true
// when the level is completed and the ball never died on the way. A set *stop ends it early.
bool wayCompletes(const std::string& level, const std::vector<uint8_t>& inputs, int64_t randomState,
                  const volatile std::sig_atomic_t* stop);
// No worker found a way in `seconds`: the lines (the first "no way found in N s") and the map,
// from the blocks broken and cells visited in any worker's plays.
void answerNoWay(double seconds, const int cells[kCellCount], const std::vector<int>& countedCells,
                 const uint8_t* broken, const uint8_t* visited, std::string* lines, std::string* map);
