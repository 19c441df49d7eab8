// Saving and restoring the game state: a running level with 100 objects, saved and put back.
//
// Goal: save plus restore under 20 us. BM_SaveRestore's time per iteration is that figure
// (about 0.4 us here for 19 KB). BM_SaveRestore_Baseline copies the same bytes out and back in
// one block each way; the snapshot copies ten owner records one by one and stays under 2x it
// (about 1.7x). The "snapshot_bytes" counter shows what one snapshot holds.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "core/state_snapshot.h"
#include "play_bench_level.h"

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
    std::vector<unsigned char> live(maxSavedStateSize());  // stands for the state's records
    for (auto _ : state) {
        std::memcpy(buffer.data(), live.data(), size);
        benchmark::DoNotOptimize(buffer.data());
        std::memcpy(live.data(), buffer.data(), size);
        benchmark::ClobberMemory();
    }
    state.counters["snapshot_bytes"] = double(size);
    play_bench::stopLevel();
}

}  // namespace

BENCHMARK(BM_SaveRestore)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveRestore_Baseline)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
