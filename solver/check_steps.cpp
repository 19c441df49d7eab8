// The clear check's steps shared by the desktop's forked workers and the page's Web Workers.
#include "solver/check_steps.h"

#include <cstdio>
#include <cstdlib>

#include "level/grid.h"
#include "level/tile_codes.h"
#include "solver/play_sim.h"
#include "solver/reach_map.h"
#include "solver/unbroken_report.h"

// The array parameter is only a pointer, so the caller must supply room for kCellCount ints.
void simulationLevelCells(int cells[kCellCount]) {
    for (int i = 0; i < kCellCount; ++i) cells[i] = levelBuffer.cells[i];
}

std::vector<int> countedBlockCells() {
    std::vector<int> counted;
    // Columns outermost, so the indices come out ascending; index / kLevelRows gives back the
    // column and index % kLevelRows the row.
    for (int c = 0; c < kLevelColumns; ++c)
        for (int r = 0; r < kLevelRows; ++r)
            if (isCountedBlock(playfieldCell(c, r))) counted.push_back(c * kLevelRows + r);
    return counted;
}

EarlyAnswer answerBeforeSearch() {
    EarlyAnswer a;
    if (countedBlockCells().empty() || simulationBlocksLeft() == 0) {
        a.decided = true;
        a.lines = "cannot be completed: the level has no counted block, so it never ends\n";
        return a;
    }
    // The proof: a counted block no play can ever break needs no search.
    int cells[kCellCount];
    simulationLevelCells(cells);
    const Reach reach = analyseReach(cells);
    if (!reach.neverBroken.empty()) {
        a.decided = true;
        a.hasMap = true;
        a.lines = "cannot be completed: " + unreachableBlocksReport(reach.neverBroken);
        a.map = reachMap(cells, nullptr, nullptr, &reach);
    }
    // Undecided here means only that no proof was found, not that a way exists.
    return a;
}

SearchResult searchShare(int index, int count, bool endsProcess, std::chrono::steady_clock::time_point deadline) {
    SearchSettings settings = workerSettings(index);
    settings.portfolioStride = count;
    settings.endsProcess = endsProcess;
    return searchLevel(settings, deadline);
}

// Opening the replay closes any simulation already open, so the caller loses that one. False also
// covers a level that could not be opened; the error text is dropped.
bool wayCompletes(const std::string& level, const std::vector<uint8_t>& inputs, int64_t randomState,
                  const volatile std::sig_atomic_t* stop) {
    std::string error;
    // Setting the variable to any value, even an empty one, replays without pictures or audio. A
    // negative randomState starts play through the Tab key instead of a given state.
    if (!openSimulation(level.c_str(), std::getenv("VORBELLINE_VERIFY_UNSEEN") == nullptr, &error, randomState))
        return false;
    SimOutcome outcome = SimOutcome::Running;
    for (const uint8_t input : inputs) {
        // The outcome is still Running here, so a stopped replay returns false, as do inputs that
        // run out early.
        if (stop && *stop) break;
        outcome = stepSimulation(input);
        if (outcome != SimOutcome::Running) break;
    }
    closeSimulation();
    return outcome == SimOutcome::Completed;
}

// Mind the order: broken comes before visited here, but reachMap takes visited first, and swapping
// two pointers of one type would still compile.
void answerNoWay(double seconds, const int cells[kCellCount], const std::vector<int>& countedCells,
                 const uint8_t* broken, const uint8_t* visited, std::string* lines, std::string* map) {
    // The search never stops before its time: the time asked for is the time it searched.
    char first[64];
    // %g drops trailing zeros: 60.0 prints as 60, 2.5 as 2.5.
    std::snprintf(first, sizeof first, "no way found in %g s\n", seconds);
    *lines = first + unbrokenBlocksReport(countedCells, broken);
    *map = reachMap(cells, visited, broken, nullptr);
}
