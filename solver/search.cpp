// Best-first width-based search over the player's inputs, on the game's own frames.
#include "solver/search.h"

#include <algorithm>
#include <memory>
#include <set>
#include <unordered_set>

#include "level/tile_codes.h"
#include "solver/play_sim.h"
#include "solver/snapshot.h"

namespace {

// The six inputs a player can give: steer left, none or right, with or without Space.
constexpr uint8_t kInputs[6] = {
    0, kInputLeft, kInputRight, kInputFast, kInputLeft | kInputFast, kInputRight | kInputFast};

struct Node {
    int parent;     // -1 for the root
    uint8_t input;  // held from the parent's state
    uint16_t held;  // for this many frames
    int frame;      // frames of play at this state
};

// The frontier's order: fewest blocks left, then the states that reached a cell first (with
// that colour and blocks left), then fewest frames, then the order kept.
struct Entry {
    int blocksLeft;
    int novelty;  // 1: a new cell; 2: only a new finer feature
    int frame;
    int node;
    bool operator<(const Entry& o) const {
        if (blocksLeft != o.blocksLeft) return blocksLeft < o.blocksLeft;
        if (novelty != o.novelty) return novelty < o.novelty;
        if (frame != o.frame) return frame < o.frame;
        return node < o.node;
    }
};

uint64_t mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 0xff51afd7ed558ccdull;
}

// Which grid cells hold a counted block, as a hash, and which playfield cells were broken.
uint64_t gridHash() {
    uint64_t h = 1469598103934665603ull;
    for (const TileCode c : tileGrid.cells) h = (h ^ uint64_t(c)) * 1099511628211ull;
    return h;
}

void markBroken(const std::vector<int>& countedCells, uint8_t* broken) {
    for (const int cell : countedCells)
        if (!isCountedBlock(playfieldCell(cell / kLevelRows, cell % kLevelRows))) broken[cell] = 1;
}

void markVisited(uint8_t* visited) {
    int x, y;
    ballCentre(&x, &y);
    if (x >= 0 && y >= 0 && x < kPlayfieldWidth && y < kPlayfieldHeight)
        visited[x / kTileWidth * kLevelRows + y / kTileHeight] = 1;
}

uint64_t partition(const SearchSettings& s) {
    return s.partitionByGrid ? gridHash() : uint64_t(simulationBlocksLeft());
}

// The coarse feature: the ball's cell and colour, for each partition.
uint64_t cellFeature(const SearchSettings& s) {
    int x, y;
    ballCentre(&x, &y);
    uint64_t f = mix(partition(s) ^ 0x5bd1e995ull, uint64_t((x / kTileWidth) & 0xffff));
    f = mix(f, uint64_t((y / kTileHeight) & 0xffff));
    return mix(f, uint64_t(ballColour()));
}

// The finer feature a kept state must make true for the first time.
uint64_t feature(const SearchSettings& s, int frame) {
    int x, y;
    ballCentre(&x, &y);
    const int cx = x / s.positionStep, cy = y / s.positionStep;
    uint64_t f = mix(partition(s), uint64_t(cx & 0xffff));
    f = mix(f, uint64_t(cy & 0xffff));
    f = mix(f, uint64_t(ballColour()));
    f = mix(f, uint64_t(ballDirection() + 1));
    if (s.withSpeed) f = mix(f, uint64_t(int(ballSpeed() + 3.5f)));
    if (s.withEnemies) f = mix(f, enemyCells());
    // Time counts in a few buckets only, so that a level with no way through is still searched
    // to its end.
    if (s.timeBucketFrames > 0) f = mix(f, uint64_t(std::min(frame / s.timeBucketFrames, s.timeBuckets - 1)));
    return f;
}

// A skull or ice in the eight cells around the ball's: a few pixels decide there.
bool nearHazard() {
    int x, y;
    ballCentre(&x, &y);
    const int c = x / kTileWidth, r = y / kTileHeight;
    for (int dc = -1; dc <= 1; ++dc)
        for (int dr = -1; dr <= 1; ++dr) {
            if (c + dc < 0 || c + dc >= kLevelColumns || r + dr < 0 || r + dr >= kLevelRows) continue;
            const TileCode code = playfieldCell(c + dc, r + dr);
            if (isSkull(code) || tileRole(code) == TileRole::Ice) return true;
        }
    return false;
}

}  // namespace

// A portfolio: a coarse, fast one first, then finer positions and grids, plain random play
// (it finds what the pruning throws away), then time, enemies, waiting and hold times.
const SearchSettings kPortfolio[] = {
    {.holdFrames = 8, .positionStep = 8},
    {.holdFrames = 6, .positionStep = 6, .withSpeed = true},
    {.holdFrames = 10, .positionStep = 10, .partitionByGrid = true},
    {.randomPlay = true},
    {.holdFrames = 8,
     .positionStep = 8,
     .withSpeed = true,
     .timeBucketFrames = 240,
     .withEnemies = true,
     .waitFrames = 40},
    {.holdFrames = 4, .positionStep = 6, .fineNearHazards = true},
    {.holdFrames = 12, .positionStep = 12, .withSpeed = true, .partitionByGrid = true},
    {.holdFrames = 6,
     .positionStep = 8,
     .timeBucketFrames = 120,
     .partitionByGrid = true,
     .withEnemies = true,
     .waitFrames = 60},
    {.holdFrames = 8, .positionStep = 6, .withSpeed = true, .partitionByGrid = true},
    {.randomPlay = true},
    {.holdFrames = 6, .positionStep = 6, .withSpeed = true, .partitionByGrid = true, .fineNearHazards = true},
    {.holdFrames = 8, .positionStep = 8, .partitionByGrid = true, .withEnemies = true, .waitFrames = 40},
    {.holdFrames = 4, .positionStep = 4, .withSpeed = true, .fineNearHazards = true},
    {.randomPlay = true},
    {.holdFrames = 6, .positionStep = 8, .timeBucketFrames = 120, .partitionByGrid = true},
};
constexpr int kPortfolioSize = int(sizeof kPortfolio / sizeof kPortfolio[0]);

int portfolioSize() { return kPortfolioSize; }

SearchSettings workerSettings(int worker) {
    SearchSettings s = kPortfolio[worker % kPortfolioSize];
    s.seed = uint32_t(worker + 1);
    s.portfolioIndex = worker;
    return s;
}

namespace {

// One search with fixed settings from the current state: true when its frontier ran empty.
bool searchOnce(const SearchSettings& settings, std::chrono::steady_clock::time_point deadline, SearchResult& result) {
    std::vector<int> countedCells;
    for (int c = 0; c < kLevelColumns; ++c)
        for (int r = 0; r < kLevelRows; ++r)
            if (isCountedBlock(playfieldCell(c, r))) countedCells.push_back(c * kLevelRows + r);
    const int limit = std::max(settings.frontierLimit, 8);
    // The search's tables, on the heap: in a worker they are left for its exit to free, since
    // taking apart tens of millions of entries can cost seconds past the time.
    struct Tables {
        std::vector<Node> nodes;
        std::set<Entry> frontier;
        std::unordered_set<uint64_t> seen, seenCells;
    };
    auto tables = std::make_unique<Tables>();
    std::vector<Node>& nodes = tables->nodes;
    std::set<Entry>& frontier = tables->frontier;
    std::unordered_set<uint64_t>&seen = tables->seen, &seenCells = tables->seenCells;
    std::vector<std::vector<uint8_t>> slots(size_t(limit) + 1);  // slot 0 stays unused
    std::vector<int> freeSlots;
    for (int i = limit; i >= 1; --i) freeSlots.push_back(i);
    std::vector<int> slotOf;

    const int firstFrame = simulationFrames();
    nodes.push_back({-1, 0, 0, firstFrame});
    slotOf.push_back(freeSlots.back());
    freeSlots.pop_back();
    takeSnapshot(&slots[size_t(slotOf[0])]);
    frontier.insert({simulationBlocksLeft(), 1, firstFrame, 0});
    seen.insert(feature(settings, firstFrame));
    seenCells.insert(cellFeature(settings));

    // The inputs of the path to node, then `held` frames more of the last one.
    auto pathTo = [&](int node, uint8_t lastInput, int lastFrames) {
        std::vector<int> chain;
        for (int n = node; n > 0; n = nodes[size_t(n)].parent) chain.push_back(n);
        std::reverse(chain.begin(), chain.end());
        std::vector<uint8_t> inputs;
        for (const int n : chain) inputs.insert(inputs.end(), nodes[size_t(n)].held, nodes[size_t(n)].input);
        inputs.insert(inputs.end(), size_t(lastFrames), lastInput);
        return inputs;
    };

    uint32_t order = settings.seed;
    int expansions = 0;
    while (!frontier.empty()) {
        if ((++expansions & 15) == 0 && std::chrono::steady_clock::now() >= deadline) {
            if (settings.endsProcess) (void)tables.release();  // NOTE: left to the exit, on purpose
            return false;
        }
        const Entry best = *frontier.begin();
        frontier.erase(frontier.begin());
        // The state's slot is given back once its children are made.
        const int slot = slotOf[size_t(best.node)];
        slotOf[size_t(best.node)] = 0;
        const std::vector<uint8_t> state = std::move(slots[size_t(slot)]);
        freeSlots.push_back(slot);

        order = order * 1103515245u + 12345u;
        const int rotate = int((order >> 16) % 6);
        restoreSnapshot(state);
        // Iced, the keys do nothing: one step runs to the ice's end. Near a hazard, short holds.
        const bool icedNow = ballIced();
        const int hold =
            settings.fineNearHazards && nearHazard() ? std::min(settings.holdFrames, 2) : settings.holdFrames;
        const int actions = icedNow ? 1 : settings.waitFrames > 0 ? 7 : 6;
        for (int k = 0; k < actions; ++k) {
            const bool wait = k == 6;  // no key for longer: the level changes while the ball bounces in place
            const uint8_t input = wait ? 0 : kInputs[(k + rotate) % 6];
            const int frames = wait ? settings.waitFrames : icedNow ? 150 : hold;
            if (k > 0) restoreSnapshot(state);
            resumeSimulation(best.frame);
            SimOutcome outcome = SimOutcome::Running;
            int ran = 0;
            // A teleport hides the ball for 29 frames whatever the keys: it runs to its end in
            // one step, so its frames make no states that differ only by the keys held.
            while ((ran < frames || ballTeleporting()) && outcome == SimOutcome::Running &&
                   !(icedNow && ran > 0 && !ballIced())) {
                outcome = stepSimulation(input);
                ++ran;
                markVisited(result.visited);
            }
            result.framesSimulated += ran;
            if (outcome == SimOutcome::Died) continue;
            markBroken(countedCells, result.broken);
            if (outcome == SimOutcome::Completed) {
                result.solved = true;
                result.fewestBlocksLeft = 0;
                result.inputs = pathTo(best.node, input, ran);
                if (settings.endsProcess) (void)tables.release();
                return false;
            }
            const int frame = simulationFrames();
            const bool newCell = seenCells.insert(cellFeature(settings)).second;
            if (!seen.insert(feature(settings, frame)).second && !newCell) continue;
            const int left = simulationBlocksLeft();
            result.fewestBlocksLeft = std::min(result.fewestBlocksLeft, left);
            const Entry entry{left, newCell ? 1 : 2, frame, int(nodes.size())};
            if (freeSlots.empty()) {
                // Full: the new state replaces the worst kept one, if it is better.
                auto worst = std::prev(frontier.end());
                if (!(entry < *worst)) continue;
                freeSlots.push_back(slotOf[size_t(worst->node)]);
                slotOf[size_t(worst->node)] = 0;
                frontier.erase(worst);
            }
            nodes.push_back({best.node, input, uint16_t(ran), frame});
            slotOf.push_back(freeSlots.back());
            freeSlots.pop_back();
            takeSnapshot(&slots[size_t(slotOf.back())]);
            frontier.insert(entry);
            ++result.statesKept;
        }
    }
    return true;
}

// Plain random play: inputs held 4..12 frames, from the start again after a death or after a
// play of a random length, until a completion or the deadline.
void playAtRandom(const SearchSettings& settings, std::chrono::steady_clock::time_point deadline,
                  SearchResult& result) {
    std::vector<int> countedCells;
    for (int c = 0; c < kLevelColumns; ++c)
        for (int r = 0; r < kLevelRows; ++r)
            if (isCountedBlock(playfieldCell(c, r))) countedCells.push_back(c * kLevelRows + r);
    std::vector<uint8_t> start;
    takeSnapshot(&start);
    const int firstFrame = simulationFrames();
    uint32_t random = settings.seed * 2654435761u + 1;
    auto next = [&] { return (random = random * 1103515245u + 12345u) >> 16; };
    std::vector<uint8_t> inputs;
    int length = 0;
    for (int64_t step = 0;; ++step) {
        if ((step & 63) == 0 && std::chrono::steady_clock::now() >= deadline) return;
        if (inputs.empty()) length = 600 + int(next() % 6000);
        const uint8_t input = kInputs[next() % 6];
        const int held = 4 + int(next() % 9);
        SimOutcome outcome = SimOutcome::Running;
        for (int i = 0; i < held && outcome == SimOutcome::Running; ++i) {
            outcome = stepSimulation(input);
            inputs.push_back(input);
            markVisited(result.visited);
        }
        result.framesSimulated += held;
        markBroken(countedCells, result.broken);
        if (outcome == SimOutcome::Completed) {
            result.solved = true;
            result.fewestBlocksLeft = 0;
            result.inputs = inputs;
            return;
        }
        if (outcome == SimOutcome::Died || int(inputs.size()) >= length) {
            result.fewestBlocksLeft = std::min(result.fewestBlocksLeft, simulationBlocksLeft());
            restoreSnapshot(start);
            resumeSimulation(firstFrame);
            inputs.clear();
        }
    }
}

// The settings of the next round after one whose every state was expanded: finer positions,
// time as a feature over more and shorter stretches (so that states after a wait are new), and
// shorter holds down to single frames.
SearchSettings widened(SearchSettings s, int round) {
    s.positionStep = std::max(2, s.positionStep - 2 * round);
    s.withSpeed = true;
    s.timeBucketFrames = std::max(15, 240 >> std::min(round, 4));
    s.timeBuckets = 8 << std::min(round, 8);
    static const int kHolds[] = {8, 4, 2, 1};
    s.holdFrames = kHolds[round % 4];
    s.seed += uint32_t(round) * 7919u;
    return s;
}

}  // namespace

SearchResult searchLevel(const SearchSettings& settings, std::chrono::steady_clock::time_point deadline) {
    SearchResult result;
    result.fewestBlocksLeft = simulationBlocksLeft();
    std::vector<uint8_t> start;
    takeSnapshot(&start);
    const int firstFrame = simulationFrames();
    if (settings.randomPlay) {
        playAtRandom(settings, deadline, result);
        result.rounds = 1;
        return result;
    }
    // A search whose frontier runs empty before the time is up starts again: with the settings
    // of the portfolio's workers this machine has no core for, then wider and wider.
    SearchSettings s = settings;
    for (int round = 1;; ++round) {
        const bool emptied =
            s.randomPlay ? (playAtRandom(s, deadline, result), false) : searchOnce(s, deadline, result);
        result.rounds = round;
        if (result.solved || !emptied || std::chrono::steady_clock::now() >= deadline) return result;
        restoreSnapshot(start);
        resumeSimulation(firstFrame);
        const int next = settings.portfolioIndex + round * settings.portfolioStride;
        if (settings.portfolioIndex >= 0 && next < portfolioSize()) {
            s = workerSettings(next);
            s.endsProcess = settings.endsProcess;
        } else {
            s = widened(settings, round);
        }
    }
}
