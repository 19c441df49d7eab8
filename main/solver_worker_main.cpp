// A Web Worker's share of the page's clear check (solver_worker.js and .wasm): the same search
// as one forked worker of `vorbelline --solve`, on a level given as its 481 bytes, in the
// worker's own WebAssembly instance. Each call posts its answer back to the page as one message
// (see web/solver_workers.js, which gathers them, and web/solver_worker.js, which calls these).
#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "level/level_file.h"
#include "solver/check_steps.h"
#include "solver/play_sim.h"
#include "solver/reach_map.h"
#include "solver/solution_script.h"

namespace {

constexpr const char* kLevelCopy = "/check/level.lvl";

// The level's copy in the worker's own files, opened in the simulation. False (posted as an
// error) when the bytes are no level.
bool openLevel(const uint8_t* level, double randomState) {
    umask(022);  // a worker starts with a mask of 0777, which would make the copy unreadable
    mkdir("/check", 0700);
    chdir("/check");  // the program run here keeps its own files (recovery, settings) in /check
    std::string error = "cannot copy the level";
    if (replaceFileWith(kLevelCopy, level, kLevelFileSize) == 0 &&
        openSimulation(kLevelCopy, false, &error, int64_t(randomState)))
        return true;
    EM_ASM({ postMessage({kind : 'error', text : UTF8ToString($0)}); }, error.c_str());
    return false;
}

}  // namespace

// Worker `index` of `count` on the level: the answer that needs no search, or the search for
// `seconds`, a found way replayed from a fresh start and, when it holds, its script (naming
// levelName) and map. Posts {kind: 'answer', lines, map} or {kind: 'share', solved, frames,
// inputs, broken, visited, script, map}.
extern "C" EMSCRIPTEN_KEEPALIVE void searchLevelShare(const uint8_t* level, int index, int count, double seconds,
                                                      double randomState, const char* levelName) {
    if (!openLevel(level, randomState)) return;
    const EarlyAnswer early = answerBeforeSearch();
    if (early.decided) {
        closeSimulation();
        EM_ASM({ postMessage({kind : 'answer', lines : UTF8ToString($0), map : $1 ? UTF8ToString($2) : null}); },
               early.lines.c_str(), early.hasMap, early.map.c_str());
        return;
    }
    int cells[kCellCount];
    simulationLevelCells(cells);
    const auto deadline =
        std::chrono::steady_clock::now() +
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    const SearchResult r = searchShare(index, count, false, deadline);
    closeSimulation();
    const bool solved = r.solved && wayCompletes(kLevelCopy, r.inputs, int64_t(randomState), nullptr);
    const std::string script = solved ? solutionScript(levelName, r.inputs) : "";
    const std::string map = solved ? reachMap(cells, r.visited, r.broken, nullptr) : "";
    EM_ASM(
        {
            postMessage({
                kind : 'share',
                solved : $0 != 0,
                frames : $2,
                inputs : HEAPU8.slice($1, $1 + $2),
                broken : HEAPU8.slice($3, $3 + $5),
                visited : HEAPU8.slice($4, $4 + $5),
                script : UTF8ToString($6),
                map : UTF8ToString($7)
            });
        },
        solved, r.inputs.data(), int(r.inputs.size()), r.broken, r.visited, kCellCount, script.c_str(), map.c_str());
}

// No worker found a way: the lines and map from what all of them broke and visited. Posts
// {kind: 'noWay', lines, map}.
extern "C" EMSCRIPTEN_KEEPALIVE void answerNoWayFound(const uint8_t* level, double seconds, const uint8_t* broken,
                                                      const uint8_t* visited) {
    if (!openLevel(level, -1)) return;
    int cells[kCellCount];
    simulationLevelCells(cells);
    const std::vector<int> counted = countedBlockCells();
    closeSimulation();
    std::string lines, map;
    answerNoWay(seconds, cells, counted, broken, visited, &lines, &map);
    EM_ASM({ postMessage({kind : 'noWay', lines : UTF8ToString($0), map : UTF8ToString($1)}); }, lines.c_str(),
           map.c_str());
}
