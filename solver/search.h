// One worker's search for a way through a level: best-first on the blocks left, over inputs
// held for a few frames, keeping a state only when it is new in some small feature.
#pragma once
#include <chrono>
#include <cstdint>
#include <vector>

#include "level/grid.h"

struct SearchSettings {
    int holdFrames = 8;            // each input is held this many frames
    int positionStep = 8;          // the ball's position feature: its centre in squares this many pixels wide
    bool withSpeed = false;        // the ball's horizontal speed (-3..3, rounded) is part of the feature
    int timeBucketFrames = 0;      // 0: time is no feature; else the frame count divided by this is one
    bool partitionByGrid = false;  // novelty counted apart for each grid (else for each blocks-left count)
    int frontierLimit = 4000;      // states kept to expand later; the worst go when it is full
    uint32_t seed = 1;             // the order inputs are tried in
};

struct SearchResult {
    bool solved = false;
    bool exhausted = false;       // every state kept was expanded before the time ran out
    std::vector<uint8_t> inputs;  // one SimInput set per frame, from the first frame of play
    int64_t framesSimulated = 0;
    int statesKept = 0;
    int fewestBlocksLeft = 0;
    // Per playfield cell (column * kLevelRows + row): some explored state had it broken.
    uint8_t broken[kLevelColumns * kLevelRows] = {};
};

// Searches from the simulation's current state (just after the start sequence) until a
// completion, the frontier is empty, or the deadline.
SearchResult searchLevel(const SearchSettings& settings, std::chrono::steady_clock::time_point deadline);

// The settings each worker of a parallel search uses: different hold times, resolutions and
// novelty features, so that together they cover what one alone misses.
SearchSettings workerSettings(int worker);
