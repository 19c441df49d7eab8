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
    int timeBuckets = 8;           // time as a feature counts up to this many buckets
    bool withEnemies = false;      // where the walkers, crawlers and sliders are is part of the feature
    int waitFrames = 0;            // 0: no waiting; else one more action, no key for this many frames
    bool fineNearHazards = false;  // holds of two frames while a skull or ice is next to the ball
    bool randomPlay = false;       // no search: random inputs held 4..12 frames, from the start after each death
    int portfolioIndex = -1;       // the worker's place in the portfolio (-1: none)
    int portfolioStride = 1;       // workers running at once: a worker that runs out goes on with the one this far on
    bool endsProcess = false;      // the process ends after the search: its tables are left to the exit
};

struct SearchResult {
    bool solved = false;
    int rounds = 0;               // searches run: each one after the first is wider
    std::vector<uint8_t> inputs;  // one SimInput set per frame, from the first frame of play
    int64_t framesSimulated = 0;
    int statesKept = 0;
    int fewestBlocksLeft = 0;
    // Per playfield cell (column * kLevelRows + row): some explored state had it broken.
    uint8_t broken[kLevelColumns * kLevelRows] = {};
    // Per playfield cell: the ball's centre was in it in some frame of some explored play.
    uint8_t visited[kLevelColumns * kLevelRows] = {};
};

// Searches from the simulation's current state (just after the start sequence) until a
// completion or the deadline; a search that has expanded every state it kept starts again
// with finer features, time among them, and shorter holds.
SearchResult searchLevel(const SearchSettings& settings, std::chrono::steady_clock::time_point deadline);

// The settings each worker of a parallel search uses: different hold times, resolutions and
// novelty features, so that together they cover what one alone misses.
SearchSettings workerSettings(int worker);
// The portfolio's length: workers past it repeat it with other seeds.
int portfolioSize();
