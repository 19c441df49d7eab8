// The reach analysis: what it proves on small levels, and that no play of the real game (random
// inputs and the search's own plays) ever puts the ball in a cell it excludes.
#include "solver/reachability.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "core/shared_state.h"
#include "level/grid.h"
#include "level/level_file.h"
#include "level_grid_fixture.h"
#include "solver/play_sim.h"
#include "solver/search.h"
#include "solver/snapshot.h"

namespace {

// The levels of the table: what the analysis proves of each, and what the property test plays.
struct ReachCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<std::pair<int, int>> neverBroken;  // (column, row) from 0
    int fill = kEmptyCode;                         // the cells the rows leave out
};

const ReachCase kCases[] = {
    {"walls meeting only at corners seal a room",
     {
         ".. .. .. .. ## .. .. ..",
         ".. .. .. ## .. ## .. ..",
         ".. p0 ## .. b0 .. ## ..",
         ".. .. .. ## .. ## .. b0",
         ".. .. .. .. ## .. .. ..",
     },
     {{4, 2}}},
    {"background cells are walls",
     {
         ".. .. .. 90 90 90 .. ..",
         ".. p0 .. 90 b0 90 .. b0",
         ".. .. .. 90 90 90 .. ..",
     },
     {{4, 1}}},
    {"a gate touched only from above never opens",
     {
         ".. .. p0 .. .. .. .. ..",
         ".. .. .. .. .. .. .. ..",
         "## ## ## G0 ## ## ## ## ## ## ## ## ## ## ## ## ## ## ## ## ## ## ## ##",
         ".. .. .. .. .. b0 .. ..",
     },
     {{5, 3}}},
    {"a gate touched from the side opens, breaking the block above it",
     {
         ".. p0 .. b1 .. .. ..",
         ".. .. .. G0 .. b0 ..",
         ".. .. .. ## .. .. ..",
         ".. .. .. ## ## ## ## ## ## ## ## ## ## ## ## ## ## ## ## ## ## ## ## ##",
     },
     {}},
    {"a colour whose switch is walled in is never taken",
     {
         ".. p0 .. .. ## ## ## ..",
         ".. .. .. .. ## g1 ## ..",
         ".. .. b1 .. ## ## ## b0",
     },
     {{2, 2}}},
    {"a bomb lets the ball break any colour",
     {
         ".. p0 .. .. BM .. .. ..",
         ".. .. .. .. .. .. .. ..",
         ".. .. b1 .. .. .. .. b0",
     },
     {}},
    {"a teleport leads into a closed room",
     {
         ".. p0 .. t0 .. ## ## ## ## ..",
         ".. .. .. .. .. ## x0 .. ## ..",
         ".. .. .. .. .. ## .. b0 ## ..",
         ".. .. .. .. .. ## ## ## ## b0",
     },
     {}},
    {"a walker breaks its way to a block the ball cannot reach",
     {
         ".. p0 .. ## ## ## ## ## ## ## ..",
         ".. .. .. ## .. WD .. .. b2 ## ..",
         ".. .. .. ## ## ## ## ## ## ## b0",
     },
     {}},
    {"a crawler breaks the whirlpool that walls a room in",
     {
         ".. p0 .. .. .. .. .. ..",
         ".. .. ## ## WP ## ## ..",
         ".. .. ## c0 .. b0 ## ..",
         ".. .. ## ## ## ## ## ..",
     },
     {}},
    {"an arrow under a wall may bury the ball in it, and it drifts left through solid cells",
     {
         ".. b0 .. ## .. .. .. ..",
         ".. .. .. ## .. ## ## ##",
         "## ## ## ## .. .. ^^ ..",
         ".. .. .. .. .. .. p0 ..",
     },
     {}},
    {"no start cell: the ball starts in the first empty cell",
     {
         "## ## .. b0 ## b0",
     },
     {{5, 0}},
     7},
};

std::vector<int> levelCells() {
    std::vector<int> cells(levelBuffer.cells, levelBuffer.cells + kCellCount);
    return cells;
}

TEST(Reachability, ProvesWhatNoPlayCanBreakAndNoMore) {
    for (const ReachCase& k : kCases) {
        level_fixture::levelFromGrid(k.rows, k.fill);
        const Reach reach = analyseReach(levelBuffer.cells);
        std::vector<int> want;
        for (const auto& [c, r] : k.neverBroken) want.push_back(c * kLevelRows + r);
        EXPECT_EQ(reach.neverBroken, want) << k.name;
    }
}

// A level made at random from a seed: walls in runs and at corners, the codes that move or
// change the ball, and a few creatures.
void generateLevel(uint32_t seed) {
    std::mt19937 random(seed);
    auto pick = [&](int n) { return int(random() % uint32_t(n)); };
    static const int kSome[] = {7,  7,  7,  7,  0,  90, 13,  14,  15, 21, 22, 27, 28, 29, 46, 51,
                                47, 52, 56, 57, 81, 82, 104, 105, 59, 58, 42, 44, 74, 76, 84};
    const int density = 6 + pick(20);
    for (int c = 0; c < kLevelColumns; ++c)
        for (int r = 0; r < kLevelRows; ++r) {
            int code = kEmptyCode;
            if (pick(100) < density) code = kSome[pick(int(std::size(kSome)))];
            // Diagonal runs of wall: corners that meet.
            if (uint32_t(c + r) % 7 == seed % 7 && pick(3) == 0) code = 7;
            levelCell(c, r) = code;
        }
    levelCell(pick(kLevelColumns), pick(kLevelRows)) = 35 + pick(6);
}

// A private folder to write level files in; the simulation is closed at the end.
class ReachPlayTest : public ::testing::Test {
protected:
    std::filesystem::path folder, previous;
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorbelline-reach-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder);
    }
    void TearDown() override {
        closeSimulation();
        std::filesystem::current_path(previous);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Plays the level at path at random (inputs held 4..12 frames, from the start again after a
    // death) and then by the search, and fails at the first cell the analysis excluded.
    void playWithin(const std::string& path, const std::string& name, int frames, uint32_t seed) {
        std::string error;
        ASSERT_TRUE(openSimulation(path.c_str(), false, &error)) << error;
        const std::vector<int> cells = levelCells();
        const Reach reach = analyseReach(cells.data());
        std::vector<uint8_t> start;
        takeSnapshot(&start);
        std::mt19937 random(seed);
        int input = 0, held = 0;
        for (int f = 0; f < frames; ++f) {
            if (held-- <= 0) input = int(random() % 6), held = 4 + int(random() % 9);
            static const int kInputs[6] = {
                0, kInputLeft, kInputRight, kInputFast, kInputLeft | kInputFast, kInputRight | kInputFast};
            const SimOutcome outcome = stepSimulation(kInputs[input]);
            int x, y;
            ballCentre(&x, &y);
            // Through a gate in the bottom row, or pushed by an arrow, the ball may leave the playfield.
            const bool below =
                (x < 0 || y < 0 || x >= kPlayfieldWidth || y >= kPlayfieldHeight) && reach.leavesPlayfield;
            const int cell = x / kTileWidth * kLevelRows + y / kTileHeight;
            ASSERT_TRUE(below || (x >= 0 && y >= 0 && x < kPlayfieldWidth && y < kPlayfieldHeight && reach.ball[cell]))
                << name << ": frame " << f << " has the ball at column " << x / kTileWidth << ", row "
                << y / kTileHeight;
            if (outcome != SimOutcome::Running) {
                restoreSnapshot(start);
                resumeSimulation(0);
            }
        }
        restoreSnapshot(start);
        resumeSimulation(0);
        SearchSettings settings = workerSettings(int(seed % 8));
        const SearchResult searched =
            searchLevel(settings, std::chrono::steady_clock::now() + std::chrono::milliseconds(150));
        for (int i = 0; i < kCellCount; ++i)
            ASSERT_TRUE(!searched.visited[i] || reach.ball[i])
                << name << ": a search play had the ball at column " << i / kLevelRows << ", row " << i % kLevelRows;
        closeSimulation();
    }

    std::string writeLevel(const std::string& file) {
        uint8_t bytes[kLevelFileSize];
        levelToBytes(bytes);
        unlink(file.c_str());
        EXPECT_EQ(createFileWith(file.c_str(), bytes, kLevelFileSize), 0);
        return file;
    }
};

TEST_F(ReachPlayTest, NoPlayOfTheSamplesLeavesTheReach) {
    for (int n = 1; n <= 12; ++n) {
        char path[256];
        std::snprintf(path, sizeof path, "%s/levels/level_%03d.lvl", VORBELLINE_SOURCE_DIR, n);
        playWithin(path, path, 20000, uint32_t(n));
        if (HasFatalFailure()) return;
    }
}

// A level fixture of the check's own tests: rows of codes, "." for an empty cell, "#" comments.
void readFixture(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    int r = 0;
    while (std::getline(in, line) && r < kLevelRows) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream cells(line);
        std::string name;
        for (int c = 0; c < kLevelColumns && cells >> name; ++c)
            levelCell(c, r) = name == "." ? kEmptyCode : std::stoi(name);
        ++r;
    }
}

TEST_F(ReachPlayTest, NoPlayOfTheCheckFixturesLeavesTheReach) {
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(VORBELLINE_SOURCE_DIR) + "/tests/solver")) {
        if (entry.path().extension() != ".level") continue;
        readFixture(entry.path().string());
        playWithin(writeLevel("fixture.lvl"), entry.path().filename().string(), 20000, 3);
        if (HasFatalFailure()) return;
    }
}

TEST_F(ReachPlayTest, NoPlayOfTheTableOrOfGeneratedLevelsLeavesTheReach) {
    for (const ReachCase& k : kCases) {
        level_fixture::levelFromGrid(k.rows, k.fill);
        playWithin(writeLevel("case.lvl"), k.name, 20000, 1);
        if (HasFatalFailure()) return;
    }
    // VORBELLINE_REACH_LEVELS asks a longer run for more generated levels (40 here).
    const char* more = std::getenv("VORBELLINE_REACH_LEVELS");
    const uint32_t levels = more ? uint32_t(std::strtoul(more, nullptr, 10)) : 40;
    for (uint32_t seed = 1; seed <= levels; ++seed) {
        generateLevel(seed);
        playWithin(writeLevel("generated.lvl"), "generated level " + std::to_string(seed), 20000, seed);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
