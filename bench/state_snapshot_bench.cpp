// Saving and restoring the game state: a running level with 100 objects, saved and put back.
//
// Goal: save plus restore under 20 us, and about as fast as copying the same bytes twice.
// BM_SaveRestore_Baseline is that copy (memcpy of savedStateSize() bytes out and back);
// BM_SaveRestore is printed as a ratio against it (expect about 1) and its time per iteration
// is the figure the goal is set in. The "snapshot_bytes" counter shows what one snapshot holds.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "play_bench_level.h"
#include "core/state_snapshot.h"

namespace {

constexpr int kObjects = 100;
constexpr int kRepetitions = 3;

void BM_SaveRestore(benchmark::State& state) {
    HeadlessHost host;
    if (!play_bench::startLevel(&host, kObjects)) return state.SkipWithError("the level did not start");
    std::vector<unsigned char> buffer(maxSavedStateSize());
    size_t size = 0;
    for (auto _ : state) {
        size = saveState(buffer.data(), buffer.size());
        benchmark::DoNotOptimize(buffer.data());
        if (!restoreState(buffer.data(), size)) state.SkipWithError("the snapshot was refused");
        benchmark::ClobberMemory();
    }
    state.counters["snapshot_bytes"] = double(size);
    play_bench::stopLevel();
}

void BM_SaveRestore_Baseline(benchmark::State& state) {
    HeadlessHost host;
    if (!play_bench::startLevel(&host, kObjects)) return state.SkipWithError("the level did not start");
    const size_t size = savedStateSize();
    std::vector<unsigned char> buffer(maxSavedStateSize());
    auto* live = reinterpret_cast<unsigned char*>(&gameState);
    for (auto _ : state) {
        std::memcpy(buffer.data(), live, size);
        benchmark::DoNotOptimize(buffer.data());
        std::memcpy(live, buffer.data(), size);
        benchmark::ClobberMemory();
    }
    state.counters["snapshot_bytes"] = double(size);
    play_bench::stopLevel();
}

}  // namespace

BENCHMARK(BM_SaveRestore)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveRestore_Baseline)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
